#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "calculator/engine/calculation.h"
#include "calculator/engine/factor_list.h"

namespace {

FractionOperand Typed(const std::string& num, const std::string& den)
{
    return {"", num, den, 0, std::atof(num.c_str()), std::atof(den.c_str())};
}

void BM_Addition(benchmark::State& state, FractionOperand fraction1, FractionOperand fraction2)
{
    { CFactorList startUp(1.0); }  // the prime table, built by the first factor list of the run, is not timed
    OperatorFlags plus;
    plus.plus = 1;
    for (auto _ : state) {
        CCalculation calculation(fraction1, fraction2, 0, plus);
        calculation.Run();
        benchmark::DoNotOptimize(calculation.m_numR);
    }
}

BENCHMARK_CAPTURE(BM_Addition, OneSixthPlusOneQuarter, Typed("1", "6"), Typed("1", "4"))
    ->Unit(benchmark::kMicrosecond);

// The costliest 13-digit addition found: the smaller denominator is the square of 3,162,277, the
// largest prime of the table, so its factor list runs through the whole table twice; the common
// denominator has about 26 digits, and the odd part of the sum's numerator is 5 x 3,161,681 x
// 283,636,193, whose list runs through nearly the whole table twice more.
BENCHMARK_CAPTURE(BM_Addition, CostliestThirteenDigits, Typed("5691540608781", "9999995824729"),
                  Typed("2011631499731", "9999999999973"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
