// Printing: a printing that fails, at its start or while its pages are written, says why and leaves the
// printer as good for the next one; a preview without pages is refused.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "platform/print.h"
#include "platform/print_job.h"
#include "platform/tests/qt_application.h"

namespace {

using ostrel::print::PrintJob;

class PrintJobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // A printer that prints to a PDF file, as the print dialog leaves it when printing to a file; without
    // a file, as Qt leaves it where no printer is set up (an empty name would choose a real printer).
    static void printToFile(QPrinter& printer, const QString& file) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (!file.isEmpty())
            printer.setOutputFileName(file);
    }

    struct Outcome {
        bool printed;
        QString failure;
    };
    // One printing of `count` pages of text through a job on the printer.
    static Outcome print(QPrinter& printer, int count) {
        PrintJob job(printer);
        if (QPagedPaintDevice* pages = job.pages()) {
            QPainter painter(pages);
            for (int page = 1; page <= count; ++page) {
                if (page > 1)
                    pages->newPage();
                for (int line = 0; line < 60; ++line)
                    painter.drawText(100, 100 + line * 150,
                                     QString("page %1, line %2 of the cheat").arg(page).arg(line));
            }
        }
        const bool printed = job.finish();
        return {printed, job.failure()};
    }

    // The pages of a complete PDF file as pdfinfo reads it; 0 when it cannot.
    static int pdfPages(const QString& file) {
        QProcess pdfinfo;
        pdfinfo.start("pdfinfo", {file});
        if (!pdfinfo.waitForFinished(10000) || pdfinfo.exitCode() != 0)
            return 0;
        const auto match =
            QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    QTemporaryDir dir_;
};

TEST_F(PrintJobTest, AFailedPrintingSaysWhyAndTheNextOneThroughTheSamePrinterPrintsEveryPage) {
    struct Case {
        const char* what;
        QString output;
        QString failure;
    };
    const QString missing = dir_.path() + "/missing/cheat.pdf";
    const Case cases[] = {
        {"no printer set up", "", "No printer is available."},
        {"a folder that is not there", missing, missing + ": No such file or directory"},
        {"a full disk", "/dev/full", "/dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printToFile(printer, c.output);
        const Outcome failed = print(printer, 39);
        EXPECT_FALSE(failed.printed) << c.what;
        EXPECT_EQ(failed.failure, c.failure) << c.what;

        const QString good = dir_.path() + "/good.pdf";
        printer.setOutputFileName(good);
        EXPECT_EQ(printer.outputFileName(), good) << c.what << ": the printer still takes settings";
        const Outcome next = print(printer, 3);
        EXPECT_TRUE(next.printed) << c.what << ": " << next.failure.toStdString();
        EXPECT_EQ(pdfPages(good), 3) << c.what;
        QFile::remove(good);
    }
}

TEST_F(PrintJobTest, AFileCutShortByAFailedWriteIsNotLeftBehind) {
    const QString pdf = dir_.path() + "/cheat.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, pdf);
    // The file may not grow past 4 KB: as a full disk, a write past that fails.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Outcome outcome = print(printer, 39);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(outcome.printed);
    EXPECT_EQ(outcome.failure, pdf + ": File too large");
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintJobTest, ANamedPrinterThatIsNotThereIsNotChosen) {
    QPrinter printer(QPrinter::HighResolution);
    const QString before = printer.printerName();
    EXPECT_FALSE(ostrel::print::choosePrinter(printer, "NoSuchPrinter"));
    EXPECT_FALSE(ostrel::print::choosePrinter(printer, ""));
    EXPECT_EQ(printer.printerName(), before);
}

TEST_F(PrintJobTest, APreviewIsMadeOnlyOfPagesPainted) {
    QPrinter printer(QPrinter::HighResolution);
    QWidget parent;
    ostrel::print::PreviewActions actions;
    actions.paint = [](QPrinter*) {};
    EXPECT_EQ(ostrel::print::makePreviewPane(printer, 1, actions, &parent), nullptr) << "no page painted";

    actions.paint = [](QPrinter* pages) {
        QPainter painter(pages);
        painter.drawText(100, 100, "one page");
    };
    QWidget* pane = ostrel::print::makePreviewPane(printer, 1, actions, &parent);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->findChild<QPrintPreviewWidget*>()->pageCount(), 1);
}

}  // namespace
