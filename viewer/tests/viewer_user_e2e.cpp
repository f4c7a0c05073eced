// End to end: the real viewer in a real X11 window under Xvfb, started as the automation system starts it,
// used with the keyboard as a person would: read (what the window shows, copied to the clipboard), edit,
// Save As, Exit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/automation_client.h"
#include "platform/message_box.h"
#include "platform/tests/child_processes.h"

namespace {

const char kCaption[] = "Varnel1Cheat - This is how it was done!";

class ViewerUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "viewer_user_e2e";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ASSERT_TRUE(home_.isValid());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());

        xvfb_.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb_.waitForReadyRead(10000)) << "Xvfb starts";
        const QByteArray display = ":" + xvfb_.readLine().trimmed();
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    void TearDown() override {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    // Whether the condition has come true within the time, looked at every 10 ms.
    static bool within(int milliseconds, const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(milliseconds);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return true;
    }

    // Whether every child but Xvfb has ended within the time.
    bool onlyXvfbLeftWithin(int milliseconds) const {
        return within(milliseconds, [this] { return childProcesses() == std::set<int>{int(xvfb_.processId())}; });
    }

    // Runs a tool with the arguments; its output.
    static QString run(const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.start(tool, arguments);
        process.waitForFinished(15000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static QString xdotool(const QStringList& arguments) { return run("xdotool", arguments).trimmed(); }

    static bool windowShown(const QString& caption) {
        return !xdotool({"search", "--onlyvisible", "--name", "^" + caption + "$"}).isEmpty();
    }

    // Finds the window by its caption (waiting for it), points at it and gives it the keyboard.
    static QString focusWindow(const QString& caption) {
        const QString window = xdotool({"search", "--sync", "--onlyvisible", "--name", caption}).section('\n', 0, 0);
        xdotool({"mousemove", "--window", window, "40", "60"});
        xdotool({"windowfocus", "--sync", window});
        return window;
    }

    // Starts the viewer by hand once, as its installation does, so that it can be found by name.
    static void registerViewer() {
        QProcess byHand;
        byHand.start(VARNEL1SHOW_PATH, QStringList{});
        ASSERT_TRUE(byHand.waitForFinished(10000));
    }

    // Selects all the window shows and copies it with the viewer's Ctrl+C; what the clipboard then holds,
    // once it holds what the test expects or the wait has given up.
    static QString copyWhatIsShown(const QString& expected) {
        xdotool({"key", "ctrl+Home", "ctrl+shift+End", "ctrl+c"});
        QString copied;
        within(5000, [&] {
            copied = run("xclip", {"-o", "-selection", "clipboard"});
            return copied == expected;
        });
        return copied;
    }

    // Shows the text as the calculator does; once the window is on screen and has the keyboard, the user
    // acts and then leaves by File > Exit, and the object is released. How long the window took to show.
    qint64 showCheat(const char* text, const std::function<void()>& user) {
        COleDispatchDriver viewer;
        EXPECT_TRUE(viewer.CreateDispatch("Varnel1Show.Document"));
        qint64 shownAfter = -1;
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            focusWindow(kCaption);
            shownAfter = clock.elapsed();
            user();
            xdotool({"key", "alt+f", "x"});  // File > Exit
        });
        clock.start();
        viewer.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), text);
        viewer.ReleaseDispatch();
        EXPECT_TRUE(onlyXvfbLeftWithin(5000)) << "releasing the object ends the viewer";
        return shownAfter;
    }

    QTemporaryDir home_;
    QProcess xvfb_;
    MessageBoxRecorder boxes_;
};

TEST_F(ViewerUserTest, TheCheatTextIsShownEditedSavedAndTheWindowClosedFromItsMenu) {
    registerViewer();
    const QString saved = home_.path() + "/kept.txt";
    QString shown;
    bool saveAsClosed = false;
    const qint64 shownAfter = showCheat("First line\r\nSecond line\r\n", [&] {
        shown = copyWhatIsShown("First line\nSecond line\n");
        xdotool({"key", "ctrl+End"});
        xdotool({"type", "--delay", "20", "Checked."});
        xdotool({"key", "alt+f", "a"});  // File > Save As...
        focusWindow("Save As");
        xdotool({"key", "ctrl+a"});
        xdotool({"type", "--delay", "20", saved});
        xdotool({"key", "Return"});
        saveAsClosed = within(10000, [&] { return !windowShown("Save As") && QFileInfo(saved).size() > 0; });
        focusWindow(kCaption);
        QDir().mkpath(E2E_SHOTS_DIR);
        QProcess::execute("import", {"-window", "root", E2E_SHOTS_DIR "/viewer-e2e.png"});
    });
    std::printf("ShowCheat call to the window on screen under Xvfb: %lld ms\n", shownAfter);
    EXPECT_EQ(shown, "First line\nSecond line\n") << "the window shows the text, line by line";
    EXPECT_TRUE(saveAsClosed) << "Save As closed and wrote the file";

    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "Save As wrote the file";
    EXPECT_EQ(file.readAll(), "First line\r\nSecond line\r\nChecked.");
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// What the viewer copied goes with it when it ends, as no clipboard manager keeps it: the next viewer's
// paste, by its keys or its menu, pastes nothing and changes nothing; copied anew, the text pastes.
TEST_F(ViewerUserTest, PastingAfterTheViewerThatCopiedHasEndedPastesNothing) {
    registerViewer();
    QString copied;
    showCheat("Copied and gone\r\n", [&] { copied = copyWhatIsShown("Copied and gone\n"); });
    EXPECT_EQ(copied, "Copied and gone\n");
    EXPECT_TRUE(run("xclip", {"-o", "-selection", "clipboard"}).isEmpty()) << "the clipboard's owner has gone";

    QString afterEmptyPastes, afterPaste;
    showCheat("Kept\r\n", [&] {
        xdotool({"key", "ctrl+Home", "ctrl+shift+End"});
        xdotool({"key", "ctrl+v", "shift+Insert", "alt+e", "p"});  // Edit > Paste is greyed: the menu stays open
        xdotool({"key", "Escape", "Escape"});
        afterEmptyPastes = copyWhatIsShown("Kept\n");
        xdotool({"key", "ctrl+End", "ctrl+v"});
        afterPaste = copyWhatIsShown("Kept\nKept\n");
    });
    EXPECT_EQ(afterEmptyPastes, "Kept\n");
    EXPECT_EQ(afterPaste, "Kept\nKept\n");
    EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace
