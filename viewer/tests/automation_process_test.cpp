// The viewer (its test build, which records what its window shows: tests/viewer_for_tests.cpp), started
// by the real client through the registry, over the real channel.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

#include "platform/automation_channel.h"
#include "platform/automation_client.h"
#include "platform/automation_registration.h"
#include "platform/message_box.h"
#include "platform/tests/child_processes.h"
#include "platform/tests/qt_application.h"

namespace {

using ostrel::automation::Channel;
using ostrel::automation::Kind;

// The name the viewer registers under; findLocalServer, classesValue and each CreateDispatch look
// it up, and the first test expects a desktop file named after it.
const char kProgId[] = "Varnel1Show.Document";
// The record file keeps these CR LF line ends because shown() splits off only the first three
// lines and keeps the rest whole, so the test can compare the text byte for byte.
const char kCheat[] =
    "Blank parts are read as zero.\r\n\r\n"
    "     1             1      \r\n"
    "-------------  -------------\r\n"
    "     2             3      \r\n";

// Each test gets its own temporary home, so what the viewer registers and what it records never
// carry over from one test to the next.
class ViewerProcessTest : public ::testing::Test {
protected:
    // A single Qt application serves the whole suite; QProcess and QTimer in the tests need one.
    static void SetUpTestSuite() { EnsureQtApplication("viewer_process_test"); }

    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Registration writes under these two homes, which is where the first test looks for the
        // desktop file and for the absence of mimeapps.list.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        // The viewers the client starts inherit this variable; with it set, the test viewer writes
        // what its window shows to record() and closes that window, which is what lets a ShowCheat
        // call return.
        qputenv("OSTREL_TEST_CLOSE_SHOWN_WINDOW", record().toUtf8());
    }

    void TearDown() override {
        // Unset first, because the killing test clears it itself and the next SetUp sets it again
        // anyway.
        qunsetenv("OSTREL_TEST_CLOSE_SHOWN_WINDOW");
        // A viewer still running here would outlive its test and could write into the next test's
        // record.
        EXPECT_TRUE(childrenEndWithin(5000)) << "every viewer started has ended";
    }

    // Shared by every viewer of a test: each one that shows a window overwrites it, so a read sees
    // only the latest window.
    QString record() const { return home_.path() + "/shown"; }

    // Starts the viewer as a user would; it registers itself and ends.
    static void startByHand(const QStringList& arguments = {}) {
        QProcess viewer;
        // Started with no arguments, the viewer only registers itself, which is all that
        // CreateDispatch needs later.
        viewer.start(VIEWER_FOR_TESTS_PATH, arguments);
        // Ten seconds is the limit; a viewer that waits for a client instead of ending fails here.
        ASSERT_TRUE(viewer.waitForFinished(10000)) << "the viewer ends by itself";
        EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(viewer.exitCode(), 0);
    }

    static void showCheat(COleDispatchDriver& driver, const char* text) {
        // Dispatch id 1 is called as a method with one BSTR argument and no return value; the
        // viewer holds the call until its window closes.
        driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), text);
    }

    // What the viewer's window showed: time, caption, font, text.
    QList<QByteArray> shown() const {
        QFile file(record());
        // With no record, the list is empty; the size checks then fail, and value(3) gives an
        // empty array.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray all = file.readAll();
        QList<QByteArray> lines;
        // For example, "123\nCap\nFont 10\nA\r\nB" gives "123", "Cap", "Font 10" and "A\r\nB":
        // only the first three newlines split.
        for (int i = 0; i < 3; ++i) {
            qsizetype end = all.indexOf('\n');
            lines << all.left(end);
            all = all.mid(end + 1);
        }
        // What is left is the shown text, with all its own line ends.
        lines << all;
        return lines;
    }

    QTemporaryDir home_;
    // Records the message boxes the client shows in this process; most tests expect none.
    MessageBoxRecorder boxes_;
};

TEST_F(ViewerProcessTest, AStartByHandRegistersTheServerAndTheDocumentTypeAndEnds) {
    startByHand();
    auto server = ostrel::automation::findLocalServer(kProgId);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->executable, VIEWER_FOR_TESTS_PATH);
    EXPECT_EQ(ostrel::automation::classesValue(kProgId), "Varnel1 Document");
    EXPECT_TRUE(QFile::exists(home_.path() + "/data/applications/Varnel1Show.Document.desktop"));
    // Registering must not make the viewer the default application for any type.
    EXPECT_FALSE(QFile::exists(home_.path() + "/config/mimeapps.list"));
}

