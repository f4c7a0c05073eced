#include <gtest/gtest.h>
#include <QTest>
#include <QTimer>
#include <optional>

#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"
#include "calculator/tests/operator_pixels.h"

namespace {

constexpr int kOperators[] = {IDC_PLUS, IDC_MINUS, IDC_MULTIPLY, IDC_DIVIDE};

// Two thirds of the 300 ms for which "=" stays lit.
constexpr int kBeforeThePeriodEnds = 200;

}  // namespace

class OperatorButtonsTest : public ::testing::Test, protected CalculatorDialogFixture {
protected:
    // The ids of the buttons that show green, in the order plus, minus, times, divide, equals.
    static std::vector<int> GreenButtons(CCalculatorDlg& dlg) {
        std::vector<int> green;
        for (int id : {IDC_PLUS, IDC_MINUS, IDC_MULTIPLY, IDC_DIVIDE, IDC_EQUALS}) {
            const OperatorLook look = OperatorLook::Of(Control(dlg, id));
            EXPECT_TRUE(look.framed) << id;
            EXPECT_TRUE(look.IsGreen() || look.IsRed()) << id << ": " << look.green << " green, " << look.red << " red";
            if (look.IsGreen())
                green.push_back(id);
        }
        return green;
    }

    static bool EqualsLit(CCalculatorDlg& dlg) { return OperatorLook::Of(Control(dlg, IDC_EQUALS)).IsGreen(); }
};

TEST_F(OperatorButtonsTest, AtTheStartPlusIsGreenAndTheOtherFourRed) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        EXPECT_EQ(GreenButtons(dlg), std::vector<int>{IDC_PLUS});
        EXPECT_EQ(dlg.m_btnPlus.m_strSymbol, "+");
        EXPECT_EQ(dlg.m_btnMinus.m_strSymbol, "-");
        EXPECT_EQ(dlg.m_btnMultiply.m_strSymbol, "*");
        EXPECT_EQ(dlg.m_btnDivide.m_strSymbol, "/");
        EXPECT_EQ(dlg.m_btnEquals.m_strSymbol, "=");
    });
}

TEST_F(OperatorButtonsTest, AClickSelectsThatOperatorAloneAndComputesNothing) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QTest::keyClicks(Field(dlg, IDC_NUM1), "1");
        for (int id : {IDC_MULTIPLY, IDC_MULTIPLY, IDC_DIVIDE, IDC_MINUS, IDC_PLUS}) {
            QTest::mouseClick(Control(dlg, id), Qt::LeftButton);
            EXPECT_EQ(GreenButtons(dlg), std::vector<int>{id});
        }
        EXPECT_EQ(dlg.m_strNum1, "");  // no data exchanged
        EXPECT_EQ(dlg.m_strCheat, "");
    });
}

// The light's period is not measured on the wall clock, which a loaded machine stretches: a timer of
// the test's own, due before the period ends, looks at the light. Timers that have come due tick in
// the order they fall due, so it ticks before the period's end however late the program gets to them.
TEST_F(OperatorButtonsTest, EqualsLightsAtEnterAndGoesOutWhenTheTimerTicks) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QTest::keyClick(Field(dlg, IDC_WHOLE1), Qt::Key_Return);
        std::optional<bool> litBeforeTheEnd;
        QTimer::singleShot(kBeforeThePeriodEnds, Qt::PreciseTimer, [&] { litBeforeTheEnd = EqualsLit(dlg); });
        EXPECT_EQ(GreenButtons(dlg), (std::vector<int>{IDC_PLUS, IDC_EQUALS}));

        // Choosing an operator meanwhile leaves the light on.
        QTest::mouseClick(Control(dlg, IDC_DIVIDE), Qt::LeftButton);
        EXPECT_EQ(GreenButtons(dlg), (std::vector<int>{IDC_DIVIDE, IDC_EQUALS}));

        EXPECT_TRUE(QTest::qWaitFor([&] { return OperatorLook::Of(Control(dlg, IDC_EQUALS)).IsRed(); }, 5000));
        EXPECT_EQ(litBeforeTheEnd, true) << "the light stays on until the period ends";
        EXPECT_EQ(dlg.m_btnEquals.m_bSelected, 0);
        EXPECT_EQ(GreenButtons(dlg), std::vector<int>{IDC_DIVIDE});
    });
}

// Pressing "=" again while it is lit starts the period again from that press.
TEST_F(OperatorButtonsTest, ThePressOfEqualsItselfLightsItToo) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);
        EXPECT_TRUE(EqualsLit(dlg));
        std::optional<bool> litAtTheSecondPress, litBeforeTheSecondPeriodEnds;
        QTimer::singleShot(kBeforeThePeriodEnds, Qt::PreciseTimer, [&] {
            litAtTheSecondPress = EqualsLit(dlg);
            QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);
            // Due after the first period would have ended, but before the second does.
            QTimer::singleShot(kBeforeThePeriodEnds, Qt::PreciseTimer,
                               [&] { litBeforeTheSecondPeriodEnds = EqualsLit(dlg); });
        });
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return litBeforeTheSecondPeriodEnds && dlg.m_btnEquals.m_bSelected == 0; }, 5000));
        EXPECT_EQ(litAtTheSecondPress, true);
        EXPECT_EQ(litBeforeTheSecondPeriodEnds, true) << "the second press started the period again";
        EXPECT_TRUE(OperatorLook::Of(Control(dlg, IDC_EQUALS)).IsRed());
    });
}

TEST_F(OperatorButtonsTest, OtherTimersLeaveTheLightAlone) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        dlg.m_btnEquals.m_bSelected = 1;
        dlg.SendMessage(WM_TIMER, 8);
        EXPECT_EQ(dlg.m_btnEquals.m_bSelected, 1);
        dlg.SendMessage(WM_TIMER, CCalculatorDlg::EqualsFlashTimer);
        EXPECT_EQ(dlg.m_btnEquals.m_bSelected, 0);
    });
}
