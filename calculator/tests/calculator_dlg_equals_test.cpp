#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>
#include <fstream>
#include <sstream>
#include <string>

#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"

namespace {

// An expected cheat text, byte for byte.
std::string ReadExpected(const std::string& name) {
    std::ifstream file(std::string(EXPECTED_DIR) + "/" + name + ".txt", std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Typed {
    const char* whole1;
    const char* num1;
    const char* den1;
    const char* whole2;
    const char* num2;
    const char* den2;
};

}  // namespace

class EqualsTest : public ::testing::Test, protected CalculatorDialogFixture {
protected:
    // Types the six fields that have something to take, as a user would, field by field.
    static void Type(CCalculatorDlg& dlg, const Typed& typed) {
        const std::pair<int, const char*> fields[] = {{IDC_WHOLE1, typed.whole1}, {IDC_NUM1, typed.num1},
                                                      {IDC_DEN1, typed.den1},     {IDC_WHOLE2, typed.whole2},
                                                      {IDC_NUM2, typed.num2},     {IDC_DEN2, typed.den2}};
        for (const auto& [id, text] : fields) {
            Field(dlg, id)->setFocus();
            QTest::keyClicks(Field(dlg, id), text);
        }
    }
    static QStringList OperandFields(CCalculatorDlg& dlg) {
        QStringList texts;
        for (int id : {IDC_WHOLE1, IDC_NUM1, IDC_DEN1, IDC_WHOLE2, IDC_NUM2, IDC_DEN2})
            texts << Field(dlg, id)->text();
        return texts;
    }
    static QStringList ResultFields(CCalculatorDlg& dlg) {
        QStringList texts;
        for (int id : {IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R, IDC_DECIMAL})
            texts << Field(dlg, id)->text();
        return texts;
    }
};

// Each calculation typed and pressed as a user would: operands, operator button, then Enter.
TEST_F(EqualsTest, ATypedCalculationShowsItsResultAndKeepsItsWholeCheatText) {
    struct Case {
        const char* name;
        Typed typed;
        int operatorButton;
        QStringList result;  // whole number, numerator, denominator, decimal
        const char* expected;
    };
    const Case cases[] = {
        {"one sixth plus one quarter",
         {"", "1", "6", "", "1", "4"},
         0,
         {"", "5", "12", "0.4166666666667"},
         "add_1_6_plus_1_4"},
        {"one half times one third",
         {"", "1", "2", "", "1", "3"},
         IDC_MULTIPLY,
         {"", "1", "6", "0.1666666666667"},
         "muldiv_1_2_times_1_3"},
        {"one half divided by three quarters",
         {"", "1", "2", "", "3", "4"},
         IDC_DIVIDE,
         {"", "2", "3", "0.6666666666667"},
         "muldiv_1_2_divided_by_3_4"},
        {"three and a quarter minus one and three quarters",
         {"3", "1", "4", "1", "3", "4"},
         IDC_MINUS,
         {"1", "1", "2", "1.5"},
         "add_3_1_4_minus_1_3_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCalculatorDlg dialog;
        RunDialog(dialog, [&](CCalculatorDlg& dlg) {
            Type(dlg, c.typed);
            if (c.operatorButton)
                QTest::mouseClick(Control(dlg, c.operatorButton), Qt::LeftButton);
            Field(dlg, IDC_DEN2)->setFocus();
            QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
            EXPECT_EQ(ResultFields(dlg), c.result);
        });
        EXPECT_EQ(dialog.m_strCheat.str(), ReadExpected(c.expected));
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_F(EqualsTest, TheEqualsButtonComputesAsEnterDoes) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        Type(dlg, {"", "1", "6", "", "1", "4"});
        QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);
        EXPECT_EQ(dlg.m_wholeR, 0.0);
        EXPECT_EQ(dlg.m_numR, 5.0);
        EXPECT_EQ(dlg.m_denR, 12.0);
        EXPECT_EQ(dlg.m_strCheat.str(), ReadExpected("add_1_6_plus_1_4"));
    });
}

TEST_F(EqualsTest, WithNoOperatorSelectedItAddsAndSelectsPlus) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        Type(dlg, {"", "1", "6", "", "1", "4"});
        dlg.m_btnPlus.m_bSelected = 0;
        QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
        EXPECT_EQ(dlg.m_btnPlus.m_bSelected, 1);
        EXPECT_EQ(dlg.m_btnMinus.m_bSelected + dlg.m_btnMultiply.m_bSelected + dlg.m_btnDivide.m_bSelected, 0);
        EXPECT_EQ(dlg.m_strCheat.str(), ReadExpected("add_1_6_plus_1_4"));
    });
}

