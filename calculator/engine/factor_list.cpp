#include "factor_list.h"

#include <cmath>

#include "prime_sieve.h"

namespace {

// p divides v when floor(v / p) * p - v truncates to a 32-bit zero, that is when it lies strictly
// between -1 and 1. A difference beyond the 32-bit range (only for values far past 2^53) or NaN
// counts as not dividing: the original conversion gave the lowest 32-bit integer there, never 0.
bool Divides(double v, double p)
{
    const double difference = std::floor(v / p) * p - v;
    return difference > -1.0 && difference < 1.0;
}

// The first prime of the table that divides v, or 0 when none does.
int SmallestSievePrimeDividing(double v)
{
    for (const int prime : SievePrimes())
        if (Divides(v, prime))
            return prime;
    return 0;
}

}  // namespace

CFactorList::CFactorList(double value)
{
    if (!g_bSieveBuilt)
        BuildPrimeSieve();

    // Entries grow past the usual 63 factors: a value formed from two 13-digit operands can have 86.
    m_dEntries.reserve(65);
    m_dEntries.assign(2, 0.0);
    m_dEntries[1] = 1.0;
    m_nCount = 1;

    // Each step divides v by at least 2 or ends the loop, so even infinity (which no prime divides,
    // and which is then kept as the remainder) cannot make it run for ever.
    double v = value;
    while (v > 1.1) {
        const int prime = SmallestSievePrimeDividing(v);
        ++m_nCount;
        if (prime != 0) {
            m_dEntries.push_back(prime);
            v /= prime;
        } else {
            m_dEntries.push_back(v);
            v = 1.0;
        }
    }
    m_nSize = m_nCount;
}

double CFactorList::First()
{
    m_nCount = 1;
    m_nState = 1;
    return m_dEntries[1];
}

double CFactorList::Next()
{
    if (m_nCount < m_nSize)
        return m_dEntries[++m_nCount];
    m_nState = 2;
    return 0.0;
}

bool CFactorList::IsDone() const
{
    return m_nState == 2;
}
