#pragma once
// The message filter for outgoing automation calls: while a call waits, windows keep painting, and the
// user's keys and clicks and the windows' timer ticks are held and handled once the call has returned.
// Once the call has waited longer than the not-responding time (8 seconds), a significant message (a key
// press, a mouse-button press, a timer tick) discards the held keys and clicks and shows the busy dialog;
// when that closes the call goes on waiting.
#include <QtGui/qwindowdefs.h>
#include <QtGlobal>
#include <functional>
#include <utility>

#include "platform/test_seam.h"
#include "platform/types.h"

class COleMessageFilter {
public:
    // The not-responding time in milliseconds.
    void SetMessagePendingDelay(DWORD nTimeout = 8000) { m_nTimeout = nTimeout; }
    DWORD GetMessagePendingDelay() const { return m_nTimeout; }

private:
    DWORD m_nTimeout = 8000;
};

// The process's filter, used by every outgoing call.
COleMessageFilter* AfxOleGetMessageFilter();

namespace ostrel::automation {

// Runs the event loop, filtered as above, until `finished` returns true. `busyWindow` tells the busy
// dialog the window the other program shows for the call (0, or no function: none known).
void waitFilteringMessages(const std::function<bool()>& finished, const std::function<WId()>& busyWindow = {});

}  // namespace ostrel::automation

// Test seam: while one exists, calls measure how long they have waited on this clock, which moves only
// when told to.
class MessageFilterClock : public TestSeam<MessageFilterClock> {
public:
    qint64 Now() const { return m_now; }
    // Moves the clock on and wakes a waiting call, so that it looks at its messages again.
    void Advance(qint64 milliseconds);

private:
    qint64 m_now = 0;
};

// Test seam: while one exists, the busy dialog is not shown; the answer is called in its place.
class BusyDialogSeam : public TestSeam<BusyDialogSeam> {
public:
    explicit BusyDialogSeam(std::function<void()> answer = {}) : m_answer(std::move(answer)) {}
    int Count() const { return m_count; }

private:
    friend void showBusyDialog(WId busyWindow);
    std::function<void()> m_answer;
    int m_count = 0;
};