// A result too long for an operand field, moved into Fraction 2, fails the next reading. The values
// left in the members then belong to the earlier reading while the texts are new: nothing may be
// computed from them. Here the texts of a cleared Fraction 1 would make an unchanged Fraction 2's old
// values the result.
TEST_F(EqualsTest, AFailedReadingLeavesResultFieldsAndCheatTextAsTheyWere) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        Type(dlg, {"", "1", "6", "", "1", "4"});
        QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.m_btnEquals.m_bSelected == 0; }, 5000));
        const QStringList result = ResultFields(dlg);
        const CString cheat = dlg.m_strCheat;

        Field(dlg, IDC_WHOLE1)->setFocus();  // away from the denominator, whose check reads the fields too
        for (int id : {IDC_WHOLE1, IDC_NUM1, IDC_DEN1})
            Field(dlg, id)->clear();
        dlg.GetDlgItem(IDC_NUM2)->SetWindowText("12345678901234");
        QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);

        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Please enter no more than 13 characters.");
        EXPECT_EQ(ResultFields(dlg), result);
        EXPECT_EQ(dlg.m_wholeR, 0.0);
        EXPECT_EQ(dlg.m_numR, 5.0);
        EXPECT_EQ(dlg.m_denR, 12.0);
        EXPECT_EQ(dlg.m_strCheat, cheat);
        EXPECT_EQ(Field(dlg, IDC_NUM1)->text(), "");
        EXPECT_EQ(Field(dlg, IDC_NUM2)->text(), "12345678901234");
        EXPECT_EQ(Field(dlg, IDC_DEN2)->text(), "4");
        // The light still goes out.
        EXPECT_EQ(dlg.m_btnEquals.m_bSelected, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.m_btnEquals.m_bSelected == 0; }, 5000));

        // Once the field is shortened, the next press computes from what the fields show.
        Field(dlg, IDC_NUM2)->setText("3");
        QTest::mouseClick(Control(dlg, IDC_EQUALS), Qt::LeftButton);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(dlg.m_strCheat, "Fraction 1 is Blank so move Fraction 2 to Result.");
        EXPECT_EQ(ResultFields(dlg), (QStringList{"", "3", "4", "0.75"}));
    });
}

