#include "calculator/engine/factor_list.h"

#include <cmath>
#include <cstdint>

#include "calculator/engine/prime_sieve.h"

namespace {

// Below this, for a whole v and every prime p of the table, floor(v / p) is the true quotient and
// floor(v / p) * p - v the exact, whole remainder (v + p stays below 2^53): the tests below are exact.
constexpr double kExactWholeLimit = 0x1p53 - 0x1p22;

// p divides v when floor(v / p) * p - v truncates to a 32-bit zero, that is when it lies strictly
// between -1 and 1. A difference beyond the 32-bit range (only for values far past 2^53) or NaN
// counts as not dividing: the original conversion gave the lowest 32-bit integer there, never 0.
bool Divides(double v, double p) {
    const double difference = std::floor(v / p) * p - v;
    return difference > -1.0 && difference < 1.0;
}

// v is above 1.1, and it is converted to an integer only below the limit, where that cannot overflow.
bool IsExactWhole(double v) { return v <= kExactWholeLimit && static_cast<double>(static_cast<std::int64_t>(v)) == v; }

// For an exact whole v, whether p divides v, given the quotient v / p: the same answer as Divides (the
// quotient is not negative, so truncating it is taking its floor) at about half the cost, since the
// conversion takes one instruction where floor is a call.
bool IsWholeQuotient(double quotient, double p, double v) {
    return static_cast<double>(static_cast<std::int64_t>(quotient)) * p == v;
}

// The first prime of the table that divides v, or 0 when none does.
int SmallestSievePrimeDividing(double v) {
    for (const int prime : SievePrimes())
        if (Divides(v, prime))
            return prime;
    return 0;
}

}  // namespace

inline void CFactorList::Append(double factor) {
    if (++m_nCount < kEntries)
        m_dEntries[m_nCount] = factor;
    else
        AppendBeyondEntries(factor);
}

// Kept out of line, so that the usual case above stays small enough to be inlined.
void CFactorList::AppendBeyondEntries(double factor) { m_dMoreEntries.push_back(factor); }

inline void CFactorList::Factorise(double value) {
    if (!g_bSieveBuilt)
        BuildPrimeSieve();

    m_dValue = value;
    m_dEntries[1] = 1.0;
    m_nCount = 1;

    // A value that is not whole, or too large to be held exactly, can be "divided" by a prime that does
    // not divide it, after which a smaller prime may divide the rest: each factor is looked for from 2.
    // Each step divides v by at least 2 or ends the loop, so even infinity (which no prime divides, and
    // which is then kept as the remainder) cannot make it run for ever.
    double v = value;
    while (v > 1.1) {
        if (IsExactWhole(v)) {
            AppendWholeFactors(v);
            break;
        }
        const int prime = SmallestSievePrimeDividing(v);
        if (prime != 0) {
            Append(prime);
            v /= prime;
        } else {
            Append(v);
            v = 1.0;
        }
    }
    m_nSize = m_nCount;
}

CFactorList::CFactorList(double value) { Factorise(value); }

// Only whole values held exactly can be trusted to divide and to have their true factors listed; any
// other value is factorised from the table, as it always is.
CFactorList::CFactorList(double value, const CFactorList& ofMultiple) {
    const double multiple = ofMultiple.m_dValue;
    if (value > 1.1 && IsExactWhole(value) && multiple > 1.1 && IsExactWhole(multiple) &&
        std::fmod(multiple, value) == 0.0)
        FactoriseAmong(value, ofMultiple);
    else
        Factorise(value);
}

// The multiple's list holds every prime factor of the multiple (and what no prime of the table divides
// as one last entry), so each of the value's factors is one of its entries: taking every entry that still
// divides what is left of the value, in their order, gives the value's factors in ascending order. What
// is left after them has no factor in the table, and is stored last, as the search through the table
// would store it.
void CFactorList::FactoriseAmong(double value, const CFactorList& ofMultiple) {
    m_dValue = value;
    m_dEntries[1] = 1.0;
    m_nCount = 1;
    double v = value;
    for (int index = 2; index <= ofMultiple.m_nSize && v > 1.1; ++index) {
        const double factor = ofMultiple.Entry(index);
        const double quotient = v / factor;
        if (IsWholeQuotient(quotient, factor, v)) {
            Append(factor);
            v = quotient;
        }
    }
    if (v > 1.1)
        Append(v);
    m_nSize = m_nCount;
}

// For a whole v held exactly, the first prime that divides v is its smallest prime factor, and no
// smaller prime divides what is left after it: the search for the next factor goes on from the last
// one found. Once the prime passes the square root of what is left, that is itself prime; and what is left
// when the table runs out is stored whole, as the search from 2 would store it.
void CFactorList::AppendWholeFactors(double v) {
    const std::vector<int>& primes = SievePrimes();
    const int* prime = primes.data();
    const int* const end = prime + primes.size();
    while (v > 1.1) {
        double quotient;
        while (true) {
            if (prime == end || double(*prime) * *prime > v) {
                Append(v);
                return;
            }
            quotient = v / *prime;
            if (IsWholeQuotient(quotient, *prime, v))
                break;
            ++prime;
        }
        Append(*prime);
        v = quotient;
    }
}

double CFactorList::Entry(int index) const {
    return index < kEntries ? m_dEntries[index] : m_dMoreEntries[index - kEntries];
}

double CFactorList::First() {
    m_nCount = 1;
    m_nState = 1;
    return m_dEntries[1];
}

double CFactorList::Next() {
    if (m_nCount < m_nSize)
        return Entry(++m_nCount);
    m_nState = 2;
    return 0.0;
}

bool CFactorList::IsDone() const { return m_nState == 2; }
