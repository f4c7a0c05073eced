/*
 * Checks that FormatPlain writes a whole number with no blanks and that FormatCentred pads it to
 * fourteen characters. Each FormatCase row gives a value with both expected texts, and the one
 * parameterised test compares each formatter against its column. In the table, values are rounded
 * to whole numbers, a zero keeps no minus sign, and texts of fourteen or more characters are left
 * unpadded.
 */
#include <gtest/gtest.h>

#include "calculator/engine/cheat_text.h"

namespace {

// Builds the padding, so each expected text shows how its blanks are split.
std::string Blanks(int count) { return std::string(count, ' '); }

struct FormatCase {
    // Becomes the test instance's name through the generator at the end, so each must be unique
    // and usable as an identifier.
    const char* name;
    double value;
    std::string plain;
    // The odd blank goes on the left: "123" leaves 11 blanks, 6 before it and 5 after.
    std::string centred;
};

class NumberFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormats, PlainHasNoBlanksAndCentredFillsFourteen) {
    EXPECT_EQ(FormatPlain(GetParam().value), GetParam().plain);
    EXPECT_EQ(FormatCentred(GetParam().value), GetParam().centred);
}

// One case a line, as a table reads.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, NumberFormats,
    testing::Values(
        FormatCase{"Zero", 0, "0", Blanks(7) + "0" + Blanks(6)},
        FormatCase{"Five", 5, "5", Blanks(7) + "5" + Blanks(6)},
        FormatCase{"Twelve", 12, "12", Blanks(6) + "12" + Blanks(6)},
        FormatCase{"OneTwoThree", 123, "123", Blanks(6) + "123" + Blanks(5)},
        FormatCase{"FourDigits", 1234, "1234", Blanks(5) + "1234" + Blanks(5)},
        FormatCase{"MinusFive", -5, "-5", Blanks(6) + "-5" + Blanks(6)},
        FormatCase{"MinusTwelve", -12, "-12", Blanks(6) + "-12" + Blanks(5)},
        FormatCase{"MinusOneTwoThree", -123, "-123", Blanks(5) + "-123" + Blanks(5)},
        FormatCase{"TwelveDigits", 123456789012, "123456789012", " 123456789012 "},
        FormatCase{"ThirteenDigits", 9999999999971, "9999999999971", " 9999999999971"},
        FormatCase{"MinusThirteenDigits", -9999999999971, "-9999999999971", "-9999999999971"},
        FormatCase{"FifteenDigits", 123456789012345, "123456789012345", "123456789012345"},
        FormatCase{"MinusFifteenDigits", -123456789012345, "-123456789012345", "-123456789012345"},
        FormatCase{"TwentyOneDigits", 1e20, "100000000000000000000", "100000000000000000000"},
        FormatCase{"RoundsDown", 1.25, "1", Blanks(7) + "1" + Blanks(6)},
        FormatCase{"RoundsUp", 7.75, "8", Blanks(7) + "8" + Blanks(6)},
        // A negated zero numerator, and what rounds to zero, is written without its minus sign.
        FormatCase{"NegativeZero", -0.0, "0", Blanks(7) + "0" + Blanks(6)},
        FormatCase{"RoundsToNegativeZero", -0.25, "0", Blanks(7) + "0" + Blanks(6)}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
