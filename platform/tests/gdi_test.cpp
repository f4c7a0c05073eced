/*
 * Tests the font and brush wrappers. Face names Linux lacks are swapped for DejaVu faces. A
 * point-size font gives a LOGFONT description that can be edited and fed back to make a new font.
 * Each object reports a handle, which is its own address, only once it has been created.
 */
#include "platform/gdi.h"

#include <gtest/gtest.h>
#include <cstring>

#include "platform/tests/qt_application.h"

TEST(GdiTest, FacesLinuxLacksBecomeDejaVu) {
    EXPECT_EQ(SubstituteFace("MS Sans Serif"), "DejaVu Sans");
    EXPECT_EQ(SubstituteFace("Fixedsys"), "DejaVu Sans Mono");
    EXPECT_EQ(SubstituteFace("DejaVu Serif"), "DejaVu Serif");
}

TEST(GdiTest, AFontsDescriptionRoundTripsWithItsWeightRaised) {
    EnsureQtApplication();
    CFont dialogFont;
    ASSERT_TRUE(dialogFont.CreatePointFont(80, "MS Sans Serif"));
    LOGFONT logFont;
    ASSERT_GT(dialogFont.GetLogFont(&logFont), 0);
    EXPECT_EQ(logFont.lfHeight, -11);  // 8 points at 96 pixels to the inch
    EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
    EXPECT_STREQ(logFont.lfFaceName, "DejaVu Sans");
    logFont.lfWeight = FW_BOLD;
    CFont bold;
    ASSERT_TRUE(bold.CreateFontIndirect(&logFont));
    EXPECT_EQ(bold.GetQFont().weight(), QFont::Bold);
    // The pixel size comes from the description's height, so it stays at 11 pixels; only the
    // weight changed.
    EXPECT_EQ(bold.GetQFont().pixelSize(), 11);
    EXPECT_EQ(HFONT(bold), &bold);

    CFont fixed;
    fixed.CreatePointFont(90, "Fixedsys");
    EXPECT_EQ(fixed.GetQFont().family(), "DejaVu Sans Mono");
    // 90 tenths of a point at 96 pixels to the inch is 9 × 96 / 72 = 12 pixels.
    EXPECT_EQ(fixed.GetQFont().pixelSize(), 12);
}

TEST(GdiTest, ObjectsNotCreatedHaveNoHandle) {
    CBrush brush;
    EXPECT_EQ(HBRUSH(brush), nullptr);
    brush.CreateSolidBrush(RGB(255, 255, 0));
    EXPECT_EQ(brush.GetQBrush().color(), QColor(255, 255, 0));
    EXPECT_EQ(HBRUSH(brush), &brush);
    CFont font;
    LOGFONT logFont;
    // A font never created has no description to give, so the call returns 0.
    EXPECT_EQ(font.GetLogFont(&logFont), 0);
}
