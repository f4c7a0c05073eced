#include "calculator/engine/operand_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(OperandDisplayTest, FieldsShowRoundedWholeNumbersWithoutLeadingBlanks) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {1234567890123, "1234567890123"},
        {12345678901234567.0, "12345678901234568"},
        {2.4, "2"},
        {2.6, "3"},
        {-0.4, "0"},
        {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumeratorText(c.value, 1), c.text) << c.value;
}

TEST(OperandDisplayTest, NumeratorAndDenominatorTexts) {
    struct Case {
        double num, den;
        const char* numText;
        const char* denText;
    };
    const Case cases[] = {
        {0, 0, "", ""},      // a blank fraction stays blank
        {0, 5, "0", "5"},    // a zero numerator over a real denominator shows
        {3, 0, "3", ""},     // no denominator
        {0.4, 0.4, "", ""},  // below one half counts as zero
        {-3, 4, "-3", "4"},  // a moved negative result keeps its sign
        {2, -4, "2", ""},    // a pasted negative denominator shows blank
        {0, -4, "", ""},     // the denominator's sign is not removed for the numerator test
        {5, 0.5, "5", "0"},  // one half is a denominator; it rounds to "0" ("%.0f" rounds to even)
        {7, 1.5, "7", "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumeratorText(c.num, c.den), c.numText) << c.num << "/" << c.den;
        EXPECT_EQ(DenominatorText(c.den), c.denText) << c.den;
    }
}

TEST(OperandDisplayTest, WholeNumberOfAnOperandShowsZeroOnlyOnceItsFieldHeldSomething) {
    struct Case {
        double whole;
        const char* currentText;
        const char* text;
    };
    const Case cases[] = {
        {0, "", ""}, {0, "0", "0"}, {0, "12", "0"}, {0.3, "", ""}, {2, "", "2"}, {-2, "", "-2"}, {-0.4, "x", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OperandWholeText(c.whole, c.currentText), c.text) << c.whole << " '" << c.currentText << "'";
}

TEST(OperandDisplayTest, WholeNumberOfTheResultShowsZeroWhenEitherInputShowsAWholeNumber) {
    struct Case {
        double whole;
        const char *whole1, *whole2;
        const char* text;
    };
    const Case cases[] = {
        {0, "", "", ""}, {0, "0", "", "0"}, {0, "", "3", "0"}, {0, "1", "2", "0"}, {4, "", "", "4"}, {-4, "", "", "-4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultWholeText(c.whole, c.whole1, c.whole2), c.text) << c.whole;
}

// A result a calculation gave is never shown as no number at all: a zero shows "0" in its numerator.
TEST(OperandDisplayTest, AResultOfZeroShowsZeroInItsNumerator) {
    struct Case {
        double whole, num, den;
        bool showsNoNumber;
        const char* numText;
    };
    const Case cases[] = {
        {0, 0, 0, true, "0"},     // 1/2 - 1/2, or both fractions blank
        {0, -0.0, 0, true, "0"},  // no minus sign
        {0, 0, 20, false, "0"},   // 0/5 * 3/4 keeps its denominator, as before
        {3, 0, 0, false, ""},     // a whole number alone
        {-3, 0, 0, false, ""},   {0, 1, 2, false, "1"}, {0, -1, 2, false, "-1"}, {0, 7, 0, false, "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowsNoNumber(c.whole, c.num, c.den), c.showsNoNumber) << c.whole << " " << c.num << "/" << c.den;
        EXPECT_EQ(ResultNumeratorText(c.whole, c.num, c.den), c.numText) << c.whole << " " << c.num << "/" << c.den;
    }
}
