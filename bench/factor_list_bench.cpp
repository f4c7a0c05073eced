#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "factor_list.h"
#include "prime_sieve.h"

namespace {

constexpr double kWorstThirteenDigits = 9999999999971.0;  // a prime: every prime of the table is tried
constexpr double kTwoToThe43 = 8796093022208.0;          // the most factors a 13-digit number has

void BM_BuildPrimeSieve(benchmark::State& state)
{
    for (auto _ : state) {
        BuildPrimeSieve();
        benchmark::DoNotOptimize(g_primeSieve);
    }
}
BENCHMARK(BM_BuildPrimeSieve)->Unit(benchmark::kMillisecond);

void BM_FactorList(benchmark::State& state, double value)
{
    { CFactorList startUp(1.0); }
    for (auto _ : state) {
        CFactorList list(value);
        benchmark::DoNotOptimize(list.First());
    }
}
BENCHMARK_CAPTURE(BM_FactorList, WorstThirteenDigitPrime, kWorstThirteenDigits)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FactorList, TwoToThe43, kTwoToThe43)->Unit(benchmark::kMicrosecond);

// The floor of what any trial division can cost: the same test over a bare array of the primes below
// 3,162,279, with no list around it.
void BM_BareTrialDivision(benchmark::State& state)
{
    std::vector<std::int32_t> primes;
    std::vector<bool> composite(3162279);
    for (std::int32_t i = 2; i < 3162279; ++i) {
        if (composite[i])
            continue;
        primes.push_back(i);
        for (std::int64_t multiple = std::int64_t{i} * i; multiple < 3162279; multiple += i)
            composite[multiple] = true;
    }
    if (primes.size() != 227647)
        state.SkipWithError("wrong number of primes");

    for (auto _ : state) {
        // Read through volatile: this version's DoNotOptimize lets GCC drop the value it is given.
        const volatile double source = kWorstThirteenDigits;
        const double v = source;
        std::int32_t divisor = 0;
        for (const std::int32_t p : primes) {
            const double difference = std::floor(v / p) * p - v;
            if (difference > -1.0 && difference < 1.0) {
                divisor = p;
                break;
            }
        }
        benchmark::DoNotOptimize(divisor);
    }
}
BENCHMARK(BM_BareTrialDivision)->Unit(benchmark::kMicrosecond);

}  // namespace
