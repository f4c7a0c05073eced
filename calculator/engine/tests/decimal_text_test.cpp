// The decimal field shows at most the 15 significant digits a double keeps, correctly rounded from the
// exact value of the result: never digits that only the rounding of a double made up.
#include "calculator/engine/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct Case {
    double whole, num, den;
    const char* text;
};

void ExpectDecimals(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(DecimalText(c->whole, c->num, c->den), c->text) << c->whole << " " << c->num << "/" << c->den;
}

}  // namespace

TEST(DecimalTextTest, ShowsWholePlusNumeratorOverDenominatorWithTheSignsAsTheyStand) {
    const Case cases[] = {
        {0, 1, 2, "0.5"},
        {3, 0, 0, "3."},
        {0, 0, 0, "0."},
        {0, 0, 5, "0."},
        {0, -1, 2, "-0.5"},
        {10, 0, 0, "10."},
        {0, 1, 3, "0.3333333333333"},
        {0, 2, 3, "0.6666666666667"},
        {0, 1, 8, "0.125"},
        {0, 5, 12, "0.4166666666667"},  // 1/6 + 1/4
        {-2, -1, 4, "-2.25"},
        {-2, 1, 4, "-1.75"},
        {2, -1, 4, "1.75"},
        {0, -1, 3, "-0.3333333333333"},
        {-1, -1, 3, "-1.3333333333333"},
        {0, 7, 0, "7."},  // a blank denominator: numerator + whole
        {5, -2, 0, "3."},
        {0, 7, 0.4, "7."},  // below one half the denominator shows blank and does not divide
        {9007199254740991, 0, 0, "9007199254740991."},
        {-9007199254740991, 0, 1, "-9007199254740991."},
    };
    ExpectDecimals(std::begin(cases), std::end(cases));
}

// min(13, 15 - d) decimals for d digits of whole part, none from 15 digits on.
TEST(DecimalTextTest, ShowsAtMostFifteenSignificantDigits) {
    const Case cases[] = {
        {9999999999999, 1, 3, "9999999999999.33"},  // the double holds 9999999999999.333984375
        {333333333333, 1, 3, "333333333333.333"},   // 1000000000000 / 3
        {503, 1, 9, "503.111111111111"},
        {0, 2, 3, "0.6666666666667"},
        {1, 2, 3, "1.6666666666667"},
        {10, 2, 3, "10.6666666666667"},
        {100, 2, 3, "100.666666666667"},
        {1000, 2, 3, "1000.66666666667"},
        {10000, 2, 3, "10000.6666666667"},
        {100000, 2, 3, "100000.666666667"},
        {1000000, 2, 3, "1000000.66666667"},
        {10000000, 2, 3, "10000000.6666667"},
        {100000000, 2, 3, "100000000.666667"},
        {1000000000, 2, 3, "1000000000.66667"},
        {10000000000, 2, 3, "10000000000.6667"},
        {100000000000, 2, 3, "100000000000.667"},
        {1000000000000, 2, 3, "1000000000000.67"},
        {10000000000000, 2, 3, "10000000000000.7"},
        {100000000000000, 2, 3, "100000000000001."},
        {1000000000000000, 2, 3, "1000000000000001."},
        {1000000000000000, 1, 3, "1000000000000000."},
        {-100000000000000, -2, 3, "-100000000000001."},
    };
    ExpectDecimals(std::begin(cases), std::end(cases));
}

TEST(DecimalTextTest, RoundsTheExactValueHalfToEven) {
    const Case cases[] = {
        {0, 1, 16384, "0.0000610351562"},  // 0.00006103515625: a tie, to the even 2
        {0, 3, 16384, "0.0001831054688"},  // 0.00018310546875: a tie, to the even 8
        {100000000000000, 1, 2, "100000000000000."},
        {100000000000001, 1, 2, "100000000000002."},
        {-100000000000001, -1, 2, "-100000000000002."},
        // Just past a tie, which a double's value would land on: 9999999999999.125 + 1/2^52.
        {9999999999999, 562949953421313, 4503599627370496, "9999999999999.13"},
        {9, 99999999999999, 100000000000000, "10."},  // the carry runs into the whole part
        {-9, -99999999999999, 100000000000000, "-10."},
    };
    ExpectDecimals(std::begin(cases), std::end(cases));
}

TEST(DecimalTextTest, AValueThatShowsAsZeroHasNoMinusSign) {
    const Case cases[] = {
        {0, -1, 4503599627370496, "0."},
        {0, 1, 4503599627370496, "0."},
        {0, -0.0, 0, "0."},
        {-0.0, 0, 0, "0."},
        {0, -1, 20000000000000, "0."},                // -0.00000000000005: a tie, to the even 0
        {0, -3, 20000000000000, "-0.0000000000002"},  // a tie, to the even 2
    };
    ExpectDecimals(std::begin(cases), std::end(cases));
}

// Numbers no calculation leaves are worked out as doubles, with the same number of decimals.
TEST(DecimalTextTest, NumbersNoCalculationLeavesAreRoundedAsDoubles) {
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0, 1, 3.5, "0.2857142857143"},
        {0.25, 0, 0, "0.25"},
        {0, 1, 0.5, "2."},
        {1e20, 0, 0, "100000000000000000000."},
        {inf, 0, 0, "inf"},
        {0, 1, -inf, "1."},  // a negative denominator does not divide
    };
    ExpectDecimals(std::begin(cases), std::end(cases));
}
