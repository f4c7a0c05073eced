// "&Show How It Was Done": the real calculator dialog hands its cheat text to a viewer process over the
// real channel (the viewer's test build, which records what its window shows: viewer/tests/viewer_for_tests.cpp).
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <set>

#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"
#include "platform/automation_message_filter.h"
#include "platform/automation_registration.h"
#include "platform/busy_dialog.h"
#include "platform/tests/child_processes.h"

namespace {

// Reads an expected cheat text from the build's expected-output directory. A missing file gives an
// empty array, which the first test asserts against, so a lost file fails at once.
QByteArray ExpectedText(const char* name) {
    QFile file(QStringLiteral(EXPECTED_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Many thousand lines, fraction pictures among them, as a long calculation would write.
QByteArray LongText() {
    QByteArray text;
    for (int i = 0; i < 6000; ++i) {
        text += "Step " + QByteArray::number(i) + ": the numbers share no factor but 1.\r\n";
        text += "     " + QByteArray::number(i) + "             7      \r\n-------------  -------------\r\n\r\n";
    }
    return text;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes every event, paint included, on to the widget; the filter only
        // counts.
        return false;
    }
};

class HandOverTest : public ::testing::Test, protected CalculatorDialogFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // Pointing the XDG configuration and data homes into the temporary directory gives each
        // test its own fresh homes. That way no registration from an earlier test is there when a
        // test starts.
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        // The viewer's test build records what its window shows at this path. The trigger variable
        // is cleared so that, unless KeepViewerOpen is called, a viewer does not wait for
        // CloseViewer.
        qputenv("OSTREL_TEST_CLOSE_SHOWN_WINDOW", Record().toUtf8());
        qunsetenv("OSTREL_TEST_CLOSE_WHEN");
    }

    void TearDown() override {
        qunsetenv("OSTREL_TEST_CLOSE_SHOWN_WINDOW");
        qunsetenv("OSTREL_TEST_CLOSE_WHEN");
        EXPECT_TRUE(childrenEndWithin(5000)) << "every viewer started has ended";
    }

    // The viewer started once by hand, as an installer would: it registers itself and ends.
    static void RegisterViewer() {
        QProcess byHand;
        // Started without arguments, the viewer registers itself and exits. The assert stops the
        // test if it has not ended within ten seconds.
        byHand.start(VIEWER_FOR_TESTS_PATH, QStringList{});
        ASSERT_TRUE(byHand.waitForFinished(10000));
    }

    QString Record() const { return home.path() + "/shown"; }
    QString Trigger() const { return home.path() + "/close"; }

    // The viewer's window stays open until CloseViewer.
    void KeepViewerOpen() { qputenv("OSTREL_TEST_CLOSE_WHEN", Trigger().toUtf8()); }
    void CloseViewer() {
        QFile trigger(Trigger());
        // Creating the file is the whole signal: opening it for writing creates it, and nothing
        // needs to be written.
        ASSERT_TRUE(trigger.open(QIODevice::WriteOnly));
    }

    // The text the viewer's window showed last, as its view reads it.
    QByteArray ShownText() const {
        QFile file(Record());
        if (!file.open(QIODevice::ReadOnly))
            return "(no window shown)";
        QByteArray all = file.readAll();
        // Drops the first three lines, which come before the view's text in the record. If a line
        // break is missing, indexOf gives -1 and mid(0) leaves the rest unchanged.
        for (int line = 0; line < 3; ++line)
            all = all.mid(all.indexOf('\n') + 1);
        return all;
    }

    // Runs `action` once, during the click's call, as soon as the viewer's window shows.
    void WhenViewerShown(std::function<void()> action) {
        // The old record is removed first, so that one left by an earlier click cannot trigger the
        // action at once.
        QFile::remove(Record());
        auto* poll = new QTimer;
        // The timer is the lambda's context, so the connection goes away with it. It is stopped
        // before `action` runs because the action may click and turn the event loop again, where
        // the timer would fire a second time.
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, action] {
            if (!QFile::exists(Record()))
                return;
            poll->deleteLater();
            poll->stop();
            action();
        });
        // Timers still fire while the click's call is under way, which is what lets `action` run
        // inside it.
        poll->start(5);
    }

    static void ClickShowHow(CCalculatorDlg& dlg) { QTest::mouseClick(Control(dlg, IDC_SHOW_HOW), Qt::LeftButton); }

    QTemporaryDir home;
};

