/*
 * Wraps a QWidget in a CWnd and keeps a process-wide map from widget to wrapper, so
 * FromHandlePermanent can find a wrapper again. FromHandle makes temporary wrappers that are
 * deleted with their widget. For a subclassed widget, EventHook routes Qt's events into
 * HandleEvent, which turns key presses, composed text, paints, closes and timers into message-map
 * messages. DefWindowProc supplies what a message does when no handler takes it. A stack of
 * CurrentMessage records lets Default hand the original Qt event back to Qt. m_pPassingOn lets
 * that resent event through the filter without being turned into a message again.
 */
#include "platform/wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimerEvent>

#include "platform/edit_limit.h"
#include "platform/win_app.h"

namespace {

// These widget properties store plain pointers as quintptr. The widget does not own the fonts or
// icons they point to.
constexpr const char* kControlIdProperty = "ostrelControlId";
constexpr const char* kFontProperty = "ostrelFont";
constexpr const char* kBigIconProperty = "ostrelBigIcon";
constexpr const char* kSmallIconProperty = "ostrelSmallIcon";

// Each widget maps to one wrapper. A later hook of the same widget replaces its entry.
std::map<QWidget*, CWnd*>& HandleMap() {
    static std::map<QWidget*, CWnd*> map;
    return map;
}

// The character a key press types, as WM_CHAR carries it; 0 for keys that type nothing. Alt with a key
// is a system key (a mnemonic, a menu's key), never a character; Delete is a key of its own, not the
// character 127 that Qt gives it, while Ctrl+Backspace is that character.
UINT CharacterOf(const QKeyEvent& key) {
    const auto mods = key.modifiers();
    if (mods & Qt::AltModifier)
        return 0;
    switch (key.key()) {
    // Backspace gives 8 and Ctrl+Backspace gives 127.
    case Qt::Key_Backspace: return (mods & Qt::ControlModifier) ? 127 : 8;
    case Qt::Key_Delete: return 0;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    // A letter with Ctrl gives its control code: Ctrl+A is 1 and Ctrl+C is Key_C − Key_A + 1,
    // which is 3. Ctrl with any other key gives 0.
    if ((mods & Qt::ControlModifier) && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
        return UINT(key.key() - Qt::Key_A + 1);
    if (mods & Qt::ControlModifier)
        return 0;
    const QString text = key.text();
    if (text.isEmpty())
        return 0;
    // Taking the text as UCS-4 makes a character outside the basic plane, which Qt's text holds as
    // a surrogate pair, come out as one code point.
    return text.toUcs4().value(0);
}

}  // namespace

// Sends every event its widget receives to the owner's HandleEvent. Returning true stops Qt from
// delivering that event.
class CWnd::EventHook : public QObject {
public:
    explicit EventHook(CWnd* owner) : m_owner(owner) {}
    bool eventFilter(QObject*, QEvent* event) override { return m_owner->HandleEvent(event); }

private:
    CWnd* m_owner;
};

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Clearing the main-window pointer keeps AfxGetMainWnd from returning this destroyed window.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    for (const auto& [id, qtId] : m_timers) {
        if (m_hWnd)
            m_hWnd->killTimer(qtId);
    }
    // The widget and its ownership are read before UnhookWidget resets them. Because unhooking
    // cuts the destroyed connection, deleting the widget here does not call OnWidgetDestroyed.
    QWidget* widget = m_hWnd;
    const bool owned = m_bOwnsWidget;
    UnhookWidget();
    if (owned)
        delete widget;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    const auto found = HandleMap().find(hWnd);
    return found == HandleMap().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd)
        return nullptr;
    if (CWnd* known = FromHandlePermanent(hWnd))
        return known;
    // An attached wrapper only finds its widget again and does not filter its events. Its own
    // destroyed handler, connected earlier in Attach, unhooks it before this lambda deletes it.
    auto* wrapper = new CWnd;
    wrapper->Attach(hWnd);
    QObject::connect(hWnd, &QObject::destroyed, [wrapper] { delete wrapper; });
    return wrapper;
}

