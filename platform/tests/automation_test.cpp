/*
 * Tests the automation layer end to end with this test program on both sides. A client test
 * registers kProgId with the program's own path, and each creation starts a copy of it.
 * GTEST_FILTER, set only while CreateDispatch runs, leaves that copy one AutomationServerChild
 * case to run as the server. Server cases skip unless started with the channel variable, and they
 * record each call in the file named by OSTREL_TEST_RECORD, which the client reads back.
 * MessageBoxRecorder catches every box shown, TearDown checks that each started server has ended,
 * and the last cases test Channel, Reader and Writer framing directly.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/automation_channel.h"
#include "platform/automation_client.h"
#include "platform/automation_message_filter.h"
#include "platform/automation_registration.h"
#include "platform/automation_server.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/tests/child_processes.h"
#include "platform/tests/qt_application.h"
#include "platform/wnd.h"

namespace {

using ostrel::automation::Channel;
using ostrel::automation::Kind;

const CLSID kTestClass = {0x5a0c1d2e, 0x7b31, 0x4c55, {0x9e, 0x10, 0x2f, 0x6b, 0x83, 0x41, 0xaa, 0x07}};
const char kProgId[] = "Ostrel.TestObject";

std::string thisProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// The object the test's own program serves when a client starts it as a server (AutomationServerChild).
class RecordingObject : public CAutomationObject {
public:
    // The lock taken here and dropped in the destructor ties the server process to its objects.
    // Once the client releases the last object, OnFinalRelease deletes it, and the first client
    // test checks that the server then ends.
    RecordingObject() { AfxOleLockApp(); }
    ~RecordingObject() override { AfxOleUnlockApp(); }

    // Appends the text to the record file; "die" ends the process in the middle of the call.
    void Record(LPCTSTR text) {
        // _exit ends the process before any reply, so the client sees its server end in the middle
        // of the call. Any other text is written followed by |, so calls with one and two give
        // one|two|, and an empty text adds just |.
        if (std::string(text) == "die")
            ::_exit(3);
        QFile file(qEnvironmentVariable("OSTREL_TEST_RECORD"));
        if (file.open(QIODevice::Append))
            file.write(QByteArray(text) + '|');
    }
    // Holds the call until a file of the name given exists (at most half a minute), as a viewer holds it
    // while its window is open.
    void HoldUntil(LPCTSTR path) {
        // A nested event loop checks for the file every 5 ms, so the call stays unanswered while
        // the server keeps handling its events. The call returns once the file exists or after 30
        // seconds.
        const QString released = QString::fromUtf8(path);
        const QDeadlineTimer deadline(30000);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QFile::exists(released) || deadline.hasExpired())
                loop.quit();
        });
        poll.start(5);
        loop.exec();
    }
    const DispatchMap& GetDispatchMap() const override {
        // The order of this map matches the dispatch ids the tests call: 1 is Record and 2 is
        // HoldUntil, while 3 names no member.
        static const DispatchMap map = {DispMethod("Record", &RecordingObject::Record),
                                        DispMethod("HoldUntil", &RecordingObject::HoldUntil)};
        return map;
    }
    void OnFinalRelease() override { delete this; }
};

class RecordingFactory : public COleObjectFactory {
public:
    RecordingFactory() : COleObjectFactory(kTestClass, TRUE, kProgId) {}
    CAutomationObject* OnCreateObject() override { return new RecordingObject; }
};

TEST(AutomationServerChild, Serves) {
    // Only a copy started by a client has the channel variable, so in a plain test run this case
    // is skipped.
    if (!std::getenv(ostrel::automation::kChannelVariable))
        GTEST_SKIP() << "runs only as a started server";
    int argc = 1;
    char name[] = "server";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    AfxOleSetUserCtrl(FALSE);
    RecordingFactory factory;
    // RegisterAll must succeed before the event loop starts, and the factory lives on this stack
    // until exec returns.
    ASSERT_TRUE(COleObjectFactory::RegisterAll());
    app.exec();
}

// A server that answers every request, reporting during each call the window given, as hexadecimal
// bytes well formed or not, in OSTREL_TEST_WINDOW_REPORT; it ends once released.
TEST(AutomationServerChild, ReportsAWindow) {
    if (!std::getenv(ostrel::automation::kChannelVariable) || !std::getenv("OSTREL_TEST_WINDOW_REPORT"))
        GTEST_SKIP() << "runs only as a started server";
    // The well-formed case's sixteen hex digits give eight bytes, while the cut and the overlong
    // cases give four and nine.
    const QByteArray report = QByteArray::fromHex(qgetenv("OSTREL_TEST_WINDOW_REPORT"));
    auto channel = ostrel::automation::takeInheritedChannel();
    ASSERT_TRUE(channel);
    ostrel::automation::Frame frame;
    for (;;) {
        // On NeedMore, the loop waits up to a second for the socket to become readable and then
        // tries again. Closed, or any other status, ends the server.
        switch (channel->receive(frame)) {
        case Channel::Status::NeedMore: {
            pollfd ready{channel->fd(), POLLIN, 0};
            ::poll(&ready, 1, 1000);
            break;
        }
        case Channel::Status::Frame:
            // The window frame goes out before the reply, so the client gets it while the call
            // still waits. Every frame, Release included, is answered with S_OK and empty bytes,
            // and Release then ends the loop.
            if (frame.kind == Kind::Invoke)
                channel->send(Kind::Window, report);
            channel->send(Kind::Reply, ostrel::automation::Writer().u32(S_OK).bytes({}).take());
            if (frame.kind == Kind::Release)
                return;
            break;
        default: return;
        }
    }
}

// Sets an environment variable for the life of the guard.
class ScopedVariable {
public:
    // Only the pointer to the name is kept, so the name must outlive the guard, as the literals
    // used here do. The destructor removes the variable rather than restoring an earlier value.
    ScopedVariable(const char* name, const QByteArray& value) : name_(name) { qputenv(name, value); }
    ~ScopedVariable() { qunsetenv(name_); }

private:
    const char* name_;
};

class AutomationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication("automation_test"); }

    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // A started server finds its record file through OSTREL_TEST_RECORD in the environment it
        // starts with, so both variables are set before any server is registered or started.
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
        qputenv("OSTREL_TEST_RECORD", (home_.path() + "/record").toUtf8());
        ASSERT_TRUE(
            ostrel::automation::registerLocalServer(kProgId, GuidToText(kTestClass), "Test Object", thisProgram()));
    }

    void TearDown() override { EXPECT_TRUE(childrenEndWithin(5000)) << "every server started has ended"; }

    // Creation with the started server running only the serving case.
    static BOOL create(COleDispatchDriver& driver, const char* progId = kProgId) {
        // The filter is set only for this creation, so the copy started then runs only the serving
        // case.
        ScopedVariable filter("GTEST_FILTER", "AutomationServerChild.Serves");
        return driver.CreateDispatch(progId);
    }

    QByteArray record() const {
        QFile file(home_.path() + "/record");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home_;
    MessageBoxRecorder boxes_;
};

TEST_F(AutomationTest, ACreatedObjectGetsTheCallsTextAndItsServerEndsOnRelease) {
    COleDispatchDriver driver;
    ASSERT_TRUE(create(driver));
    EXPECT_EQ(childProcesses().size(), 1u);
    // Line breaks, a two-byte UTF-8 character and a 200000-byte run must all reach the record
    // unchanged. The second, empty call adds only its |, so the file holds the text followed by
    // ||.
    std::string text = "First line\r\nSecond line \xc2\xbd\r\n\r\n";
    text += std::string(200000, 'x');
    driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), text.c_str());
    driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), "");
    EXPECT_EQ(record(), QByteArray::fromStdString(text + "||"));
    driver.ReleaseDispatch();
    EXPECT_EQ(driver.m_lpDispatch, nullptr);
    EXPECT_TRUE(childrenEndWithin(5000));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(AutomationTest, EachCreationStartsAProcessOfItsOwn) {
    COleDispatchDriver first, second;
    ASSERT_TRUE(create(first));
    ASSERT_TRUE(create(second));
    EXPECT_EQ(childProcesses().size(), 2u);
    first.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), "one");
    second.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), "two");
    EXPECT_EQ(record(), "one|two|");
    first.ReleaseDispatch();
    second.ReleaseDispatch();
}

TEST_F(AutomationTest, CreationFailsQuietlyWhenNoServerCanBeHadAndSaysWhy) {
    const std::pair<const char*, SCODE> servers[] = {
        {"/nonexistent/Varnel1Show", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"/bin/true", CO_E_SERVER_EXEC_FAILURE},
        {"/etc/hostname", CO_E_SERVER_EXEC_FAILURE}};  // cannot run
    // Each path must fail within five seconds with its own reason. A missing file cannot be found,
    // while a program that exits at once and a file that cannot run both fail as servers. The same
    // ProgId is registered again for each path.
    for (const auto& [server, reason] : servers) {
        ASSERT_TRUE(ostrel::automation::registerLocalServer("Ostrel.Broken", "{00000000-0000-0000-0000-000000000001}",
                                                            "Broken", server));
        COleDispatchDriver driver;
        COleException error;
        QElapsedTimer clock;
        clock.start();
        {
            ScopedVariable filter("GTEST_FILTER", "AutomationServerChild.Serves");
            EXPECT_FALSE(driver.CreateDispatch("Ostrel.Broken", &error)) << server;
        }
        EXPECT_EQ(error.m_sc, reason) << server;
        EXPECT_LT(clock.elapsed(), 5000) << server;
        EXPECT_EQ(driver.m_lpDispatch, nullptr);
    }
    COleDispatchDriver driver;
    COleException error;
    EXPECT_FALSE(driver.CreateDispatch("Nobody.Registered", &error));
    EXPECT_EQ(error.m_sc, REGDB_E_CLASSNOTREG);
    // The creation still fails when no exception object is given. The driver, holding no object,
    // then takes a call and a release without showing anything.
    EXPECT_FALSE(create(driver, "Nobody.Registered"));  // the reason is not asked for
    driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), "ignored");
    driver.ReleaseDispatch();
    EXPECT_TRUE(boxes_.Boxes().empty()) << "nothing is shown for a failed creation";
}

TEST_F(AutomationTest, AServerThatDiesInTheCallIsReportedWithAStopIcon) {
    COleDispatchDriver driver;
    ASSERT_TRUE(create(driver));
    driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), "die");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "The automation server ended before the call was complete.");
    EXPECT_EQ(boxes_.Boxes()[0].style, MB_OK | MB_ICONSTOP);
    driver.ReleaseDispatch();
    EXPECT_EQ(boxes_.Boxes().size(), 1u) << "releasing a dead server shows nothing more";
}

TEST_F(AutomationTest, ACallTheObjectDoesNotKnowIsReportedAndTheObjectStaysUsable) {
    COleDispatchDriver driver;
    ASSERT_TRUE(create(driver));
    // Id 3 names no member, and id 1 with an empty parameter list has the wrong count. Each shows
    // one box, and the next proper call is still recorded.
    driver.InvokeHelper(3, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), "x");
    driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(""));
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Member not found.");
    EXPECT_EQ(boxes_.Boxes()[1].text, "Invalid number of parameters.");
    driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), "still");
    EXPECT_EQ(record(), "still|");
    driver.ReleaseDispatch();
}

TEST_F(AutomationTest, AServerSentNonsenseClosesTheConnectionAndEnds) {
    const QByteArray requests[] = {
        ostrel::automation::Writer().u32(7).take(),  // a Reply from the client
        QByteArray("\0\0\0\1\x42x", 6),              // an unknown kind
        QByteArray("\x7f\0\0\0\1", 5),               // a length far past the limit
        ostrel::automation::Writer().u8(1).take(),   // a Create with its class cut short
    };
    const Kind kinds[] = {Kind::Reply, Kind::Create, Kind::Create, Kind::Create};
    for (size_t i = 0; i < std::size(requests); ++i) {
        ScopedVariable filter("GTEST_FILTER", "AutomationServerChild.Serves");
        auto started = ostrel::automation::startServer(QString::fromStdString(thisProgram()), {"-Embedding"});
        ASSERT_TRUE(started);
        // Channel::send frames its payload itself, so it cannot produce an unknown kind or a false
        // length. These two requests are therefore written to the socket raw.
        if (i == 1 || i == 2) {
            ::send(started->channel->fd(), requests[i].constData(), static_cast<size_t>(requests[i].size()), 0);
        } else {
            started->channel->send(kinds[i], requests[i]);
        }
        // Whatever the nonsense, the server must close the connection and exit within five
        // seconds.
        ASSERT_TRUE(started->process->waitForFinished(5000)) << "request " << i;
    }
}

TEST_F(AutomationTest, TheWindowAServerReportsInACallMustBeWellFormed) {
    struct Case {
        const char* report;
        bool wellFormed;
    };
    const Case cases[] = {
        {"000000000000002a", true},     // window 42
        {"0000002a", false},            // cut short
        {"000000000000002a00", false},  // a byte too many
        {"0000000000000000", false},    // no window at all
    };
    // Only a malformed report adds a box, so after each case the number of boxes equals the
    // malformed cases seen so far.
    size_t failures = 0;
    for (const Case& c : cases) {
        ScopedVariable filter("GTEST_FILTER", "AutomationServerChild.ReportsAWindow");
        ScopedVariable report("OSTREL_TEST_WINDOW_REPORT", c.report);
        COleDispatchDriver driver;
        ASSERT_TRUE(driver.CreateDispatch(kProgId)) << c.report;
        driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), "x");
        if (!c.wellFormed)
            ++failures;
        ASSERT_EQ(boxes_.Boxes().size(), failures) << c.report;
        if (!c.wellFormed) {
            EXPECT_EQ(boxes_.Boxes().back().text, "The automation server ended before the call was complete.");
        }
        driver.ReleaseDispatch();
    }
}

// A window with a timer, counting its ticks.
class TickingWindow : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    TickingWindow() { CreateFromWidget(new QWidget); }
    void OnTimer(UINT_PTR) { ++ticks; }
    int ticks = 0;
};

const CMessageMap& TickingWindow::ClassMessageMap() {
    // OnWmTimer routes the timer message to OnTimer, and the map is chained after CWnd's own map.
    static const CMessageMap map{&CWnd::ClassMessageMap(), {OnWmTimer(&TickingWindow::OnTimer)}};
    return map;
}

class MessageFilterTest : public AutomationTest {
protected:
    void SetUp() override {
        AutomationTest::SetUp();
        field_.show();
        ASSERT_TRUE(create(driver_));
    }
    void TearDown() override {
        // The driver is released first, so the base TearDown finds the server ended.
        // SetMessagePendingDelay is then called with its default argument.
        driver_.ReleaseDispatch();
        AfxOleGetMessageFilter()->SetMessagePendingDelay();
        AutomationTest::TearDown();
    }
    // One call, which the server holds until `release`; `during` runs once the call waits. Nothing in
    // these tests waits for a time: each step is posted behind the one before, so it comes after it.
    void holdCall(const std::function<void()>& during) {
        // `during` is queued before the call starts, so it runs from inside the call's wait, which
        // keeps handling timers while it holds input.
        QTimer::singleShot(0, &field_, during);
        const QByteArray released = (home_.path() + "/released").toUtf8();
        driver_.InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR),
                             released.constData());
    }
    // Opening the file for writing creates it empty, which is all HoldUntil looks for.
    void release() { QFile(home_.path() + "/released").open(QIODevice::WriteOnly); }
    // Runs `step` once what was posted before it has been handled.
    void then(const std::function<void()>& step) { QMetaObject::invokeMethod(&field_, step, Qt::QueuedConnection); }
    // A key typed into the field.
    void type(char key) {
        // Only lowercase letters work here: 'c' gives Key_A + 2, which is Key_C, with the text c.
        QCoreApplication::postEvent(
            &field_, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (key - 'a'), Qt::NoModifier, QString(key)));
    }

    COleDispatchDriver driver_;
    QLineEdit field_;
};

TEST_F(MessageFilterTest, KeysDuringTheCallWaitUntilItReturns) {
    BusyDialogSeam busy;
    QString duringCall = "not looked at";
    holdCall([&] {
        type('a');
        then([&] {
            duringCall = field_.text();
            release();
        });
    });
    // When `then` ran, the key had been held rather than delivered, so the field was still empty.
    // processEvents after the call delivers it.
    EXPECT_EQ(duringCall, "");
    QCoreApplication::processEvents();
    EXPECT_EQ(field_.text(), "a");
    EXPECT_EQ(busy.Count(), 0);
}

// The call's wait is measured on the test's clock, which moves only when told to.
TEST_F(MessageFilterTest, PastTheNotRespondingTimeAKeyShowsTheBusyDialogAndTheHeldKeysAreDropped) {
    MessageFilterClock clock;
    int shown = 0;
    BusyDialogSeam busy([&] {
        if (++shown == 1)
            type('c');  // significant again: the dialog again
        else
            release();
    });
    holdCall([&] {
        type('a');  // held, then dropped with the rest
        then([&] {
            clock.Advance(8001);
            type('b');  // significant: the dialog
        });
    });
    QCoreApplication::processEvents();
    // Traced: a is held, then 8001 ms pass on the test clock, so b shows a dialog. That dialog's c
    // shows a second one, which releases the call. Two dialogs, and none of a, b or c reaches the
    // field.
    EXPECT_EQ(busy.Count(), 2);
    EXPECT_EQ(field_.text(), "");
}

TEST_F(MessageFilterTest, TimerTicksWaitAndTickOnceAfterTheCall) {
    TickingWindow window;
    // Timer 7 falls due every 20 ms but is held during the call, so the count read at 100 ms is
    // still 0. After the call it has ticked at least once.
    window.SetTimer(7, 20);
    int duringCall = -1;
    holdCall([&] {
        // Due after the window's timer, so it ticks after that timer has come due and been held:
        // timers that have come due tick in the order they fell due.
        QTimer::singleShot(100, Qt::PreciseTimer, &field_, [&] {
            duringCall = window.ticks;
            release();
        });
    });
    EXPECT_EQ(duringCall, 0);
    QCoreApplication::processEvents();
    EXPECT_GE(window.ticks, 1);
}

TEST(AutomationChannel, FramesAreCheckedAsTheyArrive) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    Channel sender(pair[0]), receiver(pair[1]);
    ostrel::automation::Frame frame;
    // An empty socket gives NeedMore instead of blocking.
    EXPECT_EQ(receiver.receive(frame), Channel::Status::NeedMore);

    ASSERT_TRUE(sender.send(Kind::Invoke, "abc"));
    ASSERT_TRUE(sender.send(Kind::Release, {}));
    // Two frames sent back to back come out one per receive call.
    ASSERT_EQ(receiver.receive(frame), Channel::Status::Frame);
    EXPECT_EQ(frame.kind, Kind::Invoke);
    EXPECT_EQ(frame.payload, "abc");
    ASSERT_EQ(receiver.receive(frame), Channel::Status::Frame);
    EXPECT_EQ(frame.kind, Kind::Release);

    ::send(pair[0],
           "\0\0\0\3\x02"
           "a",
           6, 0);  // half a frame
    EXPECT_EQ(receiver.receive(frame), Channel::Status::NeedMore);
    ::send(pair[0], "bc", 2, 0);
    ASSERT_EQ(receiver.receive(frame), Channel::Status::Frame);
    EXPECT_EQ(frame.payload, "abc");

    // A payload one byte past kMaxPayload is refused by send, and the shut write side then reads
    // as Closed.
    EXPECT_FALSE(sender.send(Kind::Invoke, QByteArray(ostrel::automation::kMaxPayload + 1, 'x')));
    ::shutdown(pair[0], SHUT_WR);
    EXPECT_EQ(receiver.receive(frame), Channel::Status::Closed);
}

TEST(AutomationChannel, AReaderRefusesWhatIsCutShort) {
    // The payload promises 10 bytes but only the 5 of short follow, so bytes() fails and the
    // reader reports not ok.
    QByteArray payload = ostrel::automation::Writer().u32(10).take() + "short";
    ostrel::automation::Reader in(payload);
    in.bytes();
    EXPECT_FALSE(in.ok());
}

}  // namespace
