// The wait of an outgoing call in a real X11 session (run under Xvfb, no window manager): what the X
// server delivers while the call waits is held by Qt's xcb back end in a queue of its own. Once the wait
// has ended that input must come at once, in its order and where it was made, although nothing else
// happens in the program that would wake its event loop.
#include <xcb/xcb.h>

#include <gtest/gtest.h>
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/automation_message_filter.h"
#include "platform/tests/qt_application.h"

namespace {

const char kMark[] = "_OSTREL_TEST_MARK";

// Runs xdotool (or xprop) to the end; false when it failed.
bool run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    return tool.waitForFinished(15000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Sees the mark property change on a window: the X server sends it after the input asked for before it,
// and the xcb back end takes events in order, so by then that input sits in the back end's queue.
class MarkWatcher : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        if (static_cast<const xcb_property_notify_event_t*>(message)->atom == mark && onMark)
            onMark();
        return false;
    }
    xcb_atom_t mark = XCB_ATOM_NONE;
    std::function<void()> onMark;
};

xcb_atom_t internAtom(const char* name) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return XCB_ATOM_NONE;
    xcb_connection_t* connection = x11->connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

class HeldInputX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureQtApplication("automation_message_filter_x11");
        // A blinking text cursor wakes the event loop twice a second; here nothing may.
        QApplication::setCursorFlashTime(0);
    }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        window = std::make_unique<QWidget>();
        window->setWindowTitle("Held input");
        window->setGeometry(0, 0, 300, 120);
        field = new QLineEdit(window.get());
        field->setGeometry(10, 10, 120, 24);
        go = new QPushButton("&Go", window.get());
        go->setGeometry(10, 50, 80, 30);
        call = new QPushButton("Call", window.get());
        call->setGeometry(150, 50, 80, 30);
        // Clicks leave the keyboard focus in the field, so typed keys go there.
        go->setFocusPolicy(Qt::NoFocus);
        call->setFocusPolicy(Qt::NoFocus);
        QObject::connect(go, &QPushButton::clicked, [this] { log << "go"; });
        QObject::connect(field, &QLineEdit::textEdited, [this](const QString& text) { log << text; });
        other.setWindowTitle("Other program");
        other.setGeometry(0, 250, 200, 80);
        other.show();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        id = QString::number(window->winId());
        ASSERT_TRUE(run("xdotool", {"mousemove", "--window", id, "5", "5"}));
        ASSERT_TRUE(run("xdotool", {"windowfocus", "--sync", id}));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        watcher.mark = internAtom(kMark);
        ASSERT_NE(watcher.mark, xcb_atom_t(XCB_ATOM_NONE));
        qApp->installNativeEventFilter(&watcher);
    }

    void TearDown() override { qApp->removeNativeEventFilter(&watcher); }

    // Clicks "Call", whose handler waits as an outgoing call does. While it waits, the steps run one
    // after the other, each once the X server's events from the one before are in the program's queue;
    // after the last the call is answered a moment later, by itself, as a server answers: nothing that
    // wakes the event loop happens at its end. True once the handler has returned.
    bool RunCall(const std::vector<std::function<void()>>& steps) {
        size_t next = 0;
        bool answered = false;
        bool returned = false;
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] { answered = true; });
        const auto runNext = [&] {
            QTimer::singleShot(0, [&] {
                steps[next++]();
                EXPECT_TRUE(mark());
            });
        };
        watcher.onMark = [&] {
            if (next < steps.size())
                runNext();
            else
                answer.start(100);
        };
        const auto handler = QObject::connect(call, &QPushButton::clicked, [&] {
            runNext();
            ostrel::automation::waitFilteringMessages([&] { return answered; });
            logDuringCall = log;
            returned = true;
            sinceReturn.start();
        });
        const bool ended = clickAt(call->geometry().center()) && QTest::qWaitFor([&] { return returned; }, 20000);
        QObject::disconnect(handler);
        watcher.onMark = nullptr;
        return ended;
    }

    // Asks the X server for a click at a point of the window.
    bool clickAt(QPoint point) {
        return run("xdotool",
                   {"mousemove", "--window", id, QString::number(point.x()), QString::number(point.y()), "click", "1"});
    }

    // Changes the mark property of the window: the X server tells the program so after all it was asked
    // for before.
    bool mark() { return run("xprop", {"-id", id, "-f", kMark, "8s", "-set", kMark, "1"}); }

    QWidget other;  // where the user goes before the call ends, as to the viewer to close it
    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QPushButton* go = nullptr;
    QPushButton* call = nullptr;
    QString id;
    QStringList log;
    QStringList logDuringCall;
    QElapsedTimer sinceReturn;
    MarkWatcher watcher;
};

