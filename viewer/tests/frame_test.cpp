// The viewer's frame: its menus, printing, print preview and print set-up.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <set>

#include "platform/file_dialog.h"
#include "platform/print.h"
#include "viewer/tests/viewer_fixture.h"

namespace {

using FrameTest = ViewerFixture;
using ostrel::print::PrintDialogSeam;

// Turns a menu into one string per visible action: a separator becomes "-", and a disabled action
// gets " [grey]" after its text, so a disabled "&Undo\tCtrl+Z" reads "&Undo\tCtrl+Z [grey]".
// Hidden actions are left out, so the list shows only what a user would see.
QStringList itemsOf(QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            items << (action->isSeparator() ? "-" : action->text() + (action->isEnabled() ? "" : " [grey]"));
    return items;
}

TEST_F(FrameTest, TheMenusAreTheTablesWithUnavailableItemsGreyed) {
    QStringList file, edit;
    showCheat("text", [&] {
        QMenu* fileMenu = frame_->FindPopup("&File");
        QMenu* editMenu = frame_->FindPopup("&Edit");
        ASSERT_TRUE(fileMenu && editMenu);
        // The menus are never really opened here, so the signal is emitted by hand; the items are
        // read only after it, so they show whatever state handling this signal leaves.
        emit fileMenu->aboutToShow();
        emit editMenu->aboutToShow();
        file = itemsOf(fileMenu);
        edit = itemsOf(editMenu);
    });
    EXPECT_EQ(file, (QStringList{"Save &As...", "-", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-",
                                 "Recent File [grey]", "-", "E&xit"}));
    // Paste is the one item whose state depends on something outside the viewer: it is expected
    // grey only when the system clipboard holds no text at the time the test runs.
    EXPECT_EQ(edit,
              (QStringList{"&Undo\tCtrl+Z [grey]", "-", "Cu&t\tCtrl+X [grey]", "&Copy\tCtrl+C [grey]",
                           "&Paste\tCtrl+V" + QString(QApplication::clipboard()->text().isEmpty() ? " [grey]" : "")}));
}

// The chosen path holds an "&" on purpose: a menu text treats "&" as a mnemonic mark, so the entry
// must show it doubled, "a&b.txt" as "a&&b.txt", to read as the real name.
TEST_F(FrameTest, RecentFilesTakeThePlaceOfThePlaceholder) {
    const QString path = home_.path() + "/a&b.txt";
    FileDialogSeam dialogs(
        [&](const FileDialogSeam::Request&) { return std::optional<std::string>(path.toStdString()); });
    QStringList file;
    showCheat("text", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        QMenu* fileMenu = frame_->FindPopup("&File");
        emit fileMenu->aboutToShow();
        file = itemsOf(fileMenu);
    });
    // Items 0 to 5 are Save As, separator, Print, Preview, Setup and separator, so index 6 is
    // where the greyed "Recent File" placeholder stood; after one save it holds "&1 " and the
    // path, followed by the separator.
    EXPECT_EQ(file.mid(6, 2), (QStringList{"&1 " + QString(path).replace("&", "&&"), "-"}));
}

// A word on a printed page, as pdftotext reads it back, in points.
struct PrintedWord {
    QString text;
    // The number of page tags seen before this word, so the first page's words carry 1.
    int page;
    // In points as pdftotext reports them; yMax - yMin is the word's height and xMax its right
    // edge on the page.
    double xMin, yMin, xMax, yMax;
};

struct PrintedPages {
    // Overwritten at each page tag, so it holds the last page's size; the tests that use it print
    // pages of one size.
    QSizeF size;
    std::vector<PrintedWord> words;
    int count = 0;
};

// Runs pdftotext -bbox, which writes one line per page and per word to standard output, and reads
// both kinds with the two patterns below. If pdftotext cannot start or takes over ten seconds, an
// empty result with a count of 0 comes back, which the callers' page-count checks then fail on.
PrintedPages readPdf(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", pdf, "-"});
    if (!pdftotext.waitForFinished(10000))
        return {};
    PrintedPages pages;
    // Static, so each pattern is compiled once across all the tests.
    static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n')) {
        if (const auto match = page.match(line); match.hasMatch()) {
            pages.size = QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
            ++pages.count;
        } else if (const auto match = word.match(line); match.hasMatch()) {
            pages.words.push_back({match.captured(5), pages.count, match.captured(1).toDouble(),
                                   match.captured(2).toDouble(), match.captured(3).toDouble(),
                                   match.captured(4).toDouble()});
        }
    }
    return pages;
}

