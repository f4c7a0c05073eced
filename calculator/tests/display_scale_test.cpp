// The dialogs as drawn at the display scales a desktop offers (QT_SCALE_FACTOR, as fractional scaling
// sets it): every control shows where its template rectangle puts it, the thin ones (the fraction
// bars, the group frames, the operator buttons' edges) at least one device pixel thick. A scale holds
// for a whole process, so each case needs a process of its own, as CTest runs it.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calculator/about_dlg.h"
#include "calculator/factoriser_dlg.h"
#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"

namespace {

using PixelTest = std::function<bool(QColor)>;

bool Black(QColor color) { return qGray(color.rgb()) < 64; }
bool White(QColor color) { return qGray(color.rgb()) > 250; }

// A grab of a dialog's face in device pixels, looked at through the template's rectangles.
class Grab {
public:
    explicit Grab(CDialog& dialog)
        : m_image(dialog.m_hWnd->grab().toImage()),
          m_scale(m_image.devicePixelRatio()),
          m_units(dialog.GetDialogFont()->GetQFont()),
          m_face(dialog.m_hWnd->palette().color(QPalette::Window)) {}

    QColor Face() const { return m_face; }
    QColor At(int x, int y) const { return m_image.pixelColor(x, y); }

    // The device pixels that a control's rectangle touches.
    QRect Touched(const DialogItemTemplate& item) const {
        const QRect r = m_units.Rect(item.x, item.y, item.cx, item.cy);
        const int left = int(std::floor(r.left() * m_scale)), top = int(std::floor(r.top() * m_scale));
        const int right = int(std::ceil((r.left() + r.width()) * m_scale));
        const int bottom = int(std::ceil((r.top() + r.height()) * m_scale));
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

    // How many device pixels some pixels of the dialog's own cover, rounded up.
    int Device(int pixels) const { return int(std::ceil(pixels * m_scale)); }

    // The device row at which a template's vertical position lies.
    double Row(int dialogUnitsY) const { return m_units.Y(dialogUnitsY) * m_scale; }

    // A line across: every column of `columns` has a pixel that passes `test` among the rows of `rows`.
    bool Horizontal(const QRect& area, const PixelTest& test) const {
        for (int x = area.left(); x <= area.right(); ++x)
            if (!Any(QRect(x, area.top(), 1, area.height()), test))
                return false;
        return true;
    }
    // A line down: every row of the area has a pixel that passes `test`.
    bool Vertical(const QRect& area, const PixelTest& test) const {
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (!Any(QRect(area.left(), y, area.width(), 1), test))
                return false;
        return true;
    }
    bool Any(const QRect& area, const PixelTest& test) const {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (test(At(x, y)))
                    return true;
        return false;
    }

private:
    QImage m_image;
    double m_scale;
    DialogUnits m_units;
    QColor m_face;
};

std::vector<const DialogItemTemplate*> ItemsOfKind(const DialogTemplate& dialog, ControlKind kind, DWORD typeMask,
                                                   DWORD type) {
    std::vector<const DialogItemTemplate*> items;
    for (const DialogItemTemplate& item : dialog.items)
        if (item.kind == kind && (item.style & typeMask) == type)
            items.push_back(&item);
    return items;
}

std::string Named(const DialogItemTemplate& item) {
    return "control " + std::to_string(item.id) + " \"" + item.caption + "\" at " + std::to_string(item.x) + ", " +
           std::to_string(item.y);
}

// Puts the scale of the test's parameter in force for the QApplication the fixture then makes.
struct ScaleOfTheParameter {
    ScaleOfTheParameter() {
        if (!QApplication::instance())
            qputenv("QT_SCALE_FACTOR", ::testing::WithParamInterface<const char*>::GetParam());
    }
};

class DisplayScaleTest : public ::testing::TestWithParam<const char*>,
                         private ScaleOfTheParameter,
                         protected CalculatorDialogFixture {
protected:
    void SetUp() override {
        if (std::fabs(qApp->devicePixelRatio() - std::stod(GetParam())) > 1e-9)
            GTEST_SKIP() << "this process draws at " << qApp->devicePixelRatio()
                         << " already; each scale needs a process of its own, as CTest runs it";
    }

    // Runs a dialog other than the main one modally while `visit` looks at it.
    static void Run(CDialog& dialog, const std::function<void(CDialog&)>& visit) {
        ModalDialogRecorder modal([&](CDialog& shown) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown.m_hWnd));
            visit(shown);
        });
        dialog.DoModal();
    }

    // Every visible control that the template gives a size shows something other than the dialog's
    // face within its rectangle.
    static void ExpectEveryControlDrawn(CDialog& dialog) {
        const Grab grab(dialog);
        for (const DialogItemTemplate& item : dialog.GetTemplate().items) {
            if (item.style & WS_VISIBLE) {
                EXPECT_TRUE(grab.Any(grab.Touched(item), [&](QColor color) { return color != grab.Face(); }))
                    << Named(item);
            }
        }
    }
};

}  // namespace

