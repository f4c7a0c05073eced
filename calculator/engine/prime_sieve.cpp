#include "calculator/engine/prime_sieve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

unsigned char g_primeSieve[kSieveSize];
int g_nSieveSize = kSieveSize;
unsigned char g_bSieveBuilt = 0;

std::vector<int> g_sievePrimes;

namespace {

// The table is sieved a stretch at a time, small enough to stay in the processor's cache while every
// prime up to the square root of the table crosses off its multiples in it; crossing off the whole table
// prime after prime would fetch it from memory once per prime.
constexpr int kStretch = 1 << 16;

// The even entries from 4 on are composite; writing them with the zeros, eight entries at a time, lets
// the crossing-off skip every even multiple. begin is even.
void MarkEvenEntries(int begin, int end) {
    static constexpr unsigned char kPattern[8] = {1, 0, 1, 0, 1, 0, 1, 0};
    int i = begin;
    for (; i + 8 <= end; i += 8)
        std::memcpy(g_primeSieve + i, kPattern, sizeof kPattern);
    for (; i < end; ++i)
        g_primeSieve[i] = (i & 1) == 0;
}

// Appends the odd indexes of the zero entries from begin to end, into room made beforehand. Written
// without a branch per entry, which the irregular primes would mispredict.
int* AppendOddZeroEntries(int begin, int end, int* next) {
    for (int i = begin | 1; i < end; i += 2) {
        *next = i;
        next += g_primeSieve[i] == 0;
    }
    return next;
}

}  // namespace

void BuildPrimeSieve() {
    // Room for every prime of the table, and for the one index the last append writes past them: there are
    // fewer than 1.25506 n / ln n primes below n.
    g_sievePrimes.resize(static_cast<std::size_t>(1.25506 * g_nSieveSize / std::log(g_nSieveSize)) + 2);
    int* const primes = g_sievePrimes.data();
    int* next = primes;
    *next++ = 2;

    // The first stretch holds every prime up to the square root of the table: it is sieved on its own,
    // and those primes then cross off their odd multiples, from their squares on, in the other stretches.
    const int firstEnd = std::min(kStretch, g_nSieveSize);
    MarkEvenEntries(0, firstEnd);
    g_primeSieve[0] = g_primeSieve[2] = 0;
    for (int i = 3; i * i < firstEnd; i += 2) {
        if (g_primeSieve[i] != 0)
            continue;
        for (int multiple = i * i; multiple < firstEnd; multiple += 2 * i)
            g_primeSieve[multiple] = 1;
    }
    next = AppendOddZeroEntries(3, firstEnd, next);

    struct Crosser {
        int step;
        int next;  // the next odd multiple to cross off
    };
    std::vector<Crosser> crossers;
    for (const int* odd = primes + 1; odd < next && *odd * *odd < g_nSieveSize; ++odd) {
        const int prime = *odd;
        int multiple = std::max(prime * prime, (firstEnd + prime - 1) / prime * prime);
        if ((multiple & 1) == 0)
            multiple += prime;
        crossers.push_back({2 * prime, multiple});
    }

    for (int begin = firstEnd; begin < g_nSieveSize; begin += kStretch) {
        const int end = std::min(begin + kStretch, g_nSieveSize);
        MarkEvenEntries(begin, end);
        for (Crosser& crosser : crossers) {
            int multiple = crosser.next;
            for (; multiple < end; multiple += crosser.step)
                g_primeSieve[multiple] = 1;
            crosser.next = multiple;
        }
        next = AppendOddZeroEntries(begin, end, next);
    }
    g_sievePrimes.resize(next - primes);

    g_bSieveBuilt = 1;
}