// Answers the print dialog with printing to a PDF file.
PrintDialogSeam::Answer printToPdf(const QString& pdf) {
    // Answering true stands for the user pressing Print; the printer is pointed at a PDF file so
    // the output can be read back with readPdf.
    return [pdf](PrintDialogSeam::Kind kind, QPrinter& printer) {
        EXPECT_EQ(kind, PrintDialogSeam::Kind::Print);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
}

TEST_F(FrameTest, PrintedTextIsTheViewsPointSizeOnPaperWrappedToThePageWithNothingAdded) {
    const QString pdf = home_.path() + "/cheat.pdf";
    PrintDialogSeam printDialogs(printToPdf(pdf));
    std::string longLine;
    // Forty words make a line of about 280 characters, wider than a page at nine points, so it
    // must wrap; the 120 short lines that follow push the text onto a second page.
    for (int i = 0; i < 40; ++i)
        longLine += "word" + std::to_string(i) + " ";
    std::string cheat = "Blank parts are read as zero.\r\n" + longLine + "\r\n";
    for (int i = 1; i <= 120; ++i)
        cheat += "line" + std::to_string(i) + "\r\n";
    showCheat(cheat.c_str(), [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT); });
    EXPECT_EQ(printDialogs.Count(), 1);
    EXPECT_TRUE(boxes_.Boxes().empty());

    const PrintedPages printed = readPdf(pdf);
    ASSERT_GE(printed.count, 2) << "long enough for a second page";
    QStringList words;
    for (const PrintedWord& word : printed.words)
        words << word.text;
    // simplified() turns the CRLF line ends and every run of spaces into single spaces, so the
    // joined words equal it only if nothing was added to or dropped from the pages.
    EXPECT_EQ(words.join(' '), QString::fromStdString(cheat).simplified()) << "no page number or anything else added";

    // pdftotext gives a word the height of the face's line box: its ascent and descent, in ems.
    QFont face("DejaVu Sans Mono");
    // At 1000 pixels, ascent plus descent divided by 1000 gives the line box in ems. For example,
    // a sum of 1170 gives 1.17, and a word 10.53 pt high then comes out at 10.53 / 1.17 = 9 pt.
    face.setPixelSize(1000);
    const QFontMetricsF metrics(face);
    const double lineBoxInEms = (metrics.ascent() + metrics.descent()) / 1000;
    for (const PrintedWord& word : printed.words) {
        const double points = (word.yMax - word.yMin) / lineBoxInEms;
        // A tenth of nine points either way.
        EXPECT_NEAR(points, 9.0, 0.9) << word.text.toStdString() << " is " << (word.yMax - word.yMin) << " pt high";
        EXPECT_LE(word.xMax, printed.size.width()) << word.text.toStdString();
    }
    // Each distinct top edge among the long line's words is one printed row, so two or more rows
    // mean it wrapped.
    std::set<double> longLineRows;
    for (const PrintedWord& word : printed.words)
        if (word.text.startsWith("word"))
            longLineRows.insert(word.yMin);
    EXPECT_GE(longLineRows.size(), 2u) << "the long line wraps";
}

TEST_F(FrameTest, APrintingOnAFullDiskSaysSoAndTheNextPrintingPrintsEveryPage) {
    // Indexed by `printing`, which the loop below advances, so the n-th printing writes to the
    // n-th output; writes to /dev/full fail with "No space left on device".
    const QString outputs[] = {home_.path() + "/before.pdf", "/dev/full", home_.path() + "/after.pdf"};
    int printing = 0;
    PrintDialogSeam printDialogs([&](PrintDialogSeam::Kind, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputs[printing]);
        return true;
    });
    std::string cheat;
    // 2500 lines give well over thirty pages, so the failing printing fails partway through a long
    // job, not at its start.
    for (int i = 1; i <= 2500; ++i)
        cheat += "line" + std::to_string(i) + " of a long cheat\r\n";
    std::vector<std::string> messages;  // what each printing said
    showCheat(cheat.c_str(), [&] {
        for (printing = 0; printing < 3; ++printing) {
            frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT);
            messages.push_back(boxes_.Boxes().empty() ? "" : boxes_.Boxes().back().text);
            // Cleared after each printing, so each entry holds only what that printing said, or ""
            // if it said nothing.
            boxes_.Clear();
        }
    });
    EXPECT_EQ(messages,
              (std::vector<std::string>{"", "Failed to print the document.\n/dev/full: No space left on device", ""}));

    const PrintedPages before = readPdf(outputs[0]);
    EXPECT_GE(before.count, 30) << "a long text";
    const PrintedPages after = readPdf(outputs[2]);
    EXPECT_EQ(after.count, before.count);
    // The third printing matching the first in pages and words shows that nothing the failed
    // printing left behind cut it short.
    EXPECT_EQ(after.words.size(), before.words.size()) << "every page, whole";
}

