#pragma once
// The viewer's document: the automation object whose ShowCheat shows the cheat text and holds the
// client's call until the window is closed, and the Save As that remembers its folder.
#include "platform/doc_template.h"
#include "platform/document.h"

class CVarnel1ShowView;

class CVarnel1ShowDoc : public CDocument {
    DECLARE_DYNCREATE(CVarnel1ShowDoc)
    DECLARE_MESSAGE_MAP()

public:
    CVarnel1ShowDoc();
    ~CVarnel1ShowDoc() override;

    // The save folder, ending in a separator; empty until ShowCheat fills it.
    char m_szSaveDir[1000];
    // The text as last received; the view shows a copy the user may edit.
    CString m_strCheat;

    void ShowCheat(LPCTSTR lpszCheat);
    void OnFileSaveAs();
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;
    const DispatchMap& GetDispatchMap() const override;

private:
    CVarnel1ShowView* FirstView() const;
    void FindSaveFolder();
};