// A calculation that cannot be worked out exactly says so and shows no result at all: not the previous
// one, not a zero whole number beside an input's whole number, not the previous decimal. The "=" light
// still goes out, and the next calculation works as usual.
TEST_F(EqualsTest, ACalculationThatCannotBeWorkedOutExactlyIsRefusedAndShowsNoResult) {
    struct Case {
        const char* name;
        Typed typed;
        const char* pastedWhole1;  // pasted into Fraction 1's whole number after typing, or nullptr
        int operatorButton;
        bool fractionOnly;
        const char* message;
    };
    const Case cases[] = {
        {"primes added",
         {"1", "1", "999999937", "", "1", "999999929"},
         nullptr,
         IDC_PLUS,
         false,
         "The numbers are too large to work out exactly"},
        {"primes multiplied",
         {"", "999999937", "999999929", "", "999999893", "999999883"},
         nullptr,
         IDC_MULTIPLY,
         false,
         "The numbers are too large to work out exactly"},
        {"a huge pasted whole number",
         {"", "1", "2", "", "1", "3"},
         "1e308",
         IDC_PLUS,
         false,
         "The numbers are too large to work out exactly"},
        {"a number beyond every double",
         {"", "1", "2", "", "1", "3"},
         "1e400",
         IDC_MULTIPLY,
         false,
         "The numbers are too large to work out exactly"},
        {"a zero divisor", {"", "1", "2", "", "0", "4"}, nullptr, IDC_DIVIDE, false, "You can NEVER divide by ZERO"},
        {"a zero divisor, fraction only",
         {"", "1", "2", "", "0", "4"},
         nullptr,
         IDC_DIVIDE,
         true,
         "You can NEVER divide by ZERO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        CCalculatorDlg dialog;
        RunDialog(dialog, [&](CCalculatorDlg& dlg) {
            Type(dlg, {"", "1", "6", "", "1", "4"});
            QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
            ASSERT_EQ(ResultFields(dlg), (QStringList{"", "5", "12", "0.4166666666667"}));
            for (int id : {IDC_NUM1, IDC_DEN1, IDC_NUM2, IDC_DEN2})
                Field(dlg, id)->clear();
            Type(dlg, c.typed);
            if (c.pastedWhole1) {
                QApplication::clipboard()->setText(c.pastedWhole1);
                Field(dlg, IDC_WHOLE1)->selectAll();
                Field(dlg, IDC_WHOLE1)->paste();
            }
            if (c.fractionOnly)
                QTest::mouseClick(Control(dlg, IDC_USE_FRACTION_ONLY), Qt::LeftButton);
            QTest::mouseClick(Control(dlg, c.operatorButton), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.m_btnEquals.m_bSelected == 0; }, 5000));
            const QStringList operands = OperandFields(dlg);
            QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);

            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, c.message);
            EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
            EXPECT_EQ(boxes.Boxes()[0].style, UINT(MB_ICONEXCLAMATION));
            EXPECT_EQ(ResultFields(dlg), (QStringList{"", "", "", ""}));
            EXPECT_EQ(OperandFields(dlg), operands) << "the operands stay as typed, to be mended";
            EXPECT_EQ(dlg.m_wholeR, 0.0);
            EXPECT_EQ(dlg.m_numR, 0.0);
            EXPECT_EQ(dlg.m_denR, 0.0);
            EXPECT_EQ(dlg.m_strCheat.str(), "");
            EXPECT_EQ(dlg.m_btnEquals.m_bSelected, 1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.m_btnEquals.m_bSelected == 0; }, 5000));
            // A later refresh of the fields shows nothing either.
            QTest::mouseClick(Control(dlg, IDC_CLEAR_FRACTION2), Qt::LeftButton);
            EXPECT_EQ(ResultFields(dlg), (QStringList{"", "", "", ""}));

            for (int id : {IDC_WHOLE1, IDC_NUM1, IDC_DEN1, IDC_WHOLE2, IDC_NUM2, IDC_DEN2})
                Field(dlg, id)->clear();
            QTest::mouseClick(Control(dlg, IDC_USE_WHOLE_AND_FRACTION), Qt::LeftButton);
            Type(dlg, {"", "1", "2", "", "1", "3"});
            QTest::mouseClick(Control(dlg, IDC_MULTIPLY), Qt::LeftButton);
            QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
            EXPECT_EQ(ResultFields(dlg), (QStringList{"", "1", "6", "0.1666666666667"}));
            EXPECT_EQ(dlg.m_strCheat.str(), ReadExpected("muldiv_1_2_times_1_3"));
        });
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
}

