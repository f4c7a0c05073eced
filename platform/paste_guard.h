#pragma once
// Pasting while the clipboard holds no text pastes nothing and changes nothing, by every way of pasting.
// Under X11 the clipboard empties when the program that copied ends (unless a clipboard manager keeps
// its text), and Qt's own paste then misbehaves: a one-line edit deletes its selection, and the
// plain-text editor of Qt 6.4 crashes on the clipboard's data, which then has no format at all.
#include <QPlainTextEdit>

class QLineEdit;

bool ClipboardHoldsText();

// The field's paste keys (Ctrl+V, Shift+Insert) do nothing while the clipboard holds no text.
void IgnorePasteKeysWithoutText(QLineEdit* edit);

// A plain-text editor that takes from the clipboard, the selection (the middle button) or a drop only
// what it can insert: text, and nothing while there is none.
class PasteGuardedPlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