TEST_F(HandOverTest, TheViewerShowsExactlyTheCheatTextAndTheClickReturnsOnceItHasEnded) {
    RegisterViewer();
    // An empty text, the cheat text for 1/6 + 1/4 read from a file, and the 24,000-line text. Each
    // one is handed over by its own click.
    const QByteArray texts[] = {"", ExpectedText("add_1_6_plus_1_4.txt"), LongText()};
    ASSERT_FALSE(texts[1].isEmpty());
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        for (const QByteArray& text : texts) {
            dlg.m_strCheat = text.toStdString();
            QFile::remove(Record());
            QElapsedTimer clock;
            clock.start();
            ClickShowHow(dlg);
            std::printf("hand-over of %lld bytes: %lld ms\n", static_cast<long long>(text.size()), clock.elapsed());
            EXPECT_EQ(ShownText(), text) << text.size() << " bytes";
            EXPECT_TRUE(childrenEndWithin(3000)) << "the viewer ends with the click";
            // After each click the dispatch pointer is null again, so no connection is kept from
            // one click to the next.
            EXPECT_EQ(dlg.m_viewer.m_lpDispatch, nullptr);
            EXPECT_EQ(dlg.m_strCheat.str(), text.toStdString()) << "the calculator keeps its own copy";
        }
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(HandOverTest, ASecondClickDuringTheCallOpensASecondViewerAfterTheFirstHasEnded) {
    RegisterViewer();
    KeepViewerOpen();
    // A released viewer may still be ending (slowly, under the sanitizers) when the next one starts, so
    // the order is read from when each viewer first shows up: before or after the first was told to close.
    std::set<int> viewers;
    // Counts the pids first seen while the trigger file is still absent, that is, before the first
    // viewer was told to close. The 2 ms watch keeps running during the click's call.
    int startedBeforeClose = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (int pid : childProcesses()) {
            if (viewers.insert(pid).second && !QFile::exists(Trigger()))
                ++startedBeforeClose;
        }
    });
    watch.start(2);
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        dlg.m_strCheat = "first\r\n";
        WhenViewerShown([&] {
            // This second click comes while the first call still waits on its open viewer. The
            // queued check below finds only one viewer, which shows that the click is held.
            ClickShowHow(dlg);
            // Had the click not been held, its own call would be under way by now, its viewer started.
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    EXPECT_EQ(childProcesses().size(), 1u) << "the second click waits for the end of the first call";
                    // The cheat text changes only after the second click was made, yet the viewer
                    // later shows "second", so the held click reads the text when it finally runs.
                    // The trigger file then stays in place, so the second viewer closes right
                    // after showing.
                    dlg.m_strCheat = "second\r\n";
                    CloseViewer();
                },
                Qt::QueuedConnection);
        });
        ClickShowHow(dlg);
        // Waits up to ten seconds for two distinct viewers to have appeared and for every one of
        // them to have ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewers.size() == 2 && childProcesses().empty(); }, 10000));
    });
    EXPECT_EQ(viewers.size(), 2u);
    EXPECT_EQ(startedBeforeClose, 1) << "one viewer after the other";
    EXPECT_EQ(ShownText(), "second\r\n");
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {

// A viewer that cannot be started, and what the user is told of it.
struct UnstartableViewer {
    const char* name;
    const char* registeredProgram;  // null: never registered
    const char* message;
};

// Three ways the viewer fails to start: nothing is registered, a registered path does not exist,
// or the registered program exits at once without serving.
const UnstartableViewer kUnstartableViewers[] = {
    {"NeverRegistered", nullptr,
     "The working viewer could not be started because it is not registered.\n\n"
     "Start Varnel1Show once, then try again."},
    {"ProgramMoved", "/nonexistent/Varnel1Show",
     "The working viewer could not be started because its program is missing.\n\n"
     "If Varnel1Show has been moved, start it once from its new place, then try again."},
    {"ProgramEndsAtOnce", "/bin/true",
     "The working viewer could not be started because its program did not start properly.\n\n"
     "Start Varnel1Show once, then try again."},
};

class UnstartableViewerTest : public HandOverTest, public ::testing::WithParamInterface<UnstartableViewer> {};

}  // namespace