void CWnd::HookWidget(HWND hWnd, bool subclass) {
    m_hWnd = hWnd;
    HandleMap()[hWnd] = this;
    // The hook object is made even when it is not installed as a filter, so UnhookWidget always
    // has one to delete.
    m_pHook = new EventHook(this);
    m_destroyedConnection = QObject::connect(hWnd, &QObject::destroyed, [this] { OnWidgetDestroyed(); });
    if (subclass)
        hWnd->installEventFilter(m_pHook);
}

void CWnd::UnhookWidget() {
    const auto found = HandleMap().find(m_hWnd);
    // The entry is erased only when it still names this wrapper, so a wrapper hooked later to the
    // same widget keeps its entry.
    if (found != HandleMap().end() && found->second == this)
        HandleMap().erase(found);
    QObject::disconnect(m_destroyedConnection);
    delete m_pHook;  // a deleted filter leaves the widget's filter list by itself
    m_pHook = nullptr;
    m_hWnd = nullptr;
    m_bOwnsWidget = false;
    m_timers.clear();
}

void CWnd::OnWidgetDestroyed() {
    // The widget is half gone: nothing may touch it now.
    m_timers.clear();
    UnhookWidget();
    // PostNcDestroy comes last, after every member has been reset, so nothing here touches this
    // object after it.
    PostNcDestroy();
}

BOOL CWnd::Attach(HWND hWnd) {
    // Null and a second widget are both refused: a wrapper holds at most one widget.
    if (!hWnd || m_hWnd)
        return FALSE;
    HookWidget(hWnd, false);
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!hWnd || m_hWnd)
        return FALSE;
    HookWidget(hWnd, true);
    return TRUE;
}

BOOL CWnd::CreateFromWidget(QWidget* widget) {
    if (!SubclassWindow(widget))
        return FALSE;
    // The wrapper owns the widget only once subclassing has succeeded, and then deletes it when it
    // is destroyed.
    m_bOwnsWidget = true;
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QWidget* widget = m_hWnd;
    if (!widget)
        return FALSE;
    for (const auto& [id, qtId] : m_timers)
        widget->killTimer(qtId);
    // Only a message being handled by this wrapper counts, for example a WM_CLOSE coming from
    // HandleEvent through DefWindowProc.
    const bool handlingMessage = m_pCurrent != nullptr;
    UnhookWidget();
    if (handlingMessage) {
        // The widget is in the middle of one of its own events: Qt deletes it once that is over.
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget;
    }
    // PostNcDestroy runs exactly once, since unhooking has already cut the destroyed connection.
    PostNcDestroy();
    return TRUE;
}

int CWnd::GetControlId(const QWidget* widget) {
    const QVariant id = widget ? widget->property(kControlIdProperty) : QVariant();
    // The result is 0 for a null widget or a widget without an id.
    return id.isValid() ? id.toInt() : 0;
}

void CWnd::SetControlId(QWidget* widget, int id) { widget->setProperty(kControlIdProperty, id); }

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!m_hWnd)
        return nullptr;
    // The search covers every descendant, not just direct children, and returns the first match in
    // Qt's order. The wrapper returned may be a temporary one.
    for (QWidget* child : m_hWnd->findChildren<QWidget*>()) {
        const QVariant id = child->property(kControlIdProperty);
        if (id.isValid() && id.toInt() == nID)
            return FromHandle(child);
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const { return m_hWnd ? FromHandle(m_hWnd->window()) : nullptr; }

void CWnd::SetWindowText(LPCTSTR text) {
    if (!m_hWnd)
        return;
    // Null text sets an empty text. The text is read as UTF-8.
    const QString value = QString::fromUtf8(text ? text : "");
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
        WithoutEditLimit(edit, [&] { edit->setText(value); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        plain->setPlainText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(m_hWnd)) {
        label->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(m_hWnd)) {
        group->setTitle(value);
    } else {
        m_hWnd->setWindowTitle(value);
    }
}

void CWnd::GetWindowText(CString& text) const {
    QString value;
    // The widget kinds are tested in the same order as in SetWindowText, so text reads back from
    // where it was written. With no widget the text is empty.
    if (!m_hWnd)
        value.clear();
    else if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        value = edit->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_hWnd))
        value = plain->toPlainText();
    else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd))
        value = button->text();
    else if (auto* label = qobject_cast<QLabel*>(m_hWnd))
        value = label->text();
    else if (auto* group = qobject_cast<QGroupBox*>(m_hWnd))
        value = group->title();
    else
        value = m_hWnd->windowTitle();
    text = CString::FromQString(value);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_hWnd)
        return FALSE;
    // The result is the earlier disabled state. For example, disabling an enabled window returns
    // FALSE.
    const BOOL wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd && m_hWnd->isEnabled(); }

