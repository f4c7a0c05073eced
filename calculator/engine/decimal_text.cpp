/*
 * Turns a result's whole, numerator and denominator into decimal text. When every part is a whole
 * number doubles hold exactly, it uses integer long division with round-half-to-even on the last
 * digit. Otherwise it computes in floating point and formats with FormatFixed. Both paths show at
 * most 15 significant digits and 13 decimals. Both drop trailing zeros but keep the point.
 */
#include "calculator/engine/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calculator/engine/exact_range.h"
#include "calculator/engine/number_text.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kMostDecimals = 13;

// Four whole digits give 11 places, none give 13, and 17 give 0.
int DecimalPlaces(int wholeDigits) { return std::max(0, std::min(kMostDecimals, kSignificantDigits - wholeDigits)); }

// Zero has no digits, so a zero integer part gets the full 13 places.
int DigitCount(std::uint64_t value) {
    int digits = 0;
    for (; value != 0; value /= 10)
        ++digits;
    return digits;
}

// Drops the zeros at the end of the decimals; the point stays.
std::string TrimDecimalZeros(std::string text) {
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.erase(std::max(text.find_last_not_of('0'), point) + 1);
    return text;
}

// whole + num / den for whole numbers below 2^53 and den >= 1, by long division: every step stays far
// inside 64 bits (a remainder below 2^53 times ten).
std::string ExactDecimal(std::int64_t whole, std::int64_t num, std::int64_t den) {
    // Integer division truncates toward zero, so the remainder keeps the numerator's sign.
    std::int64_t wholePart = whole + num / den;
    std::int64_t remainder = num % den;  // has the numerator's sign
    // The whole part and the remainder take the same sign: -2 + 1/4 is -(1 + 3/4).
    if (wholePart < 0 && remainder > 0) {
        ++wholePart;
        remainder -= den;
    } else if (wholePart > 0 && remainder < 0) {
        --wholePart;
        remainder += den;
    }
    // Any negative part makes the value negative; the digits below work on magnitudes.
    const bool negative = wholePart < 0 || remainder < 0;
    std::uint64_t integer = std::uint64_t(wholePart < 0 ? -wholePart : wholePart);
    std::uint64_t rest = std::uint64_t(remainder < 0 ? -remainder : remainder);
    const std::uint64_t divisor = std::uint64_t(den);

    std::string decimals(std::size_t(DecimalPlaces(DigitCount(integer))), '0');
    for (char& digit : decimals) {
        // rest is below the divisor, so times ten it stays far inside 64 bits.
        rest *= 10;
        digit = char('0' + rest / divisor);
        rest %= divisor;
    }
    const bool lastIsOdd = decimals.empty() ? integer % 2 == 1 : (decimals.back() - '0') % 2 == 1;
    // Half to even: above half rounds up, and exactly half rounds up only after an odd digit. For
    // 123456789012345 + 1/2 there are 0 places and rest is 1 of 2, a tie on an odd integer, giving
    // 123456789012346.
    if (2 * rest > divisor || (2 * rest == divisor && lastIsOdd)) {
        auto digit = decimals.rbegin();
        // A carry turns trailing 9s into 0s. If every decimal was 9, it reaches the integer.
        for (; digit != decimals.rend() && *digit == '9'; ++digit)
            *digit = '0';
        if (digit != decimals.rend())
            ++*digit;
        else
            ++integer;
    }

    std::string text = TrimDecimalZeros(std::to_string(integer) + "." + decimals);
    // Text that rounded to "0." is never given a minus sign.
    const bool showsZero = text == "0.";
    return negative && !showsZero ? "-" + text : text;
}

bool ExactWhole(double value) { return StaysExact(value) && IsWhole(value); }

}  // namespace

std::string DecimalText(double wholeR, double numR, double denR) {
    // A denominator below 0.5 counts as no division, taken as 1.
    const bool divided = denR >= 0.5;
    // The denominator is checked only when it is used.
    if (ExactWhole(wholeR) && ExactWhole(numR) && (!divided || ExactWhole(denR)))
        return ExactDecimal(std::int64_t(wholeR), std::int64_t(numR), divided ? std::int64_t(denR) : 1);

    const double value = divided ? numR / denR + wholeR : numR + wholeR;
    // An infinite or NaN value goes straight to FormatFixed with no places.
    if (!std::isfinite(value))
        return FormatFixed(value, 0, 0);
    const double integer = std::trunc(std::fabs(value));
    // Digits are counted from the plain text of the integer part; a value below 1 counts as none.
    const int wholeDigits = integer < 1 ? 0 : int(FormatPlain(integer).size());
    const int places = DecimalPlaces(wholeDigits);
    // With 0 places a point is appended, so the text ends like the exact path's.
    return TrimDecimalZeros(FormatFixed(value, 0, places) + (places == 0 ? "." : ""));
}
