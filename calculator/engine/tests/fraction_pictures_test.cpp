/*
 * Checks the fixed-column text pictures CheatText draws for fractions: a numerator line, a bar
 * line and a denominator line, each ended by CR LF, most pictures then adding an empty line. A
 * one- or two-column number starts at column 13 less half its digit count, over a 13-dash bar at
 * column 7. The mixed-number and whole pictures move the fraction 16 columns right and add no
 * empty line. Pictures append after existing text.
 */
#include <gtest/gtest.h>

#include "calculator/engine/cheat_text.h"

namespace {

std::string Blanks(int count) { return std::string(count, ' '); }

std::string Dashes(int count) { return std::string(count, '-'); }

const std::string kEnd = "\r\n";

// A picture's lines a line each, as the text shows them.
// clang-format off
TEST(TwoFractionPicture, ThreeCharacterOperatorPutsTheRightBarAtColumn32)
{
    CheatText cheat;
    cheat.TwoFractionPicture(3, 4, 5, 6, " + ");
    // The bar line is 7 blanks, 13 dashes, 5 blanks, the operator as given, 4 blanks and 13
    // dashes. The right bar therefore starts at 29 plus the operator's length, 32 here.
    const std::string barLine = Blanks(7) + Dashes(13) + Blanks(6) + "+" + Blanks(5) + Dashes(13);
    EXPECT_EQ(cheat.Text(), Blanks(13) + "3" + Blanks(23) + "5" + Blanks(6) + kEnd +
                                barLine + kEnd +
                                Blanks(13) + "4" + Blanks(23) + "6" + Blanks(6) + kEnd +
                                kEnd);
    EXPECT_EQ(barLine.find(Dashes(13), 20), 32u);
}

TEST(TwoFractionPicture, SumBarMovesTheRightBarOneColumnRight)
{
    CheatText cheat;
    // kSumRightBar adds one blank before the right bar, putting it at 33. The numerators keep
    // their columns: the right one starts at 24 plus 13 less half its digits, so 36 for -5.
    cheat.TwoFractionPicture(12, 123, -5, 1234, " - ", CheatText::kSumRightBar);
    EXPECT_EQ(cheat.Text(), Blanks(12) + "12" + Blanks(16) + Blanks(6) + "-5" + Blanks(6) + kEnd +
                                Blanks(7) + Dashes(13) + Blanks(6) + "-" + Blanks(6) + Dashes(13) + kEnd +
                                Blanks(12) + "123" + Blanks(15) + Blanks(5) + "1234" + Blanks(5) + kEnd +
                                kEnd);
}

TEST(TwoFractionPicture, OneCharacterOperatorPutsTheRightBarAtColumn30)
{
    CheatText cheat;
    cheat.TwoFractionPicture(1, 2, 3, 4, "*");
    const std::string barLine = Blanks(7) + Dashes(13) + Blanks(5) + "*" + Blanks(4) + Dashes(13);
    EXPECT_EQ(cheat.Text(), Blanks(13) + "1" + Blanks(23) + "3" + Blanks(6) + kEnd +
                                barLine + kEnd +
                                Blanks(13) + "2" + Blanks(23) + "4" + Blanks(6) + kEnd +
                                kEnd);
    // The right bar starts at 30 here, while the right numerator stays at column 37: only the bar
    // moves with the operator.
    EXPECT_EQ(barLine.find(Dashes(13), 20), 30u);
}

TEST(TwoFractionPicture, FifteenDigitNumberWidensItsLine)
{
    CheatText cheat;
    cheat.TwoFractionPicture(123456789012345, 2, 9999999999971, 4, "/");
    // The 15-digit numerator starts at column 6 (13 less 7), and its line ends at the second
    // numerator with no trailing blanks. The bar and denominator lines keep their usual layout.
    EXPECT_EQ(cheat.Text(), Blanks(6) + "123456789012345" + Blanks(10) + " 9999999999971" + kEnd +
                                Blanks(7) + Dashes(13) + Blanks(5) + "/" + Blanks(4) + Dashes(13) + kEnd +
                                Blanks(13) + "2" + Blanks(23) + "4" + Blanks(6) + kEnd +
                                kEnd);
}

TEST(CommonDenominatorPicture, NumeratorsBesideTheOperatorOverOneDenominator)
{
    CheatText cheat;
    cheat.CommonDenominatorPicture(9, 10, 12, " + ");
    // One 39-dash bar from column 6 spans both numerators, which sit either side of the operator.
    // The shared denominator starts at column 24.
    EXPECT_EQ(cheat.Text(), Blanks(13) + "9" + Blanks(6) + Blanks(4) + " + " + Blanks(6) + Blanks(6) + "10" +
                                Blanks(6) + kEnd +
                                Blanks(6) + Dashes(39) + kEnd +
                                Blanks(18) + Blanks(6) + "12" + Blanks(6) + kEnd +
                                kEnd);
}

TEST(OneFractionPicture, BarEndsWithItsDashes)
{
    CheatText cheat;
    cheat.OneFractionPicture(19, 12);
    EXPECT_EQ(cheat.Text(), Blanks(12) + "19" + Blanks(6) + kEnd +
                                Blanks(7) + Dashes(13) + kEnd +
                                Blanks(12) + "12" + Blanks(6) + kEnd +
                                kEnd);
}

TEST(MixedNumberPicture, WholeBesideTheFractionAndNoBlankLine)
{
    CheatText cheat;
    cheat.MixedNumberPicture(1, 7, 12);
    // The whole number keeps the usual field, and the fraction sits 16 columns further right, with
    // its bar at 23 and its 12 at 28. No empty line follows.
    EXPECT_EQ(cheat.Text(), Blanks(13) + "1" + Blanks(6) + Blanks(2) + Blanks(7) + "7" + Blanks(6) + kEnd +
                                Blanks(23) + Dashes(13) + kEnd +
                                Blanks(22) + Blanks(6) + "12" + Blanks(6) + kEnd);
}

TEST(OneWholePicture, DenominatorOverItselfInTheFractionColumns)
{
    CheatText cheat;
    cheat.OneWholePicture(-8);
    EXPECT_EQ(cheat.Text(), Blanks(28) + "-8" + Blanks(6) + kEnd +
                                Blanks(23) + Dashes(13) + kEnd +
                                Blanks(28) + "-8" + Blanks(6) + kEnd);
}

TEST(ProductPicture, BarEndsInFiveBlanks)
{
    CheatText cheat;
    cheat.ProductPicture(35, 24);
    EXPECT_EQ(cheat.Text(), Blanks(12) + "35" + Blanks(6) + kEnd +
                                Blanks(7) + Dashes(13) + Blanks(5) + kEnd +
                                Blanks(12) + "24" + Blanks(6) + kEnd +
                                kEnd);
}

TEST(CheatText, PicturesAppendAfterWhatIsThere)
{
    CheatText cheat;
    cheat.Line("Which becomes:");
    cheat.OneFractionPicture(1, 2);
    // Append returns the text so BlankLine can follow it, ending the Done line. Clear then empties
    // everything.
    cheat.Append("Done").BlankLine();
    EXPECT_EQ(cheat.Text(), "Which becomes:" + kEnd +
                                Blanks(13) + "1" + Blanks(6) + kEnd +
                                Blanks(7) + Dashes(13) + kEnd +
                                Blanks(13) + "2" + Blanks(6) + kEnd +
                                kEnd +
                                "Done" + kEnd);
    cheat.Clear();
    EXPECT_EQ(cheat.Text(), "");
}

// clang-format on

}  // namespace
