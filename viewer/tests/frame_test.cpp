// The viewer's frame: its menus, printing, print preview and print set-up.
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>

#include "platform/file_dialog.h"
#include "platform/print.h"
#include "viewer_fixture.h"

namespace {

using FrameTest = ViewerFixture;
using ostrel::print::PrintDialogSeam;

QStringList itemsOf(QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions())
        if (action->isVisible()) items << (action->isSeparator() ? "-" : action->text() + (action->isEnabled() ? "" : " [grey]"));
    return items;
}

TEST_F(FrameTest, TheMenusAreTheTablesWithUnavailableItemsGreyed) {
    QStringList file, edit;
    showCheat("text", [&] {
        QMenu* fileMenu = frame_->FindPopup("&File");
        QMenu* editMenu = frame_->FindPopup("&Edit");
        ASSERT_TRUE(fileMenu && editMenu);
        emit fileMenu->aboutToShow();
        emit editMenu->aboutToShow();
        file = itemsOf(fileMenu);
        edit = itemsOf(editMenu);
    });
    EXPECT_EQ(file, (QStringList{"Save &As...", "-", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-",
                                 "Recent File [grey]", "-", "E&xit"}));
    EXPECT_EQ(edit, (QStringList{"&Undo\tCtrl+Z [grey]", "-", "Cu&t\tCtrl+X [grey]", "&Copy\tCtrl+C [grey]",
                                 "&Paste\tCtrl+V" + QString(QApplication::clipboard()->text().isEmpty() ? " [grey]" : "")}));
}

TEST_F(FrameTest, RecentFilesTakeThePlaceOfThePlaceholder) {
    const QString path = home_.path() + "/a&b.txt";
    FileDialogSeam dialogs([&](const FileDialogSeam::Request&) { return std::optional<std::string>(path.toStdString()); });
    QStringList file;
    showCheat("text", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        QMenu* fileMenu = frame_->FindPopup("&File");
        emit fileMenu->aboutToShow();
        file = itemsOf(fileMenu);
    });
    EXPECT_EQ(file.mid(6, 2), (QStringList{"&1 " + QString(path).replace("&", "&&"), "-"}));
}

TEST_F(FrameTest, PrintingToAPdfFileHoldsTheText) {
    const QString pdf = home_.path() + "/cheat.pdf";
    PrintDialogSeam printDialogs([&](PrintDialogSeam::Kind kind, QPrinter& printer) {
        EXPECT_EQ(kind, PrintDialogSeam::Kind::Print);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    const std::string longLine = "The common denominator is found by multiplying both denominators together, "
                                 "which always works although it may not give the smallest one.";
    showCheat(("Blank parts are read as zero.\r\n" + longLine + "\r\n").c_str(),
              [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT); });
    EXPECT_EQ(printDialogs.Count(), 1);
    QProcess pdftotext;
    pdftotext.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(10000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains("Blank parts are read as zero.")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(longLine).simplified())) << text.toStdString();
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(FrameTest, CancellingThePrintDialogPrintsNothing) {
    const QString pdf = home_.path() + "/never.pdf";
    PrintDialogSeam printDialogs([&](PrintDialogSeam::Kind, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    });
    showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT); });
    EXPECT_EQ(printDialogs.Count(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(FrameTest, PrintPreviewShowsInTheFrameUntilClosed) {
    showCheat("Preview me", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        ASSERT_TRUE(frame_->IsInPrintPreview());
        auto* stack = window()->findChild<QStackedWidget*>();
        ASSERT_NE(stack, nullptr);
        auto* preview = stack->currentWidget()->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        EXPECT_GE(preview->pageCount(), 1);
        auto* close = stack->currentWidget()->findChild<QPushButton*>("Close");
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_FALSE(frame_->IsInPrintPreview());
        EXPECT_EQ(stack->currentWidget(), edit());
    });
}

TEST_F(FrameTest, TheTwoPageChoiceIsKeptInTheProfile) {
    showCheat("text", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        auto* twoPages = window()->findChild<QPushButton*>("TwoPage");
        ASSERT_NE(twoPages, nullptr);
        QTest::mouseClick(twoPages, Qt::LeftButton);
        frame_->ClosePrintPreview();
    });
    EXPECT_EQ(app_->m_nNumPreviewPages, 2u);
    app_->SaveStdProfileSettings();
    EXPECT_EQ(app_->GetProfileInt("Settings", "PreviewPages", 0), 2u);
}

TEST_F(FrameTest, PrintSetupOpensThePageSetUp) {
    std::vector<PrintDialogSeam::Kind> kinds;
    PrintDialogSeam printDialogs([&](PrintDialogSeam::Kind kind, QPrinter&) {
        kinds.push_back(kind);
        return false;
    });
    showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP); });
    EXPECT_EQ(kinds, std::vector<PrintDialogSeam::Kind>{PrintDialogSeam::Kind::PageSetup});
}

TEST_F(FrameTest, EditCommandsWorkThroughTheClipboard) {
    showCheat("cut me", [&] {
        edit()->selectAll();
        frame_->SendMessage(WM_COMMAND, ID_EDIT_CUT);
        EXPECT_EQ(edit()->toPlainText(), "");
        frame_->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        frame_->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        EXPECT_EQ(edit()->toPlainText(), "cut mecut me");
        frame_->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
        EXPECT_EQ(edit()->toPlainText(), "cut me");
    });
    EXPECT_FALSE(doc_->IsModified());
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
    PrintDialogSeam printDialogs([](PrintDialogSeam::Kind, QPrinter&) { return false; });
    showCheat("keys", [&] {
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        edit()->setFocus();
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
    FileDialogSeam dialogs([&](const FileDialogSeam::Request&) { return std::optional<std::string>(path.toStdString()); });
    showCheat("remembered", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        frame_->SendMessage(WM_COMMAND, ID_FILE_NEW);
        EXPECT_EQ(edit()->toPlainText(), "");
        frame_->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        EXPECT_EQ(edit()->toPlainText(), "remembered");
        EXPECT_EQ(caption(), "recent.txt - This is how it was done!");
    });
}

TEST_F(FrameTest, TheViewersMessageBoxesCarryItsTitle) {
    FileDialogSeam dialogs([&](const FileDialogSeam::Request&) {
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
    app_->AddToRecentFileList(CString::FromQString(path));
    MessageBoxRecorder cancel([](const MessageBoxRecorder::Box&) { return IDCANCEL; });
    showCheat("text", [&] {
        frame_->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);  // the creation mark asks; Cancel
        EXPECT_EQ(app_->m_pRecentFileList->Names().size(), 1u);
        QTest::keyClicks(edit(), "x");  // no mark, no question
        QFile::remove(path);
        frame_->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        EXPECT_TRUE(app_->m_pRecentFileList->Names().empty());
    });
    EXPECT_EQ(cancel.Boxes().size(), 2u) << "the question, then the failure to open";
}

}  // namespace
