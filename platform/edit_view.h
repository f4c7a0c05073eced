#pragma once
// A view that is a multi-line plain-text editor holding the document's text. Edits reach the view's map
// as the reflected EN_CHANGE (which marks the document modified unless a derived class says otherwise);
// setting the whole text does not. The text is bytes: read and written back as they were (raw_text.h),
// each line with its own line end; a line the user adds ends as the line above it does.
#include <QByteArray>

#include "platform/raw_text.h"
#include "platform/view.h"

class QPlainTextEdit;
class CArchive;

// Edit styles the view understands besides the dialog templates' own. Without automatic horizontal
// scrolling (ES_AUTOHSCROLL), lines wrap at the right edge.
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_NOHIDESEL = 0x0100;

class CEditView : public CView {
    DECLARE_MESSAGE_MAP()

public:
    // Adds the edit view's styles: both scroll bars, automatic scrolling both ways, multi-line.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    QPlainTextEdit* GetEditCtrl() const;
    // The whole text, with no change notification.
    void SetWindowText(LPCTSTR lpszText);
    void GetWindowText(CString& rString) const;

    // The text as the file's bytes: stored unchanged, no header; loading replaces the text, and says so when
    // the file holds bytes (NUL) that a text window cannot show.
    void SerializeRaw(CArchive& ar);

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The text in the view's font, scaled to the printer and wrapped to the page width.
    void OnPrintContent(CPrintInfo* pInfo) override;

protected:
    QWidget* CreateViewWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void OnEditChange();
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateNeedSel(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);

private:
    void ReflectChange();
    // Replaces the text with the bytes' lines; returns whether the bytes hold NUL.
    bool SetBytes(const QByteArray& bytes);
    QByteArray GetBytes() const;

    bool m_bSettingText = false;
    bool m_bByteOrderMark = false;
    ostrel::raw_text::LineEnd m_usualLineEnd = ostrel::raw_text::LineEnd::CrLf;
};
