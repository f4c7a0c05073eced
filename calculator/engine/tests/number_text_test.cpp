// Numbers become text and text becomes numbers exactly as the C library does in the "C" locale, whatever
// locale the process runs in. Every table runs twice: in the C locale, and in a German one whose decimal
// separator is a comma, where printf and strtod would write "0,5" and read "2.5" as 2.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calculator/engine/cheat_text.h"
#include "calculator/engine/decimal_text.h"
#include "calculator/engine/number_text.h"
#include "calculator/engine/tests/comma_locale.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The C library's printf and strtod in the "C" locale: what every text must equal.
std::string CPrintf(double value, int width, int precision) {
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
    return text;
}

class InLocale : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const bool comma = std::strcmp(GetParam(), "comma") == 0;
        const std::string name = comma ? MakeCommaLocale() : "C";
        ASSERT_NE(std::setlocale(LC_ALL, name.c_str()), nullptr) << name;
        ASSERT_STREQ(std::localeconv()->decimal_point, comma ? "," : ".");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    // Runs `compute` in the C locale first, for the reference, and then again in this test's locale.
    template <typename Compute>
    static auto InCLocaleFirst(Compute compute) {
        const std::string current = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C");
        auto reference = compute();
        std::setlocale(LC_ALL, current.c_str());
        return reference;
    }
};

struct FormatCase {
    double value;
    int width, precision;
    std::string text;
};

TEST_P(InLocale, FormatsAsPrintfDoesInTheCLocale) {
    const FormatCase cases[] = {
        {5.0 / 12, 13, 13, "0.4166666666667"},
        {0.5, 13, 13, "0.5000000000000"},
        {-0.5, 13, 13, "-0.5000000000000"},
        {3, 13, 13, "3.0000000000000"},
        {1.0 / 8, 13, 13, "0.1250000000000"},
        {12, 13, 0, "           12"},
        {-12, 14, 0, "           -12"},
        {2.5, 13, 0, "            2"},  // ties go to the even neighbour
        {3.5, 13, 0, "            4"},
        {9999999999971, 14, 0, " 9999999999971"},
        {123456789012345, 13, 0, "123456789012345"},
        {1e20, 13, 0, "100000000000000000000"},
        {kInfinity, 13, 0, "          inf"},
        {-kInfinity, 13, 0, "         -inf"},
        {kNaN, 0, 0, "nan"},
        {-kNaN, 0, 0, "-nan"},
        // Nothing but zeros carries no minus sign.
        {-0.0, 13, 0, "            0"},
        {-0.4, 14, 0, "             0"},
        {-1e-20, 13, 13, "0.0000000000000"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.width, c.precision), c.text) << c.value;

    const std::string largest = FormatFixed(std::numeric_limits<double>::max(), 13, 13);
    EXPECT_EQ(largest.size(), 309u + 14u);
    EXPECT_EQ(largest.substr(0, 5), "17976");
}

// Whole numbers, decimals and doubles of every size, against printf in the C locale byte for byte.
TEST_P(InLocale, FormatsEveryKindOfValueAsPrintfInTheCLocale) {
    std::mt19937_64 random(17);
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i) {
        values.push_back(double(std::int64_t(random() >> 11)) * (i % 2 ? 1 : -1));  // whole, below 2^53
        values.push_back(double(std::int64_t(random() % 100000)) / 64);             // halves, quarters, ...
        double any;
        const std::uint64_t bits = random();
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    const std::pair<int, int> formats[] = {{13, 0}, {14, 0}, {13, 13}};
    const std::vector<std::string> reference = InCLocaleFirst([&] {
        std::vector<std::string> texts;
        for (double value : values)
            for (auto [width, precision] : formats) {
                // Where printf writes a minus before nothing but zeros, ours writes none.
                std::string text = CPrintf(value, width, precision);
                if (text.find_first_not_of(" -0.") == std::string::npos)
                    text = CPrintf(std::fabs(value), width, precision);
                texts.push_back(text);
            }
        return texts;
    });
    std::size_t i = 0;
    for (double value : values)
        for (auto [width, precision] : formats)
            ASSERT_EQ(FormatFixed(value, width, precision), reference[i++]) << value;
}

