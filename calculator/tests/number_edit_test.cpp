#include "number_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "resource_ids.h"

class NumberEditTest : public ::testing::Test, protected CalculatorDialogFixture {};

TEST_F(NumberEditTest, OnlyDigitsAndBackspaceGetTypedIn) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_NUM1);
        QTest::keyClicks(field, "1a2-3.4 5");
        EXPECT_EQ(field->text(), "12345");
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "1234");
        QTest::keyClick(field, Qt::Key_7, Qt::KeypadModifier);
        EXPECT_EQ(field->text(), "12347");
        field->clear();
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "");
        QTest::keyClicks(field, "+,e");
        EXPECT_EQ(field->text(), "");
    });
}

TEST_F(NumberEditTest, ClipboardShortcutsDoNothingButAPasteGoesInUnfiltered) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_DEN2);
        QApplication::clipboard()->setText("-3.5x");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "");
        field->paste();  // what the field's context menu does
        EXPECT_EQ(field->text(), "-3.5x");
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "-3.5x");
        field->clear();
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(field->text(), "-3.5x");
    });
}

TEST_F(NumberEditTest, TheFourteenthCharacterIsRefusedAndALongPasteIsCut) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_WHOLE1);
        QTest::keyClicks(field, "12345678901234");
        EXPECT_EQ(field->text(), "1234567890123");
        field->clear();
        QApplication::clipboard()->setText("98765432109876543");
        field->paste();
        EXPECT_EQ(field->text(), "9876543210987");
    });
}

TEST_F(NumberEditTest, TheResultsWholeNumberFieldNeverReceivesTypedCharacters) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_WHOLE_R);
        QTest::keyClicks(field, "123");
        EXPECT_EQ(field->text(), "");
    });
}
