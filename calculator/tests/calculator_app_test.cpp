/*
 * Checks how the application starts. When the automation start fails, the user gets one OK box and
 * no dialog appears. A normal run shows the calculator dialog modally as the main window until it
 * is cancelled. The icon resource offers both 32- and 16-pixel images. The recorders capture
 * message boxes and modal dialogs instead of letting them appear.
 */
#include "calculator/calculator_app.h"

#include <gtest/gtest.h>
#include <QTest>

#include "calculator/resource_ids.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/tests/qt_application.h"

class CalculatorAppTest : public ::testing::Test {
protected:
    // One Qt application serves the whole suite, and it must exist before any dialog or widget is
    // built.
    static void SetUpTestSuite() { EnsureQtApplication(); }
    CCalculatorApp app;
    MessageBoxRecorder boxes;
};

TEST_F(CalculatorAppTest, WhenAutomationCannotStartTheProgramSaysSoAndShowsNoWindow) {
    OleInitFailure failure;
    ModalDialogRecorder dialogs;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "AfxOleInit Failed");
    EXPECT_EQ(boxes.Boxes()[0].style, MB_OK);
    EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

TEST_F(CalculatorAppTest, TheRunIsTheRunOfTheMainDialogAsTheMainWindow) {
    CWnd* mainWhileRunning = nullptr;
    ModalDialogRecorder dialogs([&](CDialog& dialog) {
        mainWhileRunning = AfxGetMainWnd();
        EXPECT_EQ(mainWhileRunning, &dialog);
        // Pressing Escape cancels the dialog, so the modal run returns and InitInstance can
        // finish.
        QTest::keyClick(dialog.m_hWnd, Qt::Key_Escape);
    });
    // InitInstance returns false even after a normal dialog run, so no message loop follows the
    // dialog.
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].templateId, IDD_CALCULATOR_DIALOG);
    EXPECT_EQ(dialogs.Dialogs()[0].result, IDCANCEL);
    EXPECT_NE(mainWhileRunning, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);  // the dialog is gone with InitInstance
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CalculatorAppTest, TheApplicationIconHasBothSizes) {
    const HICON icon = app.LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    // Loading the icon twice gives the same handle.
    EXPECT_EQ(icon, app.LoadIcon(IDR_MAINFRAME));  // a shared resource icon
    const auto sizes = icon->availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}
