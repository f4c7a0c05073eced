/*
 * Chooses the text of each operand and result field: a part whose size reaches one half shows as
 * FormatPlain writes it, and otherwise the field is blank, except where a rule makes a zero show
 * as "0".
 */
#include "calculator/engine/operand_display.h"

#include <cmath>

#include "calculator/engine/number_text.h"

namespace {

// A zero whole number shows as "0" only when the rule says the field takes part.
std::string WholeText(double whole, bool zeroShows) {
    if (std::fabs(whole) >= 0.5)
        return FormatPlain(whole);
    return zeroShows ? "0" : "";
}

}  // namespace

// Example: 0 over 4 shows "0", because the denominator is not blank, while 0 over 0 shows nothing.
std::string NumeratorText(double num, double den) { return std::fabs(num) < 0.5 && den < 0.5 ? "" : FormatPlain(num); }

std::string DenominatorText(double den) { return den < 0.5 ? "" : FormatPlain(den); }

std::string OperandWholeText(double whole, const std::string& currentText) {
    return WholeText(whole, !currentText.empty());
}

std::string ResultWholeText(double wholeR, const std::string& whole1Text, const std::string& whole2Text) {
    return WholeText(wholeR, !whole1Text.empty() || !whole2Text.empty());
}

bool ShowsNoNumber(double whole, double num, double den) {
    return std::fabs(whole) < 0.5 && NumeratorText(num, den).empty() && DenominatorText(den).empty();
}

// For 0, 0, 0 every field would be blank, so the numerator shows "0".
std::string ResultNumeratorText(double wholeR, double numR, double denR) {
    return ShowsNoNumber(wholeR, numR, denR) ? "0" : NumeratorText(numR, denR);
}
