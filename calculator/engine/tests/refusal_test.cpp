// Calculations that cannot be worked out exactly are refused: a denominator written as zero, an operand
// part that is not a whole number, a number of the method that reaches 2^53, where doubles stop holding
// every whole number, or a divisor whose value is zero. A refused calculation gives back its message, a
// result of 0 and no cheat text; the numbers just inside the range still work.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "calculator/engine/calculation.h"
#include "calculator/engine/exact_range.h"
#include "calculator/engine/number_text.h"

namespace {

// An operand as the dialog reads its three fields.
FractionOperand Typed(const std::string& whole, const std::string& num, const std::string& den) {
    return {whole, num, den, ReadNumber(whole), ReadNumber(num), ReadNumber(den)};
}

// An operand holding values that no text gives (a test driver can hand them over).
FractionOperand Holding(double whole, double num, double den) { return {"x", "x", "x", whole, num, den}; }

OperatorFlags Flags(char op) {
    OperatorFlags flags;
    flags.plus = op == '+';
    flags.minus = op == '-';
    flags.multiply = op == '*';
    flags.divide = op == '/';
    return flags;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* name;
    FractionOperand fraction1;
    char op;
    FractionOperand fraction2;
    int mode;
    const char* refusal;  // nullptr: worked out, with the result below
    double whole = 0, num = 0, den = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    // The common denominator 999999866000004473 and the products pass 2^53; without the refusal a
    // common factor 6 was "cancelled" that does not exist.
    {"PrimeDenominatorsAdded", Typed("", "1", "999999937"), '+', Typed("", "1", "999999929"), 0, kTooLargeMessage},
    {"PrimesMultiplied", Typed("", "999999937", "999999929"), '*', Typed("", "999999893", "999999883"), 0,
     kTooLargeMessage},
    {"ZeroDivisorMixed", Typed("", "1", "2"), '/', Typed("", "0", "4"), 0, kZeroDivisorMessage},
    {"ZeroDivisorFractionOnly", Typed("", "1", "2"), '/', Typed("", "0", "4"), 1, kZeroDivisorMessage},
    {"ZeroDivisorFromAWholeNumberAndANegativeNumerator", Typed("", "1", "2"), '/', Typed("-1", "4", "4"), 0,
     kZeroDivisorMessage},
    {"ZeroDividedByZero", Typed("", "0", "1"), '/', Typed("", "0", "1"), 0, kZeroDivisorMessage},
    // Huge numbers pasted with an exponent, as whole numbers, numerators or denominators.
    {"HugeWholeNumberAdded", Typed("1e308", "", ""), '+', Typed("", "1", "2"), 0, kTooLargeMessage},
    {"HugeWholeNumberFolded", Typed("1e308", "1", "2"), '*', Typed("", "1", "2"), 0, kTooLargeMessage},
    {"HugeNumeratorTimesZero", Typed("", "1e20", "3"), '*', Typed("", "0", "5"), 0, kTooLargeMessage},
    {"HugeDenominator", Typed("", "1", "1e16"), '-', Typed("", "1", "2"), 0, kTooLargeMessage},
    {"TooLargeToReadAtAll", Typed("", "1e400", ""), '+', Typed("", "1", "2"), 0, kTooLargeMessage},
    {"HugeOperandMovedToTheResult", Typed("", "", ""), '+', Typed("1e16", "", ""), 0, kTooLargeMessage},
    // Values no field gives: not finite, or huge without a text.
    {"InfiniteNumerator", Holding(0, kInfinity, 4), '*', Typed("", "3", "4"), 0, kTooLargeMessage},
    {"NaNDenominator", Typed("", "3", "4"), '+', Holding(0, 1, kNaN), 0, kTooLargeMessage},
    {"NaNMovedToTheResult", Typed("", "", ""), '+', Holding(kNaN, 0, 1), 0, kTooLargeMessage},
    // What is not a decimal number reads as 0, and the calculation goes on with that.
    {"PastedInfinityReadsAsZero", Typed("", "inf", "3"), '+', Typed("", "1", "3"), 0, nullptr, 0, 1, 3},
    {"PastedNaNReadsAsZero", Typed("nan", "1", "3"), '+', Typed("", "1", "3"), 0, nullptr, 0, 2, 3},
    {"PastedHexadecimalReadsAsZero", Typed("", "0x10", "3"), '+', Typed("", "1", "3"), 0, nullptr, 0, 1, 3},
    // Right at the edge: 2^26 x (2^27 - 1) stays below 2^53; 2^26 x 2^27 reaches it.
    {"ProductJustBelowTheEdge", Typed("", "67108864", ""), '*', Typed("", "134217727", ""), 0, nullptr,
     9007199187632128, 0, 1},
    {"ProductAtTheEdge", Typed("", "67108864", ""), '*', Typed("", "134217728", ""), 0, kTooLargeMessage},
    // A denominator written as zero or below one half, Fraction 1's looked at first; a blank one is 1.
    {"ZeroDenominator1", Typed("", "1", "0"), '+', Typed("", "1", "2"), 0, kZeroDenominatorMessage},
    {"ZeroDenominator2", Typed("", "1", "2"), '*', Typed("", "1", "00"), 0, kZeroDenominatorMessage},
    {"NegativeDenominator1", Typed("", "1", "-3"), '-', Typed("", "1", "2"), 0, kZeroDenominatorMessage},
    {"NegativeDenominator2", Typed("", "1", "2"), '/', Typed("", "1", "-3"), 0, kZeroDenominatorMessage},
    {"DenominatorBelowOneHalf", Typed("", "1", "2"), '+', Typed("", "1", "0.4"), 0, kZeroDenominatorMessage},
    {"ZeroDenominatorBeforeTooLarge", Typed("1e400", "1", "2"), '+', Typed("", "1", "0"), 0, kZeroDenominatorMessage},
    {"ZeroDenominatorOfAnOperandMovedToTheResult", Typed("", "", ""), '+', Typed("", "3", "0"), 0,
     kZeroDenominatorMessage},
    {"BlankDenominatorIsOne", Typed("", "1", ""), '+', Typed("", "1", "2"), 0, nullptr, 1, 1, 2},
    // Parts that are not whole numbers, in each of the six fields, once past the range check.
    {"NotWholeWhole1", Typed("2.5", "1", "2"), '+', Typed("", "1", "2"), 0, kNotWholeMessage},
    {"NotWholeNumerator1", Typed("", "0.4", "3"), '*', Typed("", "1", "2"), 0, kNotWholeMessage},
    {"NotWholeDenominator1", Typed("", "1", "12.75"), '+', Typed("", "1", "2"), 0, kNotWholeMessage},
    {"NotWholeWhole2", Typed("", "1", "2"), '-', Typed("12.75", "", ""), 0, kNotWholeMessage},
    {"NotWholeNumerator2", Typed("", "1", "2"), '/', Typed("", "2.5", "1"), 0, kNotWholeMessage},
    {"NotWholeDenominator2", Typed("", "1", "2"), '+', Typed("", "1", "2.5"), 1, kNotWholeMessage},
    {"NotWholeOperandMovedToTheResult", Typed("", "", ""), '+', Typed("", "0.4", ""), 0, kNotWholeMessage},
    {"TooLargeBeforeNotWhole", Typed("", "0.4", "3"), '+', Typed("", "1e400", ""), 0, kTooLargeMessage},
    {"NotWholeBeforeZeroDivisor", Typed("", "0.4", "3"), '/', Typed("", "0", "1"), 0, kNotWholeMessage},
    // Negative whole numbers, pasted, are whole: (-3 + 1/2) + 1/2 is -2.
    {"PastedNegativeWholeNumber", Typed("-3", "1", "2"), '+', Typed("", "1", "2"), 0, nullptr, -2, 0, 0},
    {"PastedNegativeNumerator", Typed("", "-1", "2"), '*', Typed("", "1", "3"), 0, nullptr, 0, -1, 6},
    // 9999999999999 x 9999999999999 + 9999999999999 folded for a division.
    {"FoldedNumeratorTooLarge", Typed("9999999999999", "9999999999999", "9999999999999"), '/', Typed("", "1", "2"), 1,
     kTooLargeMessage},
};

class Refusal : public testing::TestWithParam<Case> {};

TEST_P(Refusal, IsGivenWithItsMessageAndLeavesNoResultAndNoText) {
    const Case& c = GetParam();
    CCalculation calculation(c.fraction1, c.fraction2, c.mode, Flags(c.op));
    calculation.Run();

    if (c.refusal) {
        EXPECT_EQ(calculation.Refusal(), c.refusal);
        EXPECT_EQ(calculation.Cheat(), "");
        EXPECT_EQ(calculation.m_wholeR, 0);
        EXPECT_EQ(calculation.m_numR, 0);
        EXPECT_EQ(calculation.m_denR, 0);
    } else {
        EXPECT_EQ(calculation.Refusal(), "");
        EXPECT_NE(calculation.Cheat(), "");
        EXPECT_EQ(calculation.m_wholeR, c.whole);
        EXPECT_EQ(calculation.m_numR, c.num);
        EXPECT_EQ(calculation.m_denR, c.den);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusal, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
