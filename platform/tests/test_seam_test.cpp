/*
 * Checks TestSeam's per-class stack. Active() returns the newest live instance of a seam class,
 * returns the instance it hid again once the newer one is destroyed, and returns nullptr when none
 * is alive. Seam classes derived from TestSeam each keep their own stack.
 */
#include "platform/test_seam.h"

#include <gtest/gtest.h>

namespace {

struct FirstSeam : TestSeam<FirstSeam> {};
struct SecondSeam : TestSeam<SecondSeam> {};

TEST(TestSeamTest, TheNewestAnswersAndTheOneItHidAnswersAgainOnceItEnds) {
    // No instance of this seam class is alive yet, so Active() has nothing to return.
    EXPECT_EQ(FirstSeam::Active(), nullptr);
    {
        FirstSeam outer;
        EXPECT_EQ(FirstSeam::Active(), &outer);
        {
            FirstSeam inner;
            EXPECT_EQ(FirstSeam::Active(), &inner);
        }
        EXPECT_EQ(FirstSeam::Active(), &outer);
    }
    EXPECT_EQ(FirstSeam::Active(), nullptr);
}

TEST(TestSeamTest, EachSeamClassHasItsOwnStack) {
    FirstSeam first;
    EXPECT_EQ(SecondSeam::Active(), nullptr);
    {
        SecondSeam second;
        EXPECT_EQ(FirstSeam::Active(), &first);
        EXPECT_EQ(SecondSeam::Active(), &second);
    }
    EXPECT_EQ(FirstSeam::Active(), &first);
}

}  // namespace
