// Whole calculations of addition and subtraction: the cheat text, byte for byte against texts worked
// out by hand, and the result the dialog stores.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "calculator/engine/calculation.h"
#include "calculator/engine/number_text.h"

namespace {

// An operand as the dialog reads it: each value comes from its text.
FractionOperand Typed(const std::string& whole, const std::string& num, const std::string& den) {
    // The texts are kept as typed beside their values, so the calculation can tell a blank field
    // from a typed zero, as the BlankOperand test below checks.
    return {whole, num, den, ReadNumber(whole), ReadNumber(num), ReadNumber(den)};
}

// All three fields blank; the blank cases use it as either operand, or as both.
const FractionOperand kBlank = Typed("", "", "");

// Sets exactly one of the four flags from the character; any other character leaves all four
// false.
OperatorFlags Flags(char op) {
    OperatorFlags flags;
    flags.plus = op == '+';
    flags.minus = op == '-';
    flags.multiply = op == '*';
    flags.divide = op == '/';
    return flags;
}

std::string ReadExpected(const std::string& name) {
    // Read in binary so the "\r\n" line ends of the hand-worked texts compare byte for byte; a
    // missing file fails the check and gives back whatever could be read, so the comparison with
    // the cheat text fails too.
    std::ifstream file(std::string(EXPECTED_DIR) + "/" + name + ".txt", std::ios::binary);
    EXPECT_TRUE(file) << "missing expected text " << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The last three fields are the stored result, with a denominator of 0 standing for no fraction
// part: 3 + 2 stores 5, 0, 0. Mode 0 gives a mixed number and mode 1 keeps the fraction: 5/3 + 2/3
// stores 2 1/3 in mode 0 but 7/3 in mode 1.
struct Case {
    // Each name must be unique and hold only letters, digits and underscores, because it also
    // becomes the test's name below.
    const char* name;  // the expected text is add_<name>.txt
    FractionOperand fraction1, fraction2;
    char op;
    int mode;
    double wholeR, numR, denR;
};

const Case kCases[] = {
    {"blank_fraction_1", kBlank, Typed("3", "1", "4"), '-', 0, 3, 1, 4},
    {"blank_fraction_2", Typed("", "5", ""), kBlank, '+', 0, 0, 5, 0},
    {"both_blank", kBlank, kBlank, '+', 0, 0, 0, 0},
    {"1_blank_plus_1_2", Typed("", "1", ""), Typed("", "1", "2"), '+', 0, 1, 1, 2},
    {"3_plus_2", Typed("3", "", ""), Typed("2", "", ""), '+', 0, 5, 0, 0},
    {"3_plus_1_4", Typed("3", "", ""), Typed("", "1", "4"), '+', 0, 3, 1, 4},
    {"9999999999999_plus_1_3", Typed("9999999999999", "", ""), Typed("", "1", "3"), '+', 0, 9999999999999, 1, 3},
    {"1_1_4_minus_3_1_4", Typed("1", "1", "4"), Typed("3", "1", "4"), '-', 0, -2, 0, 0},
    {"1_4_plus_2_4", Typed("", "1", "4"), Typed("", "2", "4"), '+', 0, 0, 3, 4},
    {"1_6_plus_1_4", Typed("", "1", "6"), Typed("", "1", "4"), '+', 0, 0, 5, 12},
    {"5_12_plus_7_18", Typed("", "5", "12"), Typed("", "7", "18"), '+', 0, 0, 29, 36},
    {"1_2_plus_3_8", Typed("", "1", "2"), Typed("", "3", "8"), '+', 0, 0, 7, 8},
    {"1_3_plus_1_4", Typed("", "1", "3"), Typed("", "1", "4"), '+', 0, 0, 7, 12},
    {"1_2_plus_1_2", Typed("", "1", "2"), Typed("", "1", "2"), '+', 0, 1, 0, 0},
    {"2_1_plus_3_1", Typed("", "2", "1"), Typed("", "3", "1"), '+', 0, 5, 0, 0},
    {"1_2_minus_1_2", Typed("", "1", "2"), Typed("", "1", "2"), '-', 0, 0, 0, 0},
    {"1_2_plus_minus_1_2", Typed("", "1", "2"), Typed("", "-1", "2"), '+', 0, 0, 0, 0},
    {"4_8_minus_3_8", Typed("", "4", "8"), Typed("", "3", "8"), '-', 0, 0, 1, 8},
    {"1_4_plus_1_4", Typed("", "1", "4"), Typed("", "1", "4"), '+', 0, 0, 1, 2},
    {"1_3_plus_1_3", Typed("", "1", "3"), Typed("", "1", "3"), '+', 0, 0, 2, 3},
    {"5_3_plus_2_3_mixed", Typed("", "5", "3"), Typed("", "2", "3"), '+', 0, 2, 1, 3},
    {"5_3_plus_2_3_fraction_only", Typed("", "5", "3"), Typed("", "2", "3"), '+', 1, 0, 7, 3},
    {"3_2_plus_3_2", Typed("", "3", "2"), Typed("", "3", "2"), '+', 0, 3, 0, 1},
    {"1_4_minus_11_4", Typed("", "1", "4"), Typed("", "11", "4"), '-', 0, -2, -1, 2},
    {"3_1_4_minus_1_3_4", Typed("3", "1", "4"), Typed("1", "3", "4"), '-', 0, 1, 1, 2},
    {"1_3_4_minus_3_1_4", Typed("1", "3", "4"), Typed("3", "1", "4"), '-', 0, -1, -1, 2},
    {"2_1_4_minus_2_3_4", Typed("2", "1", "4"), Typed("2", "3", "4"), '-', 0, 0, -1, 2},
    {"3_1_2_minus_1_1_2", Typed("3", "1", "2"), Typed("1", "1", "2"), '-', 0, 2, 0, 0},
};

// Lets a failing parameter be printed by its name instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AddSubtractCase : public testing::TestWithParam<Case> {};

TEST_P(AddSubtractCase, WritesTheWorkingAndStoresTheResult) {
    const Case& c = GetParam();
    CCalculation calculation(c.fraction1, c.fraction2, c.mode, Flags(c.op));
    calculation.Run();

    // The whole cheat text must match, not just the stored numbers.
    EXPECT_EQ(calculation.Cheat(), ReadExpected(std::string("add_") + c.name));
    EXPECT_EQ(calculation.m_wholeR, c.wholeR);
    EXPECT_EQ(calculation.m_numR, c.numR);
    EXPECT_EQ(calculation.m_denR, c.denR);
}

// Each instantiated test is named after its case, so a failure points straight at its
// expected-text file.
INSTANTIATE_TEST_SUITE_P(Calculations, AddSubtractCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// With no flag set the calculation adds and sets plus itself. The text it writes must equal the
// one for an explicit 1/6 + 1/4.
TEST(OperatorSelection, NoOperatorSelectedAddsAndSelectsPlus) {
    CCalculation calculation(Typed("", "1", "6"), Typed("", "1", "4"), 0, OperatorFlags{});
    calculation.Run();

    EXPECT_EQ(calculation.m_flags.plus, 1);
    EXPECT_EQ(calculation.Cheat(), ReadExpected("add_1_6_plus_1_4"));
}

// Plus is taken when minus is set as well: the text is that of the addition, not of 1/6 - 1/4.
TEST(OperatorSelection, PlusWinsWhenMinusIsSetToo) {
    OperatorFlags both = Flags('+');
    both.minus = 1;
    CCalculation calculation(Typed("", "1", "6"), Typed("", "1", "4"), 0, both);
    calculation.Run();

    EXPECT_EQ(calculation.Cheat(), ReadExpected("add_1_6_plus_1_4"));
}

TEST(BlankOperand, ALoneZeroIsNotBlankAndCountsAsZeroOverOne) {
    CCalculation calculation(Typed("", "0", ""), Typed("", "1", "4"), 0, Flags('+'));
    calculation.Run();

    // rfind at position 0 tests for a prefix: the text must open with the blank denominator taken
    // as 1, so a typed "0" numerator gives 0/1 and 0/1 + 1/4 stores 1/4.
    EXPECT_EQ(calculation.Cheat().rfind("Denominator (Bottom) of Fraction 1 is blank, This means it is 1\r\n", 0), 0u);
    EXPECT_EQ(calculation.m_numR, 1);
    EXPECT_EQ(calculation.m_denR, 4);
}

}  // namespace
