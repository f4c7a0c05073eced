// Cross-cancellation: before the fractions are multiplied, each block factors one working value (A) and
// divides out the factors it shares with the two values on the other side (K1 of Fraction 1, K2 of
// Fraction 2), the smaller of the two first. The four blocks differ only in their numbers and their
// texts, so they are rows of one table, constant data, run by one routine.
#include <array>

#include "calculator/engine/calculation.h"
#include "calculator/engine/factor_list.h"

namespace {

// Up to three lines of text; those not used are null.
using Lines = std::array<const char*, 3>;

// The texts of one search against one of the two other values, and what is written when that value is 1.
struct SearchTexts {
    const char* isOne;
    Lines heading;
};

// Everything a block says about one of the two other values, for its first and for its second search.
struct OtherValueTexts {
    SearchTexts first;
    Lines secondIntroduction;
    SearchTexts second;
};

}  // namespace

struct CCalculation::CancelBlock {
    double CCalculation::*A;
    double CCalculation::*K1;
    double CCalculation::*K2;
    const CancelBlock* next;  // nullptr: the products follow

    Lines introduction;  // only the first block of a strategy has one
    Lines aIsOne;
    const char* listingHeading;
    Lines checkSmaller;
    bool blankLineAfterFirstHeading;  // the numerator blocks put the factors directly under it
    OtherValueTexts other[2];         // [0] about K1, [1] about K2
    Lines aUsedUp;
    const char* remainingHeading;
};

// Each block's values on a line, then its sentences a line each, as they are written out.
// clang-format off
constinit const CCalculation::CancelBlock CCalculation::kCancelBlocks[4] = {
    {
        &CCalculation::N1, &CCalculation::D1, &CCalculation::D2, &kCancelBlocks[1],
        {"The Numerators (Tops) are smaller than the Denominators (Bottoms) so it should",
         "be easier to find the factors of the Numerators and then check if the",
         "Denominators (Bottoms) have any common factors."},
        {"Fraction 1's Numerator (Top) is 1, no factors so go on to Fraction 2."},
        "The factors of Fraction 1's Numerator (Top) are: ",
        {"Now check if any of these factors are also factors of the smaller of the two",
         "Denominators (Bottoms)."},
        false,
        {{{"The Fraction 1's Denominator (Bottom) is 1 and so there are no common factors.",
           {"In this case Fraction 1's Denominator (Bottom) is the smaller and the Common", "Factors are: "}},
          {"Now check if any of the factors are also factors of Fraction 1's", "Denominator (Bottom)."},
          {"Fraction 1's Denominator (Bottom) is 1 and so there are no factors.",
           {"The Common Factors with Fraction 1's Denominator (Bottom) are: "}}},
         {{"The Fraction 2's Denominator (Bottom) is 1 and so there are no common factors",
           {"In this case Fraction 2's Denominator (Bottom) is the smaller and the Common", "Factors are: "}},
          {"Now check if any of the factors are also factors of Fraction 2's", "Denominator (Bottom)."},
          {"Fraction 2's Denominator (Bottom) is 1 and so there are no factors.",
           {"The Common Factors with Fraction 2's Denominator (Bottom) are: "}}}},
        {"Fraction 1's Numerator (Top) nolonger has any factors so we move on to",
         "Fraction 2's Numerator (Top)."},
        "The remaining factors of Fraction 1's Numerator (Top) are: ",
    },
    {
        &CCalculation::N2, &CCalculation::D1, &CCalculation::D2, nullptr,
        {},
        {"Fraction 2's Numerator (Top) is 1, so no factors."},
        "The factors of Fraction 2's Numerator (Top) are: ",
        {"Now check if any of the factors are also factors of the smaller of the two",
         "Denominators (Bottoms)."},
        false,
        {{{"The Fraction 1's Denominator is 1 and so there are no factors.",
           {"In this case Fraction 1's Denominator (bottom) is the smaller and the Common", "Factors are: "}},
          {"Now check if any of the factors are also factors of Fraction 1's", "Denominator (Bottom)."},
          {"The Fraction 1's Denominator is 1 and so there are no factors.",
           {"The Common Factors of Fraction 1's Denominator (Bottom) are: "}}},
         {{"Fraction 2's Denominator is 1 and so there are no factors.",
           {"In this case Fraction 2's Denominator (Bottom) is the smaller and the Common", "Factors are: "}},
          {"Now check if any of the factors are also factors of Fraction 2's Denominator", "(Bottom)."},
          {"Fraction 2's Denominator is 1 and so there are no common factors.",
           {"The  Common Factors with Fraction 2's Denominator are: "}}}},
        {"Fraction 2's Numerator (Top) nolonger has any factors so ther is no need to",
         "look at Fraction 2's Denominator (Bottom)."},
        "The remaining factors of Fraction 2's Numerator (Top) are: ",
    },
    {
        &CCalculation::D1, &CCalculation::N1, &CCalculation::N2, &kCancelBlocks[3],
        {"The Denominators (Bottoms) are smaller than the Numerators (Tops) so it should",
         "be easier to find the factors of the Denominators (Bottoms) and then check if",
         "the Numerators (Tops) have any common factors."},
        {"Fraction 1's Denominator (Bottom) is 1, no factors, so go and look at",
         "Fraction 2's Denominator (Bottom)"},
        "The factors of Fraction 1's Denominator (Bottom) are: ",
        {"Now check if any of the factors are also factors of the smaller of the two", "Numerators (Tops)."},
        true,
        {{{"Fraction 1's Numerator is 1 and so there are no factors.",
           {"In this case Fraction 1's Numerator is the smaller and the Common Factors are: "}},
          {"Now check if any of the factors are also factors of Fraction 1's Numerator (Top)."},
          {"Fraction 1's Numerator (Top) is 1 and so there are no factors.",
           {"The Common Factors with Fraction 1's Numerator (Top) are: "}}},
         {{"Fraction 2's Numerator is 1 and so there are no factors.",
           {"In this case Fraction 2's Numerator is the smaller and the Common Factors are: "}},
          {"Now check if any of the factors are also factors of Fraction 2's Numerator (Top)."},
          {"Fraction 2's Numerator (Top) is 1 and so there are no factors.",
           {"The Common Factors with Fraction 2's Numerator (Top) are: "}}}},
        {"Fraction 1's Denominator nolonger has any factors so we move on to look at",
         "Farction 2's Denominator (Bottom)."},
        "The remaining factors of Fraction 1's Denominator (Bottom) are: ",
    },
    {
        &CCalculation::D2, &CCalculation::N1, &CCalculation::N2, nullptr,
        {},
        {"Fraction 2's Denominator (Bottom) is 1, so no factors."},
        "The factors of Fraction 2's Denominator (Bottom) are: ",
        {"Now check if any of the factors are also factors of the smaller of the two", "Numerators (Tops)."},
        true,
        {{{"Fraction 1's Numerator (Top) is 1 and so there are no factors.",
           {"In this case Fraction 1's Numerator (Top) is smaller and the Common Factors are: "}},
          {"Now check if any of the factors are also factors of Fraction 1's Numerator (Top)."},
          {"Fraction 1's  Numerator (Top) is 1 and so there are no factors",
           {"The Common Factors with Fraction 1's Numerator (Top) are: "}}},
         {{"Fractrion 2's Numerator is 1 and so there are no factors.",
           {"In this case Fraction 2's Numerator (Top) is smaller and the Common Factors are: "}},
          {"Now check if any of the factors are also factors of Fraction 2's Numerator (Top)."},
          {"Fraction 2's Numerator (Top) is 1 and so there are no factors",
           {"The Common Factors with Fraction 2's Numerator (Top) are: "}}}},
        {"Fraction 2's Denominator (Bottom) nolonger has any factors,",
         "so no need to look for Factors of other Numerator (Top)"},
        "The remaining factors of the second Denominator (Bottom) are: ",
    },
};
// clang-format on