TEST_F(ViewerProcessTest, ShowCheatShowsTheTextAndReturnsWhenTheWindowCloses) {
    startByHand();
    COleDispatchDriver driver;
    ASSERT_TRUE(driver.CreateDispatch(kProgId));
    // Each CreateDispatch starts its own viewer process; the count shows that exactly one was
    // started.
    EXPECT_EQ(childProcesses().size(), 1u);
    const qint64 called = QDateTime::currentMSecsSinceEpoch();
    showCheat(driver, kCheat);
    const auto lines = shown();
    ASSERT_EQ(lines.size(), 4);
    // The first record line is the moment the window showed the text, in ms since the epoch; the
    // delay is printed, not checked.
    std::printf("ShowCheat call to window shown with the text: %lld ms\n", lines[0].toLongLong() - called);
    EXPECT_EQ(lines[1], "Varnel1Cheat - This is how it was done!");
    // The font line starts with the family, followed by whatever comes after the space.
    EXPECT_TRUE(lines[2].startsWith("DejaVu Sans Mono ")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], kCheat);
    driver.ReleaseDispatch();
    // Releasing the last reference must make the viewer process end.
    EXPECT_TRUE(childrenEndWithin(5000)) << "releasing the object ends the viewer";
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ViewerProcessTest, AnEmptyTextShowsAnEmptyWindow) {
    startByHand();
    COleDispatchDriver driver;
    ASSERT_TRUE(driver.CreateDispatch(kProgId));
    showCheat(driver, "");
    const auto lines = shown();
    // Even an empty text still gives the full four-part record, with an empty text part.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], "Varnel1Cheat - This is how it was done!");
    EXPECT_EQ(lines[3], "");
    driver.ReleaseDispatch();
}

TEST_F(ViewerProcessTest, TwoCreationsStartTwoViewers) {
    startByHand();
    COleDispatchDriver first, second;
    ASSERT_TRUE(first.CreateDispatch(kProgId));
    ASSERT_TRUE(second.CreateDispatch(kProgId));
    // Two objects mean two separate viewer processes, not one shared server.
    EXPECT_EQ(childProcesses().size(), 2u);
    showCheat(first, "one");
    // Each check runs before the next call, because the second viewer overwrites the shared
    // record.
    EXPECT_EQ(shown().value(3), "one");
    showCheat(second, "two");
    EXPECT_EQ(shown().value(3), "two");
    first.ReleaseDispatch();
    second.ReleaseDispatch();
}

