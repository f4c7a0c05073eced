/*
 * Shows a modal message box built from a style word: its type bits pick the buttons, its default
 * bits pick the default button, and its icon bits pick the icon. ShowMessageBox first gets the
 * button ids from MessageBoxButtons. While a MessageBoxRecorder is active, it records the box and
 * answers at once. Otherwise it maps each id to a Qt standard button, runs the box, and maps the
 * clicked button back to its id. AfxMessageBox captions the box with the application's name and
 * places it over the main window.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/cstring.h"
#include "platform/win_app.h"
#include "platform/wnd.h"

namespace {

// The result is an index into the list from MessageBoxButtons, and ShowMessageBox clamps it to
// that list.
int DefaultButtonIndex(UINT type) {
    switch (type & MB_DEFMASK) {
    case MB_DEFBUTTON2: return 1;
    case MB_DEFBUTTON3: return 2;
    default: return 0;
    }
}

// Any id not listed, IDOK included, maps to Ok.
QMessageBox::StandardButton QtButton(int id) {
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// A box whose style names no icon gets the library's usual one: an exclamation mark, or a question
// mark where the user answers yes or no.
QMessageBox::Icon QtIcon(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: break;
    }
    const UINT buttons = type & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? QMessageBox::Question : QMessageBox::Warning;
}

}  // namespace

std::vector<int> MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int ShowMessageBox(HWND owner, LPCTSTR caption, LPCTSTR text, UINT type) {
    const std::vector<int> buttons = MessageBoxButtons(type);
    // The index is clamped to the last button: MB_DEFBUTTON2 with MB_OK gives min(1, 0) = 0, and
    // MB_DEFBUTTON3 on OK/Cancel picks Cancel.
    const int defaultIndex = std::min<int>(DefaultButtonIndex(type), int(buttons.size()) - 1);
    if (MessageBoxRecorder* recorder = MessageBoxRecorder::Active()) {
        MessageBoxRecorder::Box box{caption ? caption : "", text ? text : "", type};
        recorder->m_boxes.push_back(box);
        // A recorder's answer is returned as given, without being checked against the buttons;
        // with no answer, the clamped default button is returned.
        return recorder->m_answer ? recorder->m_answer(box) : buttons[std::size_t(defaultIndex)];
    }

    // With no owner, the box goes over whichever window is active.
    QMessageBox message(QtIcon(type), QString::fromUtf8(caption ? caption : ""), QString::fromUtf8(text ? text : ""),
                        QMessageBox::NoButton, owner ? owner->window() : QApplication::activeWindow());
    std::vector<QAbstractButton*> qtButtons;
    for (int id : buttons)
        qtButtons.push_back(message.addButton(QtButton(id)));
    message.setDefaultButton(static_cast<QPushButton*>(qtButtons[std::size_t(defaultIndex)]));
    // Esc answers only where there is a way out: Cancel, or the single OK.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == IDCANCEL || buttons.size() == 1)
            message.setEscapeButton(qtButtons[i]);
    }
    // A box waits for the user: it shows the usual pointer, even in the midst of a long opening or saving.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // The cursor is replaced only when one is already overridden, and it is restored afterwards,
    // so the override stack ends as it began.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    message.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (message.clickedButton() == qtButtons[i])
            return buttons[i];
    }
    // When no listed button was clicked, the answer is IDCANCEL, even for a box that has no
    // Cancel.
    return IDCANCEL;
}

// The help id is ignored.
int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    CWnd* mainWnd = AfxGetMainWnd();
    return ShowMessageBox(mainWnd ? mainWnd->m_hWnd : nullptr, AfxGetAppName(), text, type);
}

// Loads the text by its string id and shows it as the text overload does.
int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type, helpId);
}
