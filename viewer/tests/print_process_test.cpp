// Printing from the command line (/p, /pt), with the viewer as a process of its own on a computer
// without printers: what it prints nothing of, it says so and ends with a failure status.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/tests/file_bytes.h"

namespace {

class CommandLinePrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        WriteFileBytes(cheat(), "Blank parts are read as zero.\r\n");
    }

    QString cheat() const { return home_.path() + "/cheat.txt"; }

    struct Run {
        int exitCode;
        QString messageBoxes;  // each box's caption and text
    };
    // Starts the viewer (its test build, which records message boxes instead of showing them) and waits
    // for it to end by itself; the wait is only a guard against a hang.
    Run start(const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home_.path() + "/config");
        environment.insert("XDG_DATA_HOME", home_.path() + "/data");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // No print server to ask: no printer, whatever this computer has.
        environment.insert("CUPS_SERVER", home_.path() + "/no-print-server");
        environment.insert("OSTREL_TEST_MESSAGE_BOXES", home_.path() + "/boxes");
        QProcess viewer;
        viewer.setProcessEnvironment(environment);
        viewer.start(VIEWER_FOR_TESTS_PATH, arguments);
        if (!viewer.waitForFinished(10000)) {
            viewer.kill();
            viewer.waitForFinished();
            ADD_FAILURE() << "the viewer did not end by itself";
        }
        EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
        return {viewer.exitCode(), QString::fromUtf8(ReadFileBytes(home_.path() + "/boxes"))};
    }

    QTemporaryDir home_;
};

TEST_F(CommandLinePrintTest, PrintingNothingSaysWhyAndEndsWithAFailureStatus) {
    struct Case {
        QStringList arguments;
        QString message;
    };
    const QString title = "Varnel1 Show How It Was Done\n";
    const Case cases[] = {
        {{"-p", cheat()}, title + "Failed to print the document.\nNo printer is available.\n"},
        {{"/p", cheat()}, title + "Failed to print the document.\nNo printer is available.\n"},
        {{"/pt", cheat(), "NoSuchPrinter", "driver", "port"},
         title + "Failed to print the document.\nNoSuchPrinter: no such printer.\n"},
    };
    for (const Case& c : cases) {
        const Run run = start(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.messageBoxes, c.message) << c.arguments.join(' ').toStdString();
        QFile::remove(home_.path() + "/boxes");
    }
}

TEST_F(CommandLinePrintTest, AFileThatCannotBeOpenedIsNotPrintedAndTheStatusSaysSo) {
    const Run run = start({"-p", home_.path() + "/missing.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.messageBoxes.contains("missing.txt")) << run.messageBoxes.toStdString();
}

TEST_F(CommandLinePrintTest, StartsThatPrintNothingByDesignEndWell) {
    for (const QStringList& arguments : {QStringList{}, QStringList{cheat()}}) {
        const Run run = start(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.messageBoxes, "<missing>") << "no message box";
    }
}

}  // namespace
