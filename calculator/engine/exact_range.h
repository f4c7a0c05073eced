#pragma once

#include <cmath>

// Doubles hold every whole number below 2^53 exactly and only some beyond it. The calculation and the
// factoriser work on whole numbers in doubles, so past that point they would show rounded numbers as if
// they were exact: they refuse instead, with these messages. A part that is not a whole number at all
// (only a paste brings one) is refused too: the method's factors and pictures know only whole numbers.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

inline bool StaysExact(double value) { return std::isfinite(value) && std::fabs(value) < kExactLimit; }

inline bool IsWhole(double value) { return std::floor(value) == value; }

constexpr const char* kZeroDenominatorMessage = "The Denominator (Bottom) of a fraction can NEVER be ZERO";
constexpr const char* kTooLargeMessage = "The numbers are too large to work out exactly";
constexpr const char* kNotWholeMessage = "Every part of a fraction must be a whole number";
constexpr const char* kZeroDivisorMessage = "You can NEVER divide by ZERO";
constexpr const char* kTooLargeToFactoriseMessage = "The number is too large to factorise exactly";
constexpr const char* kNotWholeToFactoriseMessage = "Only whole numbers can be factorised";

// Why the factoriser cannot list the factors of this value, or nullptr when it can.
inline const char* FactorisingRefusal(double value) {
    if (!StaysExact(value))
        return kTooLargeToFactoriseMessage;
    return IsWhole(value) ? nullptr : kNotWholeToFactoriseMessage;
}
