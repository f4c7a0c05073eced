#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "calculator/engine/factor_list.h"
#include "calculator/engine/prime_sieve.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every value the list hands out from First until IsDone, as the factoriser reads it.
std::vector<double> ReadAll(CFactorList& list) {
    std::vector<double> values;
    for (double x = list.First(); !list.IsDone(); x = list.Next())
        values.push_back(x);
    return values;
}

std::vector<double> OneThen(std::initializer_list<std::pair<double, int>> powers) {
    std::vector<double> entries{1.0};
    for (auto [prime, exponent] : powers)
        entries.insert(entries.end(), exponent, prime);
    return entries;
}

struct FactorCase {
    const char* name;
    double value;
    std::vector<double> entries;
};

class FactorListTable : public testing::TestWithParam<FactorCase> {};

TEST_P(FactorListTable, HandsOutOneThenThePrimeFactorsAscending) {
    CFactorList list(GetParam().value);
    EXPECT_EQ(ReadAll(list), GetParam().entries);
}

// One case a line, as a table reads.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, FactorListTable,
    testing::Values(
        FactorCase{"Zero", 0.0, {1}},
        FactorCase{"One", 1.0, {1}},
        FactorCase{"OnePointOne", 1.1, {1}},
        FactorCase{"Negative", -12.0, {1}},
        FactorCase{"Two", 2.0, {1, 2}},
        FactorCase{"Twelve", 12.0, {1, 2, 2, 3}},
        FactorCase{"ThreeHundredSixty", 360.0, {1, 2, 2, 2, 3, 3, 5}},
        FactorCase{"TenToTheTwelve", 1e12, OneThen({{2, 12}, {5, 12}})},
        FactorCase{"PowerOfTwo1024", 1024.0, OneThen({{2, 10}})},
        FactorCase{"LargestSievePrime", 3162277.0, {1, 3162277}},
        FactorCase{"SquareOfLargestSievePrime", 3162277.0 * 3162277.0, {1, 3162277, 3162277}},
        FactorCase{"ThirteenDigitPrimeStoredAsRemainder", 9999999999971.0, {1, 9999999999971.0}},
        FactorCase{"ThirteenNines", 9999999999999.0, {1, 3, 3, 53, 79, 265371653}},
        FactorCase{"TwoToThe43", 8796093022208.0, OneThen({{2, 43}})},
        // 2 counts as dividing 2.5: floor(1.25) * 2 - 2.5 = -0.5 truncates to 0. Nothing divides 1.25.
        FactorCase{"TwoAndAHalf", 2.5, {1, 2, 1.25}},
        FactorCase{"OneAndAHalf", 1.5, {1, 1.5}},
        // More than 63 factors: the list holds them all.
        FactorCase{"CommonDenominatorOf69Factors", std::ldexp(2541865828329.0, 43), OneThen({{2, 43}, {3, 26}})},
        FactorCase{"FoldedNumeratorOf86Factors", std::ldexp(1.0, 86), OneThen({{2, 86}})},
        // Not finite: infinity is never reduced, so it ends as the remainder; the others give nothing.
        FactorCase{"PlusInfinity", kInfinity, {1, kInfinity}},
        FactorCase{"MinusInfinity", -kInfinity, {1}},
        FactorCase{"NaN", kNaN, {1}}),
    [](const testing::TestParamInfo<FactorCase>& info) { return info.param.name; });
// clang-format on

TEST(FactorList, NextAfterTheEndKeepsReturningZeroUntilFirstRewinds) {
    CFactorList list(12.0);
    EXPECT_EQ(list.First(), 1.0);
    EXPECT_FALSE(list.IsDone());
    EXPECT_EQ(list.Next(), 2.0);
    EXPECT_EQ(list.Next(), 2.0);
    EXPECT_EQ(list.Next(), 3.0);
    EXPECT_FALSE(list.IsDone());
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(list.Next(), 0.0);
        EXPECT_TRUE(list.IsDone());
    }
    EXPECT_EQ(list.First(), 1.0);
    EXPECT_FALSE(list.IsDone());
    EXPECT_EQ(list.Next(), 2.0);
}

TEST(FactorList, EmptyListEndsAtTheFirstNext) {
    CFactorList list(0.0);
    EXPECT_EQ(list.First(), 1.0);
    EXPECT_FALSE(list.IsDone());
    EXPECT_EQ(list.Next(), 0.0);
    EXPECT_TRUE(list.IsDone());
}

TEST(FactorList, ValuesFarBeyondTwoToThe53DoNotHang) {
    // Differences here fall far outside the 32-bit range and count as not dividing.
    CFactorList huge(1e300);
    std::vector<double> entries = ReadAll(huge);
    ASSERT_GT(entries.size(), 64u);
    double product = 1.0;
    for (double entry : entries)
        product *= entry;
    EXPECT_DOUBLE_EQ(product, 1e300);
}

// The factorisation as plainly described: for every factor, scan the sieve from 2 for the first
// zero entry whose difference truncates to 0; a remainder that nothing divides is kept.
std::vector<double> PlainSieveScan(double value) {
    std::vector<double> entries{1.0};
    double v = value;
    while (v > 1.1) {
        int found = 0;
        for (int i = 2; i < g_nSieveSize && found == 0; ++i) {
            if (g_primeSieve[i] != 0)
                continue;
            const double difference = std::floor(v / i) * i - v;
            if (std::fabs(difference) < 2147483648.0 && static_cast<std::int32_t>(difference) == 0)
                found = i;
        }
        entries.push_back(found != 0 ? found : v);
        v = found != 0 ? v / found : 1.0;
    }
    return entries;
}

