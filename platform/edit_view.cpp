/*
 * Drives the plain-text edit view: the widget it creates, the file's bytes turned into lines and
 * back, printing, and the Edit commands. Loading decodes the bytes and records the byte order mark
 * and the usual line end. Each differing line end is stored as a property on the block after it.
 * Saving walks the blocks and writes each break with its stored end or the usual one. The widget's
 * textChanged passes through ReflectChange to the map's EN_CHANGE entry, which m_bSettingText
 * holds back while the whole text is replaced.
 */
#include "platform/edit_view.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/document.h"
#include "platform/gdi.h"
#include "platform/long_line_layout.h"
#include "platform/message_box.h"
#include "platform/paste_guard.h"
#include "platform/print.h"

namespace {

using ostrel::raw_text::LineEnd;

// A line's end, kept on the line after it: the editor keeps a block's format when the block is split or
// another block is joined to it, and takes it back on undo, so each end goes with the break it belongs to.
constexpr int kLineEndBeforeProperty = QTextFormat::UserProperty + 1;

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
    auto* edit = new PasteGuardedPlainTextEdit(parent);
    UseLongLineLayout(edit);
    // PreCreateWindow here always adds ES_AUTOHSCROLL, so lines wrap only when a derived class
    // clears that style afterwards.
    edit->setLineWrapMode(cs.style & ES_AUTOHSCROLL ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(cs.style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(cs.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Every change, typed or programmatic, comes here; ReflectChange decides whether the map hears
    // of it.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { ReflectChange(); });
    return edit;
}

QPlainTextEdit* CEditView::GetEditCtrl() const { return qobject_cast<QPlainTextEdit*>(GetSafeHwnd()); }

void CEditView::ReflectChange() {
    if (m_bSettingText)
        return;
    // The lookup goes through the map, so a derived class's entry for EN_CHANGE replaces
    // OnEditChange.
    if (const MessageMapEntry* entry = FindMessageEntry(WM_REFLECT_COMMAND, EN_CHANGE, 0))
        entry->call(*this, MessageArgs{});
}

bool CEditView::SetBytes(const QByteArray& bytes) {
    QPlainTextEdit* edit = GetEditCtrl();
    if (!edit)
        return false;
    const ostrel::raw_text::Lines lines = ostrel::raw_text::decode(bytes);
    m_bByteOrderMark = lines.byteOrderMark;
    m_usualLineEnd = lines.usualEnd;
    // Set before setPlainText so that the textChanged it raises does not mark the document
    // modified.
    m_bSettingText = true;
    edit->setPlainText(lines.text);
    if (!lines.otherEnds.empty()) {
        QTextDocument* document = edit->document();
        // With undo off, storing the line ends does not become undo steps that the user's first
        // Undo would strip away.
        document->setUndoRedoEnabled(false);
        QTextBlock block = document->begin();
        for (const auto& [line, end] : lines.otherEnds) {
            // The walk only moves forward, so the whole list is applied in one pass from the first
            // block.
            while (block.isValid() && block.blockNumber() < line)
                block = block.next();
            QTextBlockFormat format;
            format.setProperty(kLineEndBeforeProperty, int(end));
            QTextCursor(block).mergeBlockFormat(format);
        }
        document->setUndoRedoEnabled(true);
    }
    m_bSettingText = false;
    return lines.hasNul;
}

QByteArray CEditView::GetBytes() const {
    QPlainTextEdit* edit = GetEditCtrl();
    QByteArray bytes;
    if (!edit)
        return bytes;
    if (m_bByteOrderMark)
        bytes += ostrel::raw_text::kByteOrderMark;
    const QTextDocument* document = edit->document();
    // Only an estimate of the final size; the appends below grow the array as needed.
    bytes.reserve(document->characterCount() + document->blockCount());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin()) {
            // A block without the property reads 0 and takes m_usualLineEnd; the first block has
            // no break before it and gets no end.
            const int end = block.blockFormat().intProperty(kLineEndBeforeProperty);
            ostrel::raw_text::appendLineEnd(bytes, end ? LineEnd(end) : m_usualLineEnd);
        }
        ostrel::raw_text::appendLine(bytes, block.text());
    }
    return bytes;
}

// Null is taken as empty; going through SetBytes replaces the text without notifying, and re-reads
// its line ends.
void CEditView::SetWindowText(LPCTSTR lpszText) { SetBytes(QByteArray(lpszText ? lpszText : "")); }

void CEditView::GetWindowText(CString& rString) const { rString = CString(GetBytes().toStdString()); }

void CEditView::SerializeRaw(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.Bytes() = GetBytes();
    } else if (SetBytes(ar.Bytes())) {
        AfxMessageBox(ar.m_strFileName +
                          "\nThis file holds NUL bytes and cannot be shown faithfully as text: each "
                          "is shown as a box. The file is left untouched unless you save it, and "
                          "saving writes those bytes back unchanged.",
                      MB_OK | MB_ICONINFORMATION);
    }
}

BOOL CEditView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CEditView::OnPrintContent(CPrintInfo* pInfo) {
    QPlainTextEdit* edit = GetEditCtrl();
    if (!edit)
        return;
    // The view's font is sized in screen pixels; the printer needs its size in points.
    QFont font = edit->font();
    // pixelSize is -1 for a font set in points, which is passed on unchanged.
    if (font.pixelSize() > 0)
        font.setPointSizeF(PixelsToPoints(font.pixelSize()));
    ostrel::print::printText(*edit->document(), font, *pInfo->m_pPrinter, *pInfo->m_pPages);
}

void CEditView::OnEditChange() {
    // A view without a document changes nothing.
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(TRUE);
}

void CEditView::OnEditUndo() { GetEditCtrl()->undo(); }

void CEditView::OnEditCut() { GetEditCtrl()->cut(); }

void CEditView::OnEditCopy() { GetEditCtrl()->copy(); }

void CEditView::OnEditPaste() { GetEditCtrl()->paste(); }

// Undo is available when the edit's document has a step to undo, including edits made with the
// line ends in place.
void CEditView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(GetEditCtrl()->document()->isUndoAvailable()); }

void CEditView::OnUpdateNeedSel(CCmdUI* pCmdUI) { pCmdUI->Enable(GetEditCtrl()->textCursor().hasSelection()); }

void CEditView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(ClipboardHoldsText()); }
