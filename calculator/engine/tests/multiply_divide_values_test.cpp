// The stored result of a multiplication or division holds the exact product or quotient, checked for many
// random operand pairs in both modes against exact 128-bit arithmetic.
//
// Left out, because doubles hold whole numbers exactly only up to 2^53:
// - operands whose folded numerator (denominator x whole number + numerator) reaches 2^52;
// - pairs whose numerator or denominator product, taken before any cancellation, reaches 2^52: the
//   products are formed from the cancelled values, which are never larger, and the improper-to-mixed
//   step may form a remainder of up to twice the numerator when a denominator is negative;
// - divisions by zero (a folded divisor numerator of 0), whose product has the denominator 0.
// Within those bounds every step (folding, division by a common factor, the products, the whole-number
// split) is exact, so the stored value must equal the exact one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "calculator/engine/calculation.h"
#include "calculator/engine/tests/exact_int.h"

namespace {

Int Exact(double v) {
    EXPECT_TRUE(std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 0x1p100) << v;
    return std::isfinite(v) ? Int(v) : 0;
}

constexpr Int kExactLimit = Int(1) << 52;

// One operand: its three fields (empty or digits, the whole number and the numerator now and then
// negative as a moved result would be) and the values the calculation derives from them.
struct Operand {
    std::string whole, num, den;
    Int w = 0, n = 0, d = 0;

    Int Denominator() const { return d == 0 ? 1 : d; }
    Int FoldedNumerator() const { return w == 0 ? n : Denominator() * w + n; }
    bool FoldStaysExact() const { return Abs(Denominator() * w) + Abs(n) < kExactLimit; }

    FractionOperand Fields() const {
        FractionOperand f;
        f.strWhole = whole;
        f.strNum = num;
        f.strDen = den;
        f.whole = double(w);
        f.num = double(n);
        f.den = double(d);
        return f;
    }
    std::string Describe() const { return Text(w) + " " + Text(n) + "/" + Text(d); }
};

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : m_random(seed) {}

    // Up to maxDigits digits a field; a third of the whole numbers are left empty, and an operand is
    // never entirely blank.
    Operand Next(int maxDigits, bool negatives) {
        Operand o;
        Field(o.whole, o.w, maxDigits, Chance(0.35), negatives);
        Field(o.num, o.n, maxDigits, Chance(0.1), negatives);
        Field(o.den, o.d, maxDigits, Chance(0.1), false);
        if (o.d == 0)
            o.den.clear();  // a denominator written as zero is refused (refusal_test); left blank, it is 1
        if (o.whole.empty() && o.num.empty() && o.den.empty())
            Field(o.num, o.n, maxDigits, false, negatives);
        return o;
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

private:
    void Field(std::string& text, Int& value, int maxDigits, bool empty, bool negatives) {
        if (empty) {
            text.clear();
            value = 0;
            return;
        }
        const int digits = std::uniform_int_distribution<int>(1, maxDigits)(m_random);
        std::int64_t top = 1;
        for (int i = 0; i < digits; ++i)
            top *= 10;
        value = std::uniform_int_distribution<std::int64_t>(0, top - 1)(m_random);
        if (negatives && Chance(0.15))
            value = -value;
        text = Text(value);
    }

    std::mt19937_64 m_random;
};

struct Pair {
    Operand first, second;
    bool division;
    int mode;

    // The exact product or quotient as numerator over denominator (not reduced).
    Int ExactNum() const {
        return division ? first.FoldedNumerator() * second.Denominator()
                        : first.FoldedNumerator() * second.FoldedNumerator();
    }
    Int ExactDen() const {
        return division ? first.Denominator() * second.FoldedNumerator() : first.Denominator() * second.Denominator();
    }
    bool StaysExact() const {
        return first.FoldStaysExact() && second.FoldStaysExact() && Abs(ExactNum()) < kExactLimit &&
               Abs(ExactDen()) < kExactLimit && ExactDen() != 0;
    }
    std::string Describe() const {
        return first.Describe() + (division ? " / " : " * ") + second.Describe() + " mode " + std::to_string(mode);
    }
};

struct Stored {
    Int whole, num, den;
};

Stored Calculate(const Pair& pair) {
    OperatorFlags flags;
    (pair.division ? flags.divide : flags.multiply) = 1;
    CCalculation calculation(pair.first.Fields(), pair.second.Fields(), pair.mode, flags);
    calculation.Run();
    return {Exact(calculation.m_wholeR), Exact(calculation.m_numR), Exact(calculation.m_denR)};
}

}  // namespace

TEST(MultiplyDivideValues, StoredResultEqualsTheExactProductOrQuotient) {
    OperandSource source(20261217);
    constexpr int kWanted = 4000;
    int checked = 0, leftOut = 0;
    while (checked < kWanted && leftOut < 50 * kWanted) {
        // Short fields keep most pairs exact; now and then full 13-digit fields test the bounds.
        const int maxDigits = source.Chance(0.2) ? 13 : 7;
        const Pair pair{source.Next(maxDigits, true), source.Next(maxDigits, true), source.Chance(0.5),
                        source.Chance(0.5) ? 0 : 1};
        if (!pair.StaysExact()) {
            ++leftOut;
            continue;
        }
        ++checked;
        SCOPED_TRACE(pair.Describe());
        const Stored r = Calculate(pair);
        ASSERT_NE(r.den, 0);
        // whole + num / den == exactNum / exactDen, cross-multiplied: every term stays below 2^107.
        EXPECT_TRUE((r.whole * r.den + r.num) * pair.ExactDen() == pair.ExactNum() * r.den)
            << Text(r.whole) << " " << Text(r.num) << "/" << Text(r.den) << " against " << Text(pair.ExactNum()) << "/"
            << Text(pair.ExactDen());
        if (pair.mode == 1) {
            EXPECT_TRUE(r.whole == 0) << Text(r.whole);
        }
        if (HasFailure())
            break;
    }
    EXPECT_EQ(checked, kWanted);
}

// With positive values whose prime factors the sieve reaches (below 3162279 squared), cross-cancellation
// leaves no factor shared between the numerators and the denominators, so the product comes out in
// lowest terms; in the whole-number-and-fraction mode it is a proper fraction with the whole number's sign.
TEST(MultiplyDivideValues, PositiveOperandsGiveLowestTermsAndAProperFraction) {
    OperandSource source(7);
    for (int i = 0; i < 2000; ++i) {
        const Pair pair{source.Next(6, false), source.Next(6, false), source.Chance(0.5), source.Chance(0.5) ? 0 : 1};
        if (!pair.StaysExact())
            continue;
        SCOPED_TRACE(pair.Describe());
        const Stored r = Calculate(pair);
        if (r.num != 0) {
            EXPECT_TRUE(Gcd(r.num, r.den) == 1) << Text(r.num) << "/" << Text(r.den);
        }
        if (pair.mode == 0) {
            EXPECT_TRUE(r.den > 0 && Abs(r.num) <= r.den) << Text(r.num) << "/" << Text(r.den);
            EXPECT_TRUE(r.whole * r.num >= 0) << Text(r.whole) << " " << Text(r.num);
        }
        if (HasFailure())
            break;
    }
}
