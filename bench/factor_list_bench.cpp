// The prime table and the factor list, each side by side with the plainest code that does the same work:
// a plain sieve over the same range, and a bare trial division that goes on from the last prime found
// and stops at the square root of what is left.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/plain_references.h"
#include "bench/side_by_side.h"
#include "calculator/engine/factor_list.h"
#include "calculator/engine/prime_sieve.h"

namespace {

using bench::BareTrialDivision;
using bench::PlainSieve;

void BM_BuildPrimeSieve(benchmark::State& state) {
    std::vector<unsigned char> composite(kSieveSize);
    bench::SideBySide(
        state,
        [] {
            BuildPrimeSieve();
            benchmark::DoNotOptimize(g_primeSieve);
        },
        [&] {
            PlainSieve(composite);
            benchmark::DoNotOptimize(composite.data());
        });
}
BENCHMARK(BM_BuildPrimeSieve)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FactorList(benchmark::State& state, double value) {
    { CFactorList startUp(1.0); }
    // Read through volatile: this version's DoNotOptimize lets GCC fold a value it is given.
    volatile double source = value;
    bench::SideBySide(
        state,
        [&] {
            CFactorList list(source);
            benchmark::DoNotOptimize(list.First());
        },
        [&] {
            double factors[64];
            benchmark::DoNotOptimize(BareTrialDivision(source, factors));
            benchmark::DoNotOptimize(factors[0]);
        });
}

// A set number of turns: the time reported is that of one list, a small fraction of a microsecond for a
// small value, while a turn lasts at least 100 us, so the framework, filling its half second with lists,
// would run a small value's case for minutes.
#define FACTOR_LIST_CASE(name, value) \
    BENCHMARK_CAPTURE(BM_FactorList, name, value)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1001)

// The largest prime of each size, where a search runs up to the square root; and products of two primes
// of about the same size, where the search runs up to the smaller one and the rest is known prime at once.
FACTOR_LIST_CASE(Prime3Digits, 997.0);
FACTOR_LIST_CASE(Prime6Digits, 999983.0);
FACTOR_LIST_CASE(Prime9Digits, 999999937.0);
FACTOR_LIST_CASE(Prime12Digits, 999999999989.0);
FACTOR_LIST_CASE(Prime13Digits, 9999999999971.0);
FACTOR_LIST_CASE(TwoPrimes3Digits, 29.0 * 31.0);
FACTOR_LIST_CASE(TwoPrimes6Digits, 991.0 * 997.0);
FACTOR_LIST_CASE(TwoPrimes9Digits, 31601.0 * 31607.0);
FACTOR_LIST_CASE(TwoPrimes12Digits, 999979.0 * 999983.0);
FACTOR_LIST_CASE(TwoPrimes13Digits, 3162253.0 * 3162277.0);
FACTOR_LIST_CASE(SmallAndLargePrime13Digits, 1000003.0 * 9999937.0);
FACTOR_LIST_CASE(TwoToThe43, 8796093022208.0);

}  // namespace
