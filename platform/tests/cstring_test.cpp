#include "platform/cstring.h"

#include <gtest/gtest.h>

TEST(CStringTest, FormatsLikePrintfWhateverTheLength) {
    CString text;
    text.Format("%13.0lf", 42.0);
    EXPECT_EQ(text, "           42");
    text.Format("%s-%d", std::string(300, 'x').c_str(), 7);
    EXPECT_EQ(text.GetLength(), 302);
    EXPECT_EQ(text.Right(2), "-7");
}

TEST(CStringTest, TrimsWhiteSpaceOrTheCharactersGiven) {
    struct Case {
        const char* input;
        const char* trimmed;
    };
    const Case left[] = {{"   12", "12"}, {"\t 1 2 ", "1 2 "}, {"", ""}, {"    ", ""}};
    for (const auto& c : left) {
        CString text(c.input);
        EXPECT_EQ(text.TrimLeft(), c.trimmed) << c.input;
    }
    const Case zeros[] = {{"0.5000000000000", "0.5"}, {"3.0000000000000", "3."}, {"100", "1"}, {"000", ""}};
    for (const auto& c : zeros) {
        CString text(c.input);
        EXPECT_EQ(text.TrimRight("0"), c.trimmed) << c.input;
    }
    CString both("xx-ab-xy");
    EXPECT_EQ(both.TrimLeft("x").TrimRight("xy"), "-ab-");
    CString spaces(" a \r\n");
    EXPECT_EQ(spaces.TrimRight(), " a");
}

TEST(CStringTest, FindsCutsAndReplaces) {
    CString path("/home/user/cheat.txt");
    EXPECT_EQ(path.ReverseFind('/'), 10);
    EXPECT_EQ(path.Left(10), "/home/user");
    EXPECT_EQ(path.Mid(11), "cheat.txt");
    EXPECT_EQ(path.Mid(1, 4), "home");
    EXPECT_EQ(path.Find("user"), 6);
    EXPECT_EQ(path.Find('z'), -1);
    EXPECT_EQ(path.Mid(99), "");
    CString text("a-b-c");
    EXPECT_EQ(text.Replace("-", "--"), 2);
    EXPECT_EQ(text, "a--b--c");
}

TEST(CStringTest, BuildsAndComparesLikeAString) {
    CString text = "ab";
    text += 'c';
    text += CString("de");
    EXPECT_EQ(text, "abcde");
    EXPECT_EQ("x" + text + "y", "xabcdey");
    EXPECT_STREQ(static_cast<LPCTSTR>(text), "abcde");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(CString('-', 3), "---");
}

TEST(CStringTest, LibraryMessagesFillInTheirArgument) {
    EXPECT_EQ(AfxFormatString1("Please enter no more than %1 characters.", "13"),
              "Please enter no more than 13 characters.");
}

TEST(CStringTest, MissingStringResourceLeavesTheTextAlone) {
    CString text("kept");
    EXPECT_FALSE(text.LoadString(65000));
    EXPECT_EQ(text, "kept");
}
