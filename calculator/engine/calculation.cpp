#include "calculator/engine/calculation.h"

#include <cmath>
#include <string>

#include "calculator/engine/exact_range.h"

CCalculation::CCalculation(const FractionOperand& fraction1, const FractionOperand& fraction2, int mode,
                           const OperatorFlags& flags)
    : m_flags(flags), m_f1(fraction1), m_f2(fraction2), m_nMode(mode) {}

namespace {

// A blank operand stops the calculation: the other one becomes the result exactly as it was read.
void MoveToResult(const FractionOperand& from, double& whole, double& num, double& den) {
    whole = from.whole;
    num = from.num;
    den = from.den;
}

}  // namespace

double CCalculation::Exact(double value) {
    if (!StaysExact(value))
        throw Refused{kTooLargeMessage};
    return value;
}

// Settles one operand's denominator (a blank one counts as 1) and, for multiplication and
// division, folds its whole number into the numerator. Only Fraction 2's denominator line is followed
// by a blank line.
void CCalculation::PrepareOperand(const FractionOperand& operand, int number, bool foldWhole, double& N, double& D) {
    const std::string fraction = "Fraction " + std::to_string(number);
    if (operand.den == 0) {
        D = 1;
        m_strCheat.Line("Denominator (Bottom) of " + fraction + " is blank, This means it is 1");
        if (number == 2)
            m_strCheat.BlankLine();
    } else {
        D = operand.den;
    }
    if (foldWhole && std::fabs(operand.whole) > 0.5) {
        m_strCheat.Line("Make the Whole number part of " + fraction + " part of fraction, multiply whole number");
        m_strCheat.Line("by Denominator (bottom) and add to Numerator (Top).").BlankLine();
        N = Exact(Exact(D * operand.whole) + operand.num);
    }
}

// What the method cannot start from is refused before its first step, in this order: a denominator
// written as zero (Fraction 1's first), a part beyond the exact range, a part that is not whole.
void CCalculation::CheckOperands() const {
    for (const FractionOperand* operand : {&m_f1, &m_f2})
        if (operand->HasZeroDenominator())
            throw Refused{kZeroDenominatorMessage};
    const double parts[] = {m_whole1, m_num1, m_den1, m_whole2, m_num2, m_den2};
    for (const double part : parts)
        Exact(part);
    for (const double part : parts)
        if (!IsWhole(part))
            throw Refused{kNotWholeMessage};
}

void CCalculation::Run() {
    m_refusal.clear();
    try {
        CheckOperands();
        Calculate();
        for (const double stored : {m_wholeR, m_numR, m_denR})
            Exact(stored);
    } catch (const Refused& refused) {
        m_refusal = refused.message;
        m_strCheat.Clear();
        m_wholeR = m_numR = m_denR = 0;
    }
}

void CCalculation::Calculate() {
    m_strCheat.Clear();
    if (m_flags.multiply == 0 && m_flags.divide == 0 && m_flags.minus == 0 && m_flags.plus == 0)
        m_flags.plus = 1;

    m_wholeR = 0;
    N1 = m_num1;
    N2 = m_num2;

    // Both blank counts as Fraction 1 blank: the result takes Fraction 2's zeros.
    if (m_f1.IsBlank()) {
        MoveToResult(m_f2, m_wholeR, m_numR, m_denR);
        m_strCheat.Append("Fraction 1 is Blank so move Fraction 2 to Result.");
        return;
    }
    if (m_f2.IsBlank()) {
        MoveToResult(m_f1, m_wholeR, m_numR, m_denR);
        m_strCheat.Append("Fraction 2 is Blank so move Fraction 1 to Result.");
        return;
    }

    const bool foldWholes = m_flags.multiply == 1 || m_flags.divide == 1;
    PrepareOperand(m_f1, 1, foldWholes, N1, D1);
    PrepareOperand(m_f2, 2, foldWholes, N2, D2);

    if (m_flags.minus == 1 || m_flags.plus == 1) {
        AddSubtract();
        Simplify();  // its reducing case goes on to the improper-to-mixed step
        WholeNumberTotal();
    } else {
        MultiplyDivide();
    }

    m_numR = N1;
    m_denR = D1;
}
