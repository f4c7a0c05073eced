#pragma once

#include <vector>

// One process-wide table of primes, built once by the first factor list of the run.
// Entry i (2 <= i < g_nSieveSize) is 0 when i is prime and 1 when it is composite.
constexpr int kSieveSize = 3162279;
extern unsigned char g_primeSieve[kSieveSize];
extern int g_nSieveSize;
extern unsigned char g_bSieveBuilt;

void BuildPrimeSieve();

// The indexes i >= 2 whose sieve entry is 0, ascending, as of the last BuildPrimeSieve (empty before it).
// Inline: the factor list of a small value costs only a few calls.
extern std::vector<int> g_sievePrimes;
inline const std::vector<int>& SievePrimes() { return g_sievePrimes; }
