#pragma once
// The plainest code that does what the prime table and the factor list do, for the benchmarks to time the
// engine against: a plain sieve, and a bare trial division.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "calculator/engine/prime_sieve.h"

namespace bench {

// Crosses off from i * i and stops at the square root.
inline void PlainSieve(std::vector<unsigned char>& composite) {
    std::fill(composite.begin(), composite.end(), 0);
    const int size = static_cast<int>(composite.size());
    for (int i = 2; i * i < size; ++i) {
        if (composite[i])
            continue;
        for (int multiple = i * i; multiple < size; multiple += i)
            composite[multiple] = 1;
    }
}

inline const std::vector<std::int32_t>& BarePrimes() {
    static const std::vector<std::int32_t> primes = [] {
        std::vector<unsigned char> composite(kSieveSize);
        PlainSieve(composite);
        std::vector<std::int32_t> found;
        for (std::int32_t i = 2; i < kSieveSize; ++i)
            if (!composite[i])
                found.push_back(i);
        return found;
    }();
    return primes;
}

// Every prime factor of a whole v into factors, the remainder that no prime up to its square root divides
// last. p divides v when the quotient, truncated by a conversion, times p gives v back: of the tests tried
// (floor(v / p) * p == v, a 64-bit integer remainder, this one), the fastest here; and of the loops tried,
// this one, which walks the primes by pointer in a loop of its own and keeps the quotient it tested.
inline int BareTrialDivision(double v, double* factors) {
    const std::vector<std::int32_t>& primes = BarePrimes();
    const std::int32_t* prime = primes.data();
    const std::int32_t* const end = prime + primes.size();
    int count = 0;
    while (v > 1) {
        double quotient;
        while (true) {
            if (prime == end || double(*prime) * *prime > v) {
                factors[count++] = v;
                return count;
            }
            quotient = v / *prime;
            if (static_cast<double>(static_cast<std::int64_t>(quotient)) * *prime == v)
                break;
            ++prime;
        }
        factors[count++] = *prime;
        v = quotient;
    }
    return count;
}

}  // namespace bench
