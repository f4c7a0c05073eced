/*
 * Stops pasting from acting on a clipboard with no text: a key filter swallows a one-line field's
 * paste keys, and the plain-text editor inserts only data it can take.
 */
#include "platform/paste_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace {

class PasteKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        // Every other event and key passes on; returning true swallows the paste key.
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return false;
        return !ClipboardHoldsText();
    }
};

}  // namespace

bool ClipboardHoldsText() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Text that is present but empty counts as none.
    return data && data->hasText() && !data->text().isEmpty();
}

// The filter is parented to the field, so it is deleted with it.
void IgnorePasteKeysWithoutText(QLineEdit* edit) { edit->installEventFilter(new PasteKeyFilter(edit)); }

void PasteGuardedPlainTextEdit::insertFromMimeData(const QMimeData* source) {
    // Null or unusable data is dropped without calling the base class.
    if (source && canInsertFromMimeData(source))
        QPlainTextEdit::insertFromMimeData(source);
}
