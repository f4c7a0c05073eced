/*
 * Turns doubles into answer values and reads text arguments, throwing BadRequest for an argument
 * that is not text.
 */
#include "tests/driver/driver_json.h"

#include <cmath>
#include <cstdint>

#include "calculator/engine/number_text.h"

Answer JsonNumber(double value) {
    // Non-finite values go through FormatFixed, giving the printf spellings.
    if (!std::isfinite(value))
        return FormatFixed(value, 0, 0);
    constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
    // Negative zero stays a double, since the integer 0 would lose its sign.
    const bool negativeZero = value == 0.0 && std::signbit(value);
    if (value == std::trunc(value) && std::fabs(value) <= kLargestExactWhole && !negativeZero)
        return static_cast<std::int64_t>(value);
    return value;
}

const std::string& TextArgument(const nlohmann::json& argument, const char* request) {
    if (!argument.is_string())
        throw BadRequest(std::string(request) + " wants a text");
    return argument.get_ref<const std::string&>();
}