// Enter reaches "=" with the caret still in the denominator just typed: a zero there (or a pasted
// negative) is refused as on leaving the field, Fraction 1's first, and nothing is worked out.
TEST_F(EqualsTest, EnterWithAZeroDenominatorSaysSoSendsTheUserBackAndWorksNothingOut) {
    struct Case {
        const char* name;
        int field;         // the denominator the caret is left in
        const char* text;  // typed there, or pasted when it is not digits
        int otherZero;     // a zero the program put into the other denominator, or 0
        int focusAfter;
    };
    const Case cases[] = {
        {"fraction 2 typed zero", IDC_DEN2, "0", 0, IDC_DEN2},
        {"fraction 2 double zero", IDC_DEN2, "00", 0, IDC_DEN2},
        {"fraction 2 pasted negative", IDC_DEN2, "-3", 0, IDC_DEN2},
        {"fraction 1 typed zero", IDC_DEN1, "0", 0, IDC_DEN1},
        {"fraction 1 pasted negative", IDC_DEN1, "-4", 0, IDC_DEN1},
        {"fraction 1 pasted below one half", IDC_DEN1, "0.4", 0, IDC_DEN1},
        {"both, caret in fraction 2", IDC_DEN2, "0", IDC_DEN1, IDC_DEN1},
        {"both, caret in fraction 1", IDC_DEN1, "0", IDC_DEN2, IDC_DEN1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        CCalculatorDlg dialog;
        RunDialog(dialog, [&](CCalculatorDlg& dlg) {
            Type(dlg, {"", "1", "6", "", "1", "4"});
            QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
            const QStringList result = ResultFields(dlg);
            ASSERT_EQ(result, (QStringList{"", "5", "12", "0.4166666666667"}));
            const CString cheat = dlg.m_strCheat;

            // 1 over 2 in Fraction 1 and 1 over 3 in Fraction 2, then the denominator under test.
            for (int id : {IDC_NUM1, IDC_DEN1, IDC_NUM2, IDC_DEN2})
                Field(dlg, id)->clear();
            const int other = c.field == IDC_DEN1 ? IDC_DEN2 : IDC_DEN1;
            Field(dlg, other)->setFocus();
            QTest::keyClicks(Field(dlg, other), other == IDC_DEN1 ? "2" : "3");
            for (int id : {IDC_NUM1, IDC_NUM2}) {
                Field(dlg, id)->setFocus();
                QTest::keyClicks(Field(dlg, id), "1");
            }
            if (c.otherZero) {
                Field(dlg, c.otherZero)->clear();
                dlg.GetDlgItem(c.otherZero)->SetWindowText("0");  // only the program can put it there unchecked
            }
            Field(dlg, c.field)->setFocus();
            if (QString(c.text).contains(QRegularExpression("[^0-9]"))) {
                QApplication::clipboard()->setText(c.text);
                Field(dlg, c.field)->paste();
            } else {
                QTest::keyClicks(Field(dlg, c.field), c.text);
            }
            ASSERT_TRUE(boxes.Boxes().empty());
            const QStringList operands = OperandFields(dlg);
            QTest::keyClick(Field(dlg, c.field), Qt::Key_Return);

            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, "The Denominator (Bottom) of a fraction can NEVER be ZERO");
            EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
            EXPECT_EQ(boxes.Boxes()[0].style, UINT(MB_ICONEXCLAMATION));
            EXPECT_EQ(QApplication::focusWidget(), Field(dlg, c.focusAfter));
            EXPECT_EQ(ResultFields(dlg), result);
            EXPECT_EQ(dlg.m_strCheat, cheat);
            EXPECT_EQ(dlg.m_numR, 5.0);
            EXPECT_EQ(OperandFields(dlg), operands);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.m_btnEquals.m_bSelected == 0; }, 5000));
        });
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
}

// A pasted part that is not a whole number is refused like numbers too large, whichever field holds it;
// a denominator below one half is a zero denominator first.
TEST_F(EqualsTest, APastedPartThatIsNotWholeIsRefusedInEveryField) {
    const int fields[] = {IDC_WHOLE1, IDC_NUM1, IDC_DEN1, IDC_WHOLE2, IDC_NUM2, IDC_DEN2};
    for (const int field : fields) {
        for (const char* pasted : {"0.4", "2.5", "12.75"}) {
            SCOPED_TRACE(std::to_string(field) + " " + pasted);
            boxes.Clear();
            CCalculatorDlg dialog;
            RunDialog(dialog, [&](CCalculatorDlg& dlg) {
                Type(dlg, {"", "1", "2", "", "1", "3"});
                Field(dlg, field)->setFocus();
                Field(dlg, field)->clear();
                QApplication::clipboard()->setText(pasted);
                Field(dlg, field)->paste();
                QTest::keyClick(Field(dlg, field), Qt::Key_Return);
                const bool zeroDenominator = (field == IDC_DEN1 || field == IDC_DEN2) && pasted == std::string("0.4");
                ASSERT_EQ(boxes.Boxes().size(), 1u);
                EXPECT_EQ(boxes.Boxes()[0].text, zeroDenominator
                                                     ? "The Denominator (Bottom) of a fraction can NEVER be ZERO"
                                                     : "Every part of a fraction must be a whole number");
                EXPECT_EQ(boxes.Boxes()[0].style, UINT(MB_ICONEXCLAMATION));
                EXPECT_EQ(ResultFields(dlg), (QStringList{"", "", "", ""}));
                EXPECT_EQ(Field(dlg, field)->text(), pasted);
            });
        }
    }
}

