#include "platform/help_launch.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    EXPECT_TRUE(LaunchHelpFile(relative.toUtf8().constData()));
    ASSERT_EQ(recorder.Files().size(), 1u);
    EXPECT_EQ(recorder.Files()[0], helpFile);
}

TEST_F(HelpLaunchTest, AMissingFileOrNoPathFailsWithoutStartingAViewer) {
    HelpLaunchRecorder recorder;
    EXPECT_FALSE(LaunchHelpFile((helpFile + ".missing").c_str()));
    EXPECT_FALSE(LaunchHelpFile(""));
    EXPECT_FALSE(LaunchHelpFile(nullptr));
    EXPECT_FALSE(LaunchHelpFile(folder.path().toUtf8().constData()));  // a folder is no help file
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
