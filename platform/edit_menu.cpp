/*
 * Builds the edit control's context menu anew on each request, from the control's state at that
 * moment, and applies the chosen item through Choose. Items that write are available only when the
 * field is not read-only, and Cut and Copy only with a selection that is shown as typed. The
 * choice arrives through a callback, so the control is held by a QPointer, and a choice is dropped
 * if the control was destroyed meanwhile.
 */
#include "platform/edit_menu.h"

#include <QLineEdit>
#include <QPointer>

#include "platform/edit_limit.h"
#include "platform/menu.h"
#include "platform/paste_guard.h"

namespace {

enum : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

UINT Available(bool available) { return available ? MF_ENABLED : MF_GRAYED; }

void Choose(QLineEdit* edit, UINT choice) {
    switch (choice) {
    case kUndo: WithoutEditLimit(edit, [edit] { edit->undo(); }); break;  // gives back what was there
    case kCut: edit->cut(); break;
    case kCopy: edit->copy(); break;
    case kPaste:
        if (ClipboardHoldsText())  // the clipboard may have emptied while the menu was open
            edit->paste();
        break;
    case kDelete: edit->del(); break;
    case kSelectAll: edit->selectAll(); break;
    default: break;
    }
}

void PopUp(QLineEdit* edit, const QPoint& globalPos) {
    const bool writable = !edit->isReadOnly();
    // A selection in a masked echo mode does not count, so Cut and Copy stay gray there while
    // Delete still works.
    const bool selected = edit->hasSelectedText() && edit->echoMode() == QLineEdit::Normal;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | Available(writable && edit->isUndoAvailable()), kUndo, "&Undo");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | Available(writable && selected), kCut, "Cu&t");
    menu.AppendMenu(MF_STRING | Available(selected), kCopy, "&Copy");
    menu.AppendMenu(MF_STRING | Available(writable && ClipboardHoldsText()), kPaste, "&Paste");
    menu.AppendMenu(MF_STRING | Available(writable && edit->hasSelectedText()), kDelete, "&Delete");
    menu.AppendMenu(MF_SEPARATOR);
    // Gray when everything is already selected, which includes an empty field, whose empty
    // selection equals its empty text.
    menu.AppendMenu(MF_STRING | Available(edit->selectedText() != edit->text()), kSelectAll, "Select &All");
    QPointer<QLineEdit> target = edit;
    // The callback may run after the edit is gone; the guarded pointer then reads null and the
    // choice is ignored.
    menu.Popup(edit, globalPos, [target](UINT choice) {
        if (target)
            Choose(target, choice);
    });
}

}  // namespace

void UseEditContextMenu(QLineEdit* edit) {
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit,
                     [edit](const QPoint& pos) { PopUp(edit, edit->mapToGlobal(pos)); });
}
