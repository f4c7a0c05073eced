#include "calculator/engine/number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a decimal too far out for a double is too large rather than too small: the power of ten of
// its first significant digit is above 300 for every one too large and below -300 for every one too small.
bool TooLarge(std::string_view number) {
    long long power = 0;
    bool significant = false, afterPoint = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint ? !significant : significant)
            power += afterPoint ? -1 : 1;
        significant = significant || number[i] != '0';
    }
    if (i < number.size()) {
        const bool negative = number[i + 1] == '-';
        long long exponent = 0;
        for (++i; i < number.size(); ++i)
            if (IsDigit(number[i]))
                exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000LL);
        power += negative ? -exponent : exponent;
    }
    return power > 0;
}

}  // namespace

std::string FormatFixed(double value, int width, int precision) {
    // Room for the largest double: a sign, 309 digits, a point and the decimals.
    std::string text(std::size_t(std::numeric_limits<double>::max_exponent10 + 3 + precision), '\0');
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
    text.resize(std::size_t(written.ptr - text.data()));
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    if (text.size() < std::size_t(width))
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

std::string FormatPlain(double value) {
    const std::string text = FormatFixed(value, 13, 0);
    return text.substr(text.find_first_not_of(' '));
}

double ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;

    const std::size_t start = i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return 0;
    // An exponent counts only with at least one digit: "1e" and "1e+" read as 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }

    const std::string_view number = text.substr(start, i - start);
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range)
        value = TooLarge(number) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}
