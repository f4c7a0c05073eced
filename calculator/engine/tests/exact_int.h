#pragma once
// 128-bit whole numbers for checking the calculation's doubles exactly: twice the 53 bits a double holds
// whole, so products of two exact operands never overflow.
#include <string>

using Int = __int128;

inline Int Abs(Int v) { return v < 0 ? -v : v; }

inline Int Gcd(Int a, Int b) {
    a = Abs(a);
    b = Abs(b);
    while (b != 0) {
        const Int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Decimal digits, since no stream prints a 128-bit integer.
inline std::string Text(Int v) {
    if (v == 0)
        return "0";
    std::string digits;
    for (Int rest = Abs(v); rest != 0; rest /= 10)
        digits.insert(digits.begin(), char('0' + int(rest % 10)));
    return v < 0 ? "-" + digits : digits;
}
