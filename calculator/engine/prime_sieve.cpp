#include "prime_sieve.h"

#include <cstring>

unsigned char g_primeSieve[kSieveSize];
int g_nSieveSize = kSieveSize;
unsigned char g_bSieveBuilt = 0;

namespace {
std::vector<int> g_sievePrimes;
}

void BuildPrimeSieve()
{
    std::memset(g_primeSieve, 0, sizeof g_primeSieve);
    for (int i = 2; i < g_nSieveSize; ++i) {
        if (g_primeSieve[i] != 0)
            continue;
        for (int multiple = 2 * i; multiple < g_nSieveSize; multiple += i)
            g_primeSieve[multiple] = 1;
    }

    // Scanning three million bytes for every factor would cost more than the divisions themselves,
    // so the factor lists walk the primes through this dense copy of the sieve's zero entries.
    g_sievePrimes.clear();
    for (int i = 2; i < g_nSieveSize; ++i)
        if (g_primeSieve[i] == 0)
            g_sievePrimes.push_back(i);

    g_bSieveBuilt = 1;
}

const std::vector<int>& SievePrimes()
{
    return g_sievePrimes;
}
