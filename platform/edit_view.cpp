#include "platform/edit_view.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>

#include "platform/document.h"

namespace {

QString fromCrLf(LPCTSTR text) { return QString::fromUtf8(text ? text : "").replace("\r\n", "\n"); }

QByteArray toCrLf(const QString& text) { return text.toUtf8().replace("\n", "\r\n"); }

}  // namespace

const CMessageMap& CEditView::ClassMessageMap() {
    static const CMessageMap map{&CView::ClassMessageMap(),
                                 {
                                     OnControlReflect(EN_CHANGE, &CEditView::OnEditChange),
                                     OnCommand(ID_EDIT_UNDO, &CEditView::OnEditUndo),
                                     OnCommand(ID_EDIT_CUT, &CEditView::OnEditCut),
                                     OnCommand(ID_EDIT_COPY, &CEditView::OnEditCopy),
                                     OnCommand(ID_EDIT_PASTE, &CEditView::OnEditPaste),
                                     OnUpdateCommandUI(ID_EDIT_UNDO, &CEditView::OnUpdateEditUndo),
                                     OnUpdateCommandUI(ID_EDIT_CUT, &CEditView::OnUpdateNeedSel),
                                     OnUpdateCommandUI(ID_EDIT_COPY, &CEditView::OnUpdateNeedSel),
                                     OnUpdateCommandUI(ID_EDIT_PASTE, &CEditView::OnUpdateEditPaste),
                                 }};
    return map;
}

BOOL CEditView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL;
    return CView::PreCreateWindow(cs);
}

QWidget* CEditView::CreateViewWidget(const CREATESTRUCT& cs, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setLineWrapMode(cs.style & ES_AUTOHSCROLL ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(cs.style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(cs.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { ReflectChange(); });
    return edit;
}

QPlainTextEdit* CEditView::GetEditCtrl() const { return qobject_cast<QPlainTextEdit*>(GetSafeHwnd()); }

void CEditView::ReflectChange() {
    if (m_bSettingText) return;
    if (const MessageMapEntry* entry = FindMessageEntry(WM_REFLECT_COMMAND, EN_CHANGE, 0))
        entry->call(*this, MessageArgs{});
}

void CEditView::SetWindowText(LPCTSTR lpszText) {
    QPlainTextEdit* edit = GetEditCtrl();
    if (!edit) return;
    m_bSettingText = true;
    edit->setPlainText(fromCrLf(lpszText));
    m_bSettingText = false;
}

void CEditView::GetWindowText(CString& rString) const {
    QPlainTextEdit* edit = GetEditCtrl();
    rString = edit ? CString(toCrLf(edit->toPlainText()).toStdString()) : CString();
}

void CEditView::SerializeRaw(CArchive& ar) {
    if (ar.IsStoring()) {
        CString text;
        GetWindowText(text);
        ar.Bytes() = QByteArray::fromStdString(text.str());
    } else {
        SetWindowText(ar.Bytes().toStdString().c_str());
    }
}

BOOL CEditView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CEditView::OnPrintContent(CPrintInfo* pInfo) {
    if (QPlainTextEdit* edit = GetEditCtrl()) edit->print(pInfo->m_pPrinter);
}

void CEditView::OnEditChange() {
    if (CDocument* document = GetDocument()) document->SetModifiedFlag(TRUE);
}

void CEditView::OnEditUndo() { GetEditCtrl()->undo(); }

void CEditView::OnEditCut() { GetEditCtrl()->cut(); }

void CEditView::OnEditCopy() { GetEditCtrl()->copy(); }

void CEditView::OnEditPaste() { GetEditCtrl()->paste(); }

void CEditView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(GetEditCtrl()->document()->isUndoAvailable()); }

void CEditView::OnUpdateNeedSel(CCmdUI* pCmdUI) { pCmdUI->Enable(GetEditCtrl()->textCursor().hasSelection()); }

void CEditView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!QApplication::clipboard()->text().isEmpty());
}
