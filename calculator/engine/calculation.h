#pragma once

#include <cstdint>
#include <string>

#include "calculator/engine/cheat_text.h"

// One operand as the dialog holds it: the three field texts and the three values read from them.
struct FractionOperand {
    std::string strWhole, strNum, strDen;
    double whole = 0, num = 0, den = 0;

    bool IsBlank() const { return strWhole.empty() && strNum.empty() && strDen.empty(); }
    bool HasZeroDenominator() const;
};

// A denominator written as zero, or as anything below one half (a pasted negative one): no fraction can
// have it. A blank denominator counts as 1 instead.
inline bool IsZeroDenominator(double den, const std::string& text) { return !text.empty() && den < 0.5; }

inline bool FractionOperand::HasZeroDenominator() const { return IsZeroDenominator(den, strDen); }

// The selection flags of the four operator buttons (exactly one is normally set).
struct OperatorFlags {
    std::uint8_t plus = 0, minus = 0, multiply = 0, divide = 0;
};

// One press of "=": reads the operands, computes, and writes every step into the cheat text.
// The working values are private fields; they live as long as this object.
class CCalculation {
public:
    CCalculation(const FractionOperand& fraction1, const FractionOperand& fraction2, int mode,
                 const OperatorFlags& flags);
    CCalculation(const CCalculation&) = delete;  // the operand references below point into this object
    CCalculation& operator=(const CCalculation&) = delete;

    void Run();
    // Empty when the calculation was worked out. Otherwise the message that says why it cannot be: a
    // denominator written as zero, an operand part beyond the exact range or not a whole number, a
    // number of the method that left the whole numbers doubles hold exactly, or a divisor of zero; the
    // result is then 0 and the cheat text empty.
    const std::string& Refusal() const { return m_refusal; }

    // What the dialog takes back.
    double m_wholeR = 0, m_numR = 0, m_denR = 0;
    OperatorFlags m_flags;  // plus is set here when no operator was selected
    const std::string& Cheat() const { return m_strCheat.Text(); }

private:
    // Working values of the calculation.
    double N1 = 0, D1 = 0, N2 = 0, D2 = 0;
    const char* OP = "";
    int SGN = 0, MDSIGN = 0, WHICH = 0;
    double CF = 1;
    int CNT = 0;
    double LCD = 0;

    // Operands and mode as read from the dialog.
    FractionOperand m_f1, m_f2;
    double &m_whole1 = m_f1.whole, &m_num1 = m_f1.num, &m_den1 = m_f1.den;
    double &m_whole2 = m_f2.whole, &m_num2 = m_f2.num, &m_den2 = m_f2.den;
    int m_nMode;
    CheatText m_strCheat;
    std::string m_refusal;

    // Thrown where the calculation cannot go on exactly; Run turns it into the refusal.
    struct Refused {
        const char* message;
    };
    // Every number the method computes passes through here: it is returned while doubles hold it exactly.
    static double Exact(double value);

    void CheckOperands() const;
    void Calculate();
    void PrepareOperand(const FractionOperand& operand, int number, bool foldWhole, double& N, double& D);
    void AddSubtract();                             // add_subtract.cpp
    void Simplify();                                // simplification.cpp
    void ImproperToMixed(bool multiplyVariant);     // simplification.cpp
    void WholeNumberTotal();                        // simplification.cpp
    void MultiplyDivide();                          // multiply_divide.cpp
    void CrossCancel(bool numeratorsFirst);         // cross_cancellation.cpp
    struct CancelBlock;                             // cross_cancellation.cpp: one block's numbers and texts
    static const CancelBlock kCancelBlocks[4];      // cross_cancellation.cpp
    void RunCancelBlock(const CancelBlock& block);  // cross_cancellation.cpp
};
