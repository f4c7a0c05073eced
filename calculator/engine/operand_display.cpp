#include "calculator/engine/operand_display.h"

#include <algorithm>
#include <cmath>

#include "calculator/engine/number_text.h"

namespace {

std::string TrimLeadingBlanks(std::string text) {
    return text.erase(0, std::min(text.find_first_not_of(" \t\r\n\v\f"), text.size()));
}

std::string TrimTrailingZeros(std::string text) {
    const auto last = text.find_last_not_of('0');
    return text.erase(last == std::string::npos ? 0 : last + 1);
}

// A zero whole number shows as "0" only when the rule says the field takes part.
std::string WholeText(double whole, bool zeroShows) {
    if (std::fabs(whole) >= 0.5)
        return FormatPlain(whole);
    return zeroShows ? "0" : "";
}

}  // namespace

std::string NumeratorText(double num, double den) { return std::fabs(num) < 0.5 && den < 0.5 ? "" : FormatPlain(num); }

std::string DenominatorText(double den) { return den < 0.5 ? "" : FormatPlain(den); }

std::string OperandWholeText(double whole, const std::string& currentText) {
    return WholeText(whole, !currentText.empty());
}

std::string ResultWholeText(double wholeR, const std::string& whole1Text, const std::string& whole2Text) {
    return WholeText(wholeR, !whole1Text.empty() || !whole2Text.empty());
}

std::string DecimalText(double wholeR, double numR, double denR, const OperandTexts& resultTexts,
                        const std::string& previousDecimal) {
    std::string text = previousDecimal;
    if (!resultTexts.num.empty() || !resultTexts.whole.empty()) {
        const double value = resultTexts.den.empty() ? numR + wholeR : numR / denR + wholeR;
        text = FormatFixed(value, 13, 13);
    }
    return TrimLeadingBlanks(TrimTrailingZeros(text));
}
