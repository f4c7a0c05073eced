/*
 * Tests the dialog data exchange rows through a small dialog on the sample template. Its
 * DoDataExchange binds an edit control and two text fields, with a length check on the first, plus
 * a radio group, all to public members. Each test runs the dialog modally through RunModal and
 * acts inside the callback while the window is open. UpdateData(FALSE) writes the members into the
 * controls, and UpdateData(TRUE) reads them back row by row, stopping at the first check that
 * fails. The message box recorder keeps each box shown, so tests can check its text and style.
 */
#include "platform/ddx.h"

#include <QRadioButton>

#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/tests/sample_dialog.h"

namespace {

// Runs rows like a dialog's DoDataExchange, over the sample template.
class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(SampleTemplate()) {}
    // Starting values that showing the dialog must put into the controls: "ab", "7", and the radio
    // at index 1.
    CString name = "ab", count = "7";
    int mode = 1;
    CEdit nameEdit;
    // The DDV row reads the limit on every exchange, so changing it and writing again changes the
    // field's limit.
    int limit = 4;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // Binding the control first makes nameEdit wrap the same widget as the kName field, so its
        // SetWindowText changes what the next row reads.
        DDX_Control(pDX, kName, nameEdit);
        DDX_Text(pDX, kName, name);
        DDV_MaxChars(pDX, name, limit);
        DDX_Text(pDX, kCount, count);
        // The mode is the index of the checked radio, counted from kFirstRadio.
        DDX_Radio(pDX, kFirstRadio, mode);
    }
};

}  // namespace

class DdxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
    ExchangeDialog dialog;
    MessageBoxRecorder boxes;
};

TEST_F(DdxTest, ShowingWritesEveryRowAndReadingReadsThemBack) {
    RunModal(dialog, [](CDialog& base) {
        auto& dlg = static_cast<ExchangeDialog&>(base);
        EXPECT_EQ(EditOf(dlg, kName)->text(), "ab");
        EXPECT_EQ(EditOf(dlg, kCount)->text(), "7");
        // A mode of 1 checks the second radio of the group.
        EXPECT_TRUE(qobject_cast<QRadioButton*>(dlg.GetDlgItem(kSecondRadio)->m_hWnd)->isChecked());
        EXPECT_EQ(dlg.nameEdit.m_hWnd, EditOf(dlg, kName));
        EXPECT_EQ(CWnd::FromHandle(EditOf(dlg, kName)), &dlg.nameEdit);

        QTest::keyClicks(EditOf(dlg, kCount), "9");
        qobject_cast<QRadioButton*>(dlg.GetDlgItem(kFirstRadio)->m_hWnd)->click();
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.count, "79");
        EXPECT_EQ(dlg.mode, 0);

        dlg.mode = -1;  // no radio checked at all
        dlg.UpdateData(FALSE);
        // Any value here is overwritten by the read, which gives back -1 because the write of -1
        // left no radio checked.
        dlg.mode = 5;
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.mode, -1);
    });
}

TEST_F(DdxTest, ALongTextFailsTheReadingThereWithTheLibrarysMessage) {
    RunModal(dialog, [this](CDialog& base) {
        auto& dlg = static_cast<ExchangeDialog&>(base);
        dlg.nameEdit.SetWindowText("abcdef");  // the program may write past the limit
        // The count field changes too, so the test can show that the read stopped before reaching
        // that row.
        QTest::keyClicks(EditOf(dlg, kCount), "3");
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.name, "abcdef");  // the failing row was read ...
        EXPECT_EQ(dlg.count, "7");      // ... the rows after it were not
        // The failed read puts the focus on the offending field and selects its whole text.
        EXPECT_EQ(QApplication::focusWidget(), EditOf(dlg, kName));
        EXPECT_EQ(EditOf(dlg, kName)->selectedText(), "abcdef");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Please enter no more than 4 characters.");
        EXPECT_EQ(boxes.Boxes()[0].style, MB_ICONEXCLAMATION);
    });
}

TEST_F(DdxTest, ShowingSetsTheLimitOnTypingAndPasting) {
    dialog.name = "";
    RunModal(dialog, [](CDialog& base) {
        auto& dlg = static_cast<ExchangeDialog&>(base);
        QTest::keyClicks(EditOf(dlg, kName), "123456");
        // Showing the dialog limited the field to 4, so typing stops after "1234".
        EXPECT_EQ(EditOf(dlg, kName)->text(), "1234");
        dlg.limit = 6;
        dlg.UpdateData(FALSE);  // shows the member's empty text again and raises the limit
        QTest::keyClicks(EditOf(dlg, kName), "5678901");
        EXPECT_EQ(EditOf(dlg, kName)->text(), "567890");
    });
}

// The limit counts characters, not the bytes of their encoding.
TEST_F(DdxTest, TheLengthLimitCountsCharacters) {
    RunModal(dialog, [this](CDialog& base) {
        auto& dlg = static_cast<ExchangeDialog&>(base);
        // These four characters take more than four bytes in UTF-8, so counting bytes would fail
        // this read.
        dlg.nameEdit.SetWindowText("éü€😀");
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.name, "éü€😀");
        dlg.nameEdit.SetWindowText("éü€😀é");
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Please enter no more than 4 characters.");
    });
}
