/*
 * Builds the worked explanation of a calculation as one growing string. Append, Line and BlankLine
 * return the object so calls chain. The picture methods lay numbers out in fixed columns over and
 * under dash bars, using FormatCentred. FactorListing and CommonFactorSearch walk a CFactorList
 * from First through Next until Next gives 0. Clear empties the text, and Text hands it back.
 */
#include "calculator/engine/cheat_text.h"

#include <cmath>

#include "calculator/engine/factor_list.h"
#include "calculator/engine/number_text.h"

namespace {

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

constexpr const char* kSixBlanks = "      ";
constexpr const char* kFractionBar = "       -------------";               // six blanks, then " -------------"
constexpr const char* kMixedBar = "                       -------------";  // mixed-number and one-whole pictures

}  // namespace

// Moves half of the leading blanks to the end, so the number is centred in the same width. With 12
// leading blanks before "42", shift is 6, giving six blanks, "42" and six blanks. Text with no
// leading blank comes back unchanged.
std::string FormatCentred(double value) {
    const std::string text = FormatFixed(value, 14, 0);
    const std::size_t leading = text.find_first_not_of(' ');
    const std::size_t shift = leading / 2;
    return text.substr(shift) + Blanks(shift);
}

CheatText& CheatText::Append(const std::string& text) {
    m_text += text;
    return *this;
}

CheatText& CheatText::Line(const std::string& text) {
    m_text += text;
    m_text += kLineEnd;
    return *this;
}

CheatText& CheatText::BlankLine() {
    m_text += kLineEnd;
    return *this;
}

void CheatText::Clear() { m_text.clear(); }

// Numerators on one line, the bar with the operator in its gap on the next, denominators under
// them. rightBar is the bar drawn after the operator.
void CheatText::TwoFractionPicture(double na, double da, double nb, double db, const char* op, const char* rightBar) {
    Line(kSixBlanks + FormatCentred(na) + Blanks(10) + FormatCentred(nb));
    Line(std::string(kFractionBar) + Blanks(5) + op + rightBar);
    Line(kSixBlanks + FormatCentred(da) + Blanks(10) + FormatCentred(db));
    BlankLine();
}

// One 39-dash bar spans both numerators, and the shared denominator is indented 18 to sit under
// its middle.
void CheatText::CommonDenominatorPicture(double n1, double n2, double d, const char* op) {
    Line(kSixBlanks + FormatCentred(n1) + Blanks(4) + op + Blanks(6) + FormatCentred(n2));
    Line(kSixBlanks + std::string(39, '-'));
    Line(Blanks(18) + FormatCentred(d));
    BlankLine();
}

void CheatText::OneFractionPicture(double n, double d) {
    Line(kSixBlanks + FormatCentred(n));
    Line(kFractionBar);
    Line(kSixBlanks + FormatCentred(d));
    BlankLine();
}

// Unlike most pictures this adds no blank line, so callers supply their own.
void CheatText::MixedNumberPicture(double w, double n, double d) {
    Line(kSixBlanks + FormatCentred(w) + Blanks(2) + FormatCentred(n));
    Line(kMixedBar);
    Line(Blanks(22) + FormatCentred(d));
}

void CheatText::OneWholePicture(double d) {
    Line(Blanks(22) + FormatCentred(d));
    Line(kMixedBar);
    Line(Blanks(22) + FormatCentred(d));
}

void CheatText::ProductPicture(double n, double d) {
    Line(kSixBlanks + FormatCentred(n));
    Line(std::string(kFractionBar) + Blanks(5));
    Line(kSixBlanks + FormatCentred(d));
    BlankLine();
}

// First restarts the walk, and a 0 from Next ends it. The separator is empty before the first
// factor, so ", " appears only between factors.
void CheatText::FactorListing(CFactorList& list) {
    list.First();
    const char* separator = "";
    for (double factor = list.Next(); factor != 0.0; factor = list.Next()) {
        Append(separator).Append(FormatPlain(factor));
        separator = ", ";
    }
}

CheatText::SearchResult CheatText::CommonFactorSearch(CFactorList& list, double& K, double* cancelledA,
                                                      const char* noneText) {
    // A CF of 1 and a CNT of 0 are what a search that finds nothing returns.
    SearchResult result{1.0, 0};
    list.First();
    for (double factor = list.Next(); factor != 0.0; factor = list.Next()) {
        // Exact on purpose: K and the factors are whole, and no tolerance is wanted here.
        const double quotient = K / factor;
        // Divisibility test: for K = 10 and factor 3, floor(3.33) * 3 = 9 is not 10, so 3 is
        // skipped.
        if (std::floor(quotient) * factor != K)
            continue;
        Append(result.CNT == 0 ? "" : ", ").Append(FormatPlain(factor));
        if (cancelledA != nullptr)
            *cancelledA /= factor;
        // K shrinks with each factor taken, so a factor listed twice is taken twice only if K
        // still holds it. For K = 12 and factors 2, 2, 2, it takes 2 (K 6), 2 (K 3), then skips.
        K = quotient;
        ++result.CNT;
        result.CF *= factor;
    }
    if (result.CNT == 0)
        Append(noneText);
    BlankLine().BlankLine();
    return result;
}
