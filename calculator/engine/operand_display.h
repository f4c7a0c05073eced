#pragma once

#include <string>

// How the main dialog shows its numbers: the field texts made from the operand doubles and the
// decimal text of the result. Each number shows as FormatPlain (number_text.h) writes it.

struct OperandTexts {
    std::string whole, num, den;
};

// Numerator and denominator texts of any operand.
std::string NumeratorText(double num, double den);
std::string DenominatorText(double den);
// Whole-number text of Fraction 1 or 2: "0" for a zero whole number only while its own text is non-empty.
std::string OperandWholeText(double whole, const std::string& currentText);
// Whole-number text of the result: "0" for a zero whole number only when an input shows a whole number.
std::string ResultWholeText(double wholeR, const std::string& whole1Text, const std::string& whole2Text);
// The decimal text of the result, or previousDecimal (trimmed the same way) when both texts are empty.
std::string DecimalText(double wholeR, double numR, double denR, const OperandTexts& resultTexts,
                        const std::string& previousDecimal);