TEST_F(FrameTest, CancellingThePrintDialogPrintsNothing) {
    const QString pdf = home_.path() + "/never.pdf";
    PrintDialogSeam printDialogs([&](PrintDialogSeam::Kind, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // false stands for the user cancelling; the dialog is still counted once, which shows it
        // was asked.
        return false;
    });
    showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT); });
    EXPECT_EQ(printDialogs.Count(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(FrameTest, PrintPreviewShowsThePrintedPagesInTheFrameUntilClosed) {
    std::string cheat;
    for (int i = 1; i <= 100; ++i)
        cheat += "Preview line " + std::to_string(i) + "\r\n";
    showCheat(cheat.c_str(), [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        ASSERT_TRUE(frame_->IsInPrintPreview());
        auto* stack = window()->findChild<QStackedWidget*>();
        ASSERT_NE(stack, nullptr);
        auto* preview = stack->currentWidget()->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        // Forces the pages to be laid out now, so pageCount() is current rather than the count
        // before rendering.
        preview->updatePreview();
        EXPECT_EQ(preview->pageCount(), 2) << "a hundred lines of nine points fill more than one page";
        auto* close = stack->currentWidget()->findChild<QPushButton*>("Close");
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_FALSE(frame_->IsInPrintPreview());
        // Closing puts the edit control back on top of the stack, where the preview page had been.
        EXPECT_EQ(stack->currentWidget(), edit());
    });
}

TEST_F(FrameTest, TheTwoPageChoiceIsKeptInTheProfile) {
    showCheat("text", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        auto* twoPages = window()->findChild<QPushButton*>("TwoPage");
        ASSERT_NE(twoPages, nullptr);
        QTest::mouseClick(twoPages, Qt::LeftButton);
        // The preview is closed before the check, since the choice is read from the app after the
        // preview ends.
        frame_->ClosePrintPreview();
    });
    EXPECT_EQ(app_->m_nNumPreviewPages, 2u);
    app_->SaveStdProfileSettings();
    // Saving the profile writes the number of preview pages under "Settings" as "PreviewPages".
    EXPECT_EQ(app_->GetProfileInt("Settings", "PreviewPages", 0), 2u);
}

TEST_F(FrameTest, PrintSetupChoosesThePrinterPaperAndOrientationThatTheNextPrintUses) {
    const QString pdf = home_.path() + "/setup.pdf";
    std::vector<PrintDialogSeam::Kind> kinds;
    std::optional<QPageLayout::Orientation> atPrint;
    // The set-up answer chooses PDF output, A5 and landscape. The Print answer only records the
    // orientation it is given, which shows that the set-up's choice reached the printer the Print
    // dialog gets.
    PrintDialogSeam printDialogs([&](PrintDialogSeam::Kind kind, QPrinter& printer) {
        kinds.push_back(kind);
        if (kind == PrintDialogSeam::Kind::PrintSetup) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A5));
            printer.setPageOrientation(QPageLayout::Landscape);
        } else {
            atPrint = printer.pageLayout().orientation();
        }
        return true;
    });
    showCheat("text", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
        EXPECT_FALSE(QFile::exists(pdf)) << "the set-up prints nothing";
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    });
    EXPECT_EQ(kinds,
              (std::vector<PrintDialogSeam::Kind>{PrintDialogSeam::Kind::PrintSetup, PrintDialogSeam::Kind::Print}));
    EXPECT_EQ(atPrint, QPageLayout::Landscape);
    const PrintedPages printed = readPdf(pdf);
    EXPECT_EQ(printed.count, 1);
    // A5 is 148 by 210 mm, about 420 by 595 points, so landscape makes it 595 across and 420 high.
    EXPECT_NEAR(printed.size.width(), 595.0, 1.0) << "A5 across";
    EXPECT_NEAR(printed.size.height(), 420.0, 1.0);
}

TEST_F(FrameTest, PrintSetupOffersTheChoiceOfPrinter) {
    bool seen = false;
    showCheat("text", [&] {
        // No seam is installed, so the real dialog opens; this zero-delay timer fires inside the
        // dialog's own modal loop, checks it and rejects it so that SendMessage returns. `seen`
        // shows the timer ran at all.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->windowTitle(), "Print Setup");
            auto* printers = dialog->findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            EXPECT_TRUE(printers->isVisible());
            EXPECT_GE(printers->count(), 1);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "OK");
            dialog->reject();
        });
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    });
    EXPECT_TRUE(seen);
}

TEST_F(FrameTest, EditCommandsWorkThroughTheClipboard) {
    showCheat("cut me", [&] {
        edit()->selectAll();
        frame_->SendMessage(WM_COMMAND, ID_EDIT_CUT);
        EXPECT_EQ(edit()->toPlainText(), "");
        frame_->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        frame_->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        EXPECT_EQ(edit()->toPlainText(), "cut mecut me");
        // Undo takes back only the second paste, leaving the text as it was shown.
        frame_->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
        EXPECT_EQ(edit()->toPlainText(), "cut me");
    });
    EXPECT_FALSE(doc_->IsModified());
}

