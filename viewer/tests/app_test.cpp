// The viewer application: start-up failure, command line, and the profile kept between runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/automation_registration.h"
#include "platform/automation_server.h"
#include "platform/command_line.h"
#include "platform/message_box.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "platform/tests/file_bytes.h"
#include "platform/tests/qt_application.h"
#include "viewer/varnel1_show_app.h"

namespace {

// Each test points the XDG config and data directories at a fresh temporary home, so whatever the
// application writes there lands in a directory owned by that test alone.
class ViewerAppTest : public ::testing::Test {
protected:
    // The Qt application is ensured once for the suite, before any test builds an application
    // object.
    static void SetUpTestSuite() { EnsureQtApplication("Varnel1Show"); }
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
    }
    // Parsing an embedded or automated command line turns user control off; TearDown turns it back
    // on so the next test starts with it on.
    void TearDown() override { AfxOleSetUserCtrl(TRUE); }

    // argv[0] is a fixed program path, and the given arguments follow it as a real command line
    // lays them out.
    static void startWith(CVarnel1ShowApp& app, std::vector<const char*> arguments) {
        std::vector<char*> argv{const_cast<char*>("/opt/ostrel/bin/Varnel1Show")};
        for (const char* argument : arguments)
            argv.push_back(const_cast<char*>(argument));
        app.SetUpFromCommandLine(int(argv.size()), argv.data());
    }

    QTemporaryDir home_;
};

// OleInitFailure makes automation fail to start. InitInstance must then return FALSE after one OK
// box under the application's title, and no local server may be found for the document's class
// name.
TEST_F(ViewerAppTest, WhenAutomationCannotStartItSaysSoUnderItsTitleAndRegistersNothing) {
    MessageBoxRecorder boxes;
    OleInitFailure failure;
    CVarnel1ShowApp app;
    startWith(app, {});
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Varnel1 Show How It Was Done");
    EXPECT_EQ(boxes.Boxes()[0].text,
              "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    EXPECT_EQ(boxes.Boxes()[0].style, MB_OK);
    EXPECT_FALSE(ostrel::automation::findLocalServer("Varnel1Show.Document"));
}

TEST_F(ViewerAppTest, TheCommandLineIsReadAsTheFrameworkReadsIt) {
    struct Case {
        std::vector<const char*> arguments;
        int command;
        bool embedded, automated;
        const char* file;
    };
    // Flags may start with '-' or '/' in any case, as the embedding rows show. A plain path means
    // open, /p means print, and /pt takes the file first with three more arguments after it.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, false, false, ""},
        {{"-Embedding"}, CCommandLineInfo::FileNew, true, false, ""},
        {{"/EMBEDDING"}, CCommandLineInfo::FileNew, true, false, ""},
        {{"-embedding"}, CCommandLineInfo::FileNew, true, false, ""},
        {{"-Automation"}, CCommandLineInfo::FileNew, false, true, ""},
        {{"/home/ann/cheat.txt"}, CCommandLineInfo::FileOpen, false, false, "/home/ann/cheat.txt"},
        {{"/p", "/home/ann/cheat.txt"}, CCommandLineInfo::FilePrint, false, false, "/home/ann/cheat.txt"},
        {{"/pt", "a.txt", "Office", "driver", "port"}, CCommandLineInfo::FilePrintTo, false, false, "a.txt"},
        {{"-dde"}, CCommandLineInfo::FileDDE, false, false, ""},
    };
    for (const Case& c : cases) {
        CVarnel1ShowApp app;
        startWith(app, c.arguments);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        // The first argument labels every failing check, so a failure names its case.
        const std::string first = c.arguments.empty() ? "" : c.arguments[0];
        EXPECT_EQ(int(info.m_nShellCommand), c.command) << first;
        EXPECT_EQ(bool(info.m_bRunEmbedded), c.embedded) << first;
        EXPECT_EQ(bool(info.m_bRunAutomated), c.automated) << first;
        EXPECT_EQ(info.m_strFileName, c.file) << first;
        // User control is on only when the program was started neither embedded nor automated.
        EXPECT_EQ(bool(AfxOleGetUserCtrl()), !c.embedded && !c.automated) << first;
        // Reset after each case; an embedded or automated case leaves it off, which would spoil
        // the next case's check.
        AfxOleSetUserCtrl(TRUE);
    }
}

TEST_F(ViewerAppTest, PrintingFromTheCommandLineEndsWellOnlyWhenEveryPageWentOut) {
    const QString cheat = home_.path() + "/cheat.txt";
    WriteFileBytes(cheat, "Blank parts are read as zero.\r\n");
    struct Case {
        QString output;  // where the printer, as set up, prints
        int exitCode;
        size_t messages;
    };
    // Printing to a PDF file ends with exit code 0 and no message. /dev/full opens but fails every
    // write, so printing fails, ExitInstance gives 1 and one message box appears.
    const Case cases[] = {{home_.path() + "/cheat.pdf", 0, 0}, {"/dev/full", 1, 1}};
    // The application printer is shared by the whole process, so its format and file name are
    // saved here and put back at the end.
    QPrinter& printer = ostrel::print::applicationPrinter();
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString file = printer.outputFileName();
    for (const Case& c : cases) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.output);
        MessageBoxRecorder boxes;
        CVarnel1ShowApp app;
        const QByteArray path = cheat.toUtf8();
        startWith(app, {"/p", path.constData()});
        // InitInstance returns FALSE in both cases, so the outcome shows only in ExitInstance and
        // the number of boxes.
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ExitInstance(), c.exitCode) << c.output.toStdString();
        EXPECT_EQ(boxes.Boxes().size(), c.messages) << c.output.toStdString();
        AfxOleSetUserCtrl(TRUE);
    }
    // Only the good case leaves a file, recognised by the PDF header at its start.
    EXPECT_TRUE(ReadFileBytes(cases[0].output).startsWith("%PDF"));
    printer.setOutputFileName(file);
    printer.setOutputFormat(format);
}

TEST_F(ViewerAppTest, TheRecentFilesAndThePreviewPagesAreKeptUnderTheApplicationTitle) {
    {
        CVarnel1ShowApp app;
        startWith(app, {});
        app.SetRegistryKey("Local AppWizard-Generated Applications");
        app.LoadStdProfileSettings(4);
        // Four entries: adding a, b, c, d gives d c b a; e pushes out a, giving e d c b; b again
        // moves to the front instead of appearing twice, giving b e d c.
        for (const char* file : {"/a.txt", "/b.txt", "/c.txt", "/d.txt", "/e.txt", "/b.txt"})
            app.AddToRecentFileList(file);
        app.m_nNumPreviewPages = 2;
        app.SaveStdProfileSettings();
    }
    CVarnel1ShowApp app;
    startWith(app, {});
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    app.LoadStdProfileSettings(4);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    EXPECT_EQ(app.m_pRecentFileList->Names(), (std::vector<CString>{"/b.txt", "/e.txt", "/d.txt", "/c.txt"}));
    EXPECT_EQ(app.m_nNumPreviewPages, 2u);
    // File1 under "Recent File List" holds the most recent entry.
    EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), "/b.txt");
}

}  // namespace
