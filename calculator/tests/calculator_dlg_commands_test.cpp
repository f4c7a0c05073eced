/*
 * Drives the calculator dialog as a user would, by clicking, typing and pasting into its fields.
 * It checks the texts shown, the dialog's members and the message boxes that are recorded instead
 * of shown. CalculatorCommandsTest adds field-level helpers to the dialog fixture, and
 * parameterised suites run tables of mode switches, fraction replacements and denominator values.
 * Each test body runs inside RunDialog while the dialog is modal, so every check sees the live
 * window. The cases cover the two display modes, the two memories, clearing and moving fractions,
 * the check on leaving a denominator, over-long field texts, and Help.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <string>
#include <vector>

#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"
#include "platform/help_launch.h"

namespace {

// These are the exact texts of the dialog's two input messages, compared with the recorded box
// texts.
constexpr const char* kZeroDenominator = "The Denominator (Bottom) of a fraction can NEVER be ZERO";
constexpr const char* kTooLong = "Please enter no more than 13 characters.";

// The three field texts of one fraction, compared all at once. A blank field is the empty string,
// so {} means all three are empty.
struct FractionTexts {
    std::string whole, num, den;
    bool operator==(const FractionTexts&) const = default;
};

// gtest prints a failing FractionTexts through this function, for example "2" "7"/"3".
void PrintTo(const FractionTexts& texts, std::ostream* out) {
    *out << '"' << texts.whole << "\" \"" << texts.num << "\"/\"" << texts.den << '"';
}

class CalculatorCommandsTest : public ::testing::Test, protected CalculatorDialogFixture {
protected:
    // Puts the focus in a field with a click and types there, as a user does.
    static void TypeInto(CWnd& dlg, int id, const char* text) {
        // The click moves the focus the way a user's click would, so leaving the previously
        // focused field has its usual effects before the keys arrive.
        QTest::mouseClick(Field(dlg, id), Qt::LeftButton);
        QTest::keyClicks(Field(dlg, id), text);
    }
    // Puts the focus in a field with a click and pastes there, as its context menu does.
    static void PasteInto(CWnd& dlg, int id, const char* text) {
        QTest::mouseClick(Field(dlg, id), Qt::LeftButton);
        // Pasting, not typing, is how these tests put texts such as "9e15", "-3" or "2.5" into a
        // field.
        QApplication::clipboard()->setText(text);
        Field(dlg, id)->paste();
    }
    static void Click(CWnd& dlg, int id) { QTest::mouseClick(Control(dlg, id), Qt::LeftButton); }

    static FractionTexts Shown(CWnd& dlg, int wholeId, int numId, int denId) {
        return {Field(dlg, wholeId)->text().toStdString(), Field(dlg, numId)->text().toStdString(),
                Field(dlg, denId)->text().toStdString()};
    }
    static FractionTexts Fraction1(CWnd& dlg) { return Shown(dlg, IDC_WHOLE1, IDC_NUM1, IDC_DEN1); }
    static FractionTexts Fraction2(CWnd& dlg) { return Shown(dlg, IDC_WHOLE2, IDC_NUM2, IDC_DEN2); }
    static FractionTexts Result(CWnd& dlg) { return Shown(dlg, IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R); }

    // A result as a calculation leaves it: the fields read, the result stored, everything shown.
    static void SetResult(CCalculatorDlg& dlg, double whole, double num, double den) {
        dlg.UpdateData(TRUE);
        dlg.m_bResultShown = true;
        dlg.m_wholeR = whole;
        dlg.m_numR = num;
        dlg.m_denR = den;
        dlg.UpdateData(FALSE);
    }

    static bool Enabled(CWnd& dlg, int id) { return Control(dlg, id)->isEnabled(); }

    // Returns the recorded box texts in order, so a whole sequence of messages can be compared in
    // one assertion.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Boxes())
            texts.push_back(box.text);
        return texts;
    }
};

// One mode-switch click and what Fraction 1 shows after it.
struct ModeStep {
    // The radio button that is clicked, either IDC_USE_WHOLE_AND_FRACTION or
    // IDC_USE_FRACTION_ONLY.
    int radio;
    FractionTexts shown;
};
// A named case: the texts typed into Fraction 1, then each click in order with what Fraction 1
// must show after it.
struct ModeCase {
    const char* name;
    FractionTexts typed;
    std::vector<ModeStep> steps;
};

// Folding a fraction moves whole denominators into the whole number: 2 7/3 becomes 4 1/3 because
// 7/3 is 2 with 1 left over, and 1 6/3 becomes 3 0/3 with the denominator kept. Unfolding goes the
// other way: 2 1/3 becomes 0 7/3. With a blank denominator, 2 5/blank becomes 0 7/blank, but that
// fraction is never split back. A blank whole number is left blank.
const ModeCase kModeCases[] = {
    {"ImproperWithAWholeNumberKeepsItsValue", {"2", "7", "3"}, {{IDC_USE_WHOLE_AND_FRACTION, {"4", "1", "3"}}}},
    {"ImproperWithAWholeNumberOfZero", {"0", "9", "4"}, {{IDC_USE_WHOLE_AND_FRACTION, {"2", "1", "4"}}}},
    {"AWholeNumberOfTimesLeavesNumeratorZero", {"1", "6", "3"}, {{IDC_USE_WHOLE_AND_FRACTION, {"3", "0", "3"}}}},
    {"MixedToFractionOnlyAndBack",
     {"2", "1", "3"},
     {{IDC_USE_FRACTION_ONLY, {"0", "7", "3"}}, {IDC_USE_WHOLE_AND_FRACTION, {"2", "1", "3"}}}},
    {"ABlankDenominatorAddsTheWholeNumberAndNeverGivesItBack",
     {"2", "5", ""},
     {{IDC_USE_FRACTION_ONLY, {"0", "7", ""}}, {IDC_USE_WHOLE_AND_FRACTION, {"0", "7", ""}}}},
    {"NumeratorEqualToDenominatorIsLeftAlone", {"", "3", "3"}, {{IDC_USE_WHOLE_AND_FRACTION, {"", "3", "3"}}}},
    {"ABlankWholeNumberIsNotFolded",
     {"", "7", "3"},
     {{IDC_USE_FRACTION_ONLY, {"", "7", "3"}}, {IDC_USE_WHOLE_AND_FRACTION, {"2", "1", "3"}}}},
};

// Gets one ModeCase per run through GetParam.
class ModeSwitchTest : public CalculatorCommandsTest, public ::testing::WithParamInterface<ModeCase> {};

}  // namespace

// Types the three fields one after another. Then, for each step, it clicks the radio button and
// checks both the fields and that this radio button ends up checked. No case may raise a message.
TEST_P(ModeSwitchTest, ConvertsFractionOneAsTyped) {
    const ModeCase& mode = GetParam();
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        TypeInto(dlg, IDC_WHOLE1, mode.typed.whole.c_str());
        TypeInto(dlg, IDC_NUM1, mode.typed.num.c_str());
        TypeInto(dlg, IDC_DEN1, mode.typed.den.c_str());
        for (const ModeStep& step : mode.steps) {
            Click(dlg, step.radio);
            EXPECT_EQ(Fraction1(dlg), step.shown) << step.radio;
            EXPECT_TRUE(qobject_cast<QRadioButton*>(Control(dlg, step.radio))->isChecked());
        }
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Each case runs under its own name, for example
// Cases/ModeSwitchTest.ConvertsFractionOneAsTyped/MixedToFractionOnlyAndBack.
INSTANTIATE_TEST_SUITE_P(Cases, ModeSwitchTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Folding 9999999999999 9999999999999/9999999999999 would pass the whole numbers that doubles hold
// exactly: the switch says so and changes nothing, neither the fields, nor the mode, nor the other
// fraction. A later switch with a smaller operand works.
TEST_F(CalculatorCommandsTest, FractionOnlyRefusesAFoldTooLargeAndChangesNothing) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        const FractionTexts huge{"9999999999999", "9999999999999", "9999999999999"};
        TypeInto(dlg, IDC_WHOLE1, huge.whole.c_str());
        TypeInto(dlg, IDC_NUM1, huge.num.c_str());
        TypeInto(dlg, IDC_DEN1, huge.den.c_str());
        TypeInto(dlg, IDC_WHOLE2, "2");
        TypeInto(dlg, IDC_NUM2, "1");
        TypeInto(dlg, IDC_DEN2, "3");
        // Fraction 1 unfolded is 9999999999999 × 9999999999999 + 9999999999999, about 1e26, which
        // is far past the whole numbers a double holds exactly.
        Click(dlg, IDC_USE_FRACTION_ONLY);

        ASSERT_EQ(BoxTexts(), std::vector<std::string>{"The numbers are too large to work out exactly"});
        EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
        // The refusal uses an exclamation-icon box with the application name as its caption.
        EXPECT_EQ(boxes.Boxes()[0].style, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(Fraction1(dlg), huge);
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"2", "1", "3"}));
        EXPECT_TRUE(qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_WHOLE_AND_FRACTION))->isChecked());
        EXPECT_FALSE(qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_FRACTION_ONLY))->isChecked());
        EXPECT_TRUE(Enabled(dlg, IDC_WHOLE1));
        EXPECT_TRUE(Enabled(dlg, IDC_WHOLE2));
        // m_nMode 0 is the whole-and-fraction mode that the dialog starts in.
        EXPECT_EQ(dlg.m_nMode, 0);

        // Clearing Fraction 1 removes the oversized operand, so the same switch now succeeds:
        // Fraction 2's 2 1/3 becomes 0 7/3, and Whole 2 is disabled.
        Click(dlg, IDC_CLEAR_FRACTION1);
        Click(dlg, IDC_USE_FRACTION_ONLY);
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"0", "7", "3"}));
        EXPECT_FALSE(Enabled(dlg, IDC_WHOLE2));
    });
    // Only the first refusal produced a message; the later switch showed none.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// Pasted, 9e15 and 9e15/1 would make a whole number past the exact range: the switch says so and
// changes nothing; the mode stays as it was.
TEST_F(CalculatorCommandsTest, WholeAndFractionRefusesAWholeNumberTooLargeAndChangesNothing) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        PasteInto(dlg, IDC_WHOLE1, "9e15");
        PasteInto(dlg, IDC_NUM1, "9e15");
        TypeInto(dlg, IDC_DEN1, "1");
        TypeInto(dlg, IDC_WHOLE2, "2");
        TypeInto(dlg, IDC_NUM2, "7");
        TypeInto(dlg, IDC_DEN2, "3");
        // Clicking the mode that is already in effect still runs the conversion. That run is what
        // reads the pasted values and refuses them.
        Click(dlg, IDC_USE_WHOLE_AND_FRACTION);

        ASSERT_EQ(BoxTexts(), std::vector<std::string>{"The numbers are too large to work out exactly"});
        EXPECT_EQ(boxes.Boxes()[0].style, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{"9e15", "9e15", "1"}));
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"2", "7", "3"}));
        EXPECT_TRUE(qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_WHOLE_AND_FRACTION))->isChecked());
        EXPECT_EQ(dlg.m_nMode, 0);

        // With Fraction 1 cleared, the conversion goes through, and Fraction 2's 2 7/3 folds to 4
        // 1/3.
        Click(dlg, IDC_CLEAR_FRACTION1);
        Click(dlg, IDC_USE_WHOLE_AND_FRACTION);
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"4", "1", "3"}));
    });
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(CalculatorCommandsTest, FractionOnlyConvertsBothFractionsAndTheResultAndLocksTheWholeNumbers) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        TypeInto(dlg, IDC_WHOLE1, "1");
        TypeInto(dlg, IDC_NUM1, "1");
        TypeInto(dlg, IDC_DEN1, "2");
        TypeInto(dlg, IDC_WHOLE2, "3");
        TypeInto(dlg, IDC_NUM2, "1");
        // The result is stored as -2 -1/4, so all three of its fields are negative.
        SetResult(dlg, -2, -1, 4);
        // Traced: 1 1/2 gives 0 (1×2+1)/2 = 0 3/2. 3 1/blank gives 0 4/blank, because the blank
        // denominator counts as 1 here. The result -2 -1/4 gives 0 (-2×4−1)/4 = 0 -9/4.
        Click(dlg, IDC_USE_FRACTION_ONLY);
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{"0", "3", "2"}));
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"0", "4", ""}));
        EXPECT_EQ(Result(dlg), (FractionTexts{"0", "-9", "4"}));
        EXPECT_EQ(dlg.m_nMode, 1);
        // In fraction-only mode, both whole fields are read-only and also disabled.
        for (int id : {IDC_WHOLE1, IDC_WHOLE2}) {
            EXPECT_TRUE(Field(dlg, id)->isReadOnly()) << id;
            EXPECT_FALSE(Field(dlg, id)->isEnabled()) << id;
        }

        // Switching back folds 0 3/2 to 1 1/2, but the result's -9/4 is not folded.
        Click(dlg, IDC_USE_WHOLE_AND_FRACTION);
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{"1", "1", "2"}));
        EXPECT_EQ(Result(dlg), (FractionTexts{"0", "-9", "4"}));  // a negative improper fraction stays
        for (int id : {IDC_WHOLE1, IDC_WHOLE2}) {
            EXPECT_FALSE(Field(dlg, id)->isReadOnly()) << id;
            EXPECT_TRUE(Field(dlg, id)->isEnabled()) << id;
        }
        // Once re-enabled, the whole field takes typing again.
        Field(dlg, IDC_WHOLE2)->clear();
        TypeInto(dlg, IDC_WHOLE2, "5");
        EXPECT_EQ(Field(dlg, IDC_WHOLE2)->text(), "5");
    });
}

TEST_F(CalculatorCommandsTest, TheMemoryButtonsAreEnabledExactlyWhileTheMemoryHoldsAResult) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        SetResult(dlg, 0, 1, 2);  // 0 1/2: the numerator is beyond 0.5
        Click(dlg, IDC_RES_TO_MEM1);
        EXPECT_TRUE(Enabled(dlg, IDC_MEM1_TO_F1));
        EXPECT_TRUE(Enabled(dlg, IDC_MEM1_TO_F2));
        EXPECT_FALSE(Enabled(dlg, IDC_MEM2_TO_F1));
        EXPECT_FALSE(Enabled(dlg, IDC_MEM2_TO_F2));
        EXPECT_EQ(Result(dlg), (FractionTexts{"", "1", "2"}));  // storing changes nothing on screen

        SetResult(dlg, -3, 0, 0);
        Click(dlg, IDC_RES_TO_MEM2);
        EXPECT_TRUE(Enabled(dlg, IDC_MEM2_TO_F1));
        EXPECT_TRUE(Enabled(dlg, IDC_MEM2_TO_F2));

        SetResult(dlg, 0, 0, 5);  // a zero result is a result: it is stored and can be recalled
        Click(dlg, IDC_RES_TO_MEM1);
        EXPECT_TRUE(Enabled(dlg, IDC_MEM1_TO_F1));
        EXPECT_TRUE(Enabled(dlg, IDC_MEM1_TO_F2));
        // The values are stored as numbers in the dialog's members, not as field texts.
        EXPECT_EQ(dlg.m_memNum1, 0.0);
        EXPECT_EQ(dlg.m_memDen1, 5.0);
        EXPECT_TRUE(Enabled(dlg, IDC_MEM2_TO_F1));  // the other memory keeps its result

        Click(dlg, IDC_MEM2_TO_F2);
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"-3", "", ""}));
        Click(dlg, IDC_MEM2_TO_F1);
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{"-3", "", ""}));
        Click(dlg, IDC_MEM1_TO_F1);
        // Recalled, a whole number of 0 shows as "0" because memory 1's stored whole is 0.
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{"0", "0", "5"}));

        dlg.m_bResultShown = false;  // as after a refused calculation: no result to store
        // Storing with no result shown leaves memory 1 without a result, so both of its recall
        // buttons turn off.
        Click(dlg, IDC_RES_TO_MEM1);
        EXPECT_FALSE(Enabled(dlg, IDC_MEM1_TO_F1));
        EXPECT_FALSE(Enabled(dlg, IDC_MEM1_TO_F2));
    });
}

TEST_F(CalculatorCommandsTest, ClearAllEmptiesEveryFieldAndBothMemoriesButKeepsTheMode) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        SetResult(dlg, 1, 1, 2);
        Click(dlg, IDC_RES_TO_MEM1);
        Click(dlg, IDC_RES_TO_MEM2);
        TypeInto(dlg, IDC_NUM1, "4");
        TypeInto(dlg, IDC_DEN2, "9");
        // Fraction-only mode is set before the clear, to show that the clear keeps it.
        Click(dlg, IDC_USE_FRACTION_ONLY);
        // The test sets this directly so it can show that Clear All leaves m_strCheat untouched.
        dlg.m_strCheat = "the last explanation";
        Click(dlg, IDC_CLEAR_ALL);
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{}));
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{}));
        EXPECT_EQ(Result(dlg), (FractionTexts{}));
        EXPECT_EQ(Field(dlg, IDC_DECIMAL)->text(), "");
        for (int id : {IDC_MEM1_TO_F1, IDC_MEM1_TO_F2, IDC_MEM2_TO_F1, IDC_MEM2_TO_F2})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        // Both memories go back to zero in every part, not just in their buttons' state.
        for (double memory :
             {dlg.m_memWhole1, dlg.m_memNum1, dlg.m_memDen1, dlg.m_memWhole2, dlg.m_memNum2, dlg.m_memDen2})
            EXPECT_EQ(memory, 0.0);
        EXPECT_TRUE(qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_FRACTION_ONLY))->isChecked());
        EXPECT_FALSE(Field(dlg, IDC_WHOLE1)->isEnabled());
        EXPECT_EQ(dlg.m_strCheat, "the last explanation");
    });
}

namespace {

// A command that empties or fills one fraction, and what that fraction then shows.
struct ReplaceCase {
    // The suffix of the test name.
    const char* name;
    int button;
    bool fraction1;  // the fraction it replaces
    FractionTexts shown;
};

// The result is 1 2/3; memory 1 holds 4 5/6 and memory 2 holds -7.
const ReplaceCase kReplaceCases[] = {
    {"ClearFraction1", IDC_CLEAR_FRACTION1, true, {}},       {"ClearFraction2", IDC_CLEAR_FRACTION2, false, {}},
    {"ResultToF1", IDC_RESULT_TO_F1, true, {"1", "2", "3"}}, {"ResultToF2", IDC_RESULT_TO_F2, false, {"1", "2", "3"}},
    {"Mem1ToF1", IDC_MEM1_TO_F1, true, {"4", "5", "6"}},     {"Mem2ToF1", IDC_MEM2_TO_F1, true, {"-7", "", ""}},
    {"Mem1ToF2", IDC_MEM1_TO_F2, false, {"4", "5", "6"}},    {"Mem2ToF2", IDC_MEM2_TO_F2, false, {"-7", "", ""}},
};

// Gets one ReplaceCase per run through GetParam.
class ReplaceFractionTest : public CalculatorCommandsTest, public ::testing::WithParamInterface<ReplaceCase> {};

}  // namespace

// Typed just before the click, never read by anything: the other fraction keeps every text as typed,
// leading zeros and all, the result and the memories stay, and the next calculation takes the kept texts
// in.
TEST_P(ReplaceFractionTest, TheOtherFractionKeepsWhatWasTypedIntoIt) {
    const ReplaceCase& command = GetParam();
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        // Builds the state that the table describes: memory 1 gets 4 5/6, memory 2 gets -7 0/0,
        // and 1 2/3 is left as the shown result.
        SetResult(dlg, 4, 5, 6);
        Click(dlg, IDC_RES_TO_MEM1);
        SetResult(dlg, -7, 0, 0);
        Click(dlg, IDC_RES_TO_MEM2);
        SetResult(dlg, 1, 2, 3);

        // Both fractions get text, and the focus ends in Fraction 1's numerator. The click
        // therefore comes while typed text has not yet been read.
        TypeInto(dlg, IDC_WHOLE1, "7");
        TypeInto(dlg, IDC_WHOLE2, "05");
        TypeInto(dlg, IDC_NUM2, "3");
        TypeInto(dlg, IDC_NUM1, "008");
        Click(dlg, command.button);

        // The other fraction must keep its raw texts, including the leading zeros in "05" and
        // "008".
        const FractionTexts other = command.fraction1 ? FractionTexts{"05", "3", ""} : FractionTexts{"7", "008", ""};
        EXPECT_EQ(command.fraction1 ? Fraction1(dlg) : Fraction2(dlg), command.shown);
        EXPECT_EQ(command.fraction1 ? Fraction2(dlg) : Fraction1(dlg), other);
        EXPECT_EQ(Result(dlg), (FractionTexts{"1", "2", "3"}));
        EXPECT_TRUE(Enabled(dlg, IDC_MEM1_TO_F1));
        EXPECT_TRUE(Enabled(dlg, IDC_MEM2_TO_F2));

        // After "=", the kept texts reach the members as numbers: "05" becomes 5 and "008" becomes
        // 8.
        Click(dlg, IDC_EQUALS);
        // The member pair checked belongs to whichever fraction the command did not replace.
        EXPECT_EQ(command.fraction1 ? dlg.m_whole2 : dlg.m_whole1, command.fraction1 ? 5.0 : 7.0);
        EXPECT_EQ(command.fraction1 ? dlg.m_num2 : dlg.m_num1, command.fraction1 ? 3.0 : 8.0);
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Each command runs under its own name, for example
// Commands/ReplaceFractionTest.TheOtherFractionKeepsWhatWasTypedIntoIt/Mem2ToF1.
INSTANTIATE_TEST_SUITE_P(Commands, ReplaceFractionTest, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A number too long for an input field, put there by moving a result, is no reason to refuse a clear
// or a move: the command does its work without the length message, and the long text stays until a
// reading of the user's input says so.
TEST_F(CalculatorCommandsTest, ReplacingAFractionSaysNothingOfALongTextAndKeepsIt) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        // A 14-digit whole number, one past the 13-character limit, is moved into Fraction 2 with
        // no complaint.
        SetResult(dlg, 12345678901234.0, 0, 0);
        Click(dlg, IDC_RESULT_TO_F2);
        TypeInto(dlg, IDC_NUM1, "9");
        Click(dlg, IDC_CLEAR_FRACTION1);
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{}));
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"12345678901234", "", ""}));
        EXPECT_TRUE(boxes.Boxes().empty());

        Click(dlg, IDC_RES_TO_MEM1);  // a reading of the user's input
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kTooLong});
        Click(dlg, IDC_CLEAR_FRACTION2);  // clearing the long fraction is the way out
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{}));
        // With the long text gone, the same reading succeeds and no second message appears.
        Click(dlg, IDC_RES_TO_MEM1);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    });
}

// A pasted text that is no whole number stays as pasted, for the next calculation to judge.
TEST_F(CalculatorCommandsTest, ReplacingAFractionKeepsAPastedTextInTheOtherAsPasted) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        PasteInto(dlg, IDC_NUM2, "2.5");
        PasteInto(dlg, IDC_WHOLE2, "12abc");
        TypeInto(dlg, IDC_DEN1, "4");
        Click(dlg, IDC_CLEAR_FRACTION1);
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"12abc", "2.5", ""}));
        // The members already hold values read from the pasted texts, 2.5 and 12, even though the
        // fields show the texts unchanged.
        EXPECT_EQ(dlg.m_num2, 2.5);
        EXPECT_EQ(dlg.m_whole2, 12.0);
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{}));
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CalculatorCommandsTest, ARecallTakesTheOtherFractionsTypingInAsAResultMoveDoes) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        SetResult(dlg, 1, 2, 3);
        Click(dlg, IDC_RES_TO_MEM1);

        TypeInto(dlg, IDC_NUM2, "12");
        // The recall reads Fraction 2's typing into m_num2 and leaves its text as typed, just as a
        // result move would.
        Click(dlg, IDC_MEM1_TO_F1);
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{"1", "2", "3"}));
        EXPECT_EQ(Field(dlg, IDC_NUM2)->text(), "12");
        EXPECT_EQ(dlg.m_num2, 12.0);
        Click(dlg, IDC_RESULT_TO_F2);
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"1", "2", "3"}));
    });
}

TEST_F(CalculatorCommandsTest, AResultMovedIntoAnOperandShowsZeroWholeNumberOnlyWhereTheFieldHeldText) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        TypeInto(dlg, IDC_WHOLE2, "4");
        SetResult(dlg, 0, 5, 6);
        // Fraction 1's whole field was blank, so its zero whole number stays blank. Fraction 2's
        // whole field held "4", so it shows "0".
        Click(dlg, IDC_RESULT_TO_F1);
        Click(dlg, IDC_RESULT_TO_F2);
        EXPECT_EQ(Fraction1(dlg), (FractionTexts{"", "5", "6"}));
        EXPECT_EQ(Fraction2(dlg), (FractionTexts{"0", "5", "6"}));
    });
}

namespace {

struct DenominatorCase {
    // Used in the test name.
    const char* name;
    int field;
    const char* text;
    // true to paste the text, false to type it.
    bool pasted;
    // true if leaving the field must raise the zero-denominator message.
    bool refused;
};

// The dividing line is at one half: 0.4 is refused and 0.5 is accepted. A blank denominator is
// accepted, and "0", "00" and -3 are refused.
const DenominatorCase kDenominatorCases[] = {
    {"TypedZero", IDC_DEN1, "0", false, true},       {"TypedDoubleZero", IDC_DEN2, "00", false, true},
    {"PastedNegative", IDC_DEN1, "-3", true, true},  {"PastedBelowOneHalf", IDC_DEN2, "0.4", true, true},
    {"Blank", IDC_DEN1, "", false, false},           {"One", IDC_DEN2, "1", false, false},
    {"PastedOneHalf", IDC_DEN1, "0.5", true, false},
};

// Gets one DenominatorCase per run through GetParam.
class DenominatorCheckTest : public CalculatorCommandsTest, public ::testing::WithParamInterface<DenominatorCase> {};

}  // namespace

TEST_P(DenominatorCheckTest, LeavingTheFieldChecksItsValue) {
    const DenominatorCase& check = GetParam();
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        if (check.pasted)
            PasteInto(dlg, check.field, check.text);
        else
            TypeInto(dlg, check.field, check.text);
        // Leaves the field by clicking the other fraction's numerator. This never clicks the field
        // under test.
        Click(dlg, IDC_NUM2 == check.field ? IDC_NUM1 : IDC_NUM2);
        if (check.refused) {
            ASSERT_EQ(BoxTexts(), std::vector<std::string>{kZeroDenominator});
            EXPECT_EQ(boxes.Boxes()[0].style, MB_ICONEXCLAMATION);
            EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
            // After the message, the focus returns to the refused field.
            EXPECT_EQ(QApplication::focusWidget(), Field(dlg, check.field));
            EXPECT_EQ(Field(dlg, check.field)->text(), check.text);  // left as it was
            QTest::keyClick(Field(dlg, check.field), Qt::Key_Tab);   // and asked again on every leaving
            EXPECT_EQ(boxes.Boxes().size(), 2u);
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_NE(QApplication::focusWidget(), Field(dlg, check.field));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, DenominatorCheckTest, ::testing::ValuesIn(kDenominatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorCommandsTest, GivingTheFocusBackToOneZeroDenominatorDoesNotCheckTheOther) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        dlg.GetDlgItem(IDC_DEN2)->SetWindowText("0");  // only the program can put it there unchecked
        TypeInto(dlg, IDC_DEN1, "0");
        // Moving into DEN2 leaves DEN1, whose check raises one message and takes the focus back.
        // DEN2's own 0 is never judged, so no second message follows.
        Click(dlg, IDC_DEN2);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kZeroDenominator});
        EXPECT_EQ(QApplication::focusWidget(), Field(dlg, IDC_DEN1));
    });
}

// The message takes the mouse from the click that left the field: the button clicked neither stays
// down nor acts once the message is answered.
TEST_F(CalculatorCommandsTest, AClickInterruptedByTheDenominatorMessagePressesNothing) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        for (int id : {IDC_CLEAR_ALL, IDC_MULTIPLY, IDC_EQUALS}) {
            SCOPED_TRACE(id);
            boxes.Clear();
            TypeInto(dlg, IDC_DEN1, "0");
            auto* button = qobject_cast<QAbstractButton*>(Control(dlg, id));
            // Pressing the button takes the focus from DEN1, and DEN1's check raises the message
            // during the press.
            QTest::mousePress(button, Qt::LeftButton);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{kZeroDenominator});
            // The button must not stay down once the message is answered.
            EXPECT_FALSE(button->isDown());
            QTest::mouseRelease(button, Qt::LeftButton);
            EXPECT_EQ(Field(dlg, IDC_DEN1)->text(), "0");  // Clear All did not run
            EXPECT_EQ(QApplication::focusWidget(), Field(dlg, IDC_DEN1));
            Field(dlg, IDC_DEN1)->clear();
            QCoreApplication::processEvents();  // the user's next click comes in a later turn of the loop
        }
        EXPECT_FALSE(dlg.m_btnMultiply.m_bSelected);  // nor did "*"
        EXPECT_EQ(dlg.m_strCheat, "");                // nor "="
        // "+" is still the selected operator because "*" never acted.
        EXPECT_TRUE(dlg.m_btnPlus.m_bSelected);
        QTest::mouseClick(Control(dlg, IDC_MULTIPLY), Qt::LeftButton);  // with a blank denominator it acts
        EXPECT_TRUE(dlg.m_btnMultiply.m_bSelected);
    });
}

TEST_F(CalculatorCommandsTest, EscWithAZeroDenominatorInTheFocusedFieldEndsWithoutAMessage) {
    CCalculatorDlg dialog;
    const int result = RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        TypeInto(dlg, IDC_DEN1, "0");
        // Escape cancels the dialog without any message, even though the focus is leaving a zero
        // denominator.
        QTest::keyClick(Field(dlg, IDC_DEN1), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The product of two 13-digit numbers, moved into Fraction 1, is longer than the field's limit: every
// reading then fails until the field is shortened.
TEST_F(CalculatorCommandsTest, AnOverlongMovedResultMakesCloseRefuseWhileEscStillEnds) {
    CCalculatorDlg dialog;
    bool openAfterClose = false;
    const int result = RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        TypeInto(dlg, IDC_WHOLE1, "9999999");
        TypeInto(dlg, IDC_WHOLE2, "9999999");  // 99999980000001: fourteen digits
        Click(dlg, IDC_MULTIPLY);
        Click(dlg, IDC_EQUALS);
        Click(dlg, IDC_RESULT_TO_F1);
        // The moved product is longer than the 13 characters the field is allowed.
        EXPECT_GT(Field(dlg, IDC_WHOLE1)->text().size(), 13);
        // OK has to read the fields, and that reading fails on the 14 digits. The dialog stays
        // open, and the focus goes to the long field.
        Click(dlg, IDOK);
        openAfterClose = dlg.m_hWnd->isVisible();
        EXPECT_EQ(QApplication::focusWidget(), Field(dlg, IDC_WHOLE1));
        Click(dlg, IDC_RES_TO_MEM1);  // every later reading fails the same way
        // Escape still ends the dialog because it needs no reading.
        QTest::keyClick(Field(dlg, IDC_WHOLE1), Qt::Key_Escape);
    });
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(result, IDCANCEL);
    // Two messages: one from OK and one from Res -> Mem 1. Escape added none.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kTooLong, kTooLong}));
}

// The length message already tells what is wrong; the check then judges neither the stale value nor
// gives the focus back, so the user can go and shorten the long field.
TEST_F(CalculatorCommandsTest, AFailedReadingShowsOnlyTheLengthMessageWhenADenominatorIsLeft) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        SetResult(dlg, 12345678901234.0, 0, 0);
        Click(dlg, IDC_RESULT_TO_F1);
        TypeInto(dlg, IDC_DEN1, "4");
        // Leaving DEN1 starts a reading, which fails on Fraction 1's long whole number. The focus
        // goes to that field, not back to DEN1.
        Click(dlg, IDC_DEN2);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kTooLong});
        EXPECT_EQ(QApplication::focusWidget(), Field(dlg, IDC_WHOLE1));
    });
}

TEST_F(CalculatorCommandsTest, HelpOpensTheProgramsHelpFileOrSaysItCannot) {
    QTemporaryDir folder;
    // An empty file serves as the help page.
    const std::string helpFile = folder.filePath("Varnel1.html").toStdString();
    QFile file(QString::fromStdString(helpFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The pointer borrows helpFile's buffer, which lives until the end of the test, beyond the
    // dialog run.
    app.m_pszHelpFilePath = helpFile.c_str();

    CCalculatorDlg dialog;
    std::vector<std::string> opened;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        {
            // Records launches instead of opening a viewer, and only within this block.
            HelpLaunchRecorder launches;
            Click(dlg, int(ID_HELP));
            opened = launches.Files();
        }
        EXPECT_TRUE(boxes.Boxes().empty());
        // Built with false, this recorder makes the launch fail, so the second Help shows the
        // message.
        HelpLaunchRecorder failingLaunch(false);
        Click(dlg, int(ID_HELP));
    });
    EXPECT_EQ(opened, std::vector<std::string>{helpFile});
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Failed to launch help."});
    EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
}

// The desktop's opener, here a script first on PATH, cannot show the page and ends with status 3:
// the message comes once it has ended, and the dialog takes keys meanwhile.
TEST_F(CalculatorCommandsTest, HelpThatTheDesktopCannotShowSaysSoOnceTheOpenerHasEnded) {
    QTemporaryDir bin;
    QFile opener(bin.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    const QString asked = bin.filePath("asked");
    // The script writes the argument it was given into the "asked" file, prints an error to stderr
    // and exits with status 3.
    opener.write(("#!/bin/sh\necho \"$1\" > '" + asked +
                  "'\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n")
                     .toUtf8());
    opener.close();
    // The script must be executable for PATH to run it.
    opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Putting the folder first on PATH makes the dialog's launch find this script before any other
    // opener.
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    const QString page = bin.filePath("Varnel1.html");
    QFile(page).open(QIODevice::WriteOnly);
    const std::string pagePath = page.toStdString();
    app.m_pszHelpFilePath = pagePath.c_str();

    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        Click(dlg, int(ID_HELP));
        TypeInto(dlg, IDC_NUM1, "4");
        // The typing above works while the opener runs. The message arrives later, within 10
        // seconds, once the opener has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.Boxes().empty(); }, 10000));
        EXPECT_EQ(Field(dlg, IDC_NUM1)->text(), "4");
    });
    // Restores PATH for the tests that follow.
    qputenv("PATH", path);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Failed to launch help."});
    EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
    QFile askedFor(asked);
    ASSERT_TRUE(askedFor.open(QIODevice::ReadOnly));
    // The opener was given the page as a file URL, not as a bare path.
    EXPECT_EQ(askedFor.readAll().trimmed(), QUrl::fromLocalFile(page).toString().toUtf8());
}

TEST_F(CalculatorCommandsTest, TheHelpPageSitsBesideTheProgram) {
    // The page is looked up in the test program's own folder.
    const QFileInfo page(QCoreApplication::applicationDirPath() + "/Varnel1.html");
    ASSERT_TRUE(page.isFile());
    QFile file(page.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // These are control labels the page must mention. They appear as HTML text, so "->" is written
    // as "-&gt;".
    for (const char* control :
         {"Use Fraction Only", "Res -&gt; Mem 1", "Clear All", "Factorise", "Show How It Was Done"})
        EXPECT_TRUE(text.contains(control)) << control;
}
