/*
 * Checks how CheatText walks a CFactorList built from |A| against a second value K. Each prime
 * after the list's leading 1 that divides what is left of K is written, joined by ", ", and
 * divided out of K. The search returns the product of those primes and their count, then ends its
 * text with two line ends. With no common prime it writes the none text it is given instead.
 * FactorListing writes the same primes with no line end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calculator/engine/cheat_text.h"
#include "calculator/engine/factor_list.h"

namespace {

const std::string kEnd = "\r\n";

// One search case. A is the value factorised and K the value tested. CF and CNT are the product
// and count the search returns, and changedK is the K left once each common prime is divided out.
struct SearchCase {
    const char* name;
    double A;
    double K;
    bool cancelling;
    std::string appended;
    double CF;
    int CNT;
    double changedK;
    double changedA;  // A after the search; unchanged unless cancelling
};

class CommonFactorSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(CommonFactorSearch, AppendsTheCommonFactorsAndDividesThemOut) {
    const SearchCase& c = GetParam();
    CheatText cheat;
    cheat.Line("Heading:");
    CFactorList list(std::fabs(c.A));
    double K = c.K;
    double A = c.A;
    // A null pointer leaves A alone. Given A's address, the search divides A by each common prime
    // as it does K, so 12 and 8 leave A at 3.
    const CheatText::SearchResult result = cheat.CommonFactorSearch(list, K, c.cancelling ? &A : nullptr, "NONE");
    EXPECT_EQ(cheat.Text(), "Heading:" + kEnd + c.appended + kEnd + kEnd);
    EXPECT_EQ(result.CF, c.CF);
    EXPECT_EQ(result.CNT, c.CNT);
    EXPECT_EQ(K, c.changedK);
    EXPECT_EQ(A, c.changedA);
}

// One case a line, as a table reads.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Examples, CommonFactorSearch,
    testing::Values(
        SearchCase{"TwelveAndEight", 12, 8, false, "2, 2", 4, 2, 2, 12},
        SearchCase{"TwelveAndEightCancelling", 12, 8, true, "2, 2", 4, 2, 2, 3},
        SearchCase{"TwelveAndThirtyFive", 12, 35, false, "NONE", 1, 0, 35, 12},
        // The second 2 fails: -3 / 2 = -1.5, and floor(-1.5) * 2 is -4, not -3.
        SearchCase{"FourAndMinusSix", 4, -6, false, "2", 2, 1, -3, 4},
        // 0 divided by any factor stays 0, so every factor passes.
        SearchCase{"TwelveAndZero", 12, 0, false, "2, 2, 3", 12, 3, 0, 12},
        SearchCase{"TwelveAndZeroCancelling", 12, 0, true, "2, 2, 3", 12, 3, 0, 1},
        SearchCase{"ThirteenNinesAndItsLargestFactor", 9999999999999, 265371653 * 7.0, true, "265371653",
                   265371653, 1, 7, 37683},
        SearchCase{"ListOfOne", 1, 12, false, "NONE", 1, 0, 12, 1},
        SearchCase{"ListOfZero", 0, 12, true, "NONE", 1, 0, 12, 0}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });
// clang-format on

TEST(CommonFactorSearch, AppendsTheNoneTextItIsGiven) {
    CheatText cheat;
    CFactorList list(9);
    double K = 10;
    cheat.CommonFactorSearch(list, K, nullptr, "NONE - Which means no simplification can be done.");
    EXPECT_EQ(cheat.Text(), "NONE - Which means no simplification can be done." + kEnd + kEnd);
}

TEST(FactorListing, ListsThePrimeFactorsAfterWhatIsThere) {
    CheatText cheat;
    cheat.Append("The factors of 9999999999999 are: ");
    CFactorList list(9999999999999);
    cheat.FactorListing(list);
    EXPECT_EQ(cheat.Text(), "The factors of 9999999999999 are: 3, 3, 53, 79, 265371653");
}

// Lists of 1, 0 and -12 hold only the leading 1, which the listing never writes, so nothing is
// appended.
TEST(FactorListing, ListOfOneOrZeroAppendsNothing) {
    for (double value : {1.0, 0.0, -12.0}) {
        CheatText cheat;
        CFactorList list(value);
        cheat.FactorListing(list);
        EXPECT_EQ(cheat.Text(), "") << value;
    }
}

TEST(FactorListing, ASearchAfterTheListingWalksTheSameListAgain) {
    CheatText cheat;
    CFactorList list(12);
    cheat.FactorListing(list);
    cheat.BlankLine();
    double K = 18;
    // The listing left the list at its end, yet the search still walks 2, 2, 3 against 18. The
    // first 2 passes, leaving 9; the second 2 fails on 9; 3 passes, leaving 3. CF is 6.
    const CheatText::SearchResult result = cheat.CommonFactorSearch(list, K, nullptr, "NONE");
    EXPECT_EQ(cheat.Text(), "2, 2, 3" + kEnd + "2, 3" + kEnd + kEnd);
    EXPECT_EQ(result.CF, 6);
    EXPECT_EQ(K, 3);
}

}  // namespace