// Each of the three fraction bars is a dark line across its template width, within its rectangle.
TEST_P(DisplayScaleTest, TheFractionBarsAreDarkLinesAcrossTheirWidth) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        const Grab grab(dlg);
        const auto bars = ItemsOfKind(dlg.GetTemplate(), ControlKind::Static, SS_TYPEMASK, SS_BLACKFRAME);
        ASSERT_EQ(bars.size(), 3u);
        for (const DialogItemTemplate* bar : bars)
            EXPECT_TRUE(grab.Horizontal(grab.Touched(*bar).adjusted(1, 0, -1, 0), Black)) << Named(*bar);
    });
}

// A group box's frame runs along its rectangle: its top edge within a pixel of the template's top
// (the caption stands on it, at its left end), its other three edges present.
TEST_P(DisplayScaleTest, GroupFramesRunAlongTheirTemplateRectangles) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        const Grab grab(dlg);
        const PixelTest edge = [&](QColor color) { return qGray(color.rgb()) < qGray(grab.Face().rgb()) - 40; };
        const auto groups = ItemsOfKind(dlg.GetTemplate(), ControlKind::Button, BS_TYPEMASK, BS_GROUPBOX);
        ASSERT_EQ(groups.size(), 4u);
        for (const DialogItemTemplate* group : groups) {
            SCOPED_TRACE(Named(*group));
            const QRect touched = grab.Touched(*group);
            // The caption stands at the left end: over the right half the top edge shows on its own.
            const double row = grab.Row(group->y);
            bool topEdge = false;
            for (int y = int(std::ceil(row - 1)); y <= int(std::floor(row + 1)) && !topEdge; ++y)
                topEdge = grab.Horizontal(QRect(QPoint(touched.center().x(), y), QPoint(touched.right() - 4, y)), edge);
            EXPECT_TRUE(topEdge) << "no edge within a pixel of row " << row;
            // An etched edge is two pixels: a dark line and a light one beside it.
            const int band = grab.Device(2) + 1;
            const QRect inner = touched.adjusted(band, band, -band, -band);
            EXPECT_TRUE(grab.Horizontal(QRect(inner.left(), touched.bottom() - band + 1, inner.width(), band), edge));
            EXPECT_TRUE(grab.Vertical(QRect(touched.left(), inner.top(), band, inner.height()), edge));
            EXPECT_TRUE(grab.Vertical(QRect(touched.right() - band + 1, inner.top(), band, inner.height()), edge));
        }
    });
}

// The operator buttons keep their raised look: a white top and left edge, a black bottom and right.
TEST_P(DisplayScaleTest, TheOperatorButtonsShowAllFourEdges) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        const Grab grab(dlg);
        const auto buttons = ItemsOfKind(dlg.GetTemplate(), ControlKind::Button, BS_TYPEMASK, BS_OWNERDRAW);
        ASSERT_EQ(buttons.size(), 5u);
        for (const DialogItemTemplate* button : buttons) {
            SCOPED_TRACE(Named(*button));
            const QRect t = grab.Touched(*button);
            const int band = grab.Device(1) + 1;  // an edge one pixel wide, and the pixel it may straddle
            const QRect inner = t.adjusted(band, band, -band, -band);
            EXPECT_TRUE(grab.Horizontal(QRect(inner.left(), t.top(), inner.width(), band), White));
            EXPECT_TRUE(grab.Vertical(QRect(t.left(), inner.top(), band, inner.height()), White));
            EXPECT_TRUE(grab.Horizontal(QRect(inner.left(), t.bottom() - band + 1, inner.width(), band), Black));
            EXPECT_TRUE(grab.Vertical(QRect(t.right() - band + 1, inner.top(), band, inner.height()), Black));
        }
    });
}

TEST_P(DisplayScaleTest, EveryControlOfTheMainDialogIsDrawn) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) { ExpectEveryControlDrawn(dlg); });
}

TEST_P(DisplayScaleTest, EveryControlOfTheFactoriserIsDrawn) {
    CFactoriserDlg factoriser;
    Run(factoriser, [](CDialog& dlg) { ExpectEveryControlDrawn(dlg); });
}