BOOL CWnd::IsIconic() const { return m_hWnd && m_hWnd->isMinimized(); }

// Qt always repaints the background of what it updates: the erase flag has nothing to choose.
void CWnd::Invalidate(BOOL) {
    if (m_hWnd)
        m_hWnd->update();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    if (!m_hWnd)
        return;
    // A null rectangle repaints the whole widget.
    if (!lpRect)
        Invalidate(bErase);
    else
        m_hWnd->update(CRect(*lpRect).ToQRect());
}

// The rectangle is in the widget's own coordinates, so its top-left is 0,0. With no widget it is
// empty.
void CWnd::GetClientRect(LPRECT lpRect) const { *lpRect = m_hWnd ? CRect(m_hWnd->rect()) : CRect(); }

CWnd* CWnd::SetFocus() {
    // The earlier focus is returned even when there is no widget to focus.
    CWnd* previous = GetFocus();
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() { return FromHandle(QApplication::focusWidget()); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    // The icon goes through SendMessage so a WM_SETICON handler can intercept it. By default the
    // earlier icon of that size comes back.
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, LPARAM(hIcon)));
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*) {
    if (!m_hWnd)
        return 0;
    // Setting an id that is already running restarts it with the new interval.
    KillTimer(nIDEvent);
    const int qtId = m_hWnd->startTimer(int(nElapse));
    // Qt returns 0 when it could not start a timer, and the application id is then not recorded.
    if (qtId == 0)
        return 0;
    m_timers[nIDEvent] = qtId;
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    // An id that was never set, or was already killed, returns FALSE.
    const auto found = m_timers.find(nIDEvent);
    if (found == m_timers.end())
        return FALSE;
    if (m_hWnd)
        m_hWnd->killTimer(found->second);
    m_timers.erase(found);
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // With no Qt event in the record, Default falls back to DefWindowProc. Saving the outer record
    // lets sends nest, each restoring the one it interrupted.
    CurrentMessage current{message, wParam, lParam, nullptr, m_pCurrent};
    m_pCurrent = &current;
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    m_pCurrent = current.outer;
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd)
        return FALSE;
    QPointer<QWidget> target = m_hWnd;
    // The message is delivered later, from the widget's event loop. At that time both the widget
    // and its registered wrapper must still exist, or the message is dropped.
    QMetaObject::invokeMethod(
        m_hWnd,
        [target, message, wParam, lParam] {
            if (CWnd* wnd = target ? FromHandlePermanent(target) : nullptr)
                wnd->SendMessage(message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

void CWnd::WinHelp(DWORD dwData, UINT nCmd) {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(dwData, nCmd);
}

// With no message being handled, Default returns 0, so the result is a null brush.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

LRESULT CWnd::Default() {
    if (!m_pCurrent)
        return 0;
    if (!m_pCurrent->event)
        return DefWindowProc(m_pCurrent->message, m_pCurrent->wParam, m_pCurrent->lParam);
    // A message that came from a Qt event hands that event back to the widget. m_pPassingOn lets
    // it pass the filter to Qt's own handling, and the outer value is kept for nested passes.
    if (!m_hWnd)
        return 0;
    QEvent* outer = m_pPassingOn;
    m_pPassingOn = m_pCurrent->event;
    QCoreApplication::sendEvent(m_hWnd, m_pCurrent->event);
    m_pPassingOn = outer;
    m_pCurrent->event = nullptr;  // handed on: Qt has done its part
    return 0;
}

bool CWnd::HandleEvent(QEvent* event) {
    // This is the event that Default, PassOnWithoutText or TypeComposedText is handing to Qt, so
    // it goes through unconverted.
    if (event == m_pPassingOn)
        return false;
    if (PreTranslateEvent(event))
        return true;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        wParam = CharacterOf(*key);
        if (wParam == 0)
            return PassOnWithoutText(key);
        message = WM_CHAR;
        // The low word is the repeat count 1, and bit 30 (0x40000000) is set for an auto-repeated
        // key. For example, typing "a" gives WM_CHAR with 97 and 1.
        lParam = LPARAM(1 | (key->isAutoRepeat() ? 0x40000000 : 0));
        break;
    }
    case QEvent::InputMethod: return TypeComposedText(static_cast<QInputMethodEvent*>(event));
    case QEvent::Paint: message = WM_PAINT; break;
    case QEvent::Close: message = WM_CLOSE; break;
    case QEvent::Timer: {
        const int qtId = static_cast<QTimerEvent*>(event)->timerId();
        const auto ours =
            std::find_if(m_timers.begin(), m_timers.end(), [qtId](const auto& timer) { return timer.second == qtId; });
        // Qt's own timers on the widget are not the application's and pass on. For example,
        // SetTimer(7, ...) given Qt id 3 turns Qt's timer 3 into WM_TIMER with 7.
        if (ours == m_timers.end())
            return false;
        message = WM_TIMER;
        wParam = ours->first;
        break;
    }
    default: return false;
    }
    // A message without a message-map entry leaves the event to Qt unchanged.
    if (!FindMessageEntry(message))
        return false;
    CurrentMessage current{message, wParam, lParam, event, m_pCurrent};
    m_pCurrent = &current;
    LRESULT result = 0;
    OnWndMsg(message, wParam, lParam, &result);
    m_pCurrent = current.outer;
    // A handler that did not hand the event on has taken its place: a close it did not pass on is refused.
    if (current.event && event->type() == QEvent::Close)
        event->ignore();
    return true;
}

// A window that takes its typing as WM_CHAR gets no text from a key that types no character: the key
// keeps its own meaning (Delete, Alt+letter as a mnemonic) but types nothing.
bool CWnd::PassOnWithoutText(QKeyEvent* key) {
    // Keys with no text, and windows without a WM_CHAR handler, keep Qt's usual handling.
    if (key->text().isEmpty() || !FindMessageEntry(WM_CHAR))
        return false;
    // The copy keeps everything but the text, so the widget's shortcuts and key handling act while
    // nothing is inserted.
    QKeyEvent textless(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), QString(), key->isAutoRepeat(), ushort(key->count()));
    QEvent* outer = m_pPassingOn;
    m_pPassingOn = &textless;
    QCoreApplication::sendEvent(m_hWnd, &textless);
    m_pPassingOn = outer;
    key->setAccepted(true);  // what there was to do with it is done, its propagation included
    return true;
}