TEST(FactorList, AgreesWithThePlainScanOfTheSieve) {
    std::vector<double> values{
        // Not whole.
        2.5, 7.75, 123456789.5, 1e15 + 0.5, 0x1p52 - 0.5,
        // The largest prime of each size, and products of two primes of about the same size.
        997, 999983, 999999937, 999999999989, 9999999999971,  //
        29 * 31, 991 * 997, 31601 * 31607, 999979.0 * 999983, 3162253.0 * 3162277, 1000003.0 * 9999937,
        // Two primes just past the table: nothing in it divides their product.
        3162283.0 * 3162317,
        // Whole values around the largest one whose divisions are all exact, 2^53 - 2^22, and past it.
        0x1p53 - 0x1p22 - 1, 0x1p53 - 0x1p22, 0x1p53 - 0x1p22 + 1, 0x1p53 - 1, 0x1p53, 1e15 + 1,
        // Too large to be held exactly, some of them made of small primes so that what is left is exact.
        9007199254740993.0, 3e17, 1e20, 0x1p60 * 3, 1e25 + 7};
    std::uint64_t seed = 88172645463325252u;
    // Up to 13 digits, and whole values from 2^52 up to 2^53 + 2^52, past where divisions stay exact.
    for (int n = 0; n < 60; ++n) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        values.push_back(n < 40 ? static_cast<double>(seed % 10000000000000u)
                                : 0x1p52 + static_cast<double>(seed % (std::uint64_t{1} << 53)));
    }
    for (double value : values) {
        CFactorList list(value);
        EXPECT_EQ(ReadAll(list), PlainSieveScan(value)) << value;
    }
}

// A list made from the list of a multiple is the list the value gets on its own, whether the value
// divides the multiple (its factors are then taken from the multiple's) or not (it is then factorised).
struct DivisorCase {
    const char* name;
    double multiple;
    double value;
};

class FactorListOfADivisor : public testing::TestWithParam<DivisorCase> {};

TEST_P(FactorListOfADivisor, IsTheValuesOwnList) {
    CFactorList ofMultiple(GetParam().multiple);
    CFactorList list(GetParam().value, ofMultiple);
    CFactorList own(GetParam().value);
    EXPECT_EQ(ReadAll(list), ReadAll(own));
}

constexpr double kTwoPrimesPastTheTable = 3162283.0 * 3162317;  // nothing in the table divides it

// One case a line, as a table reads.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, FactorListOfADivisor,
    testing::Values(
        DivisorCase{"Itself", 360, 360}, DivisorCase{"SomePrimesLeft", 360, 45},
        DivisorCase{"RepeatedPrimeTakenOnce", 360, 4}, DivisorCase{"OnlyTheLastPrime", 9999999999999.0, 265371653},
        DivisorCase{"LargestSievePrimeOfItsSquare", 3162277.0 * 3162277, 3162277},
        DivisorCase{"RemainderPastTheTableKept", 12 * kTwoPrimesPastTheTable, kTwoPrimesPastTheTable},
        DivisorCase{"RemainderPastTheTableWithAPrime", 12 * kTwoPrimesPastTheTable, 3 * kTwoPrimesPastTheTable},
        DivisorCase{"PrimeOfARemainderPastTheTable", kTwoPrimesPastTheTable, 3162283},
        DivisorCase{"PowerOfTwo", 8796093022208.0, 1024}, DivisorCase{"One", 360, 1}, DivisorCase{"Zero", 360, 0},
        DivisorCase{"Negative", 360, -12}, DivisorCase{"NotADivisor", 360, 7 * 9},
        DivisorCase{"NotWhole", 5, 2.5}, DivisorCase{"OfAValueNotWhole", 7.5, 2.5},
        DivisorCase{"OfAValueTooLargeToHoldExactly", 3e17, 1.5e17},
        DivisorCase{"TooLargeToHoldExactly", 6e17, 3e17}),
    [](const testing::TestParamInfo<DivisorCase>& info) { return info.param.name; });
// clang-format on

// What cross-cancellation does: the value left once some of the multiple's factors are divided out.
TEST(FactorListOfADivisor, ValuesLeftOnceFactorsAreDividedOut) {
    std::uint64_t seed = 2463534242u;
    for (int n = 0; n < 200; ++n) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double multiple = static_cast<double>(seed % 10000000000000u) * (n % 3 == 0 ? 720 : 1);
        CFactorList ofMultiple(multiple);
        double value = multiple;
        std::uint64_t pick = seed;
        for (double factor = ofMultiple.First(), i = 0; !ofMultiple.IsDone(); factor = ofMultiple.Next(), ++i) {
            if (i > 0 && (pick >> (int(i) % 64) & 1))
                value /= factor;
        }
        CFactorList list(value, ofMultiple);
        EXPECT_EQ(ReadAll(list), PlainSieveScan(value)) << multiple << " " << value;
    }
}

}  // namespace
