// The stored result of an addition or subtraction holds the exact sum or difference, checked for many
// random operand pairs against an independent exact fraction type.
//
// Left out: pairs whose arithmetic leaves the range where doubles hold whole numbers exactly (2^53).
// With different denominators the calculation forms D1 x D2, D2 x N1 and D1 x N2 and the sum of the
// last two; past 2^53 these are rounded and the result cannot equal the exact value. The whole-number
// split and a sign fix-up add a denominator more: pairs whose products or sum pass 2^51 are therefore
// skipped. Pairs with equal denominators never are. Within that range every step (division by a common
// factor, the whole-number split, the sign fix-ups) is exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "calculator/engine/calculation.h"
#include "calculator/engine/tests/exact_int.h"

namespace {

// An exact fraction in lowest terms with a positive denominator.
struct Rational {
    Int num, den;

    static Rational Of(Int num, Int den) {
        if (den < 0) {
            num = -num;
            den = -den;
        }
        const Int g = Gcd(num, den);
        return g == 0 ? Rational{0, 1} : Rational{num / g, den / g};
    }
    bool operator==(const Rational&) const = default;
};

void PrintTo(const Rational& r, std::ostream* os);

Rational Plus(const Rational& a, const Rational& b, int sign) {
    return Rational::Of(a.num * b.den + sign * b.num * a.den, a.den * b.den);
}

// One field: empty, or a value of 1 to 13 digits, now and then negative as a moved result would be.
struct Field {
    bool empty;
    Int value;
};

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : m_random(seed) {}

    Field Any() {
        if (Chance(0.15))
            return {true, 0};
        return {false, Number()};
    }
    Int Number() {
        const int digits = std::uniform_int_distribution<int>(1, 13)(m_random);
        Int top = 1;
        for (int i = 0; i < digits; ++i)
            top *= 10;
        const Int value = std::uniform_int_distribution<std::int64_t>(0, std::int64_t(top - 1))(m_random);
        return Chance(0.1) ? -value : value;
    }
    // A denominator written as zero or below is refused (refusal_test): a blank one stands for it here.
    Field Denominator() {
        const Field field = Any();
        return field.value > 0 ? field : Field{true, 0};
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

private:
    std::mt19937_64 m_random;
};

FractionOperand Operand(const Field& whole, const Field& num, const Field& den) {
    FractionOperand operand;
    operand.strWhole = whole.empty ? "" : Text(whole.value);
    operand.strNum = num.empty ? "" : Text(num.value);
    operand.strDen = den.empty ? "" : Text(den.value);
    operand.whole = double(whole.value);
    operand.num = double(num.value);
    operand.den = double(den.value);
    return operand;
}

void PrintTo(const Rational& r, std::ostream* os) { *os << Text(r.num) << "/" << Text(r.den); }

// A stored value as an exact integer; results of the checked pairs stay far below 2^60, which keeps
// the products of the checks within 128 bits even when a result is wrong.
Int Exact(double v) {
    const bool usable = std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 0x1p60;
    EXPECT_TRUE(usable) << v;
    return usable ? Int(v) : 0;
}

constexpr Int kExactLimit = Int(1) << 51;

}  // namespace

