/*
 * Tests the drawing context over a QPainter that paints into a 24 by 22 image, which the fixture
 * fills with gray before each test; pixels are then read back to see where edges, outlines and
 * fills landed. It also covers a context with no painter, which keeps its colour state but draws
 * nothing, and a client context on an attached QWidget. The client context measures text in the
 * window's font until a font object is selected. The Qt application is made once per suite, before
 * any painter or widget exists.
 */
#include "platform/dc.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <cstring>

#include "platform/tests/qt_application.h"
#include "platform/wnd.h"

class DcTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
    void SetUp() override { image.fill(Qt::gray); }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }

    QImage image{24, 22, QImage::Format_RGB32};
};

TEST_F(DcTest, Draw3dRectLightensTopAndLeftAndDarkensRightAndBottom) {
    {
        QPainter painter(&image);
        CDC dc(&painter);
        CRect rect(0, 0, 24, 22);
        // The rectangle covers the whole image, so its edges fall on columns 0 and 23 and on rows
        // 0 and 21.
        dc.Draw3dRect(rect, RGB(255, 255, 255), RGB(0, 0, 0));
    }
    EXPECT_EQ(At(0, 0), Qt::white);
    EXPECT_EQ(At(22, 0), Qt::white);
    EXPECT_EQ(At(23, 0), Qt::black);  // the top-right corner belongs to the right edge
    EXPECT_EQ(At(0, 20), Qt::white);
    EXPECT_EQ(At(0, 21), Qt::black);  // the bottom-left corner belongs to the bottom edge
    EXPECT_EQ(At(23, 21), Qt::black);
    EXPECT_EQ(At(5, 5), Qt::gray);  // the inside is left alone
}

TEST_F(DcTest, PolygonIsOutlinedWithThePenAndFilledWithTheBrush) {
    CPen pen(PS_SOLID, 1, RGB(192, 192, 192));
    CBrush brush(RGB(0, 255, 0));
    {
        QPainter painter(&image);
        CDC dc(&painter);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        EXPECT_EQ(oldPen, nullptr);  // the stock objects
        EXPECT_EQ(oldBrush, nullptr);
        // The first point is repeated last. The outline runs over x 2 to 21 and y 2 to 19, so
        // (1,1) and (22,20) lie just outside it.
        const POINT square[] = {{2, 2}, {21, 2}, {21, 19}, {2, 19}, {2, 2}};
        EXPECT_TRUE(dc.Polygon(square, 5));
        // Selecting the saved objects back hands out the pen and brush chosen above, which leaves
        // the context as it found them.
        EXPECT_EQ(dc.SelectObject(oldPen), &pen);
        EXPECT_EQ(dc.SelectObject(oldBrush), &brush);
    }
    EXPECT_EQ(At(2, 2), QColor(192, 192, 192));
    EXPECT_EQ(At(21, 10), QColor(192, 192, 192));
    EXPECT_EQ(At(10, 10), QColor(0, 255, 0));
    EXPECT_EQ(At(1, 1), Qt::gray);
    EXPECT_EQ(At(22, 20), Qt::gray);
}

TEST_F(DcTest, AContextWithoutAPainterRecordsTheColoursItIsGivenAndDrawsNothing) {
    CDC dc;
    // A new context's background colour is white: the first set returns white, and the second
    // returns the yellow set before it.
    EXPECT_EQ(dc.SetBkColor(RGB(255, 255, 0)), RGB(255, 255, 255));
    EXPECT_EQ(dc.SetBkColor(RGB(0, 0, 0)), RGB(255, 255, 0));
    const POINT line[] = {{0, 0}, {1, 1}};
    // With no painter, the call reports failure even for a usable point list.
    EXPECT_FALSE(dc.Polygon(line, 2));
}

// Text is measured in the selected font, and in the window's own font until one is selected.
TEST_F(DcTest, AClientContextMeasuresTextInTheSelectedFont) {
    QWidget window;
    QFont windowFont("DejaVu Sans");
    windowFont.setPixelSize(11);
    window.setFont(windowFont);
    CWnd wnd;
    wnd.Attach(&window);
    CClientDC dc(&wnd);
    const CSize inWindowFont = dc.GetTextExtent("9007199254740991");
    // The width is Qt's advance for the same text in the window's font, rounded up, so the context
    // adds no padding of its own.
    EXPECT_EQ(inWindowFont.cx, std::ceil(QFontMetricsF(windowFont, &window).horizontalAdvance("9007199254740991")));
    EXPECT_GE(inWindowFont.cy, 11);
    // Fewer digits measure narrower, and empty text measures zero wide.
    EXPECT_LT(dc.GetTextExtent("90").cx, inWindowFont.cx);
    EXPECT_EQ(dc.GetTextExtent("").cx, 0);

    LOGFONT large{};
    // A height of 22 pixels is twice the window font's 11, so the same text should come out well
    // over one and a half times as wide.
    large.lfHeight = -22;
    std::strcpy(large.lfFaceName, "MS Sans Serif");
    CFont font;
    font.CreateFontIndirect(&large);
    // A null result shows no font had been selected before, so the earlier measurements used the
    // window's font.
    EXPECT_EQ(dc.SelectObject(&font), nullptr);
    EXPECT_GT(dc.GetTextExtent("9007199254740991").cx, inWindowFont.cx * 3 / 2);
}
