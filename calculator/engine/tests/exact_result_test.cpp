// Every calculation of typed operands is either exactly right or refused, and refused only where the
// method itself cannot stay exact: where some number it forms reaches 2^53 (from there on doubles no
// longer hold every whole number), where a division's divisor is zero, or where a denominator is written
// as zero. What the result fields show of an exact answer is right too: its decimal is the exact value
// correctly rounded, and a zero shows as "0".
//
// For each operand size from 1 to 13 digits, random operands of exactly that many digits a field (whole
// numbers, mixed numbers and fractions; now and then a zero, or negative whole numbers and numerators as
// a moved result brings them) go through all four operators in both modes. Each answer is checked
// against two things written here: the exact value of the calculation, in whole numbers of any size; and
// a replay of the method's own arithmetic in 128-bit whole numbers, which says whether some number of it
// reaches 2^53 (every number it forms is a sum or a product of two below 2^53, so 128 bits hold it) or
// whether the divisor is zero. The counts per size are printed for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calculator/engine/calculation.h"
#include "calculator/engine/decimal_text.h"
#include "calculator/engine/exact_range.h"
#include "calculator/engine/operand_display.h"
#include "calculator/engine/tests/exact_int.h"

namespace {

// A whole number of any size, for the exact value: a sum of 13-digit mixed numbers over their common
// denominator has about 40 digits, and comparing it with a result by cross-multiplying about 56.
class Big {
public:
    Big(Int value = 0) : m_negative(value < 0) {
        using Unsigned = unsigned __int128;
        for (Unsigned rest = m_negative ? -Unsigned(value) : Unsigned(value); rest != 0; rest >>= 32)
            m_limbs.push_back(std::uint32_t(rest));
    }

    friend Big operator*(const Big& a, const Big& b) {
        Big product;
        product.m_limbs.assign(a.m_limbs.size() + b.m_limbs.size(), 0);
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
                carry += std::uint64_t(a.m_limbs[i]) * b.m_limbs[j] + product.m_limbs[i + j];
                product.m_limbs[i + j] = std::uint32_t(carry);
                carry >>= 32;
            }
            product.m_limbs[i + b.m_limbs.size()] = std::uint32_t(carry);
        }
        product.m_negative = a.m_negative != b.m_negative;
        return product.Trimmed();
    }

    friend Big operator+(const Big& a, const Big& b) {
        if (a.m_negative == b.m_negative)
            return Big::Magnitudes(a, b, +1, a.m_negative);
        const bool aLarger = CompareMagnitudes(a, b) >= 0;
        return aLarger ? Magnitudes(a, b, -1, a.m_negative) : Magnitudes(b, a, -1, b.m_negative);
    }

    friend Big operator-(const Big& a, Big b) {
        b.m_negative = !b.m_negative;
        return a + b;
    }

    friend bool operator==(const Big&, const Big&) = default;

private:
    // |a| + |b|, or |a| - |b| for a sign of -1 (with |a| >= |b|), carrying the sign given.
    static Big Magnitudes(const Big& a, const Big& b, int sign, bool negative) {
        Big result;
        result.m_negative = negative;
        std::int64_t carry = 0;
        for (std::size_t i = 0; i < std::max(a.m_limbs.size(), b.m_limbs.size()); ++i) {
            carry += std::int64_t(i < a.m_limbs.size() ? a.m_limbs[i] : 0);
            carry += sign * std::int64_t(i < b.m_limbs.size() ? b.m_limbs[i] : 0);
            result.m_limbs.push_back(std::uint32_t(carry));
            carry = carry < 0 ? -1 : carry >> 32;
        }
        result.m_limbs.push_back(std::uint32_t(carry));
        return result.Trimmed();
    }

    static int CompareMagnitudes(const Big& a, const Big& b) {
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;)
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        return 0;
    }

    Big Trimmed() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
        m_negative = m_negative && !m_limbs.empty();
        return *this;
    }

    bool m_negative;
    std::vector<std::uint32_t> m_limbs;  // least significant first
};

constexpr Int kLimit = Int(1) << 53;

// One typed operand: each field empty or a decimal text, and the whole numbers it stands for.
struct Operand {
    std::string whole, num, den;
    Int w = 0, n = 0, d = 0;

    Int Denominator() const { return d == 0 ? 1 : d; }  // a blank denominator counts as 1
    FractionOperand Fields() const { return {whole, num, den, double(w), double(n), double(d)}; }
    std::string Describe() const { return "[" + whole + "] [" + num + "]/[" + den + "]"; }
};