// The stop box says why, and the calculator goes on as before: nothing else shows, the next click asks
// again, and typing and calculating work.
TEST_P(UnstartableViewerTest, TheClickSaysWhyTheViewerCannotStartAndTheCalculatorGoesOn) {
    const UnstartableViewer& viewer = GetParam();
    if (viewer.registeredProgram) {
        // Registers the row's program path under the viewer's document name. The NeverRegistered
        // row skips this step.
        ASSERT_TRUE(ostrel::automation::registerLocalServer("Varnel1Show.Document",
                                                            "{5D0C3A41-7E2B-4F6A-9C1D-2B8E4F7A6C31}",
                                                            "Varnel1 Document", viewer.registeredProgram));
    }
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        dlg.m_strCheat = "text\r\n";
        ClickShowHow(dlg);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, viewer.message);
        EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
        EXPECT_EQ(boxes.Boxes()[0].style, UINT(MB_OK | MB_ICONSTOP));
        EXPECT_EQ(dlg.m_viewer.m_lpDispatch, nullptr);
        // The failed hand-over leaves the cheat text as it was and no connection behind.
        EXPECT_EQ(dlg.m_strCheat, "text\r\n");

        const std::pair<int, const char*> typed[] = {
            {IDC_NUM1, "1"}, {IDC_DEN1, "6"}, {IDC_NUM2, "1"}, {IDC_DEN2, "4"}};
        for (const auto& [id, text] : typed)
            QTest::keyClicks(Field(dlg, id), text);
        QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);
        // 1/6 + 1/4 = 2/12 + 3/12 = 5/12, so the calculator still computes after the failure.
        EXPECT_EQ(Field(dlg, IDC_NUM_R)->text(), "5");
        EXPECT_EQ(Field(dlg, IDC_DEN_R)->text(), "12");
        ClickShowHow(dlg);
        // A second box shows that the failure is not remembered: each click tries to start the
        // viewer again.
        EXPECT_EQ(boxes.Boxes().size(), 2u);
    });
    EXPECT_EQ(shownDialogs.size(), 1u) << "no dialog but the calculator's own";
    // No record file means no viewer window was ever shown.
    EXPECT_FALSE(QFile::exists(Record()));
}

INSTANTIATE_TEST_SUITE_P(Viewers, UnstartableViewerTest, ::testing::ValuesIn(kUnstartableViewers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandOverTest, AViewerKilledWhileOpenGivesTheErrorBoxAndTheCalculatorGoesOn) {
    RegisterViewer();
    KeepViewerOpen();
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        dlg.m_strCheat = "text\r\n";
        WhenViewerShown([] {
            // Every child process is killed while the call is still waiting on it, so the call
            // loses its server part-way through.
            for (int viewer : childProcesses())
                ::kill(viewer, SIGKILL);
        });
        ClickShowHow(dlg);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
        EXPECT_EQ(boxes.Boxes()[0].text, "The automation server ended before the call was complete.");
        EXPECT_EQ(boxes.Boxes()[0].style, UINT(MB_OK | MB_ICONSTOP));
        EXPECT_EQ(dlg.m_viewer.m_lpDispatch, nullptr) << "the connection is released";

        const std::pair<int, const char*> typed[] = {
            {IDC_NUM1, "1"}, {IDC_DEN1, "6"}, {IDC_NUM2, "1"}, {IDC_DEN2, "4"}};
        for (const auto& [id, text] : typed)
            QTest::keyClicks(Field(dlg, id), text);
        QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);
        EXPECT_EQ(Field(dlg, IDC_NUM_R)->text(), "5") << "the calculator still computes";
        EXPECT_EQ(Field(dlg, IDC_DEN_R)->text(), "12");
        // The trigger is created before the next click, so the fresh viewer closes right after
        // showing and the click returns.
        CloseViewer();
        ClickShowHow(dlg);
        EXPECT_EQ(ShownText(), ExpectedText("add_1_6_plus_1_4.txt")) << "and hands its new cheat text over";
    });
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// A refused calculation leaves no cheat text: the viewer shows an empty one, not the previous calculation's.
TEST_F(HandOverTest, ARefusedCalculationHandsOverAnEmptyText) {
    RegisterViewer();
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        const std::pair<int, const char*> typed[] = {
            {IDC_NUM1, "1"}, {IDC_DEN1, "2"}, {IDC_NUM2, "0"}, {IDC_DEN2, "4"}};
        for (const auto& [id, text] : typed)
            QTest::keyClicks(Field(dlg, id), text);
        QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);
        ASSERT_EQ(Field(dlg, IDC_NUM_R)->text(), "1") << "1/2 + 0/4";
        // 1/2 + 0/4 = 1/2 is accepted and leaves a cheat text behind. Dividing by 0/4 is then
        // refused, and that refusal must clear the text.
        QTest::mouseClick(Control(dlg, IDC_DIVIDE), Qt::LeftButton);
        QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);
        ClickShowHow(dlg);
        EXPECT_EQ(ShownText(), "");
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "You can NEVER divide by ZERO");
}

