/*
 * Tests that keyboard focus moves through the dialog as expected: Tab and Shift+Tab order, mode
 * radios being skipped, and tabbing through typed fields before Enter computes. Each test builds a
 * CCalculatorDlg and drives it inside RunDialog, sending keys with QTest to whichever widget holds
 * focus at that moment. FocusedId turns the focused widget back into a control id, and Visit
 * records that id after each press, so each expectation is a list of ids.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"

class TabOrderTest : public ::testing::Test, protected CalculatorDialogFixture {
protected:
    // Compares by control id rather than by widget, so expectations can name the dialog's resource
    // ids.
    static int FocusedId() { return CWnd::GetControlId(QApplication::focusWidget()); }

    // The ids the focus visits, pressing the key `presses` times.
    static std::vector<int> Visit(Qt::Key key, int presses) {
        std::vector<int> visited;
        for (int i = 0; i < presses; ++i) {
            // Each press goes to the widget focused at that moment, so the walk continues from
            // where the previous press left focus; the id is taken after the press, so the
            // starting control is never in the list.
            QTest::keyClick(QApplication::focusWidget(), key);
            visited.push_back(FocusedId());
        }
        return visited;
    }
};

// The digits-only fields drop every other character, yet Tab still moves on, as the dialog manager
// takes it before the field does: tab stops in template order, disabled and hidden buttons skipped.
TEST_F(TabOrderTest, TabWalksTheTabStopsInTemplateOrderAndShiftTabWalksBack) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg&) {
        // The walk must start in Fraction 1's whole number; starting elsewhere would shift every
        // expected id.
        ASSERT_EQ(FocusedId(), IDC_WHOLE1);
        const std::vector<int> forward{IDC_NUM1,
                                       IDC_DEN1,
                                       IDC_WHOLE2,
                                       IDC_NUM2,
                                       IDC_DEN2,
                                       IDC_RESULT_TO_F1,
                                       IDC_RESULT_TO_F2,
                                       IDC_RES_TO_MEM1,
                                       IDC_RES_TO_MEM2,
                                       IDC_CLEAR_ALL,
                                       IDC_CLEAR_FRACTION1,
                                       IDC_CLEAR_FRACTION2,
                                       IDC_SHOW_HOW,
                                       int(ID_HELP),
                                       IDOK,
                                       IDC_FACTORISER,
                                       IDC_PLUS,
                                       IDC_MINUS,
                                       IDC_MULTIPLY,
                                       IDC_DIVIDE,
                                       IDC_EQUALS,
                                       IDC_WHOLE1};
        // The list ends on IDC_WHOLE1 again, so Tab wraps from "=" back to the first field.
        EXPECT_EQ(Visit(Qt::Key_Tab, int(forward.size())), forward);
        // From IDC_WHOLE1 after the wrap, Shift+Tab wraps backwards onto the last three buttons.
        EXPECT_EQ(Visit(Qt::Key_Backtab, 3), (std::vector<int>{IDC_EQUALS, IDC_DIVIDE, IDC_MULTIPLY}));
    });
}

// The mode radios' rows name no tab stop: Tab passes them by, whichever of them is checked, and a
// radio the user clicks hands Tab on to the next tab stop.
TEST_F(TabOrderTest, TabPassesTheModeRadiosBy) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        for (int mode : {IDC_USE_FRACTION_ONLY, IDC_USE_WHOLE_AND_FRACTION}) {
            QTest::mouseClick(Control(dlg, mode), Qt::LeftButton);
            EXPECT_EQ(FocusedId(), mode);
            EXPECT_EQ(Visit(Qt::Key_Tab, 1), std::vector<int>{IDC_SHOW_HOW});
            // Tabbing from IDC_CLEAR_FRACTION2, the stop before the radios, must also land on
            // IDC_SHOW_HOW, so the radios sit between the two without being stops.
            Control(dlg, IDC_CLEAR_FRACTION2)->setFocus();
            EXPECT_EQ(Visit(Qt::Key_Tab, 1), std::vector<int>{IDC_SHOW_HOW});
            EXPECT_EQ(Visit(Qt::Key_Backtab, 1), std::vector<int>{IDC_CLEAR_FRACTION2});
        }
    });
}

TEST_F(TabOrderTest, TypedFieldsAreReachedByTabAndEnterComputes) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        // The first tab leaves IDC_WHOLE1 blank and the double tab after "6" skips IDC_WHOLE2, so
        // the digits land in NUM1, DEN1, NUM2 and DEN2.
        for (const char key : std::string("\t1\t6\t\t1\t4")) {
            if (key == '\t')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                QTest::keyClick(QApplication::focusWidget(), key);
        }
        EXPECT_EQ(Field(dlg, IDC_WHOLE1)->text(), "");
        EXPECT_EQ(Field(dlg, IDC_NUM1)->text(), "1");
        EXPECT_EQ(Field(dlg, IDC_DEN1)->text(), "6");
        EXPECT_EQ(Field(dlg, IDC_NUM2)->text(), "1");
        EXPECT_EQ(Field(dlg, IDC_DEN2)->text(), "4");
        // With plus selected from the start, 1/6 + 1/4 = 2/12 + 3/12 = 5/12.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(Field(dlg, IDC_NUM_R)->text(), "5");
        EXPECT_EQ(Field(dlg, IDC_DEN_R)->text(), "12");
    });
}