// The exact value of fraction1 op fraction2 as numerator over denominator (not reduced).
std::pair<Big, Big> ExactValue(const Operand& a, char op, const Operand& b) {
    const Big aNum = Big(a.w) * Big(a.Denominator()) + Big(a.n), aDen = a.Denominator();
    const Big bNum = Big(b.w) * Big(b.Denominator()) + Big(b.n), bDen = b.Denominator();
    switch (op) {
    case '+': return {aNum * bDen + bNum * aDen, aDen * bDen};
    case '-': return {aNum * bDen - bNum * aDen, aDen * bDen};
    case '*': return {aNum * bNum, aDen * bDen};
    default: return {aNum * bDen, aDen * bNum};
    }
}

// The primes of the engine's table: those below 3162279.
const std::vector<std::uint64_t>& TablePrimes() {
    static const std::vector<std::uint64_t> primes = [] {
        constexpr std::uint64_t kEnd = 3162279;
        std::vector<bool> composite(kEnd, false);
        std::vector<std::uint64_t> found;
        for (std::uint64_t i = 2; i < kEnd; ++i) {
            if (composite[i])
                continue;
            found.push_back(i);
            for (std::uint64_t j = i * i; j < kEnd; j += i)
                composite[j] = true;
        }
        return found;
    }();
    return primes;
}

// A factor list as the engine builds it: the table's primes that divide the value, smallest first, with
// repetition, and what no prime of the table divides as one last entry (a prime, or beyond 13 digits
// possibly a product of two primes above the table).
std::vector<Int> Factors(Int value) {
    std::vector<Int> factors;
    std::uint64_t rest = value > 1 ? std::uint64_t(value) : 1;
    while (rest > 1) {
        std::uint64_t divisor = rest;
        for (const std::uint64_t p : TablePrimes()) {
            if (p * p > rest)
                break;
            if (rest % p == 0) {
                divisor = p;
                break;
            }
        }
        factors.push_back(Int(divisor));
        rest /= divisor;
    }
    return factors;
}

enum class Outcome { Exact, TooLarge, ZeroDivisor, ZeroDenominator };

// The method's arithmetic, step by step as the engine takes it, in 128-bit whole numbers. Stops at the
// first number that reaches 2^53 and at a zero divisor.
class Replay {
public:
    Outcome outcome = Outcome::Exact;
    Int whole = 0, num = 0, den = 0;  // the stored result, when exact

    Replay(const Operand& a, const Operand& b, char op, int mode) : m_mode(mode) {
        try {
            Run(a, b, op);
        } catch (Outcome refused) {
            outcome = refused;
        }
    }

private:
    int m_mode;
    Int N1 = 0, D1 = 0, N2 = 0, D2 = 0, wholeR = 0;

    static Int X(Int value) {
        if (Abs(value) >= kLimit)
            throw Outcome::TooLarge;
        return value;
    }

    // The common-factor search: each entry that divides K takes K, and A when cancelling, down by it.
    static Int Search(const std::vector<Int>& factors, Int& K, Int* A, int* count = nullptr) {
        Int CF = 1;
        for (const Int f : factors) {
            if (K % f != 0)
                continue;
            K /= f;
            if (A)
                *A /= f;
            CF *= f;
            if (count)
                ++*count;
        }
        return CF;
    }

    void Run(const Operand& a, const Operand& b, char op) {
        for (const Operand* operand : {&a, &b})
            if (!operand->den.empty() && operand->d == 0)
                throw Outcome::ZeroDenominator;
        const bool fold = op == '*' || op == '/';
        N1 = a.n;
        N2 = b.n;
        D1 = a.Denominator();
        if (fold && a.w != 0)
            N1 = X(X(D1 * a.w) + a.n);
        D2 = b.Denominator();
        if (fold && b.w != 0)
            N2 = X(X(D2 * b.w) + b.n);
        if (fold)
            MultiplyDivide(op == '/');
        else
            AddSubtract(op == '+' ? 1 : -1, a.w != 0 || b.w != 0, a.w, b.w);
        whole = wholeR;
        num = N1;
        den = D1;
    }