TEST_F(ViewerProcessTest, BeforeAnyStartByHandNothingCanBeCreatedAndNothingIsShown) {
    COleDispatchDriver driver;
    // Nothing is registered yet, so creation fails, and the call below on the failed driver must
    // neither start a process nor show a box.
    EXPECT_FALSE(driver.CreateDispatch(kProgId));
    showCheat(driver, kCheat);
    driver.ReleaseDispatch();
    EXPECT_TRUE(childProcesses().empty());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ViewerProcessTest, AViewerKilledInTheCallIsReportedNotWaitedFor) {
    startByHand();
    qunsetenv("OSTREL_TEST_CLOSE_SHOWN_WINDOW");  // the window stays open until the viewer is killed
    COleDispatchDriver driver;
    ASSERT_TRUE(driver.CreateDispatch(kProgId));
    const auto children = childProcesses();
    ASSERT_EQ(children.size(), 1u);
    // The timer can only fire if the client runs the Qt event loop while it waits in showCheat;
    // the kill lands after 500 ms, while the window is still open.
    QTimer::singleShot(500, [pid = *children.begin()] { ::kill(pid, SIGKILL); });
    QElapsedTimer clock;
    clock.start();
    showCheat(driver, kCheat);
    // The call must notice the dead viewer and return; it must not keep waiting for a window that
    // will never close.
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    // Exactly one stop box with OK reports the broken call.
    EXPECT_EQ(boxes_.Boxes()[0].style, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(boxes_.Boxes()[0].text, "The automation server ended before the call was complete.");
    driver.ReleaseDispatch();
}

// Started for automation with no client connecting, the viewer must still end by itself with code
// 0 within startByHand's ten seconds.
TEST_F(ViewerProcessTest, StartedForAutomationWithoutAClientItEnds) { startByHand({"-Embedding"}); }

// Reads the reply to the last request, waiting at most ten seconds; the windows the server reports on
// the way are added to `windows`.
std::optional<uint32_t> replyStatus(Channel& channel, std::vector<uint64_t>* windows = nullptr) {
    ostrel::automation::Frame frame;
    // Each round adds 50 to waited, whether it polled or read a frame, so the limit is 200 rounds.
    for (int waited = 0; waited < 10000; waited += 50) {
        switch (channel.receive(frame)) {
        case Channel::Status::Frame:
            // Any frame other than Window is the reply; its payload starts with a u32 status, and
            // the tests expect 0.
            if (frame.kind != Kind::Window)
                return ostrel::automation::Reader(frame.payload).u32();
            if (windows)
                windows->push_back(ostrel::automation::Reader(frame.payload).u64());
            break;
        case Channel::Status::NeedMore: {
            // Wait up to 50 ms for the channel to become readable before trying again.
            pollfd ready{channel.fd(), POLLIN, 0};
            ::poll(&ready, 1, 50);
            break;
        }
        // Any other receive status, such as a closed channel, gives no status, which fails the
        // tests' comparison with 0.
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

TEST_F(ViewerProcessTest, EverySpellingOfTheAutomationSwitchServes) {
    startByHand();
    auto server = ostrel::automation::findLocalServer(kProgId);
    ASSERT_TRUE(server);
    // Case and the '-' or '/' prefix must not matter, for both switch words.
    for (const char* option : {"-embedding", "/EMBEDDING", "-Automation", "/automation", "-EmBeDdInG"}) {
        // The server is started directly and spoken to in raw frames, without COleDispatchDriver,
        // so each spelling reaches the viewer as given.
        auto started = ostrel::automation::startServer(VIEWER_FOR_TESTS_PATH, {option});
        ASSERT_TRUE(started) << option;
        Channel& channel = *started->channel;
        ASSERT_TRUE(channel.send(
            Kind::Create, ostrel::automation::Writer().bytes(QByteArray::fromStdString(server->classId)).take()));
        EXPECT_EQ(replyStatus(channel), 0u) << option;
        ASSERT_TRUE(channel.send(
            Kind::Invoke,
            ostrel::automation::Writer().u32(1).u16(DISPATCH_METHOD).u8(1).u16(VT_BSTR).bytes(option).take()));
        std::vector<uint64_t> windows;
        EXPECT_EQ(replyStatus(channel, &windows), 0u) << option;
        EXPECT_EQ(shown().value(3), option);
        // The viewer reports its window before the reply, and only once per call.
        ASSERT_EQ(windows.size(), 1u) << "the call tells the client the window it shows, once";
        EXPECT_NE(windows[0], 0u);
        // Release carries an empty payload; it is answered, and then the process must end.
        ASSERT_TRUE(channel.send(Kind::Release, {}));
        EXPECT_EQ(replyStatus(channel), 0u) << option;
        EXPECT_TRUE(started->process->waitForFinished(5000)) << option;
    }
}

}  // namespace

namespace {

TEST_F(ViewerProcessTest, AViewerWhoseClientHasGoneEndsOnceItsWindowCloses) {
    startByHand();
    auto server = ostrel::automation::findLocalServer(kProgId);
    ASSERT_TRUE(server);
    auto started = ostrel::automation::startServer(VIEWER_FOR_TESTS_PATH, {"-Embedding"});
    ASSERT_TRUE(started);
    ASSERT_TRUE(started->channel->send(
        Kind::Create, ostrel::automation::Writer().bytes(QByteArray::fromStdString(server->classId)).take()));
    EXPECT_EQ(replyStatus(*started->channel), 0u);
    ASSERT_TRUE(started->channel->send(
        Kind::Invoke,
        ostrel::automation::Writer().u32(1).u16(DISPATCH_METHOD).u8(1).u16(VT_BSTR).bytes("orphan").take()));
    // The Invoke's reply is never read: the client side of the channel closes while the window may
    // still be open.
    started->channel.reset();  // the client goes while the window is open
    // Losing its client must not leave the viewer running.
    EXPECT_TRUE(started->process->waitForFinished(10000));
    // The record proves the window was shown and closed before the viewer ended.
    EXPECT_EQ(shown().value(3), "orphan") << "the window was shown and closed before the end";
}

}  // namespace