TEST_F(HeldInputX11Test, ClicksKeysAndMnemonicsHeldInTheCallTakeEffectAtOnceWhenItEndsThoughTheWindowLostTheFocus) {
    // The user clicks "Go", types 7, presses Alt+G and types 8, then goes to another window, as to the
    // viewer to close it: the mnemonic is this window's although the window is no longer active when the
    // call ends.
    ASSERT_TRUE(RunCall({[&] {
        EXPECT_TRUE(clickAt(go->geometry().center()));
        EXPECT_TRUE(run("xdotool", {"type", "7"}));
        EXPECT_TRUE(run("xdotool", {"key", "alt+g"}));
        EXPECT_TRUE(run("xdotool", {"type", "8"}));
        EXPECT_TRUE(run("xdotool", {"windowfocus", "--sync", QString::number(other.winId())}));
    }})) << "the call ends";
    EXPECT_TRUE(logDuringCall.isEmpty()) << logDuringCall.join(' ').toStdString();
    EXPECT_FALSE(window->isActiveWindow());

    const bool began = QTest::qWaitFor([&] { return !log.isEmpty(); }, 3000);
    const qint64 delay = sinceReturn.elapsed();
    std::printf("held input began to arrive %lld ms after the call returned\n", static_cast<long long>(delay));
    ASSERT_TRUE(began) << "the held input is still held";
    EXPECT_LT(delay, 1000);
    // A mnemonic clicks its button once the button has shown itself pressed for a moment, so that click
    // may come after the keys typed behind it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() == 4 && log.count("go") == 2 && field->text() == "78"; }, 3000))
        << log.join(' ').toStdString();
    EXPECT_EQ(log.first(), "go");
}

TEST_F(HeldInputX11Test, AHeldClickClicksItsButtonThoughThePointerWentOnToAnotherWindowBeforeTheCallEnded) {
    // The other window is the active one, as the viewer is once it shows; the user clicks "Go" in this
    // inactive window, then moves the pointer over to the other one, as to the viewer to close it.
    const QString otherId = QString::number(other.winId());
    ASSERT_TRUE(RunCall({
        [&] {
            EXPECT_TRUE(run("xdotool", {"windowfocus", "--sync", otherId}));
        },
        [&] {
            EXPECT_FALSE(window->isActiveWindow());
            EXPECT_TRUE(clickAt(go->geometry().center()));
            EXPECT_TRUE(run("xdotool", {"mousemove", "--window", otherId, "20", "20"}));
        },
    })) << "the call ends";
    EXPECT_TRUE(logDuringCall.isEmpty()) << logDuringCall.join(' ').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log == QStringList{"go"}; }, 3000)) << log.join(' ').toStdString();
}

TEST_F(HeldInputX11Test, PastTheNotRespondingTimeOnlyNewInputShowsTheBusyDialogAndTheHeldInputIsDropped) {
    MessageFilterClock clock;
    BusyDialogSeam busy;
    ASSERT_TRUE(RunCall({
        [&] { EXPECT_TRUE(clickAt(go->geometry().center())); },
        [&] { clock.Advance(8001); },
        [] {},  // the program looks at its events once more, past the time
        [&] {
            EXPECT_EQ(busy.Count(), 0) << "a click held from before the time was up shows nothing";
            EXPECT_TRUE(clickAt(go->geometry().center()));
        },
    }));
    EXPECT_EQ(busy.Count(), 1);
    // A click now goes straight through, and is the only one.
    ASSERT_TRUE(clickAt(go->geometry().center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.isEmpty(); }, 3000));
    EXPECT_EQ(log, QStringList{"go"}) << "the held clicks were dropped";
}

}  // namespace