    void AddSubtract(int SGN, bool wholes, Int w1, Int w2) {
        if (wholes)
            wholeR = X(SGN * w2 + w1);
        if (D1 == D2) {
            N1 = X(SGN * N2 + N1);
        } else {
            const bool firstIsSmaller = Abs(D2) > Abs(D1);
            Int other = firstIsSmaller ? D2 : D1;
            const Int CF = Search(Factors(Abs(firstIsSmaller ? D1 : D2)), other, nullptr);
            const Int LCD = X(D2 * D1) / CF;
            N1 = X(D2 * N1) / CF;
            N2 = X(D1 * N2) / CF;
            D1 = LCD;
            N1 = X(SGN * N2 + N1);
        }
        Simplify();
        if (wholes) {
            if (wholeR > 0 && N1 < 0) {
                wholeR -= 1;
                N1 = X(N1 + D1);
            }
            if (wholeR < 0 && N1 > 0) {
                wholeR += 1;
                N1 = X(N1 - D1);
            }
        }
    }

    void Simplify() {
        if (N1 == 0) {
            N1 = D1 = 0;
        } else if (Abs(D1) <= 1 || Abs(N1) == Abs(D1)) {
            wholeR = X(wholeR + N1 / D1);
            N1 = D1 = 0;
        } else if (Abs(N1) > 1) {
            const bool numeratorIsSmaller = Abs(N1) < Abs(D1);
            Int other = numeratorIsSmaller ? D1 : N1;
            int count = 0;
            const Int CF = Search(Factors(Abs(numeratorIsSmaller ? N1 : D1)), other, nullptr, &count);
            if (count > 0) {
                N1 /= CF;
                D1 /= CF;
            }
            ImproperToMixed();
        }
    }

    void ImproperToMixed() {
        if (!(Abs(N1) > Abs(D1) && m_mode == 0))
            return;
        const Int W = N1 < 0 ? -(Abs(N1) / Abs(D1)) : Abs(N1) / Abs(D1);
        N1 = X(N1 - W * D1);
        wholeR = X(wholeR + W);
    }

    void MultiplyDivide(bool division) {
        if (division && N2 == 0)
            throw Outcome::ZeroDivisor;
        const bool minus1 = N1 <= 0, minus2 = N2 <= 0;
        const bool negative = minus1 != minus2;
        N1 = Abs(N1);
        N2 = Abs(N2);
        if (division)
            std::swap(N2, D2);
        if (!(N1 == 1 && N2 == 1) && !(D1 == 1 && D2 == 1)) {
            if (X(D1 + D2) > X(N1 + N2)) {
                CancelBlock(N1, D1, D2);
                CancelBlock(N2, D1, D2);
            } else {
                CancelBlock(D1, N1, N2);
                CancelBlock(D2, N1, N2);
            }
        }
        N1 = X(N1 * N2);
        D1 = X(D1 * D2);
        if (negative)
            N1 = -N1;
        ImproperToMixed();
    }

    // One cross-cancellation block: A's factors against the smaller of K1 and K2 (K2 on a tie), then
    // what is left of them against the other.
    static void CancelBlock(Int& A, Int& K1, Int& K2) {
        if (A == 1)
            return;
        Int& first = K1 < K2 ? K1 : K2;
        Int& second = K1 < K2 ? K2 : K1;
        if (first != 1)
            Search(Factors(A), first, &A);
        if (A != 1 && second != 1)
            Search(Factors(A), second, &A);
    }
};

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : m_random(seed) {}

    // Every field that is not empty has exactly `digits` digits, or is a zero; an operand is never blank.
    Operand Next(int digits) {
        const bool moved = Chance(0.2);  // a moved result may bring negative whole numbers and numerators
        Operand o;
        const bool hasWhole = Chance(0.45);
        if (hasWhole)
            Field(o.whole, o.w, digits, 0.05, moved);
        if (!hasWhole || Chance(0.9))
            Field(o.num, o.n, digits, 0.08, moved);
        if (Chance(0.9))
            Field(o.den, o.d, digits, 0.02, false);
        return o;
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

private:
    void Field(std::string& text, Int& value, int digits, double zero, bool mayBeNegative) {
        std::int64_t low = 1;
        for (int i = 1; i < digits; ++i)
            low *= 10;
        value = Chance(zero) ? 0 : std::uniform_int_distribution<std::int64_t>(low, low * 10 - 1)(m_random);
        if (mayBeNegative && Chance(0.5))
            value = -value;
        text = Text(value);
    }

    std::mt19937_64 m_random;
};

