#pragma once

#include <string>

// The decimal field of the result: whole + numerator / denominator (numerator + whole when the
// denominator shows blank, below one half), with the signs as they stand, to at most 15 significant
// digits, as many as a double keeps: min(13, 15 - d) decimals, d being the number of digits of the
// value's whole part (0 below 1), and none from 15 digits on. Correctly rounded (a tie to even), trailing
// zeros dropped with the point kept ("2."), and no minus sign on a value that shows as zero.
//
// A calculation leaves whole numbers below 2^53, whose value is worked out exactly. Other numbers (no
// calculation leaves them) are rounded from their value as a double.
std::string DecimalText(double wholeR, double numR, double denR);
