// Multiplication and division end to end: each case is typed into the two operands as the dialog would
// read them, runs one whole calculation, and must give the hand-written cheat text byte for byte and the
// stored result.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "calculator/engine/calculation.h"
#include "calculator/engine/number_text.h"

namespace {

// An operand as its three fields read: the texts, and the values read from them. A negative value
// stands for a result moved into the operand.
struct Fields {
    const char* whole;
    const char* num;
    const char* den;

    FractionOperand Operand() const {
        FractionOperand f;
        f.strWhole = whole;
        f.strNum = num;
        f.strDen = den;
        f.whole = ReadNumber(whole);
        f.num = ReadNumber(num);
        f.den = ReadNumber(den);
        return f;
    }
};

struct Result {
    double whole, num, den;
};

struct Case {
    const char* expectedFile;
    Fields fraction1;
    char op;  // '*' or '/'
    Fields fraction2;
    int mode;  // 0: whole number and fraction, 1: fraction only
    Result result;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.expectedFile; }

const Case kCases[] = {
    // The branch's own steps.
    {"muldiv_1_2_times_1_3", {"", "1", "2"}, '*', {"", "1", "3"}, 0, {0, 1, 6}},
    {"muldiv_3_1_times_5_1_mixed", {"", "3", "1"}, '*', {"", "5", "1"}, 0, {15, 0, 1}},
    {"muldiv_3_1_times_5_1_fraction_only", {"", "3", "1"}, '*', {"", "5", "1"}, 1, {0, 15, 1}},
    {"muldiv_1_1_times_1_1", {"", "1", "1"}, '*', {"", "1", "1"}, 0, {0, 1, 1}},
    {"muldiv_2_3_times_3_2", {"", "2", "3"}, '*', {"", "3", "2"}, 0, {0, 1, 1}},
    {"muldiv_1_2_divided_by_3_4", {"", "1", "2"}, '/', {"", "3", "4"}, 0, {0, 2, 3}},
    {"muldiv_minus_1_2_times_1_3", {"", "-1", "2"}, '*', {"", "1", "3"}, 0, {0, -1, 6}},
    {"muldiv_minus_1_2_times_minus_1_3", {"", "-1", "2"}, '*', {"", "-1", "3"}, 0, {0, 1, 6}},
    {"muldiv_0_5_times_3_4", {"", "0", "5"}, '*', {"", "3", "4"}, 0, {0, -0.0, 20}},
    {"muldiv_0_5_times_0_4", {"", "0", "5"}, '*', {"", "0", "4"}, 0, {0, 0, 20}},
    {"muldiv_minus_3_minus_1_2_times_3_1", {"-3", "-1", "2"}, '*', {"", "3", "1"}, 0, {-10, -1, 2}},
    {"muldiv_1_2_divided_by_minus_3_4", {"", "1", "2"}, '/', {"", "-3", "4"}, 0, {0, -2, 3}},
    {"muldiv_2_1_3_times_5", {"2", "1", "3"}, '*', {"5", "", ""}, 0, {11, 2, 3}},
    // Cross-cancellation: the two worked examples, then each of the blocks' other turns.
    {"muldiv_4_9_times_3_8", {"", "4", "9"}, '*', {"", "3", "8"}, 0, {0, 1, 6}},
    {"muldiv_10_3_times_9_4", {"", "10", "3"}, '*', {"", "9", "4"}, 0, {7, 1, 2}},
    {"muldiv_1_5_times_3_7", {"", "1", "5"}, '*', {"", "3", "7"}, 0, {0, 3, 35}},
    {"muldiv_2_1_times_1_5", {"", "2", "1"}, '*', {"", "1", "5"}, 0, {0, 2, 5}},
    {"muldiv_2_9_times_5_2", {"", "2", "9"}, '*', {"", "5", "2"}, 0, {0, 5, 9}},
    {"muldiv_8_12_times_1_13", {"", "8", "12"}, '*', {"", "1", "13"}, 0, {0, 2, 39}},
    {"muldiv_6_2_times_6_5", {"", "6", "2"}, '*', {"", "6", "5"}, 0, {3, 3, 5}},
    {"muldiv_2_5_times_1_1", {"", "2", "5"}, '*', {"", "1", "1"}, 0, {0, 2, 5}},
    {"muldiv_1_1_times_3_5", {"", "1", "1"}, '*', {"", "3", "5"}, 0, {0, 3, 5}},
    {"muldiv_1_6_times_3_7", {"", "1", "6"}, '*', {"", "3", "7"}, 0, {0, 1, 14}},
    {"muldiv_9_2_times_10_5", {"", "9", "2"}, '*', {"", "10", "5"}, 0, {9, 0, 1}},
    {"muldiv_5_1_times_3_2", {"", "5", "1"}, '*', {"", "3", "2"}, 0, {7, 1, 2}},
    {"muldiv_5_2_times_1_3", {"", "5", "2"}, '*', {"", "1", "3"}, 0, {0, 5, 6}},
    {"muldiv_2_1_times_0_2", {"", "2", "1"}, '*', {"", "0", "2"}, 0, {0, -0.0, 1}},
    {"muldiv_0_1_divided_by_1_1", {"", "0", "1"}, '/', {"", "1", "1"}, 0, {0, -0.0, 1}},
};

std::string ReadExpected(const std::string& name) {
    std::ifstream in(std::string(EXPECTED_DIR) + "/" + name + ".txt", std::ios::binary);
    EXPECT_TRUE(in) << "missing expected file " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where two texts first differ, line by line, so a failure names the line rather than a byte offset.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string el, al;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, el));
        const bool moreA = static_cast<bool>(std::getline(a, al));
        if (!moreE && !moreA) {
            return "texts differ only in their last line end";
        }
        if (el != al || moreE != moreA) {
            std::ostringstream os;
            os << "line " << line << "\n  expected: [" << (moreE ? el : "<end>") << "]\n  actual:   ["
               << (moreA ? al : "<end>") << "]";
            return os.str();
        }
    }
}

// Equal, a zero's sign included: a negated zero numerator is stored as it is.
bool SameValue(double expected, double actual) {
    return expected == actual && std::signbit(expected) == std::signbit(actual);
}

class MultiplyDivideText : public testing::TestWithParam<Case> {};

TEST_P(MultiplyDivideText, WritesTheHandWorkedCheatTextAndStoresTheResult) {
    const Case& c = GetParam();
    OperatorFlags flags;
    (c.op == '/' ? flags.divide : flags.multiply) = 1;
    CCalculation calculation(c.fraction1.Operand(), c.fraction2.Operand(), c.mode, flags);
    calculation.Run();

    const std::string expected = ReadExpected(c.expectedFile);
    EXPECT_TRUE(expected == calculation.Cheat()) << FirstDifference(expected, calculation.Cheat());
    EXPECT_PRED2(SameValue, c.result.whole, calculation.m_wholeR);
    EXPECT_PRED2(SameValue, c.result.num, calculation.m_numR);
    EXPECT_PRED2(SameValue, c.result.den, calculation.m_denR);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiplyDivideText, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             const std::string name = info.param.expectedFile;
                             return name.substr(name.find('_') + 1);
                         });

}  // namespace
