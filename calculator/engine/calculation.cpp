#include "calculation.h"

#include <cmath>
#include <string>

CCalculation::CCalculation(const FractionOperand& fraction1, const FractionOperand& fraction2, int mode,
                           const OperatorFlags& flags)
    : m_flags(flags), m_f1(fraction1), m_f2(fraction2), m_nMode(mode)
{
}

namespace {

// A blank operand stops the calculation: the other one becomes the result exactly as it was read.
void MoveToResult(const FractionOperand& from, double& whole, double& num, double& den)
{
    whole = from.whole;
    num = from.num;
    den = from.den;
}

// Settles one operand's denominator (a blank or zero one counts as 1) and, for multiplication and
// division, folds its whole number into the numerator. Only Fraction 2's denominator line is followed
// by a blank line.
void PrepareOperand(CheatText& cheat, const FractionOperand& operand, int number, bool foldWhole, double& N,
                    double& D)
{
    const std::string fraction = "Fraction " + std::to_string(number);
    if (operand.den == 0) {
        D = 1;
        cheat.Line("Denominator (Bottom) of " + fraction + " is blank, This means it is 1");
        if (number == 2)
            cheat.BlankLine();
    } else {
        D = operand.den;
    }
    if (foldWhole && std::fabs(operand.whole) > 0.5) {
        cheat.Line("Make the Whole number part of " + fraction + " part of fraction, multiply whole number");
        cheat.Line("by Denominator (bottom) and add to Numerator (Top).").BlankLine();
        N = D * operand.whole + operand.num;
    }
}

}  // namespace

void CCalculation::Run()
{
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
    PrepareOperand(m_strCheat, m_f1, 1, foldWholes, N1, D1);
    PrepareOperand(m_strCheat, m_f2, 2, foldWholes, N2, D2);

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
