/*
 * Checks how AfxWinMain runs a CWinApp. InitInstance decides whether the event loop runs, and
 * ExitInstance's value becomes the result. The name comes from the executable, and the arguments
 * after the program path go into m_arguments. Exceptions thrown from start-up or from event
 * handlers are reported in message boxes, which MessageBoxRecorder captures. The WinMainTest cases
 * need the QApplication that AfxWinMain makes itself, so they skip when one already exists and
 * have to be run in a process of their own; the fixture cases share one through
 * EnsureQtApplication.
 */
#include "platform/win_app.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "platform/message_box.h"
#include "platform/tests/qt_application.h"

namespace {

// InitInstance returns the scripted result. When that result is TRUE, it queues a zero-delay timer
// that counts one tick and quits, so loopTicks is 1 exactly when the event loop ran. ExitInstance
// returns 7 so the tests can see AfxWinMain hand that value back.
class ScriptedApp : public CWinApp {
public:
    explicit ScriptedApp(BOOL result) : m_result(result) {}
    BOOL InitInstance() override {
        ++initCalls;
        if (m_result)
            QTimer::singleShot(0, [this] {
                ++loopTicks;
                QCoreApplication::quit();
            });
        return m_result;
    }
    int ExitInstance() override { return 7; }
    int initCalls = 0;
    int loopTicks = 0;

private:
    BOOL m_result;
};

// The program's file name without .exe gives "Varnel1", the name a later test expects; the arrays
// are not const because argv is char**.
char programPath[] = "/opt/somewhere/Varnel1.exe";
char argument[] = "-Embedding";
char* argv[] = {programPath, argument, nullptr};

}  // namespace

class WinAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
};

TEST_F(WinAppTest, TheEventLoopRunsOnlyWhenStartUpSaysSo) {
    {
        ScriptedApp refusing(FALSE);
        // InitInstance runs once and returns FALSE, so the loop never ticks, yet ExitInstance's 7
        // is still returned.
        EXPECT_EQ(AfxWinMain(2, argv), 7);
        EXPECT_EQ(refusing.initCalls, 1);
        EXPECT_EQ(refusing.loopTicks, 0);
    }
    ScriptedApp running(TRUE);
    EXPECT_EQ(AfxWinMain(2, argv), 7);
    EXPECT_EQ(running.loopTicks, 1);
}

// Qt reads its own options from the command line it is given; a program of this layer reads its own.
TEST(WinMainTest, QtsOwnOptionsChangeNothingAndReachTheProgram) {
    if (QCoreApplication::instance())
        GTEST_SKIP() << "the QApplication must be AfxWinMain's own: this case needs a process of its own";
    class OptionsApp : public CWinApp {
    public:
        BOOL InitInstance() override {
            // direction starts as RightToLeft, so the check below passes only if InitInstance ran;
            // reading LeftToRight shows that Qt did not act on -reverse, while -reverse still
            // reaches m_arguments.
            direction = QGuiApplication::layoutDirection();
            return FALSE;
        }
        Qt::LayoutDirection direction = Qt::RightToLeft;
    } app;
    char reverse[] = "-reverse";
    char* withOptions[] = {programPath, reverse, argument, nullptr};
    AfxWinMain(3, withOptions);
    EXPECT_EQ(app.direction, Qt::LeftToRight);
    EXPECT_EQ(app.m_arguments, (std::vector<CString>{"-reverse", "-Embedding"}));
}

// Qt cannot carry an exception through its event loop; the program would end with nothing said.
TEST(WinMainTest, AnExceptionOutOfAHandlerIsReportedAndTheProgramGoesOn) {
    if (QCoreApplication::instance())
        GTEST_SKIP() << "the QApplication must be AfxWinMain's own: this case needs a process of its own";
    class ThrowingApp : public CWinApp {
    public:
        BOOL InitInstance() override {
            // Each of the two throws gets its own box, bad_alloc with the out-of-memory text and
            // runtime_error with its what() added; the third timer still ticks afterwards, which
            // shows the loop went on.
            QTimer::singleShot(0, [] { throw std::bad_alloc(); });
            QTimer::singleShot(0, [] { throw std::runtime_error("the disk is on fire"); });
            QTimer::singleShot(0, [this] {
                ++ticksAfter;
                QCoreApplication::quit();
            });
            return TRUE;
        }
        int ticksAfter = 0;
    } app;
    MessageBoxRecorder boxes;
    AfxWinMain(2, argv);
    EXPECT_EQ(app.ticksAfter, 1);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Not enough memory: the last action was not completed.");
    EXPECT_EQ(boxes.Boxes()[1].text, "The last action was not completed: the disk is on fire");
    EXPECT_EQ(boxes.Boxes()[1].style, UINT(MB_OK | MB_ICONEXCLAMATION));
}

TEST(WinMainTest, AnExceptionOutOfStartUpIsReportedAndTheProgramEnds) {
    if (QCoreApplication::instance())
        GTEST_SKIP() << "the QApplication must be AfxWinMain's own: this case needs a process of its own";
    class ThrowingApp : public CWinApp {
    public:
        // An exception thrown from start-up is reported too, and ExitInstance's 3 is still
        // returned.
        BOOL InitInstance() override { throw std::bad_alloc(); }
        int ExitInstance() override { return 3; }
    } app;
    MessageBoxRecorder boxes;
    EXPECT_EQ(AfxWinMain(2, argv), 3);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Not enough memory: the last action was not completed.");
}

TEST_F(WinAppTest, TheNameIsTheExecutablesWithoutItsExtensionUnlessOneIsGiven) {
    ScriptedApp app(FALSE);
    AfxWinMain(2, argv);
    EXPECT_STREQ(app.m_pszAppName, "Varnel1");
    EXPECT_STREQ(AfxGetAppName(), "Varnel1");
    ASSERT_EQ(app.m_arguments.size(), 1u);
    EXPECT_EQ(app.m_arguments[0], "-Embedding");
    EXPECT_EQ(AfxGetApp(), &app);

    // A name given to the constructor is kept, and the executable's name is still taken from the
    // path; SetUpFromCommandLine is given only the program path here.
    CWinApp named("Varnel1 Show How It Was Done");
    named.SetUpFromCommandLine(1, argv);
    EXPECT_STREQ(named.m_pszAppName, "Varnel1 Show How It Was Done");
    EXPECT_STREQ(named.m_pszExeName, "Varnel1");
}

TEST_F(WinAppTest, OleInitFailsOnlyWhileTheSeamIsInForce) {
    EXPECT_TRUE(AfxOleInit());
    {
        // AfxOleInit fails only while this seam object lives, and succeeds again once it is gone.
        OleInitFailure failure;
        EXPECT_FALSE(AfxOleInit());
    }
    EXPECT_TRUE(AfxOleInit());
}

TEST_F(WinAppTest, AMissingHelpFileIsReported) {
    CWinApp app("Varnel1");
    app.SetUpFromCommandLine(1, argv);
    // The help path ends in .html, and no such file exists here, so OnHelp reports the failure
    // with the app's name as the caption.
    EXPECT_TRUE(QString::fromUtf8(app.m_pszHelpFilePath).endsWith(".html"));
    MessageBoxRecorder recorder;
    app.OnHelp();
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Boxes()[0].text, "Failed to launch help.");
    EXPECT_EQ(recorder.Boxes()[0].caption, "Varnel1");
}

TEST_F(WinAppTest, AnIconThatIsNotThereLoadsAsNull) {
    CWinApp app;
    // 4321 names no icon, so LoadIcon returns nullptr.
    EXPECT_EQ(app.LoadIcon(4321), nullptr);
}
