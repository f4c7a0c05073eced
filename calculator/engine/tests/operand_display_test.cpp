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

TEST(OperandDisplayTest, DecimalOfTheResult) {
    struct Case {
        double whole, num, den;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, 2, "0.5"},
        {3, 0, 0, "3."},
        {0, 0, 5, "0."},
        {0, -1, 2, "-0.5"},
        {10, 0, 0, "10."},
        {0, 1, 3, "0.3333333333333"},
        {0, 2, 3, "0.6666666666667"},
        {0, 1, 8, "0.125"},
        {-2, -1, 4, "-2.25"},  // whole + numerator / denominator, with the signs as they stand
        {-2, 1, 4, "-1.75"},
        {0, 5, 12, "0.4166666666667"},
        {0, 7, 0, "7."},  // no denominator text: numerator + whole
    };
    for (const auto& c : cases) {
        const OperandTexts texts{ResultWholeText(c.whole, "", ""), NumeratorText(c.num, c.den), DenominatorText(c.den)};
        EXPECT_EQ(DecimalText(c.whole, c.num, c.den, texts, "stale"), c.text)
            << c.whole << " " << c.num << "/" << c.den;
    }
}

TEST(OperandDisplayTest, DecimalIsKeptWhenBothResultTextsAreEmpty) {
    const OperandTexts blank{"", "", ""};
    EXPECT_EQ(DecimalText(0, 0, 0, blank, "0.4166666666667"), "0.4166666666667");
    EXPECT_EQ(DecimalText(0, 0, 0, blank, ""), "");
    // The kept text is trimmed the same way.
    EXPECT_EQ(DecimalText(0, 0, 0, blank, "  2.500"), "2.5");
}

TEST(OperandDisplayTest, ANegativeDenominatorShowsBlankAndTheDecimalThenDoesNotDivide) {
    // A negative denominator shows blank, yet the decimal uses the text rule: empty text means no division.
    const OperandTexts texts{"", NumeratorText(3, -4), DenominatorText(-4)};
    EXPECT_EQ(texts.den, "");
    EXPECT_EQ(DecimalText(0, 3, -4, texts, ""), "3.");
}

TEST(OperandDisplayTest, NonFiniteValuesShowAsTheCLibraryWritesThem) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(DenominatorText(inf), "inf");
    EXPECT_EQ(NumeratorText(-inf, 1), "-inf");
    EXPECT_EQ(DecimalText(0, 1, 0.0, OperandTexts{"", "1", "1"}, ""), "inf");
}
