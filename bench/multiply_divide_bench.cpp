// One whole multiplication or division, from the operands to the finished cheat text, at its costliest.
// It must stay well below 50 ms.
//
// The cost lies in the factor lists: each prime found walks the prime table from its start, so a list
// costs most when its value holds two primes from the top of the table (two full walks; a 13-digit value
// can hold no more, and a longer one is first halved to 53 bits by rounding). The costliest case makes
// both cancellation blocks build both their lists, over denominators that are products of two such
// primes and share nothing with the numerators: eight full walks of the table. For comparison, the
// longest lists of all (2^86, from folded 2^43 operands turned into a denominator by a division, 86
// factors) cost far less, since every factor is 2.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "calculation.h"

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

void BM_Calculate(benchmark::State& state, Fields fraction1, char op, Fields fraction2)
{
    OperatorFlags flags;
    (op == '/' ? flags.divide : flags.multiply) = 1;
    const FractionOperand f1 = Operand(fraction1), f2 = Operand(fraction2);
    { CCalculation startUp(f1, f2, 0, flags); startUp.Run(); }  // builds the prime table once
    for (auto _ : state) {
        CCalculation calculation(f1, f2, 0, flags);
        calculation.Run();
        benchmark::DoNotOptimize(calculation.Cheat().data());
    }
}

// 9999919930081 = 3162253 x 3162277 and 9999268514219 = 3162157 x 3162167; the numerators, folded with a
// whole number 1, stay exact and share no factor with them, so nothing cancels. The denominators are
// the smaller side, so they are the ones factored.
BENCHMARK_CAPTURE(BM_Calculate, EightFullWalksOfThePrimeTable, Fields{"1", "9999999999999", "9999919930081"},
                  '*', Fields{"1", "9999999999998", "9999268514219"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Calculate, LongestFactorLists, Fields{"8796093022208", "0", "8796093022208"}, '/',
                  Fields{"8796093022208", "0", "8796093022208"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
