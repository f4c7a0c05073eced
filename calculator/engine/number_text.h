#pragma once

#include <string>
#include <string_view>

// Numbers meet text only through these two, which work as the C library does in its "C" locale
// whatever locale the process runs in: a point before the decimals, and nothing else read as a number.

// printf's "%<width>.<precision>f": right-aligned in width characters, longer when the number needs
// more; "inf", "-inf", "nan" and "-nan" for the values that are not finite. A number that comes out as
// nothing but zeros is written without a minus sign, so no field or picture ever shows "-0".
std::string FormatFixed(double value, int width, int precision);

// printf's "%13.0lf" without its leading blanks: the value rounded to a whole number, with its minus
// sign and however many digits it needs. How every number in a sentence of the cheat text and in a
// field of the dialog is written.
std::string FormatPlain(double value);

// The decimal number the text begins with, 0 when it begins with none: optional blanks, an optional
// sign, digits with an optional point and decimals, an optional exponent. Hexadecimal forms, "inf" and
// "nan" are not numbers here ("0x10" reads as 0). Out of range reads as the C library reads it:
// infinity for too large, zero for too small.
double ReadNumber(std::string_view text);
