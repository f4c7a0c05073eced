#pragma once

#include <string>

// How the main dialog shows its numbers in the operand and result fields. Each number shows as
// FormatPlain (number_text.h) writes it; the decimal of the result is decimal_text.h's.

// Numerator and denominator texts of any operand.
std::string NumeratorText(double num, double den);
std::string DenominatorText(double den);
// Whole-number text of Fraction 1 or 2: "0" for a zero whole number only while its own text is non-empty.
std::string OperandWholeText(double whole, const std::string& currentText);
// Whole-number text of the result: "0" for a zero whole number only when an input shows a whole number.
std::string ResultWholeText(double wholeR, const std::string& whole1Text, const std::string& whole2Text);

// Whether these numbers show no number of their own: a zero numerator over a blank denominator, and a
// zero whole number (which shows "0" only where a field's rule above says so). Their value is zero.
bool ShowsNoNumber(double whole, double num, double den);
// Numerator text of a result a calculation gave: a result of zero that would show no number shows "0",
// so that a zero is seen as a result and not as none.
std::string ResultNumeratorText(double wholeR, double numR, double denR);
