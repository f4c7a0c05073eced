/*
 * Adds or subtracts two prepared fractions the way it is done by hand, writing each step into the
 * cheat text as sentences and pictures. The whole numbers are combined on their own into m_wholeR.
 * When the denominators are equal, the numerators are combined at once. Otherwise the smaller
 * denominator's factors are searched for in the other denominator, and their product CF gives the
 * common denominator D1 * D2 / CF. Both numerators are converted to it and then combined. The
 * unreduced result is left in N1 over D1, for Calculate's Simplify and WholeNumberTotal to finish.
 */
#include <cmath>

#include "calculator/engine/calculation.h"
#include "calculator/engine/factor_list.h"

namespace {

const char* const kConversionLines[] = {
    "We now need to convert both fractions to use the Common Denominator.",
    "For both fractions in turn divide their Denominator (Bottom) into",
    "the Common Denominator and use the result to multiply both the",
    "Numerator (Top) and Denominator (Bottom) of the fraction.",
    "Notice the result in both cases is the Denominator (bottom) of",
    "the other fraction divided by the single common factor from above,",
    "that is the other fractions Denominator with the common factors removed.",
};

}  // namespace

// Adds or subtracts the way it is done by hand: whole numbers apart, then the fractions over a
// common denominator built from the factors the two denominators share. Leaves N1 over D1.
void CCalculation::AddSubtract() {
    // Any state but plus is taken as subtraction; SGN then negates the second operand in every
    // later sum.
    if (m_flags.plus == 1) {
        SGN = 1;
        OP = " + ";
    } else {
        SGN = -1;
        OP = " - ";
    }

    // Operands are whole by now, so above 0.5 means nonzero. Add and subtract never fold wholes
    // into numerators, so they are combined here alone.
    if (std::fabs(m_whole1) > 0.5 || std::fabs(m_whole2) > 0.5) {
        // Exact throws Refused beyond the exact range, and Run turns that into the refusal with a
        // zero result.
        m_wholeR = Exact(SGN * m_whole2 + m_whole1);
        m_strCheat.Line("In Addition and Subtraction we can deal with the whole numbers first").BlankLine();
        m_strCheat
            .Line("That is: " + FormatPlain(m_whole1) + OP + FormatPlain(m_whole2) + " = " + FormatPlain(m_wholeR))
            .BlankLine();
    }

    m_strCheat.Line("The Calculation we require looks like this:");
    m_strCheat.TwoFractionPicture(N1, D1, N2, D2, OP);

    // With equal denominators the factor search is skipped and D1 stays the result's denominator.
    if (D1 == D2) {
        m_strCheat.Line("The Denominators (Bottoms) are the same so the sum becomes:");
        m_strCheat.CommonDenominatorPicture(N1, N2, D1, OP);
        N1 = Exact(SGN * N2 + N1);
        m_strCheat.Line("Which becomes:");
        m_strCheat.OneFractionPicture(N1, D1);
        return;
    }

    m_strCheat.Line("Now look for common factors between the two Denominators (Bottoms).");
    m_strCheat.Line("The two Denominators (Bottoms) are: " + FormatPlain(D1) + " and " + FormatPlain(D2));
    // Denominators of equal size but opposite sign take D2 as the smaller.
    const bool firstIsSmaller = std::fabs(D2) > std::fabs(D1);
    const double smaller = firstIsSmaller ? D1 : D2;
    // Not const because CommonFactorSearch divides it by each common factor it takes. It is a
    // copy, so D1 and D2 keep their values.
    double other = firstIsSmaller ? D2 : D1;
    m_strCheat.Line("First find the factors of the smaller Denominator (Bottom) i.e." + FormatPlain(smaller))
        .BlankLine();

    // The sign is dropped so the factors come from a positive value.
    CFactorList factors(std::fabs(smaller));
    m_strCheat.Append("Its Factors are: ");
    m_strCheat.FactorListing(factors);
    m_strCheat.BlankLine().BlankLine();
    m_strCheat.Line("Now check if any of the factors are also factors of the other Denominator (Bottom).").BlankLine();

    m_strCheat.Append("The Common Factors are: ");
    // With nullptr only the other denominator is divided. CF comes back as 1 and CNT as 0 when
    // nothing is shared, so the formulas below still hold.
    const CheatText::SearchResult common = m_strCheat.CommonFactorSearch(factors, other, nullptr, "NONE");
    CF = common.CF;
    CNT = common.CNT;

    m_strCheat.Line("Multiply all the common factors to give us a single Common Factor.");
    if (CNT == 0)
        m_strCheat.Line("if there are NONE then the single Common Factor is 1").BlankLine();
    else
        m_strCheat.Line("Which makes the single Common Factor = " + FormatPlain(CF)).BlankLine();
    m_strCheat.Line("We can now create a Common Denominator");
    m_strCheat.Line("This is done by removing the common factors from one of the Denominators (Bottoms),");
    m_strCheat.Line("either will do, and multiplying the result by the other Denominator (Bottom).").BlankLine();
    if (CNT == 0) {
        m_strCheat.Line("As ther are no common factors we simply multiply the two Denominators (Bottoms)").BlankLine();
    } else {
        m_strCheat.Line("The single common factor is all the common factors combined so divide this into");
        m_strCheat.Line("the Denominator (Bottom) of the first fraction which gives " + FormatPlain(D1 / CF) +
                        " and multiply");
        m_strCheat.Line("this by the denominator of the second fraction.").BlankLine();
    }
    // CF divides both denominators, so this division is exact. For 1/6 + 1/10: factors of 6 are 2
    // and 3, only 2 divides 10, so CF is 2 and LCD is 60 / 2 = 30.
    LCD = Exact(D2 * D1) / CF;
    m_strCheat.Line("Which gives us a Common Denominator of " + FormatPlain(LCD)).BlankLine();

    for (const char* line : kConversionLines)
        m_strCheat.Line(line);
    m_strCheat.BlankLine();
    // Each numerator is scaled by the other denominator over CF. In the example 1 * 10 / 2 = 5 and
    // 1 * 6 / 2 = 3, giving 5/30 and 3/30.
    N1 = Exact(D2 * N1) / CF;
    N2 = Exact(D1 * N2) / CF;
    // D1 carries the common denominator, since Calculate reads the result as N1 over D1.
    D1 = LCD;

    m_strCheat.Line("The Sum now looks like this:");
    m_strCheat.TwoFractionPicture(N1, LCD, N2, LCD, OP, CheatText::kSumRightBar);
    m_strCheat.Line("The Denominators (Bottoms) are now the same so the sum becomes:");
    m_strCheat.CommonDenominatorPicture(N1, N2, LCD, OP);
    // In the example 5 + 3 = 8, so 8/30 is left unreduced for Simplify.
    N1 = Exact(SGN * N2 + N1);
    m_strCheat.Line("Which becomes:");
    m_strCheat.OneFractionPicture(N1, LCD);
}