TEST_P(DisplayScaleTest, EveryControlOfTheAboutBoxIsDrawn) {
    CAboutDlg about;
    Run(about, [](CDialog& dlg) { ExpectEveryControlDrawn(dlg); });
}

namespace {

constexpr int kResultFields[] = {IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R, IDC_DECIMAL};

// The first and last device column in which a picture of a field's face holds ink: pixels far from its
// yellow. {-1, -1} when there is none.
std::pair<int, int> InkColumns(const QImage& image, const QRect& area) {
    std::pair<int, int> ink{-1, -1};
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor color = image.pixelColor(x, y);
            if (color.red() < 200 || color.blue() > 80) {
                ink = {ink.first < 0 ? x : ink.first, x};
                break;
            }
        }
    }
    return ink;
}

// How wide, in device pixels, the field's text is when nothing cuts it: drawn alone, in the field's
// font and colours, at the field's scale.
int UncutInkWidth(const QLineEdit& field) {
    const double scale = field.devicePixelRatioF();
    const QFontMetrics metrics(field.font());
    QImage image(QSize(metrics.horizontalAdvance(field.text()) + 20, metrics.height() + 8) * scale,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(255, 255, 0));
    QPainter painter(&image);
    painter.setFont(field.font());
    painter.setPen(field.palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(QPoint(10, 4 + metrics.ascent()), field.text());
    painter.end();
    const auto [left, right] = InkColumns(image, image.rect());
    return right - left + 1;
}

// Every character of each result field shows: the ink in the field spans as wide as the text drawn
// alone, and keeps clear of the field's inner edges, where a cut text would touch.
void ExpectEveryCharacterShown(CCalculatorDlg& dlg) {
    for (int id : kResultFields) {
        auto* field = qobject_cast<QLineEdit*>(dlg.GetDlgItem(id)->m_hWnd);
        SCOPED_TRACE(field->text().toStdString());
        if (field->text().isEmpty())
            continue;
        const QImage image = field->grab().toImage();
        const double scale = image.devicePixelRatio();
        CRect room;
        static_cast<CEdit*>(dlg.GetDlgItem(id))->GetRect(&room);
        // The formatting rectangle with its two-pixel margins: what the field shows of a text.
        const QRect shown = room.ToQRect().adjusted(-2, 0, 3, 0);
        const QRect inside(
            QPoint(int(std::ceil(shown.left() * scale)), int(std::ceil(field->height() * 0.2 * scale))),
            QPoint(int(std::floor((shown.right() + 1) * scale)) - 1, int(std::floor(field->height() * 0.8 * scale))));
        const auto [left, right] = InkColumns(image, inside);
        ASSERT_GE(left, 0) << "no text drawn";
        EXPECT_GT(left, inside.left()) << "the text touches the field's left edge";
        EXPECT_LT(right, inside.right()) << "the text touches the field's right edge";
        EXPECT_GE(right - left + 1, UncutInkWidth(*field) - 1) << "the text is cut";
    }
}

}  // namespace

// 1/94906263 + 1/94906265 has a denominator of 16 digits; the longest texts a result shows are those of
// the largest exact numbers with their minus signs. A short result keeps the dialog's bold font.
TEST_P(DisplayScaleTest, EveryDigitOfAResultShowsWithoutScrolling) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        const std::pair<int, const char*> typed[] = {
            {IDC_NUM1, "1"}, {IDC_DEN1, "94906263"}, {IDC_NUM2, "1"}, {IDC_DEN2, "94906265"}};
        for (const auto& [id, text] : typed)
            QTest::keyClicks(qobject_cast<QLineEdit*>(dlg.GetDlgItem(id)->m_hWnd), text);
        QTest::mouseClick(dlg.GetDlgItem(IDC_EQUALS)->m_hWnd, Qt::LeftButton);
        ASSERT_EQ(qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_DEN_R)->m_hWnd)->text(), "9007198946437695");
        ExpectEveryCharacterShown(dlg);

        dlg.m_wholeR = -9007199254740991.0;
        dlg.m_numR = -9007199254740990.0;
        dlg.m_denR = 9007199254740991.0;
        dlg.UpdateData(FALSE);
        ExpectEveryCharacterShown(dlg);

        dlg.m_wholeR = 0;
        dlg.m_numR = 5;
        dlg.m_denR = 12;
        dlg.UpdateData(FALSE);
        ExpectEveryCharacterShown(dlg);
        for (int id : kResultFields)
            EXPECT_EQ(dlg.GetDlgItem(id)->m_hWnd->font(), dlg.m_fontBold.GetQFont()) << id;
    });
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleTest, ::testing::Values("1", "1.25", "1.5", "1.75", "2", "2.5", "3"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "Scale" + name;
                         });
