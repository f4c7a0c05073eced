#include "platform/automation_message_filter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/busy_dialog.h"
#include "platform/wnd.h"

namespace {

qint64 now() {
    if (MessageFilterClock* clock = MessageFilterClock::Active())
        return clock->Now();
    static const QElapsedTimer monotonic = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return monotonic.elapsed();
}

// A key press that matches a shortcut (a button's mnemonic) arrives as the shortcut; the question Qt asks
// before it tries the shortcuts is answered by the focused control as usual.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

bool isSignificantInput(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::Shortcut || type == QEvent::MouseButtonPress ||
           type == QEvent::MouseButtonDblClick;
}

// Makes a held event again as it goes out. A copy of a mouse or wheel event has no positions of its
// own: it shares them with Qt's record of where its device is, which every later event of the device
// moves (the pointer going on to another window, leaving this one). A held release would then come out
// where the pointer has gone since, off the button it pressed, which would be left focused but
// unclicked. Such an event is therefore kept as its values and made only as it is sent.
using EventMaker = std::function<std::unique_ptr<QEvent>()>;

// The device of a held event, or, should it have gone in the meantime, the one Qt falls back on.
const QPointingDevice* stillPresent(const QPointer<const QPointingDevice>& device) {
    return device ? device.data() : QPointingDevice::primaryPointingDevice();
}

EventMaker keepForLater(const QEvent& event) {
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick ||
        type == QEvent::MouseMove) {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        return [type, position = mouse.position(), scenePosition = mouse.scenePosition(),
                globalPosition = mouse.globalPosition(), button = mouse.button(), buttons = mouse.buttons(),
                modifiers = mouse.modifiers(), source = mouse.source(),
                device = QPointer<const QPointingDevice>(mouse.pointingDevice()), timestamp = mouse.timestamp()] {
            auto made = std::make_unique<QMouseEvent>(type, position, scenePosition, globalPosition, button, buttons,
                                                      modifiers, source, stillPresent(device));
            made->setTimestamp(timestamp);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    if (type == QEvent::Wheel) {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        return [position = wheel.position(), globalPosition = wheel.globalPosition(), pixelDelta = wheel.pixelDelta(),
                angleDelta = wheel.angleDelta(), buttons = wheel.buttons(), modifiers = wheel.modifiers(),
                phase = wheel.phase(), inverted = wheel.inverted(), source = wheel.source(),
                device = QPointer<const QPointingDevice>(wheel.pointingDevice()), timestamp = wheel.timestamp()] {
            auto made = std::make_unique<QWheelEvent>(position, globalPosition, pixelDelta, angleDelta, buttons,
                                                      modifiers, phase, inverted, source, stillPresent(device));
            made->setTimestamp(timestamp);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    std::shared_ptr<const QEvent> copy(event.clone());
    return [copy] { return std::unique_ptr<QEvent>(copy->clone()); };
}

// Holds what arrives for the program's windows while the call waits.
class PendingCallFilter : public QObject {
public:
    explicit PendingCallFilter(DWORD timeout) : m_timeout(timeout), m_start(now()) { qApp->installEventFilter(this); }

    ~PendingCallFilter() override {
        qApp->removeEventFilter(this);
        // What was held is handled now, in the order it came, each event made only as its turn comes;
        // each timer ticks once.
        for (auto& [receiver, make] : m_input)
            if (receiver)
                QMetaObject::invokeMethod(
                    receiver,
                    [receiver = receiver.data(), make = std::move(make)] {
                        const std::unique_ptr<QEvent> event = make();
                        QCoreApplication::sendEvent(receiver, event.get());
                    },
                    Qt::QueuedConnection);
        for (const auto& [timer, receiver] : m_timers)
            if (receiver)
                QCoreApplication::postEvent(receiver, new QTimerEvent(timer.second));
    }

    bool pastTimeout() const { return now() - m_start > qint64(m_timeout); }
    bool busyDialogDue() const { return m_busyDue; }
    void setSuspended(bool suspended) { m_suspended = suspended; }

    // Drops the held keys and clicks, and those still on their way.
    void discardInput() {
        m_input.clear();
        m_discarding = true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_discarding = false;
        m_busyDue = false;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (m_suspended)
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Timer) {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (!widget || !CWnd::FromHandlePermanent(widget))
                return false;
            const auto timer = std::make_pair(receiver, static_cast<QTimerEvent*>(event)->timerId());
            // A timer that is already held ticks no more: its one tick waits.
            if (m_timers.emplace(timer, QPointer<QObject>(receiver)).second && pastTimeout())
                m_busyDue = true;
            return true;
        }
        if (!isInput(type))
            return false;
        if (m_discarding)
            return true;
        if (isSignificantInput(type) && pastTimeout())
            m_busyDue = true;
        m_input.emplace_back(receiver, keepForLater(*event));
        return true;
    }

private:
    DWORD m_timeout;
    qint64 m_start;
    bool m_suspended = false;
    bool m_discarding = false;
    bool m_busyDue = false;
    std::vector<std::pair<QPointer<QObject>, EventMaker>> m_input;
    std::map<std::pair<QObject*, int>, QPointer<QObject>> m_timers;
};

}  // namespace

COleMessageFilter* AfxOleGetMessageFilter() {
    static COleMessageFilter filter;
    return &filter;
}

// The platform's busy dialog (busy_dialog.h); the call goes on waiting however it is closed.
void showBusyDialog(WId busyWindow) {
    if (BusyDialogSeam* seam = BusyDialogSeam::Active()) {
        ++seam->m_count;
        if (seam->m_answer)
            seam->m_answer();
        return;
    }
    COleBusyDialog dialog(busyWindow);
    dialog.DoModal();
}

void MessageFilterClock::Advance(qint64 milliseconds) {
    m_now += milliseconds;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

namespace ostrel::automation {

void waitFilteringMessages(const std::function<bool()>& finished, const std::function<WId()>& busyWindow) {
    const DWORD timeout = AfxOleGetMessageFilter()->GetMessagePendingDelay();
    std::unique_ptr<PendingCallFilter> filter;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        filter = std::make_unique<PendingCallFilter>(timeout);
    // Input is not excluded from the loop but held by the filter as it arrives: a key is matched to a
    // mnemonic in the window that was active when it was pressed, each event keeps the receiver it had
    // then, and what is held goes out again by posting, which wakes the loop. (Excluded input would wait
    // in the window system's queue instead, on X11 until something else woke the loop, and be looked at
    // only when handled, against whatever window is active by then.)
    QEventLoop loop;
    while (!finished()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        if (filter && filter->busyDialogDue() && !finished()) {
            filter->discardInput();
            filter->setSuspended(true);
            showBusyDialog(busyWindow ? busyWindow() : 0);
            filter->setSuspended(false);
        }
    }
}

}  // namespace ostrel::automation
