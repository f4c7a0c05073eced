/*
 * Checks the global prime sieve. The first CFactorList builds it. It marks composites with 1 and
 * leaves 0 at 0, 1 and the primes. SievePrimes gives a dense, ordered copy of the primes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calculator/engine/factor_list.h"
#include "calculator/engine/prime_sieve.h"

// Each test runs in a process of its own, so the sieve starts unbuilt here.
TEST(PrimeSieve, IsBuiltByTheFirstFactorListOnly) {
    EXPECT_EQ(g_bSieveBuilt, 0);
    // The sieve's size is fixed before anything is built.
    EXPECT_EQ(g_nSieveSize, 3162279);
    { CFactorList startUp(1.0); }
    // Building a factor list and letting it go out of scope is enough to set the flag.
    EXPECT_EQ(g_bSieveBuilt, 1);
}

TEST(PrimeSieve, MarksExactlyTheCompositesBelowItsSize) {
    BuildPrimeSieve();
    EXPECT_EQ(g_primeSieve[0], 0);
    EXPECT_EQ(g_primeSieve[1], 0);
    const int smallPrimes[] = {2, 3, 5, 7, 11, 13, 97, 3162277};
    for (int prime : smallPrimes)
        EXPECT_EQ(g_primeSieve[prime], 0) << prime;
    // 1778 * 1778 is a square just below the size, so the top of the range is crossed off too.
    const int composites[] = {4, 6, 9, 25, 91, 3162278, 3162276, 1778 * 1778};
    for (int composite : composites)
        EXPECT_EQ(g_primeSieve[composite], 1) << composite;

    int primeCount = 0;
    for (int i = 2; i < g_nSieveSize; ++i)
        primeCount += g_primeSieve[i] == 0;
    // The primes below the size, counted from the table.
    EXPECT_EQ(primeCount, 227647);
}

// The table is sieved in stretches, odd multiples only: entry by entry it must be the plain sieve's.
TEST(PrimeSieve, AgreesEntryByEntryWithThePlainSieve) {
    // A plain reference sieve, crossing off every multiple of each prime in turn.
    std::vector<unsigned char> plain(kSieveSize, 0);
    for (int i = 2; i < kSieveSize; ++i) {
        if (plain[i] == 0) {
            for (int multiple = 2 * i; multiple < kSieveSize; multiple += i)
                plain[multiple] = 1;
        }
    }
    BuildPrimeSieve();
    for (int i = 2; i < kSieveSize; ++i)
        ASSERT_EQ(g_primeSieve[i], plain[i]) << i;
}

TEST(PrimeSieve, DenseCopyHoldsEveryZeroEntryInOrder) {
    BuildPrimeSieve();
    const std::vector<int>& primes = SievePrimes();
    ASSERT_EQ(primes.size(), 227647u);
    std::size_t next = 0;
    for (int i = 2; i < g_nSieveSize; ++i) {
        if (g_primeSieve[i] == 0) {
            ASSERT_EQ(primes[next++], i);
        }
    }
    EXPECT_EQ(primes.back(), 3162277);
}

// BuildPrimeSieve can be called again, and the dense copy must not gain the primes a second time.
TEST(PrimeSieve, RebuildingDoesNotGrowTheDenseCopy) {
    BuildPrimeSieve();
    BuildPrimeSieve();
    EXPECT_EQ(SievePrimes().size(), 227647u);
}