// What an input method (or a dead key) composes arrives as characters, one WM_CHAR each, as the
// platform delivers it; the composition still in progress is shown as Qt shows it.
bool CWnd::TypeComposedText(QInputMethodEvent* input) {
    if (input->commitString().isEmpty() || !FindMessageEntry(WM_CHAR))
        return false;
    // For example, a committed "é" becomes one WM_CHAR with 233.
    for (const char32_t character : input->commitString().toUcs4())
        SendMessage(WM_CHAR, WPARAM(character), 1);
    if (m_hWnd) {
        // The widget gets only the pre-edit part, with no commit string, so it shows the
        // composition without inserting the committed text a second time.
        QInputMethodEvent composing(input->preeditString(), input->attributes());
        QEvent* outer = m_pPassingOn;
        m_pPassingOn = &composing;
        QCoreApplication::sendEvent(m_hWnd, &composing);
        m_pPassingOn = outer;
    }
    return true;
}

// WM_COMMAND goes to command routing. Any other message goes through the message map, and FALSE
// sends the caller on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    *pResult = 0;
    if (message == WM_COMMAND)
        return OnCommandMessage(wParam, lParam);
    const MessageMapEntry* entry = FindMessageEntry(message);
    if (!entry)
        return FALSE;
    *pResult = entry->call(*this, MessageArgs{0, wParam, lParam, nullptr});
    return TRUE;
}