// A zero is a result like any other: "0" in the numerator and "0." as the decimal, whatever the previous
// result showed; moved into an operand it is 0, not a blank operand.
TEST_F(EqualsTest, AZeroResultShowsZeroAndMovesAsZero) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        Type(dlg, {"", "1", "2", "", "1", "3"});
        QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
        ASSERT_EQ(ResultFields(dlg), (QStringList{"", "5", "6", "0.8333333333333"}));

        Field(dlg, IDC_DEN2)->clear();
        QTest::keyClicks(Field(dlg, IDC_DEN2), "2");
        QTest::mouseClick(Control(dlg, IDC_MINUS), Qt::LeftButton);
        QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
        EXPECT_EQ(ResultFields(dlg), (QStringList{"", "0", "", "0."}));
        EXPECT_EQ(dlg.m_strCheat.str(), ReadExpected("add_1_2_minus_1_2"));

        QTest::mouseClick(Control(dlg, IDC_RESULT_TO_F1), Qt::LeftButton);
        EXPECT_EQ(Field(dlg, IDC_WHOLE1)->text(), "0");
        for (int id : {IDC_NUM2, IDC_DEN2})
            Field(dlg, id)->clear();
        Field(dlg, IDC_NUM2)->setFocus();
        QTest::keyClicks(Field(dlg, IDC_NUM2), "3");
        Field(dlg, IDC_DEN2)->setFocus();
        QTest::keyClicks(Field(dlg, IDC_DEN2), "4");
        QTest::mouseClick(Control(dlg, IDC_MULTIPLY), Qt::LeftButton);
        QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
        EXPECT_EQ(ResultFields(dlg), (QStringList{"0", "0", "4", "0."}));
        EXPECT_EQ(dlg.m_strCheat.str().find("Blank"), std::string::npos) << dlg.m_strCheat.str();
        EXPECT_EQ(Field(dlg, IDC_WHOLE1)->text(), "0");  // and stays 0 through the refresh

        // Stored in a memory, a zero can be recalled as a zero.
        QTest::mouseClick(Control(dlg, IDC_CLEAR_FRACTION1), Qt::LeftButton);
        QTest::mouseClick(Control(dlg, IDC_CLEAR_FRACTION2), Qt::LeftButton);
        Field(dlg, IDC_WHOLE1)->setFocus();
        QTest::keyClick(Field(dlg, IDC_WHOLE1), Qt::Key_Return);  // both blank: the result is 0 too
        EXPECT_EQ(ResultFields(dlg), (QStringList{"", "0", "", "0."}));
        QTest::mouseClick(Control(dlg, IDC_RES_TO_MEM2), Qt::LeftButton);
        ASSERT_TRUE(Control(dlg, IDC_MEM2_TO_F2)->isEnabled());
        QTest::mouseClick(Control(dlg, IDC_MEM2_TO_F2), Qt::LeftButton);
        EXPECT_EQ(OperandFields(dlg), (QStringList{"", "", "", "0", "", ""}));
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The decimal keeps to the 15 significant digits a double holds, rounded from the exact value.
TEST_F(EqualsTest, TheDecimalShowsOnlyTheDigitsADoubleHolds) {
    struct Case {
        const char* name;
        Typed typed;
        int operatorButton;
        const char* decimal;
    };
    const Case cases[] = {
        {"thirteen nines plus a third", {"9999999999999", "", "", "", "1", "3"}, IDC_PLUS, "9999999999999.33"},
        {"a trillion divided by three", {"1000000000000", "", "", "3", "", ""}, IDC_DIVIDE, "333333333333.333"},
        {"503 and a ninth alone", {"503", "1", "9", "", "", ""}, IDC_PLUS, "503.111111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCalculatorDlg dialog;
        RunDialog(dialog, [&](CCalculatorDlg& dlg) {
            Type(dlg, c.typed);
            QTest::mouseClick(Control(dlg, c.operatorButton), Qt::LeftButton);
            QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
            EXPECT_EQ(Field(dlg, IDC_DECIMAL)->text(), c.decimal);
        });
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}
