#include <cmath>
#include <string>

#include "calculator/engine/calculation.h"
#include "calculator/engine/factor_list.h"

namespace {

// The two ways a whole number and a fraction of opposite signs are given the same sign:
// one whole moves from the whole number into the fraction.
struct SignFixUp {
    double sign;  // the whole number's sign that this fix-up handles
    const char* mismatch;
    const char* move;
    const char* detailBefore;
    const char* detailAfter;
};

const SignFixUp kSignFixUps[] = {
    {+1, "Whole number is posative but fraction is negative.", "Take one off the whole number and add",
     "to fraction (i.e. add ", " to Numerator (Top))"},
    {-1, "Whole number is negative but fraction is posative.", "Add one to the whole number and subtract",
     "from fraction (i.e. subtract ", " from Numerator (Top))"},
};

}  // namespace

// Reduces N1 over D1 by the common factor of numerator and denominator, after the shortcuts for
// zero, one and equal parts; only a fraction that went through the reduction can still be improper.
void CCalculation::Simplify() {
    m_strCheat.Line("Finally attempt to simplify the fraction");

    if (std::fabs(N1) < 0.5) {
        m_strCheat.Line("Numerator (Top) is zero so no need to look further").BlankLine();
        N1 = D1 = 0;
        return;
    }
    if (std::fabs(D1) < 1.5) {
        m_strCheat.Line("Denominator (Bottom) is one so no need to look further,");
        m_strCheat.Line("result is a whole number").BlankLine();
        m_wholeR = Exact(m_wholeR + N1 / D1);  // a denominator of -1 turns the sign
        N1 = D1 = 0;
        return;
    }
    if (std::fabs(N1) < 1.5) {
        m_strCheat.Line("Numerator (Top) is one so no need to look further").BlankLine();
        return;
    }
    if (std::fabs(std::fabs(N1) - std::fabs(D1)) < 0.5) {
        m_strCheat.Line("Numerator (Top) and Denominator(Bottom) are equal so result is 1").BlankLine();
        m_wholeR = Exact(m_wholeR + N1 / D1);
        N1 = D1 = 0;
        return;
    }

    m_strCheat.Line("By first finding factors of the smaller of Numerator (Top) and Denominator(Bottom)");
    const bool numeratorIsSmaller = std::fabs(N1) < std::fabs(D1);
    const double smaller = numeratorIsSmaller ? N1 : D1;
    double other = numeratorIsSmaller ? D1 : N1;
    m_strCheat.Append(numeratorIsSmaller ? "In this case the Numerator (Top) is smaller "
                                         : "In this case the Denominator (Bottom) is smaller ");
    m_strCheat.Line("and the factors are: ").BlankLine();

    CFactorList factors(std::fabs(smaller));
    m_strCheat.Append(std::string(20, ' '));
    m_strCheat.FactorListing(factors);
    m_strCheat.BlankLine().BlankLine();
    m_strCheat.Line("Now check if any of the factors are also factors of the other part of fraction.").BlankLine();

    m_strCheat.Append("The Common Factors are: ");
    const CheatText::SearchResult common =
        m_strCheat.CommonFactorSearch(factors, other, nullptr, "NONE - Which means no simplification can be done.");
    CF = common.CF;
    CNT = common.CNT;

    if (CNT > 0) {
        m_strCheat.Line("Multiply all the common factors to give us a single Common Factor.");
        m_strCheat.Line("Simplify fraction by dividing both Numerator (Top) and Denominator (Bottom)");
        m_strCheat.Line("by the single common factor we have obtained.").BlankLine();
        N1 /= CF;
        D1 /= CF;
        m_strCheat.Line("Which becomes:");
        m_strCheat.OneFractionPicture(N1, D1);
    }
    ImproperToMixed(false);
}

// Splits the whole number off an improper fraction, in the whole-number-and-fraction mode only.
// Multiplication and division use it too, with a slightly different text.
void CCalculation::ImproperToMixed(bool multiplyVariant) {
    if (!(std::fabs(N1) > std::fabs(D1) && m_nMode == 0))
        return;

    m_strCheat.Line("Numerator (Top) is Higher then Denominator (Bottom)");
    m_strCheat.Line(multiplyVariant ? "so we need to reduce the fraction to a whole number and fraction"
                                    : "so we need to reduce the fraction to a whole number and fraction,");
    m_strCheat.Line("divide Denominator (Bottom) into Numerator (Top).");
    m_strCheat.Line("The number of whole times it divides is the whole number");
    m_strCheat.Line("and the remainder from division is the Numerator (Top)");
    m_strCheat.Line("of new fraction, and so we get:").BlankLine();

    double W = std::floor(std::fabs(N1 / D1));
    if (N1 < 0.5)
        W = -W;
    N1 = Exact(N1 - W * D1);

    m_strCheat.MixedNumberPicture(W, N1, D1);
    if (!multiplyVariant)
        m_strCheat.BlankLine();
    m_wholeR = Exact(m_wholeR + W);
}

// Brings the whole-number total of the start together with the fraction, and gives the two the
// same sign when they differ.
void CCalculation::WholeNumberTotal() {
    if (!(std::fabs(m_whole1) > 0.5 || std::fabs(m_whole2) > 0.5))
        return;

    m_strCheat.Line("Remember to add the whole number total we did at the start.");
    m_strCheat.Line("Which makes the final result:").BlankLine();
    m_strCheat.MixedNumberPicture(m_wholeR, N1, D1);
    m_strCheat.BlankLine();

    // Tested in turn on the values the first one leaves; at most one applies.
    for (const SignFixUp& fixUp : kSignFixUps) {
        if (!(fixUp.sign * m_wholeR > 0.5 && fixUp.sign * N1 < -0.5))
            continue;
        m_strCheat.Line(fixUp.mismatch);
        m_strCheat.Line(fixUp.move);
        m_strCheat.OneWholePicture(D1);
        m_strCheat.Line(fixUp.detailBefore + FormatPlain(D1) + fixUp.detailAfter).BlankLine();
        m_strCheat.Line("Which makes the final final result:").BlankLine();
        m_wholeR -= fixUp.sign;
        N1 = Exact(N1 + fixUp.sign * D1);
        m_strCheat.MixedNumberPicture(m_wholeR, N1, D1);
    }
}