// The decimal field of a result: its value to min(13, 15 - d) decimals for d digits of whole part,
// rounded half to even, without trailing zeros, worked out in 128-bit whole numbers.
std::string ExpectedDecimal(Int w, Int n, Int d) {
    const Int num = d == 0 ? w + n : w * d + n, den = d == 0 ? 1 : d;
    const Int integer = Abs(num) / den, rest = Abs(num) % den;
    const int places = std::max(0, std::min(13, 15 - (integer == 0 ? 0 : int(Text(integer).size()))));
    Int scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    Int scaled = integer * scale + rest * scale / den;
    const Int left = rest * scale % den;
    if (2 * left > den || (2 * left == den && scaled % 2 == 1))
        ++scaled;
    std::string decimals = Text(scaled % scale + scale).substr(1);  // with its leading zeros
    decimals.erase(decimals.find_last_not_of('0') + 1);
    return (num < 0 && scaled != 0 ? "-" : "") + Text(scaled / scale) + "." + decimals;
}

// whole + num / den (a denominator of 0 stands for none) equals exactNum / exactDen.
bool SameValue(const CCalculation& c, const std::pair<Big, Big>& exact) {
    const Int w = Int(c.m_wholeR), n = Int(c.m_numR), d = Int(c.m_denR);
    if (d == 0)
        return Big(w + n) * exact.second == exact.first;
    return (Big(w) * Big(d) + Big(n)) * exact.second == exact.first * Big(d);
}

}  // namespace

// One test for each operand size, so that they run side by side.
class ExactResult : public testing::TestWithParam<int> {};

TEST_P(ExactResult, EveryAnswerIsExactOrRefusedWhereTheMethodCannotStayExact) {
    constexpr int kPerOperatorAndMode = 60;
    const int digits = GetParam();
    OperandSource source(20260301 + digits);
    int exact = 0, tooLarge = 0, zeroDivisor = 0, zeroDenominator = 0;
    for (const char op : {'+', '-', '*', '/'}) {
        for (const int mode : {0, 1}) {
            for (int i = 0; i < kPerOperatorAndMode; ++i) {
                const Operand a = source.Next(digits), b = source.Next(digits);
                SCOPED_TRACE(a.Describe() + " " + op + " " + b.Describe() + " mode " + std::to_string(mode));
                OperatorFlags flags;
                flags.plus = op == '+';
                flags.minus = op == '-';
                flags.multiply = op == '*';
                flags.divide = op == '/';
                CCalculation calculation(a.Fields(), b.Fields(), mode, flags);
                calculation.Run();
                const Replay replay(a, b, op, mode);

                switch (replay.outcome) {
                case Outcome::TooLarge:
                    ++tooLarge;
                    ASSERT_EQ(calculation.Refusal(), kTooLargeMessage);
                    break;
                case Outcome::ZeroDivisor:
                    ++zeroDivisor;
                    ASSERT_EQ(calculation.Refusal(), kZeroDivisorMessage);
                    break;
                case Outcome::ZeroDenominator:
                    ++zeroDenominator;
                    ASSERT_EQ(calculation.Refusal(), kZeroDenominatorMessage);
                    break;
                case Outcome::Exact:
                    ++exact;
                    ASSERT_EQ(calculation.Refusal(), "");
                    ASSERT_TRUE(SameValue(calculation, ExactValue(a, op, b)))
                        << calculation.m_wholeR << " " << calculation.m_numR << "/" << calculation.m_denR;
                    ASSERT_TRUE(Int(calculation.m_wholeR) == replay.whole && Int(calculation.m_numR) == replay.num &&
                                Int(calculation.m_denR) == replay.den)
                        << "replayed " << Text(replay.whole) << " " << Text(replay.num) << "/" << Text(replay.den);
                    ASSERT_EQ(DecimalText(calculation.m_wholeR, calculation.m_numR, calculation.m_denR),
                              ExpectedDecimal(replay.whole, replay.num, replay.den));
                    if (replay.whole == 0 && replay.num == 0) {
                        ASSERT_EQ(ResultNumeratorText(calculation.m_wholeR, calculation.m_numR, calculation.m_denR),
                                  "0");
                    }
                    break;
                }
            }
        }
    }
    std::printf("%d digits: %d exact, %d refused (%d too large, %d zero divisors, %d zero denominators)\n", digits,
                exact, tooLarge + zeroDivisor + zeroDenominator, tooLarge, zeroDivisor, zeroDenominator);
    RecordProperty("exact", exact);
    RecordProperty("refused", tooLarge + zeroDivisor + zeroDenominator);
}

INSTANTIATE_TEST_SUITE_P(OperandSizes, ExactResult, testing::Range(1, 14),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Digits"; });
