/*
 * Exercises the string class's reverse search, concatenation with literals on either side,
 * comparison, conversion to a C string, emptying, placeholder formatting and string-resource
 * loading. Each test stands alone, with no fixture or shared state.
 */
#include "platform/cstring.h"

#include <gtest/gtest.h>

TEST(CStringTest, FindsTheLastOfACharacter) {
    CString path("/home/user/cheat.txt");
    // The last slash in "/home/user/cheat.txt" is at index 10, so positions count from zero.
    EXPECT_EQ(path.ReverseFind('/'), 10);
    EXPECT_EQ(path.ReverseFind('z'), -1);
}

TEST(CStringTest, BuildsAndComparesLikeAString) {
    CString text = "abc";
    text += CString("de");
    EXPECT_EQ(text, "abcde");
    EXPECT_EQ("x" + text + "y", "xabcdey");
    EXPECT_STREQ(static_cast<LPCTSTR>(text), "abcde");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, LibraryMessagesFillInTheirArgument) {
    EXPECT_EQ(AfxFormatString1("Please enter no more than %1 characters.", "13"),
              "Please enter no more than 13 characters.");
    // Both placeholders become the argument "%1", and that inserted text is not scanned again for
    // placeholders.
    EXPECT_EQ(AfxFormatString1("%1 and %1", "%1"), "%1 and %1");
}

TEST(CStringTest, MissingStringResourceLeavesTheTextAlone) {
    CString text("kept");
    EXPECT_FALSE(text.LoadString(65000));
    EXPECT_EQ(text, "kept");
}
