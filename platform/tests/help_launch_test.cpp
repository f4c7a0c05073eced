#include "platform/help_launch.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/message_box.h"
#include "platform/tests/qt_application.h"
#include "platform/win_app.h"

namespace {

class HelpLaunchTest : public ::testing::Test {
protected:
    HelpLaunchTest() {
        EnsureQtApplication();
        helpFile = folder.filePath("Varnel1.html").toStdString();
        QFile file(QString::fromStdString(helpFile));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }

    QTemporaryDir folder;
    std::string helpFile;
};

}  // namespace

TEST_F(HelpLaunchTest, AFileThatIsThereGoesToTheViewerByItsFullPath) {
    HelpLaunchRecorder recorder;
    const QString relative = QDir::current().relativeFilePath(QString::fromStdString(helpFile));
    int failures = 0;
    LaunchHelpFile(relative.toUtf8().constData(), [&] { ++failures; });
    ASSERT_EQ(recorder.Files().size(), 1u);
    EXPECT_EQ(recorder.Files()[0], helpFile);
    EXPECT_EQ(failures, 0);
}

TEST_F(HelpLaunchTest, AMissingFileOrNoPathFailsAtOnceWithoutStartingAViewer) {
    HelpLaunchRecorder recorder;
    int failures = 0;
    for (const std::string& path : {helpFile + ".missing", std::string(), folder.path().toStdString()})
        LaunchHelpFile(path.c_str(), [&] { ++failures; });  // a folder is no help file
    LaunchHelpFile(nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 4);
    EXPECT_TRUE(recorder.Files().empty());
}

TEST_F(HelpLaunchTest, TheApplicationsHelpFileIsTheProgramsPathWithAnHtmlExtension) {
    CWinApp app("Varnel1");
    char name[] = "Varnel1";
    char* argv[] = {name, nullptr};
    app.SetUpFromCommandLine(1, argv);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    EXPECT_EQ(QString::fromUtf8(app.m_pszHelpFilePath),
              program.absolutePath() + "/" + program.completeBaseName() + ".html");
}

TEST_F(HelpLaunchTest, HelpOpensTheApplicationsHelpFileOrSaysItCouldNotLaunch) {
    CWinApp app("Varnel1");
    app.m_pszHelpFilePath = helpFile.c_str();
    MessageBoxRecorder boxes;
    {
        HelpLaunchRecorder launches;
        app.OnHelp();
        ASSERT_EQ(launches.Files().size(), 1u);
        EXPECT_EQ(launches.Files()[0], helpFile);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    {
        HelpLaunchRecorder failingLaunch(false);
        app.WinHelp(0, HELP_CONTENTS);
        EXPECT_EQ(failingLaunch.Files().size(), 1u);
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Failed to launch help.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Varnel1");
}

namespace {

// The desktop's opener replaced by a script of the test's (first on PATH), or missing altogether.
class HelpOpenerTest : public HelpLaunchTest {
protected:
    HelpOpenerTest() : m_path(qgetenv("PATH")) {}
    ~HelpOpenerTest() override { qputenv("PATH", m_path); }

    // An opener that records its argument, then runs `body`.
    void UseOpener(const QString& body) {
        QFile script(bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\necho \"$1\" > '" + Record() + "'\n" + body + "\n").toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", (bin.path() + ":/usr/bin:/bin").toUtf8());
    }
    // No opener anywhere on PATH.
    void UseNoOpener() { qputenv("PATH", bin.path().toUtf8()); }

    QString Record() const { return folder.filePath("opened"); }
    QString Trigger() const { return folder.filePath("close"); }

    // Runs the event loop until every opener started has ended and been let go.
    static bool OpenersEnd() {
        return QTest::qWaitFor([] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }, 10000);
    }

    // Help as the user asks for it; what it said, once every opener has ended.
    std::vector<MessageBoxRecorder::Box> AskForHelp() {
        CWinApp app("Varnel1");
        app.m_pszHelpFilePath = helpFile.c_str();
        MessageBoxRecorder boxes;
        app.WinHelp(0, HELP_CONTENTS);
        EXPECT_TRUE(OpenersEnd());
        QCoreApplication::processEvents();  // the message comes in the next turn of the loop
        return boxes.Boxes();
    }

    QTemporaryDir bin;

private:
    QByteArray m_path;
};

}  // namespace

TEST_F(HelpOpenerTest, TheOpenerIsGivenTheFilesUrlAndItsSuccessSaysNothing) {
    UseOpener("exit 0");
    EXPECT_TRUE(AskForHelp().empty());
    QFile record(Record());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll().trimmed(), QUrl::fromLocalFile(QString::fromStdString(helpFile)).toString().toUtf8());
}

// xdg-open says "no method available" and ends with status 3 where no viewer is set up.
TEST_F(HelpOpenerTest, AnOpenerThatFailsOrIsMissingGivesTheMessageWithTheProgramsCaption) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "failing");
        if (missing)
            UseNoOpener();
        else
            UseOpener("echo 'xdg-open: no method available for opening it' >&2\nexit 3");
        const auto boxes = AskForHelp();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Failed to launch help.");
        EXPECT_EQ(boxes[0].caption, "Varnel1");
    }
}

// An opener that waits for its viewer to close (as xdg-open does with some desktops) holds nothing up.
TEST_F(HelpOpenerTest, HelpReturnsWhileTheOpenerWaitsForItsViewer) {
    UseOpener("while [ ! -e '" + Trigger() + "' ]; do sleep 0.05; done\nexit 0");
    CWinApp app("Varnel1");
    app.m_pszHelpFilePath = helpFile.c_str();
    MessageBoxRecorder boxes;
    app.WinHelp(0, HELP_CONTENTS);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Record()); }, 10000));
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QProcess*>().size(), 1);
    QFile trigger(Trigger());
    ASSERT_TRUE(trigger.open(QIODevice::WriteOnly));
    EXPECT_TRUE(OpenersEnd());
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.Boxes().empty());
}
