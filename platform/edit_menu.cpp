#include "platform/edit_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

#include "platform/edit_limit.h"
#include "platform/menu.h"

namespace {

enum : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

UINT Available(bool available) { return available ? MF_ENABLED : MF_GRAYED; }

void Choose(QLineEdit* edit, UINT choice) {
    switch (choice) {
    case kUndo: WithoutEditLimit(edit, [edit] { edit->undo(); }); break;  // gives back what was there
    case kCut: edit->cut(); break;
    case kCopy: edit->copy(); break;
    case kPaste: edit->paste(); break;
    case kDelete: edit->del(); break;
    case kSelectAll: edit->selectAll(); break;
    default: break;
    }
}

void PopUp(QLineEdit* edit, const QPoint& globalPos) {
    const bool writable = !edit->isReadOnly();
    const bool selected = edit->hasSelectedText() && edit->echoMode() == QLineEdit::Normal;
    const bool pasteable = !QApplication::clipboard()->text().isEmpty();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | Available(writable && edit->isUndoAvailable()), kUndo, "&Undo");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | Available(writable && selected), kCut, "Cu&t");
    menu.AppendMenu(MF_STRING | Available(selected), kCopy, "&Copy");
    menu.AppendMenu(MF_STRING | Available(writable && pasteable), kPaste, "&Paste");
    menu.AppendMenu(MF_STRING | Available(writable && edit->hasSelectedText()), kDelete, "&Delete");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | Available(edit->selectedText() != edit->text()), kSelectAll, "Select &All");
    QPointer<QLineEdit> target = edit;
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
