/*
 * Tests the control wrappers against the Qt widgets under them. List boxes made from a
 * DialogTemplate are read back through their QListWidget to check sorted adding, unsorted adding
 * and resetting. Owner-drawn buttons are painted by their wrapper's DrawItem, which is checked
 * both from a grab of the widget and from the DRAWITEMSTRUCT it was given. CEdit and CListBox also
 * act on widgets they subclass after creation.
 */
#include "platform/controls.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog_template.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/sample_dialog.h"

namespace {

constexpr int kSortedId = 10;
constexpr int kPlainId = 11;

// A sorted and an unsorted list box on a window, as a dialog template makes them.
class ListBoxTest : public ::testing::Test {
protected:
    // Both list boxes are made by CreateDialogControls from the template and wrapped by Attach;
    // only the first has LBS_SORT.
    ListBoxTest() {
        EnsureQtApplication();
        window = std::make_unique<QWidget>();
        static const DialogTemplate lists{
            1,
            "Lists",
            "MS Sans Serif",
            8,
            200,
            100,
            WS_POPUP,
            {
                {kSortedId, ControlKind::ListBox, "", 5, 5, 80, 90, LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VISIBLE},
                {kPlainId, ControlKind::ListBox, "", 100, 5, 80, 90, WS_BORDER | WS_VISIBLE},
            }};
        CreateDialogControls(window.get(), lists, DialogUnits(window->font()));
        sorted.Attach(CWnd::FromHandle(window.get())->GetDlgItem(kSortedId)->m_hWnd);
        plain.Attach(CWnd::FromHandle(window.get())->GetDlgItem(kPlainId)->m_hWnd);
    }

    static std::vector<std::string> Entries(const CListBox& list) {
        // Reads the QListWidget itself, so the order checked is the widget's, not what the wrapper
        // reports.
        const auto* widget = qobject_cast<const QListWidget*>(list.m_hWnd);
        std::vector<std::string> entries;
        for (int i = 0; i < widget->count(); ++i)
            entries.push_back(widget->item(i)->text().toStdString());
        return entries;
    }

    std::unique_ptr<QWidget> window;
    CListBox sorted, plain;
};

}  // namespace

// Every entry is 13 characters wide, padded with blanks. At the first difference between "
// 1" (12 blanks) and "           12" (11 blanks), a blank meets '1' and sorts first, so 1 comes
// before 12.
TEST_F(ListBoxTest, ASortedListPutsBlanksBeforeDigitsSoRightAlignedNumbersSortAsNumbers) {
    for (const char* entry : {"           53", "            3", "9999999999971", "            1", "           12"})
        sorted.AddString(entry);
    EXPECT_EQ(Entries(sorted), (std::vector<std::string>{"            1", "            3", "           12",
                                                         "           53", "9999999999971"}));
}

TEST_F(ListBoxTest, AddingTellsWhereTheEntryWentAndEqualEntriesAllStay) {
    // AddString returns the index where the entry landed: "b" at 0, then "a" before it, also at 0.
    EXPECT_EQ(sorted.AddString("b"), 0);
    EXPECT_EQ(sorted.AddString("a"), 0);
    EXPECT_EQ(sorted.AddString("B"), 2);  // case aside, equal to "b": after it
    EXPECT_EQ(sorted.AddString("c"), 3);
    // A second "a" goes after the first, at 1, and neither entry is dropped.
    EXPECT_EQ(sorted.AddString("a"), 1);
    EXPECT_EQ(Entries(sorted), (std::vector<std::string>{"a", "a", "b", "B", "c"}));
}

TEST_F(ListBoxTest, AnUnsortedListKeepsTheOrderOfAdding) {
    for (const char* entry : {"           12", "            1", "b", "A"})
        plain.AddString(entry);
    EXPECT_EQ(Entries(plain), (std::vector<std::string>{"           12", "            1", "b", "A"}));
}

TEST_F(ListBoxTest, ResettingEmptiesTheList) {
    sorted.AddString("1");
    sorted.AddString("2");
    sorted.ResetContent();
    EXPECT_TRUE(Entries(sorted).empty());
    sorted.AddString("3");
    EXPECT_EQ(Entries(sorted), std::vector<std::string>{"3"});
}

namespace {

// Frames its item rectangle in blue and remembers what it was given.
class FilledButton : public CButton {
public:
    std::vector<DRAWITEMSTRUCT> draws;
    // Keeps a copy of each DRAWITEMSTRUCT for the test, then frames rcItem in blue on both edges,
    // so the button's corner pixels come out blue.
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        draws.push_back(*item);
        CDC::FromHandle(item->hDC)->Draw3dRect(&item->rcItem, RGB(0, 0, 255), RGB(0, 0, 255));
    }
};

class DrawingDialog : public CDialog {
public:
    DrawingDialog() : CDialog(SampleTemplate()) {}
    FilledButton drawn;

protected:
    // DDX_Control binds drawn to control kDrawn, so that button's painting goes to
    // FilledButton::DrawItem.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kDrawn, drawn); }
};

}  // namespace

class ControlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
};

TEST_F(ControlsTest, AnOwnerDrawnButtonIsPaintedByItsDrawItem) {
    DrawingDialog dialog;
    RunModal(dialog, [&](CDialog& dlg) {
        QWidget* button = dlg.GetDlgItem(kDrawn)->m_hWnd;
        // grab renders the button, so the pixels show what DrawItem drew.
        const QImage image = button->grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 255));
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0, 0, 255));
        ASSERT_FALSE(dialog.drawn.draws.empty());
        const DRAWITEMSTRUCT& item = dialog.drawn.draws.back();
        EXPECT_EQ(item.CtlType, ODT_BUTTON);
        EXPECT_EQ(item.CtlID, UINT(kDrawn));
        EXPECT_EQ(item.itemAction, ODA_DRAWENTIRE);
        // The item rectangle spans the whole button width, which is why the frame reaches the last
        // pixel column.
        EXPECT_EQ(CRect(item.rcItem).Width(), button->width());
        EXPECT_EQ(item.hwndItem, button);
    });
}

TEST_F(ControlsTest, AnOwnerDrawnButtonWithoutDrawItemShowsOnlyTheDialogsFace) {
    CDialog dialog(SampleTemplate());
    RunModal(dialog, [](CDialog& dlg) {
        QWidget* button = dlg.GetDlgItem(kDrawn)->m_hWnd;
        const QImage image = button->grab().toImage();
        // With no DrawItem override, nothing is drawn on the button, so its middle shows the
        // palette's window colour.
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), button->palette().window().color());
    });
}

TEST_F(ControlsTest, EditAndListBoxOperationsActOnTheirWidgets) {
    QWidget parent;
    auto* line = new QLineEdit("12345", &parent);
    CEdit edit;
    // SubclassWindow wraps a widget made outside any template, so the wrapper acts on it directly.
    edit.SubclassWindow(line);
    edit.SetReadOnly();
    EXPECT_TRUE(line->isReadOnly());
    edit.SetReadOnly(FALSE);
    EXPECT_FALSE(line->isReadOnly());

    auto* widget = new QListWidget(&parent);
    CListBox list;
    list.SubclassWindow(widget);
    // Indices follow the order of adding: "1" lands at 0 and "2" at 1.
    EXPECT_EQ(list.AddString("1"), 0);
    EXPECT_EQ(list.AddString("2"), 1);
    EXPECT_EQ(widget->count(), 2);
    list.ResetContent();
    EXPECT_EQ(widget->count(), 0);
}
