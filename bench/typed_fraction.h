#pragma once
// Calculations as the user starts them: the fields' texts, read as the dialog reads them.
#include <benchmark/benchmark.h>

#include "calculator/engine/calculation.h"
#include "calculator/engine/number_text.h"

namespace bench {

inline FractionOperand Typed(const char* whole, const char* num, const char* den) {
    return {whole, num, den, ReadNumber(whole), ReadNumber(num), ReadNumber(den)};
}

// A refused calculation stops early and would time nothing of what it stands for: such a case ends its
// benchmark with an error instead.
inline bool WorkedOut(benchmark::State& state, const FractionOperand& fraction1, const FractionOperand& fraction2,
                      const OperatorFlags& flags) {
    CCalculation check(fraction1, fraction2, 0, flags);
    check.Run();
    if (check.Refusal().empty())
        return true;
    state.SkipWithError(("the calculation is refused: " + check.Refusal()).c_str());
    return false;
}

}  // namespace bench
