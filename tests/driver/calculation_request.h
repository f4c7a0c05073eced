#pragma once

#include "tests/driver/driver_json.h"

// {"whole1": "", "num1": "1", "den1": "6", "whole2": "", "num2": "1", "den2": "4", "mode": 0, "op": "+"}:
// one press of "=". Each of the six parts is its field's text, read as the dialog reads it, or a pair
// [text, value] for a value that did not come from its text (a moved result); a value may be "inf",
// "-inf", "nan" or "-nan". "op" is "+", "-", "*", "/", or "" when no operator is selected. Answered with
// the stored result, what the four result fields then show, and the whole cheat text; or, for a
// calculation that is not worked out (a denominator written as zero, a part that is not a whole number,
// numbers beyond the exact range, a divisor of zero), with {"refused": message} alone.
Answer AnswerCalculation(const nlohmann::json& request);
