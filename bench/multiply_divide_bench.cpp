// The costliest multiplication that is still worked out, from the operands to the finished cheat text, side
// by side with the bare trial division of the numbers its cross-cancellation factorises (the ones whose
// factors the cheat text lists). It must stay well below 50 ms.
//
// Why it is the costliest: the cost lies in the factor lists. A list of a whole value walks the prime table
// up to the second largest prime factor of its value, or up to its square root, and no further than the
// table's end, so at most one whole walk, which a value made of two primes from the top of the table takes.
// Cross-cancellation makes one such list in each of its two blocks and finds what is left of the value
// among those factors, so no multiplication walks the table more than twice; this one walks it twice, for
// both numerators. Their primes are shared with the denominators, so that the products stay below 2^53
// and the multiplication is worked out rather than refused. (Keys type only digits; a value pasted with
// decimals is still searched from 2 for every factor, as it always was, and is left out here.)
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/plain_references.h"
#include "bench/side_by_side.h"
#include "bench/typed_fraction.h"
#include "calculator/engine/calculation.h"
#include "calculator/engine/factor_list.h"
#include "calculator/engine/prime_sieve.h"

namespace {

void BM_Calculate(benchmark::State& state, FractionOperand f1, char op, FractionOperand f2,
                  std::vector<double> listed) {
    OperatorFlags flags;
    (op == '/' ? flags.divide : flags.multiply) = 1;
    { CFactorList startUp(1.0); }  // the prime table, built once
    if (!bench::WorkedOut(state, f1, f2, flags))
        return;
    bench::SideBySide(
        state,
        [&] {
            CCalculation calculation(f1, f2, 0, flags);
            calculation.Run();
            benchmark::DoNotOptimize(calculation.Cheat().data());
        },
        [&] {
            double factors[64];
            for (const double value : listed) {
                // Read through volatile: this version's DoNotOptimize lets GCC fold a value it is given.
                const volatile double source = value;
                benchmark::DoNotOptimize(bench::BareTrialDivision(source, factors));
                benchmark::DoNotOptimize(factors[0]);
            }
        });
}

// 9999515161697 = 3162253 x 3162149 over 9999919930081 = 3162277 x 3162253, times 9999192622451 =
// 3162157 x 3162143 over 9999268514219 = 3162167 x 3162157. The denominators add up to more than the
// numerators, so the numerators are the ones factorised; each shares one prime with a denominator, which is
// found by the second search of its block, and the result is 3162149 x 3162143 over 3162277 x 3162167.
const FractionOperand kCostliest1 = bench::Typed("", "9999515161697", "9999919930081");
const FractionOperand kCostliest2 = bench::Typed("", "9999192622451", "9999268514219");

BENCHMARK_CAPTURE(BM_Calculate, TwoWholeWalksOfThePrimeTable, kCostliest1, '*', kCostliest2,
                  {9999515161697.0, 9999192622451.0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same multiplication as the first calculation of a run, which builds the prime table first: the
// dialog leaves the table to the first factor list, so that it shows sooner.
void BM_FirstCalculation(benchmark::State& state) {
    OperatorFlags flags;
    flags.multiply = 1;
    if (!bench::WorkedOut(state, kCostliest1, kCostliest2, flags))
        return;
    for (auto _ : state) {
        g_bSieveBuilt = 0;
        CCalculation calculation(kCostliest1, kCostliest2, 0, flags);
        calculation.Run();
        benchmark::DoNotOptimize(calculation.Cheat().data());
    }
}
BENCHMARK(BM_FirstCalculation)->Unit(benchmark::kMillisecond);

}  // namespace
