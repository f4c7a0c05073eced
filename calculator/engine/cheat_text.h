#pragma once

#include <string>

#include "calculator/engine/number_text.h"

class CFactorList;

// The worked explanation of one calculation: single-byte text with CR LF line ends.
// Numbers in sentences go through FormatPlain (number_text.h), numbers in pictures through FormatCentred.
std::string FormatCentred(double value);

class CheatText {
public:
    static constexpr const char* kLineEnd = "\r\n";
    static constexpr const char* kRightBar = "    -------------";
    static constexpr const char* kSumRightBar = "     -------------";

    CheatText& Append(const std::string& text);  // no line end
    CheatText& Line(const std::string& text);    // text and a line end
    CheatText& BlankLine();                      // one further line end
    void Clear();
    const std::string& Text() const { return m_text; }

    // The six pictures. Those that end in their own blank line say so.
    void TwoFractionPicture(double na, double da, double nb, double db, const char* op,
                            const char* rightBar = kRightBar);                      // + blank line
    void CommonDenominatorPicture(double n1, double n2, double d, const char* op);  // + blank line
    void OneFractionPicture(double n, double d);                                    // + blank line
    void MixedNumberPicture(double w, double n, double d);                          // no blank line
    void OneWholePicture(double d);                                                 // no blank line
    void ProductPicture(double n, double d);                                        // + blank line

    // Appends the list's prime factors (its leading 1 skipped), separated by ", ".
    void FactorListing(CFactorList& list);

    struct SearchResult {
        double CF;
        int CNT;
    };
    // Walks list (the factors of A) and takes each factor that also divides K exactly, dividing K by it,
    // and A too when cancelledA is given. Appends the factors found, or noneText, then two line ends.
    SearchResult CommonFactorSearch(CFactorList& list, double& K, double* cancelledA, const char* noneText);

private:
    std::string m_text;
};