// The low word is the command id and the high word the notification code. SendMessage(WM_COMMAND,
// ID_FILE_PRINT_DIRECT) therefore becomes OnCmdMsg(ID_FILE_PRINT_DIRECT, 0).
BOOL CWnd::OnCommandMessage(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam), HIWORD(wParam)); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd)
        return 0;
    switch (message) {
    case WM_SETFONT: {
        auto* font = reinterpret_cast<CFont*>(wParam);
        // The pointer is stored even when it is null, so WM_GETFONT returns exactly what was set,
        // but a null font leaves the widget's font unchanged. A nonzero lParam also repaints.
        m_hWnd->setProperty(kFontProperty, QVariant::fromValue(quintptr(font)));
        if (font)
            m_hWnd->setFont(font->GetQFont());
        if (lParam)
            m_hWnd->update();
        return 0;
    }
    case WM_GETFONT: return LRESULT(m_hWnd->property(kFontProperty).value<quintptr>());
    case WM_SETICON: {
        const char* which = wParam == ICON_BIG ? kBigIconProperty : kSmallIconProperty;
        // The result is the earlier icon of the size being set. Setting only the small icon shows
        // it until a big one is set.
        const LRESULT previous = LRESULT(m_hWnd->property(which).value<quintptr>());
        m_hWnd->setProperty(which, QVariant::fromValue(quintptr(lParam)));
        // Qt keeps one icon with all its sizes: the big one when there is one.
        const auto* big = reinterpret_cast<HICON>(m_hWnd->property(kBigIconProperty).value<quintptr>());
        const auto* small = reinterpret_cast<HICON>(m_hWnd->property(kSmallIconProperty).value<quintptr>());
        if (big || small)
            m_hWnd->setWindowIcon(big ? *big : *small);
        return previous;
    }
    case WM_CHAR:
        // An edit control types the character it is given; Backspace deletes the one before the caret.
        if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd); edit && !edit->isReadOnly()) {
            const auto character = char32_t(wParam);
            // Other values below 32, and 127, insert nothing. Ctrl+C's 3, for example, only
            // reaches a handler.
            if (character == 8)
                edit->backspace();
            else if (character >= 32 && character != 127)
                edit->insert(QString::fromUcs4(&character, 1));
        }
        return 0;
    case EM_SETREADONLY:
        if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
            edit->setReadOnly(wParam != 0);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_hWnd))
            plain->setReadOnly(wParam != 0);
        return TRUE;
    case EM_LIMITTEXT:
        if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
            SetEditLimit(edit, wParam ? int(wParam) : 0x7FFFFFFE);
        return 0;
    case BM_SETCHECK:
        if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd))
            button->setChecked(wParam != 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off before comparing, as the system-command values require.
        switch (wParam & 0xFFF0) {
        // Close goes through WM_CLOSE so a handler may still refuse it.
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
        case SC_MINIMIZE: m_hWnd->showMinimized(); break;
        case SC_MAXIMIZE: m_hWnd->showMaximized(); break;
        case SC_RESTORE: m_hWnd->showNormal(); break;
        default: break;
        }
        return 0;
    // Only here does closing destroy the window, so a WM_CLOSE handler that does not call Default
    // keeps it open.
    case WM_CLOSE: DestroyWindow(); return 0;
    default: return 0;
    }
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    // With no application object there is no main window.
    return app ? app->m_pMainWnd : nullptr;
}