TEST_F(HandOverTest, WhileTheViewerIsOpenTheCalculatorPaintsAndHoldsInputUntilItCloses) {
    RegisterViewer();
    KeepViewerOpen();
    PaintCounter counter;
    int paintsWhileOpen = 0;
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_WHOLE1);
        auto* fractionOnly = qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_FRACTION_ONLY));
        // Counts the paints of the whole-number field, which must go on while the viewer's call is
        // open.
        field->installEventFilter(&counter);
        WhenViewerShown([&] {
            // Keys and a click made during the call change nothing yet: the field stays empty and
            // the radio button unchecked until the call ends.
            QTest::keyClicks(field, "12");
            QTest::mouseClick(fractionOnly, Qt::LeftButton);
            EXPECT_EQ(field->text(), "");
            EXPECT_FALSE(fractionOnly->isChecked());
            const int before = counter.paints;
            // update() asks for a repaint, and its count shows that painting goes on while the
            // viewer is open.
            field->update();
            // The viewer closes once the field has been painted again, or after five seconds without.
            auto* poll = new QTimer;
            QDeadlineTimer deadline(5000);
            // `before` and `deadline` are captured by value because this lambda runs after the
            // enclosing one has returned. counter and paintsWhileOpen live in the test body and
            // outlast it.
            QObject::connect(poll, &QTimer::timeout, poll, [&, poll, before, deadline] {
                if (counter.paints == before && !deadline.hasExpired())
                    return;
                paintsWhileOpen = counter.paints - before;
                poll->deleteLater();
                poll->stop();
                CloseViewer();
            });
            poll->start(5);
        });
        ClickShowHow(dlg);
        EXPECT_TRUE(childrenEndWithin(3000));
        // The held input is replayed after the call. The keys arrive before the radio click, and
        // the typed "12" ends up in the numerator field.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fractionOnly->isChecked(); }));
        EXPECT_EQ(Field(dlg, IDC_NUM1)->text(), "12") << "the keys went in before the click folded them in";
    });
    EXPECT_GT(paintsWhileOpen, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(HandOverTest, AfterEightSecondsAClickShowsTheBusyDialogAndTheViewerStaysOpen) {
    RegisterViewer();
    KeepViewerOpen();
    // The test steps this clock by 8001 ms, one millisecond past the eight seconds in the test's
    // name.
    MessageFilterClock clock;
    size_t viewersDuringBusyDialog = 0;
    WId busyWindow = 0;
    // The viewer closes once the busy dialog has been shown, as the user would close it then.
    onOtherDialog = [&](CDialog& shown) {
        // Counted while the busy dialog is up; one viewer still running shows that the box does
        // not end it.
        viewersDuringBusyDialog = childProcesses().size();
        if (auto* busy = dynamic_cast<COleBusyDialog*>(&shown))
            busyWindow = busy->GetBusyWindow();
        CloseViewer();
    };
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_WHOLE1);
        auto* fractionOnly = qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_FRACTION_ONLY));
        WhenViewerShown([&] {
            QTest::keyClicks(field, "7");
            clock.Advance(8001);
            // This click, made after the clock has passed eight seconds, is what brings up the
            // busy dialog.
            QTest::mouseClick(fractionOnly, Qt::LeftButton);
        });
        ClickShowHow(dlg);
        QCoreApplication::sendPostedEvents();  // what the call held, had it kept anything
        EXPECT_EQ(field->text(), "") << "the held keys were discarded";
        EXPECT_FALSE(fractionOnly->isChecked());
    });
    // The busy dialog and the calculator's own make two records, with the busy one first.
    ASSERT_EQ(shownDialogs.size(), 2u);
    EXPECT_EQ(shownDialogs[0].caption, "Server Busy");
    EXPECT_EQ(viewersDuringBusyDialog, 1u);
    EXPECT_NE(busyWindow, WId(0)) << "the box knows the viewer's window, as the viewer told it";
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
