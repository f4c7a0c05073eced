#include "platform/dc.h"

#include <gtest/gtest.h>
#include <QImage>

#include "platform/tests/qt_application.h"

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
        const POINT square[] = {{2, 2}, {21, 2}, {21, 19}, {2, 19}, {2, 2}};
        EXPECT_TRUE(dc.Polygon(square, 5));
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
    EXPECT_EQ(dc.SetBkColor(RGB(255, 255, 0)), RGB(255, 255, 255));
    EXPECT_EQ(dc.SetBkColor(RGB(0, 0, 0)), RGB(255, 255, 0));
    const POINT line[] = {{0, 0}, {1, 1}};
    EXPECT_FALSE(dc.Polygon(line, 2));
}
