// The hand-over as the user waits for it, in a real X session (a private Xvfb): the calculator's dialog,
// run in this process as Varnel1 runs it, and the real Varnel1Show. Two figures, each the median of the
// hand-overs: from the click on "&Show How It Was Done" to the viewer's window painted with the text, and
// from the viewer's window closed to the calculator taking the key that was pressed in it while the viewer
// was open. The click, the key and the close come through the X server as a user's would (the close as a
// window manager sends it for the close button); the viewer's window counts as painted once the pixels the
// server holds for it are what it finally shows, as taken from a first hand-over. Nothing in either
// program is told anything.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "bench/side_by_side.h"
#include "bench/x11/x_observer.h"
#include "calculator/calculator_app.h"
#include "calculator/calculator_dlg.h"
#include "calculator/resource_ids.h"

namespace {

using bench::Clock;
using bench::Window;

const char kCheat[] =
    "The fractions have different denominators.\r\n\r\n"
    "      1             1      \r\n-------------  -------------\r\n      6             4      \r\n";

// The X server and a private config home with the viewer registered, for the whole run.
struct Setting {
    bench::PrivateXServer server;
    QTemporaryDir home;
    Setting() {
        bench::InitXThreads();  // the hand-overs are watched from a thread of their own
        qputenv("DISPLAY", server.Name().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
        QDir(home.path()).mkpath("runtime");
        QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess::execute(VARNEL1SHOW_PATH, {});  // started by hand, the viewer registers itself
    }
};

Setting& setting() {
    static Setting theSetting;
    static int argc = 1;
    static char name[] = "Varnel1";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    static CCalculatorApp app;
    return theSetting;
}

// When the calculator's window is first given a key, whichever of its controls has the focus.
class KeyClock : public QObject {
public:
    explicit KeyClock(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~KeyClock() override { qApp->removeEventFilter(this); }
    std::optional<Clock::time_point> keyAt;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !keyAt && receiver->isWidgetType() &&
            static_cast<QWidget*>(receiver)->window() == m_window)
            keyAt = Clock::now();
        return false;
    }

private:
    QWidget* m_window;
};

// What the user does in one hand-over, as seen from the X server: click, the viewer's window painted,
// a key pressed in the calculator, the viewer's window closed.
struct UserSide {
    Clock::time_point clicked, painted, closed;
    bool ok = false;
};

class HandOvers {
public:
    HandOvers(CCalculatorDlg& dialog, const std::string& display) : m_observer(display) {
        QWidget* window = dialog.m_hWnd;
        QWidget* button = dialog.GetDlgItem(IDC_SHOW_HOW)->m_hWnd;
        m_calculator = static_cast<Window>(window->winId());
        m_button = button->mapTo(window, button->rect().center());
    }

    // One hand-over; the first learns what the viewer's window finally shows. Runs the calculator's
    // events until the calculator has taken the key, while a thread of its own acts and watches.
    std::optional<std::pair<double, double>> Run(QWidget* window) {
        KeyClock keys(window);
        UserSide user;
        std::atomic<bool> userDone = false;
        std::thread userThread([&] {
            user = Act();
            userDone = true;
        });
        const bool keyTaken = QTest::qWaitFor([&] { return userDone && keys.keyAt; }, 20000);
        userThread.join();
        if (!keyTaken || !user.ok)
            return std::nullopt;
        return std::make_pair(std::chrono::duration<double>(user.painted - user.clicked).count(),
                              std::chrono::duration<double>(*keys.keyAt - user.closed).count());
    }

private:
    UserSide Act() {
        UserSide user;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(15);
        while (m_observer.Grab(m_calculator).pixels.empty() && Clock::now() < deadline)
            m_observer.Pump(Clock::now() + std::chrono::milliseconds(10));
        m_observer.ForgetMappedWindows();
        user.clicked = Clock::now();
        m_observer.Click(m_calculator, m_button.x(), m_button.y());
        const pid_t self = getpid();
        const std::optional<Window> viewer = m_observer.WaitForMappedWindow(
            [&](Window w) {
                const pid_t pid = m_observer.WindowPid(w);
                return pid != 0 && pid != self;
            },
            deadline);
        if (!viewer)
            return user;
        if (m_viewerLook.pixels.empty()) {
            m_observer.Pump(Clock::now() + std::chrono::milliseconds(1500));
            m_viewerLook = m_observer.Grab(*viewer);
            user.painted = Clock::now();
        } else if (const auto painted = m_observer.WaitForImage(*viewer, m_viewerLook, deadline)) {
            user.painted = *painted;
        } else {
            return user;
        }
        // A key for the calculator while the viewer is open, then, a moment later, the viewer closed.
        m_observer.Key(m_calculator, "1");
        m_observer.Pump(Clock::now() + std::chrono::milliseconds(100));
        user.closed = Clock::now();
        m_observer.Close(*viewer);
        user.ok = !m_viewerLook.pixels.empty();
        return user;
    }

    bench::XObserver m_observer;
    Window m_calculator = 0;
    QPoint m_button;
    bench::WindowImage m_viewerLook;
};

void BM_HandOver(benchmark::State& state) {
    Setting& s = setting();
    CCalculatorDlg dialog;
    ModalDialogRecorder modal([&](CDialog&) {
        dialog.m_strCheat = kCheat;
        HandOvers handOvers(dialog, s.server.Name());
        if (!handOvers.Run(dialog.m_hWnd)) {
            state.SkipWithError("the viewer did not show or close, or the key was lost");
            return;
        }
        std::vector<double> clickToPainted, closedToKey;
        for (auto _ : state) {
            const auto measured = handOvers.Run(dialog.m_hWnd);
            if (!measured) {
                state.SkipWithError("the viewer did not show or close, or the key was lost");
                return;
            }
            clickToPainted.push_back(measured->first);
            closedToKey.push_back(measured->second);
            state.SetIterationTime(measured->first);
        }
        state.counters["click_to_painted_ms"] = bench::Median(clickToPainted) * 1e3;
        state.counters["closed_to_key_ms"] = bench::Median(closedToKey) * 1e3;
    });
    dialog.DoModal();
}
BENCHMARK(BM_HandOver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
