#include <benchmark/benchmark.h>

#include "bench/typed_fraction.h"
#include "calculator/engine/calculation.h"
#include "calculator/engine/factor_list.h"

namespace {

using bench::Typed;

void BM_Addition(benchmark::State& state, FractionOperand fraction1, FractionOperand fraction2) {
    { CFactorList startUp(1.0); }  // the prime table, built by the first factor list of the run, is not timed
    OperatorFlags plus;
    plus.plus = 1;
    if (!bench::WorkedOut(state, fraction1, fraction2, plus))
        return;
    for (auto _ : state) {
        CCalculation calculation(fraction1, fraction2, 0, plus);
        calculation.Run();
        benchmark::DoNotOptimize(calculation.m_numR);
    }
}

BENCHMARK_CAPTURE(BM_Addition, OneSixthPlusOneQuarter, Typed("", "1", "6"), Typed("", "1", "4"))
    ->Unit(benchmark::kMicrosecond);

// The costliest addition that is still worked out. It makes two factor lists: one of the smaller
// denominator, which the product of the denominators, kept below 2^53, holds below 94,906,266, so that its
// walk of the prime table stops at its square root, before 9,743; and one of the smaller of the sum's
// numerator and common denominator, which can take a whole walk. Here the denominators are the two
// largest primes whose product stays below 2^53, so the first list walks as far as it can, and the sum's
// numerator, 189,806,137,281,451, is a prime beyond the table's reach, so the second walks the whole table.
BENCHMARK_CAPTURE(BM_Addition, Costliest, Typed("", "1000000", "94906247"), Typed("", "999933", "94906249"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
