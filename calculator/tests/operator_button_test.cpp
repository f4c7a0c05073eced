/*
 * Tests COperatorButton's DrawItem by painting it through a CDC that wraps a QPainter on an image,
 * then reading pixels back. Paint draws one button over a face of the background colour, and
 * Expected draws the reference polygons with Qt directly. The tests check that the symbol shapes
 * match pixel for pixel and that the selection flag alone picks a green or red fill. They also
 * check the white and black frame edges, that an unknown symbol leaves the face empty, and that
 * DrawItem puts back the pen and brush it found.
 */
#include "calculator/operator_button.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <vector>

#include "platform/dc.h"

namespace {

const QColor kBackground(212, 208, 200);
const QColor kOutline(192, 192, 192);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// The button painted into an image of its own size, over a face of the background colour.
QImage Paint(const char* symbol, BYTE selected, const CRect& rect = CRect(0, 0, 24, 22)) {
    // The image is rect.right by rect.bottom, so the rectangle is taken to start at 0, 0; the
    // default gives 24 by 22.
    QImage image(rect.right, rect.bottom, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    CDC dc(&painter);
    COperatorButton button;
    button.m_strSymbol = symbol;
    button.m_bSelected = selected;
    // Zero-initialised; only the context and the rectangle are filled in, since DrawItem is given
    // nothing else here.
    DRAWITEMSTRUCT item{};
    item.hDC = &dc;
    item.rcItem = rect;
    button.DrawItem(&item);
    return image;
}

// The same face with the symbol's polygons drawn straight from their points, outline light grey.
QImage Expected(const std::vector<std::vector<QPoint>>& polygons, const QColor& fill) {
    // Fixed at 24 by 22, so it only lines up with Paint's default rectangle.
    QImage image(24, 22, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(fill);
    for (const auto& points : polygons)
        painter.drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
    return image;
}

// Compares everything inside the frame.
void ExpectSameInside(const QImage& actual, const QImage& expected) {
    // Covers x 1 to 22 and y 1 to 20, skipping the one-pixel frame, whose colours are checked on
    // their own.
    for (int y = 1; y < 21; ++y)
        for (int x = 1; x < 23; ++x)
            ASSERT_EQ(actual.pixelColor(x, y), expected.pixelColor(x, y)) << "at " << x << "," << y;
}

}  // namespace

// The worked example: an item rectangle of 0, 0, 24, 22.
TEST(OperatorButtonTest, TheWorkedExamplePlusTimesAndEqualsLieOnTheirPoints) {
    struct Case {
        const char* symbol;
        BYTE selected;
        std::vector<std::vector<QPoint>> polygons;
    };
    // A polygon's points run on as the outline does.
    // clang-format off
    const Case cases[] = {
        {"+", 1, {{{8, 2}, {15, 2}, {15, 7}, {21, 7}, {21, 14}, {15, 14}, {15, 19}, {8, 19}, {8, 14}, {2, 14},
                   {2, 7}, {8, 7}, {8, 2}}}},
        {"*", 0, {{{6, 2}, {11, 6}, {17, 2}, {21, 6}, {17, 10}, {21, 15}, {17, 19}, {11, 15}, {6, 19}, {2, 15},
                   {6, 10}, {2, 6}, {6, 2}}}},
        {"=", 1, {{{2, 4}, {21, 4}, {21, 8}, {2, 8}, {2, 4}}, {{2, 12}, {21, 12}, {21, 16}, {2, 16}, {2, 12}}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Any nonzero flag expects green; zero expects red.
        ExpectSameInside(Paint(c.symbol, c.selected), Expected(c.polygons, c.selected ? kGreen : kRed));
    }
}

TEST(OperatorButtonTest, TheFlagAloneChoosesTheFillAndTheOutlineIsLightGrey) {
    for (const char* symbol : {"+", "-", "*", "/"}) {
        SCOPED_TRACE(symbol);
        // Pixel 11, 10 lies inside each of the four symbols, so its colour is the fill.
        EXPECT_EQ(Paint(symbol, 1).pixelColor(11, 10), kGreen);
        EXPECT_EQ(Paint(symbol, 0).pixelColor(11, 10), kRed);
        // A flag of 7 still gives green: the fill depends only on whether the flag is nonzero.
        EXPECT_EQ(Paint(symbol, 7).pixelColor(11, 10), kGreen);
    }
    const QImage minus = Paint("-", 0);
    EXPECT_EQ(minus.pixelColor(2, 7), kOutline);  // the corners of the middle third of the height
    EXPECT_EQ(minus.pixelColor(21, 14), kOutline);
    // The rows just above and below the bar stay the face colour, so the bar spans only rows 7 to
    // 14.
    EXPECT_EQ(minus.pixelColor(11, 6), kBackground);
    EXPECT_EQ(minus.pixelColor(11, 15), kBackground);
    const QImage divide = Paint("/", 0);
    EXPECT_EQ(divide.pixelColor(15, 2), kOutline);  // from the top right ...
    EXPECT_EQ(divide.pixelColor(21, 2), kOutline);
    EXPECT_EQ(divide.pixelColor(2, 19), kOutline);  // ... to the bottom left
    // These pixels lie off the diagonal band near its two ends.
    EXPECT_EQ(divide.pixelColor(3, 3), kBackground);
    EXPECT_EQ(divide.pixelColor(20, 18), kBackground);
}

TEST(OperatorButtonTest, TheFrameIsWhiteAboveAndLeftAndBlackBelowAndRight) {
    const QImage image = Paint("+", 1);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(12, 0), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(0, 11), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(23, 11), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(12, 21), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(23, 21), QColor(0, 0, 0));
}

TEST(OperatorButtonTest, AnyOtherSymbolShowsOnlyTheFrame) {
    // Only an exact match selects a shape, so a trailing space or a doubled sign draws nothing.
    for (const char* symbol : {"", "x", "+ ", "=="}) {
        SCOPED_TRACE(symbol);
        const QImage image = Paint(symbol, 1);
        for (int y = 1; y < 21; ++y)
            for (int x = 1; x < 23; ++x)
                ASSERT_EQ(image.pixelColor(x, y), kBackground) << x << "," << y;
        // The frame is still drawn when no symbol is.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));
    }
}

// The painting leaves the context as it found it: the pen and brush it selected are gone again.
TEST(OperatorButtonTest, ThePreviousPenAndBrushAreSelectedAgain) {
    QImage image(24, 22, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    CDC dc(&painter);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CBrush brush(RGB(0, 0, 128));
    // The test's own pen and brush are selected first so that their return can be checked
    // afterwards.
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    COperatorButton button;
    button.m_strSymbol = "+";
    DRAWITEMSTRUCT item{};
    item.hDC = &dc;
    item.rcItem = CRect(0, 0, 24, 22);
    button.DrawItem(&item);
    // SelectObject hands back what was selected before it, so selecting null reveals the current
    // pen.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), &pen);
    EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(nullptr)), &brush);
}
