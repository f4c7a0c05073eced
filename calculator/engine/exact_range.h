#pragma once

#include <cmath>

// Doubles hold every whole number below 2^53 exactly and only some beyond it. The calculation and the
// factoriser work on whole numbers in doubles, so past that point they would show rounded numbers as if
// they were exact: they refuse instead, with these messages.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

inline bool StaysExact(double value) { return std::isfinite(value) && std::fabs(value) < kExactLimit; }

constexpr const char* kTooLargeMessage = "The numbers are too large to work out exactly";
constexpr const char* kZeroDivisorMessage = "You can NEVER divide by ZERO";
constexpr const char* kTooLargeToFactoriseMessage = "The number is too large to factorise exactly";