// Under X11 the clipboard holds data without any format once the program that copied has ended.
TEST_F(FrameTest, PastingFromAnEmptiedClipboardChangesNothing) {
    showCheat("kept", [&] {
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        edit()->setFocus();
        edit()->selectAll();
        // A QMimeData with no formats stands in for the emptied clipboard the comment above
        // describes.
        QApplication::clipboard()->setMimeData(new QMimeData);
        QMenu* editMenu = frame_->FindPopup("&Edit");
        ASSERT_NE(editMenu, nullptr);
        emit editMenu->aboutToShow();
        EXPECT_EQ(itemsOf(editMenu).last(), "&Paste\tCtrl+V [grey]");
        // All three ways of pasting are tried, the two keys and the command. The selection still
        // holding "kept" afterwards shows that none of them replaced it with nothing.
        QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit(), Qt::Key_Insert, Qt::ShiftModifier);
        frame_->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        EXPECT_EQ(edit()->toPlainText(), "kept");
        EXPECT_EQ(edit()->textCursor().selectedText(), "kept");
    });
}

}  // namespace

namespace {

TEST_F(FrameTest, TheAcceleratorsReachTheirCommands) {
    const QString path = home_.path() + "/keys.txt";
    int fileDialogs = 0;
    FileDialogSeam dialogs([&](const FileDialogSeam::Request&) {
        ++fileDialogs;
        return std::optional<std::string>(path.toStdString());
    });
    // Declining every print dialog, so Ctrl+P only shows that the print dialog was reached.
    PrintDialogSeam printDialogs([](PrintDialogSeam::Kind, QPrinter&) { return false; });
    showCheat("keys", [&] {
        // The window must be active and the edit focused, or the key clicks below would not reach
        // the frame's accelerators.
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        edit()->setFocus();
        // The document has no path yet, so Ctrl+S asks for one; the answer is `path`, and Ctrl+O
        // later gets the same path and reopens the saved "keys".
        QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(fileDialogs, 1);
        QTest::keyClick(edit(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printDialogs.Count(), 1);
        QTest::keyClick(edit(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(edit()->toPlainText(), "") << "saved, so no question: a new, empty document";
        QTest::keyClick(edit(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(fileDialogs, 2);
        EXPECT_EQ(edit()->toPlainText(), "keys");
    });
    EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace

namespace {

TEST_F(FrameTest, ChoosingARecentFileOpensIt) {
    const QString path = home_.path() + "/recent.txt";
    FileDialogSeam dialogs(
        [&](const FileDialogSeam::Request&) { return std::optional<std::string>(path.toStdString()); });
    showCheat("remembered", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        frame_->SendMessage(WM_COMMAND, ID_FILE_NEW);
        EXPECT_EQ(edit()->toPlainText(), "");
        // The save put `path` first in the recent list, so the first recent-file command reopens
        // it after New has emptied the text.
        frame_->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        EXPECT_EQ(edit()->toPlainText(), "remembered");
        EXPECT_EQ(caption(), "recent.txt - This is how it was done!");
    });
}

TEST_F(FrameTest, TheViewersMessageBoxesCarryItsTitle) {
    FileDialogSeam dialogs([&](const FileDialogSeam::Request&) {
        // The folder does not exist, so the save fails and shows a message box whose caption is
        // checked.
        return std::optional<std::string>((home_.path() + "/missing/x.txt").toStdString());
    });
    showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].caption, "Varnel1 Show How It Was Done");
}

}  // namespace

namespace {

TEST_F(FrameTest, ARecentFileStaysListedWhenItsOpeningIsCancelledAndGoesWhenItIsGone) {
    const QString path = home_.path() + "/recent.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Added before the window is shown, so the first recent-file command refers to this file.
    app_->AddToRecentFileList(CString::FromQString(path));
    // Every message box is answered Cancel, including the question asked on opening.
    MessageBoxRecorder cancel([](const MessageBoxRecorder::Box&) { return IDCANCEL; });
    showCheat("text", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);  // the creation mark asks; Cancel
        EXPECT_EQ(app_->m_pRecentFileList->Names().size(), 1u);
        QTest::keyClicks(edit(), "x");  // no mark, no question
        // Once the file is gone, opening it from the list fails and its entry is taken off the
        // list.
        QFile::remove(path);
        frame_->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        EXPECT_TRUE(app_->m_pRecentFileList->Names().empty());
    });
    EXPECT_EQ(cancel.Boxes().size(), 2u) << "the question, then the failure to open";
}

}  // namespace
