// The costliest multiplication, from the operands to the finished cheat text, side by side with the bare
// trial division of the numbers its cross-cancellation factorises (the ones whose factors the cheat text
// lists). It must stay well below 50 ms.
//
// The cost lies in the factor lists. A list walks the prime table up to the second largest prime factor of
// its value, or up to its square root, so it costs most for a value made of two primes from the top of
// the table (a whole walk). Cross-cancellation factorises one value in each of its two blocks and finds
// what is left of it among those factors, so the costliest multiplication lists two such values: here both
// numerators, whose primes the denominators share, so that the products stay small enough to be worked out
// exactly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "calculator/engine/calculation.h"
#include "calculator/engine/factor_list.h"
#include "bench/plain_references.h"
#include "calculator/engine/prime_sieve.h"
#include "bench/side_by_side.h"

namespace {

struct Fields {
    const char* whole;
    const char* num;
    const char* den;
};

FractionOperand Operand(const Fields& fields)
{
    FractionOperand operand;
    operand.strWhole = fields.whole;
    operand.strNum = fields.num;
    operand.strDen = fields.den;
    operand.whole = std::atof(fields.whole);
    operand.num = std::atof(fields.num);
    operand.den = std::atof(fields.den);
    return operand;
}

void BM_Calculate(benchmark::State& state, Fields fraction1, char op, Fields fraction2, std::vector<double> listed)
{
    OperatorFlags flags;
    (op == '/' ? flags.divide : flags.multiply) = 1;
    const FractionOperand f1 = Operand(fraction1), f2 = Operand(fraction2);
    { CFactorList startUp(1.0); }  // the prime table, built once
    {
        CCalculation check(f1, f2, 0, flags);
        check.Run();
        if (!check.Refusal().empty()) {
            state.SkipWithError("the calculation is refused");
            return;
        }
    }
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
constexpr Fields kCostliest1{"", "9999515161697", "9999919930081"};
constexpr Fields kCostliest2{"", "9999192622451", "9999268514219"};

BENCHMARK_CAPTURE(BM_Calculate, TwoWholeWalksOfThePrimeTable, kCostliest1, '*', kCostliest2,
                  {9999515161697.0, 9999192622451.0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same multiplication as the first calculation of a run, which builds the prime table first: the
// dialog leaves the table to the first factor list, so that it shows sooner.
void BM_FirstCalculation(benchmark::State& state)
{
    OperatorFlags flags;
    flags.multiply = 1;
    const FractionOperand f1 = Operand(kCostliest1), f2 = Operand(kCostliest2);
    for (auto _ : state) {
        g_bSieveBuilt = 0;
        CCalculation calculation(f1, f2, 0, flags);
        calculation.Run();
        benchmark::DoNotOptimize(calculation.Cheat().data());
    }
}
BENCHMARK(BM_FirstCalculation)->Unit(benchmark::kMillisecond);

}  // namespace