void CCalculation::CrossCancel(bool numeratorsFirst) {
    for (const CancelBlock* block = &kCancelBlocks[numeratorsFirst ? 0 : 2]; block; block = block->next) {
        RunCancelBlock(*block);
    }
}

void CCalculation::RunCancelBlock(const CancelBlock& block) {
    double& A = this->*block.A;
    double& K1 = this->*block.K1;
    double& K2 = this->*block.K2;

    auto writeLines = [this](const Lines& lines) {
        for (const char* line : lines) {
            if (line) {
                m_strCheat.Line(line);
            }
        }
    };
    auto endLineAndBlankLine = [this] { m_strCheat.Line("").BlankLine(); };

    // Searches K for A's factors from the start of list, dividing both, and shows what became of them.
    auto searchAndShow = [&](CFactorList& list, double& K, const SearchTexts& texts, bool blankLineAfterHeading) {
        if (K == 1) {
            m_strCheat.Line(texts.isOne).BlankLine();
            CNT = 0;
        } else {
            writeLines(texts.heading);
            if (blankLineAfterHeading) {
                m_strCheat.BlankLine();
            }
            const CheatText::SearchResult found = m_strCheat.CommonFactorSearch(list, K, &A, "None");
            CF = found.CF;
            CNT = found.CNT;
        }
        if (CNT > 0) {
            m_strCheat.Line("After removing the common factors the calculation now becomes:");
            m_strCheat.TwoFractionPicture(N1, D1, N2, D2, OP);
        } else {
            m_strCheat.Line("No common factors means the calculation is unchanged.").BlankLine();
        }
    };

    if (block.introduction[0]) {
        writeLines(block.introduction);
        m_strCheat.BlankLine();
    }
    if (A == 1) {
        writeLines(block.aIsOne);
        return;
    }

    m_strCheat.Line(block.listingHeading);
    CFactorList firstList(A);
    m_strCheat.FactorListing(firstList);
    endLineAndBlankLine();
    writeLines(block.checkSmaller);
    m_strCheat.BlankLine();

    // The smaller of the two other values is searched first, Fraction 2's on a tie; the other one second.
    WHICH = K1 < K2 ? 1 : 2;
    double& firstK = WHICH == 1 ? K1 : K2;
    double& secondK = WHICH == 1 ? K2 : K1;
    const OtherValueTexts& firstOther = block.other[WHICH == 1 ? 0 : 1];
    const OtherValueTexts& secondOther = block.other[WHICH == 1 ? 1 : 0];
    searchAndShow(firstList, firstK, firstOther.first, block.blankLineAfterFirstHeading);

    if (A == 1) {
        writeLines(block.aUsedUp);
        m_strCheat.BlankLine();
        return;
    }

    m_strCheat.Line(block.remainingHeading);
    // The first search only divided A by factors of the first list, if by any: what is left of A is found
    // among those, without searching the prime table a second time.
    CFactorList secondList(A, firstList);
    m_strCheat.FactorListing(secondList);
    endLineAndBlankLine();

    writeLines(secondOther.secondIntroduction);
    m_strCheat.BlankLine();
    searchAndShow(secondList, secondK, secondOther.second, /*blankLineAfterHeading=*/true);
}