struct ReadCase {
    const char* text;
    double value;
};

TEST_P(InLocale, ReadsTheDecimalNumberTheTextBeginsWith) {
    const ReadCase cases[] = {
        {"12", 12},
        {"2.5", 2.5},
        {"2,5", 2},  // a comma ends the number in every locale
        {"  \t-7", -7},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"-2.5e1x", -25},
        {"12abc", 12},
        {"1e", 1},
        {"1e+", 1},
        {"0012", 12},
        {"9007199254740993", 9007199254740992},  // rounded to the nearest double
        {"", 0},
        {".", 0},
        {"-", 0},
        {"abc", 0},
        {" x12", 0},
        // Only the decimal form counts: hexadecimal, infinity and not-a-number read as 0.
        {"0x10", 0},
        {"0X1p4", 0},
        {"inf", 0},
        {"-inf", 0},
        {"INFINITY", 0},
        {"nan", 0},
        {"nan(1)", 0},
        // Beyond the range of doubles, as the C library reads them.
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1e-400", 0},
        {"4.9e-324", 4.9e-324},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::signbit(ReadNumber("-0")));
    EXPECT_TRUE(std::signbit(ReadNumber("-1e-400")));
}

// Random decimal texts, in every form the reading takes and some it stops at, against strtod in the C
// locale: the same double, bit for bit.
TEST_P(InLocale, ReadsEveryDecimalFormAsStrtodInTheCLocale) {
    std::mt19937_64 random(29);
    auto pick = [&](std::initializer_list<const char*> choices) {
        return std::string(choices.begin()[random() % choices.size()]);
    };
    auto digits = [&](int most) {
        std::string text;
        for (int n = int(random() % (most + 1)); n > 0; --n)
            text += char('0' + random() % 10);
        return text;
    };
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        std::string text = pick({"", "", " ", "\t ", "\n"}) + pick({"", "", "-", "+"}) + digits(20);
        text += pick({"", ".", "."}) + digits(20);
        text += pick({"", "", "e", "E", "e+", "e-"}) + digits(i % 2 ? 2 : 4);
        texts.push_back(text + pick({"", "", ",5", " 7", "abc", "e", ".", "-"}));
    }
    const std::vector<double> reference = InCLocaleFirst([&] {
        std::vector<double> values;
        for (const std::string& text : texts)
            values.push_back(std::strtod(text.c_str(), nullptr));
        return values;
    });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double value = ReadNumber(texts[i]);
        ASSERT_TRUE(value == reference[i] && std::signbit(value) == std::signbit(reference[i]))
            << '"' << texts[i] << "\": " << value << " against " << reference[i];
    }
}

// What the dialog and the cheat text show.
TEST_P(InLocale, ShowsFieldsDecimalsAndPicturesAsInTheCLocale) {
    EXPECT_EQ(DecimalText(0, 5, 12), "0.4166666666667");
    EXPECT_EQ(DecimalText(-2, -1, 4), "-2.25");
    EXPECT_EQ(DecimalText(3, 0, 0), "3.");
    EXPECT_EQ(DecimalText(0, 1, 3.5), "0.2857142857143");  // no calculation leaves it: worked out as a double
    EXPECT_EQ(FormatPlain(1234567890123), "1234567890123");
    EXPECT_EQ(FormatPlain(2.6), "3");
    EXPECT_EQ(FormatPlain(-12), "-12");
    EXPECT_EQ(FormatCentred(123), "      123     ");
    for (const char* text : {"0", "7", "-7", "1234567890123", "9007199254740991"})
        EXPECT_EQ(FormatPlain(ReadNumber(text)), text);
}

INSTANTIATE_TEST_SUITE_P(Locales, InLocale, testing::Values("C", "comma"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
