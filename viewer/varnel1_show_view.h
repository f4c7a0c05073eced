#pragma once
// The viewer's edit view: the cheat text, word-wrapped, editable, never marking the document modified.
#include "platform/doc_template.h"
#include "platform/edit_view.h"
#include "platform/gdi.h"

class CVarnel1ShowDoc;

class CVarnel1ShowView : public CEditView {
    DECLARE_DYNCREATE(CVarnel1ShowView)
    DECLARE_MESSAGE_MAP()

public:
    CVarnel1ShowDoc* GetDocument() const;

    // The display font: created by ShowCheat.
    CFont m_font;

    // Takes away the horizontal scroll bar and automatic horizontal scrolling: lines wrap at the right edge.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void OnChange();
};