TEST(AddSubtractValues, StoredResultEqualsTheExactSumOrDifference) {
    OperandSource source(20261216);
    int checked = 0;
    for (int attempt = 0; checked < 3000 && attempt < 100000; ++attempt) {
        Field w1 = source.Any(), n1 = source.Any(), d1 = source.Denominator();
        Field w2 = source.Any(), n2 = source.Any(), d2 = source.Denominator();
        if (source.Chance(0.2))
            d2 = d1;  // equal denominators, where 13 digits stay exact
        if (w1.empty && n1.empty && d1.empty)
            n1 = {false, source.Number()};
        if (w2.empty && n2.empty && d2.empty)
            n2 = {false, source.Number()};
        const int sign = source.Chance(0.5) ? 1 : -1;
        const int mode = source.Chance(0.5) ? 0 : 1;

        const Int den1 = d1.value == 0 ? 1 : d1.value, den2 = d2.value == 0 ? 1 : d2.value;
        if (den1 != den2 &&
            (Abs(den1 * den2) > kExactLimit || Abs(den2 * n1.value) + Abs(den1 * n2.value) > kExactLimit))
            continue;

        OperatorFlags flags;
        flags.plus = sign > 0;
        flags.minus = sign < 0;
        CCalculation calculation(Operand(w1, n1, d1), Operand(w2, n2, d2), mode, flags);
        calculation.Run();
        ++checked;

        // Whole numbers apart and fractions apart keep every product of the check within 128 bits.
        const Int wholeTotal = w1.value + sign * w2.value;
        const Rational fractions = Plus(Rational::Of(n1.value, den1), Rational::Of(n2.value, den2), sign);
        SCOPED_TRACE(Text(w1.value) + " " + Text(n1.value) + "/" + Text(den1) + (sign > 0 ? " + " : " - ") +
                     Text(w2.value) + " " + Text(n2.value) + "/" + Text(den2) + " mode " + std::to_string(mode));
        const Int wholeR = Exact(calculation.m_wholeR), numR = Exact(calculation.m_numR);
        const Int denR = Exact(calculation.m_denR);
        if (denR == 0) {
            EXPECT_TRUE(numR == 0) << Text(numR);
            EXPECT_EQ(Rational::Of(wholeR - wholeTotal, 1), fractions);
        } else {
            EXPECT_EQ(Rational::Of(numR + (wholeR - wholeTotal) * denR, denR), fractions);
        }
        if (HasFailure())
            break;
    }
    EXPECT_EQ(checked, 3000);
}

// With positive denominators and whole numbers, in the whole-number-and-fraction mode the result is a
// proper fraction in lowest terms whose sign agrees with the whole number's. Lowest terms are only
// promised while the fraction being simplified has at most 13 digits, where every factor is found.
TEST(AddSubtractValues, MixedModeGivesAProperFractionInLowestTerms) {
    OperandSource source(4);
    for (int i = 0; i < 2000; ++i) {
        const Int w1 = Abs(source.Number()) % 100, w2 = Abs(source.Number()) % 100;
        const Int n1 = Abs(source.Number()) % 1000000, n2 = Abs(source.Number()) % 1000000;
        const Int d1 = Abs(source.Number()) % 1000000 + 1, d2 = Abs(source.Number()) % 1000000 + 1;
        const int sign = source.Chance(0.5) ? 1 : -1;
        OperatorFlags flags;
        flags.plus = sign > 0;
        flags.minus = sign < 0;
        CCalculation calculation(Operand({false, w1}, {false, n1}, {false, d1}),
                                 Operand({false, w2}, {false, n2}, {false, d2}), 0, flags);
        calculation.Run();

        SCOPED_TRACE(Text(w1) + " " + Text(n1) + "/" + Text(d1) + (sign > 0 ? " + " : " - ") + Text(w2) + " " +
                     Text(n2) + "/" + Text(d2));
        const Int wholeR = Exact(calculation.m_wholeR), numR = Exact(calculation.m_numR);
        const Int denR = Exact(calculation.m_denR);
        if (denR == 0) {
            EXPECT_TRUE(numR == 0) << Text(numR);
        } else {
            EXPECT_TRUE(denR > 0) << Text(denR);
            EXPECT_TRUE(Abs(numR) < denR) << Text(numR) << "/" << Text(denR);
            EXPECT_TRUE(wholeR * numR >= 0) << Text(wholeR) << " " << Text(numR);
            if (numR != 0 && d1 * d2 < Int(10000000000000)) {
                EXPECT_TRUE(Gcd(numR, denR) == 1) << Text(numR) << "/" << Text(denR);
            }
        }
        if (HasFailure())
            break;
    }
}
