// The multiplication and division branch: draws the calculation, takes the signs off by the sign rule,
// turns a divisor upside down, cancels common factors, multiplies and puts the sign back.
#include <cmath>
#include <utility>

#include "calculator/engine/calculation.h"
#include "calculator/engine/exact_range.h"

// Works on N1/D1 and N2/D2 in place and leaves the signed product in N1 over D1 for
// ImproperToMixed; a zero divisor is refused before anything is drawn.
void CCalculation::MultiplyDivide() {
    const bool division = m_flags.divide == 1;
    // A divisor whose value is zero (its numerator, whole number folded in, is 0) has no upside down.
    if (division && N2 == 0)
        throw Refused{kZeroDivisorMessage};

    OP = division ? "/" : "*";
    m_strCheat.Line("The Calculation we require looks like this:");
    m_strCheat.TwoFractionPicture(N1, D1, N2, D2, OP);

    // A zero numerator counts as a minus too: the test is the usual half-way threshold.
    MDSIGN = 1;
    // Example: -3/4 times 2/5 makes only minus1 true, so MDSIGN becomes -1; -3/4 times -2/5 makes
    // both true, and MDSIGN stays 1.
    const bool minus1 = N1 < 0.5;
    const bool minus2 = N2 < 0.5;
    if (minus1 || minus2) {
        m_strCheat.Line("We will remove the minus signs from the calcualtion now and if the final result")
            .Line("is to have a minus sign put it back at the end.")
            .BlankLine()
            .Line("Apply the simply rule:")
            .Line("Two minuses (multiplied or divided) make a plus.")
            .Line("A minus and a plus (multiplied or divided) make a minus.")
            .BlankLine();
        if (minus1 && minus2) {
            m_strCheat.Line("We have two minuses so the end result will be a plus");
        } else {
            m_strCheat.Line("We have a minus and a plus so the end result will be a minus");
            MDSIGN = -1;
        }
        m_strCheat.Line("We will remove the minus signs now and set the correct sign on the final result")
            .Line("at the end.")
            .BlankLine();
        // Both numerators are made positive even when only one was negative, so every later step
        // sees non-negative numerators.
        N1 = std::fabs(N1);
        N2 = std::fabs(N2);
    }

    if (division) {
        // Swapping after the signs are removed keeps the divisor's former numerator, now below,
        // positive: 3/4 divided by 2/5 becomes 3/4 times 5/2.
        std::swap(N2, D2);
        OP = "*";
        m_strCheat.Line("This is a division and the simple rule is that in a division you turn the")
            .Line("divisor (Fraction 2) upside down and the calculation becomes a multiplication.")
            .Line("I.e. the Numerator (Top) of Fraction 2 becomes the Denominator (Bottom) of ")
            .Line("Fraction 2 and the Denominator (Bottom) of Fraction 2 becomes the Numerator ")
            .Line("(Top) of Fraction 2. So the calculation becomes:");
        m_strCheat.TwoFractionPicture(N1, D1, N2, D2, OP);
    }

    m_strCheat.Line("Look for common factors between the Numerators (Tops) and the Denominators")
        .Line("(Bottoms).")
        .BlankLine();
    const bool numeratorsAreOne = N1 == 1 && N2 == 1;
    if (numeratorsAreOne) {
        m_strCheat.Line("Both the Numerators (Tops) are 1, so they have no factors which means we can")
            .Line("skip the search for common factors");
    }
    const bool denominatorsAreOne = D1 == 1 && D2 == 1;
    if (denominatorsAreOne) {
        m_strCheat.Line("Both the Denominators (Bottoms) are 1, so they have no factors which means we")
            .Line("can skip the search for common factors");
    }
    // Cancelling is skipped when either pair is all ones, since that side then has no factors to
    // share. numeratorsFirst is true when the denominators have the larger sum: for 2/9 times 3/4,
    // 13 > 5.
    if (!numeratorsAreOne && !denominatorsAreOne) {
        CrossCancel(/*numeratorsFirst=*/Exact(D1 + D2) > Exact(N1 + N2));
    }

    m_strCheat.Line("Now simply multiply the two Numerators (Tops) and two Denominators (Bottoms)")
        .Line("to give:")
        .BlankLine();
    // The products are formed only after cancelling, so they are as small as the cancelling leaves
    // them.
    N1 = Exact(N1 * N2);
    D1 = Exact(D1 * D2);
    m_strCheat.ProductPicture(N1, D1);

    // The sign goes back on the numerator alone, after the unsigned product has been drawn.
    if (MDSIGN < 0) {
        N1 = -N1;
        m_strCheat.Line("Remember we determined at the start that the final result would have a minus sign")
            .Line("we put this back now which makes the result:")
            .BlankLine();
        m_strCheat.ProductPicture(N1, D1);
    }

    // Splits off a whole number only when the numerator's size exceeds the denominator's in mode
    // 0; otherwise the fraction is left as it stands.
    ImproperToMixed(/*multiplyVariant=*/true);
}
