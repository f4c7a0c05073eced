#include "platform/controls.h"

#include <QFont>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "qt_application.h"

namespace {

constexpr int kSortedId = 10;
constexpr int kPlainId = 11;

// A sorted and an unsorted list box on a window, as a dialog template makes them.
class ListBoxTest : public ::testing::Test {
protected:
    ListBoxTest() {
        EnsureQtApplication();
        window = std::make_unique<QWidget>();
        static const DialogTemplate lists{
            1, "Lists", "MS Sans Serif", 8, 200, 100, WS_POPUP,
            {
                {kSortedId, ControlKind::ListBox, "", 5, 5, 80, 90, LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VISIBLE},
                {kPlainId, ControlKind::ListBox, "", 100, 5, 80, 90, WS_BORDER | WS_VISIBLE},
            }};
        CreateDialogControls(window.get(), lists, DialogUnits(window->font()));
        sorted.Attach(CWnd::FromHandle(window.get())->GetDlgItem(kSortedId)->m_hWnd);
        plain.Attach(CWnd::FromHandle(window.get())->GetDlgItem(kPlainId)->m_hWnd);
    }

    static std::vector<std::string> Entries(const CListBox& list) {
        std::vector<std::string> entries;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            entries.push_back(text.str());
        }
        return entries;
    }

    std::unique_ptr<QWidget> window;
    CListBox sorted, plain;
};

}  // namespace

TEST_F(ListBoxTest, ASortedListPutsBlanksBeforeDigitsSoRightAlignedNumbersSortAsNumbers) {
    for (const char* entry : {"           53", "            3", "9999999999971", "            1", "           12"})
        sorted.AddString(entry);
    EXPECT_EQ(Entries(sorted), (std::vector<std::string>{"            1", "            3", "           12",
                                                         "           53", "9999999999971"}));
}

TEST_F(ListBoxTest, AddingTellsWhereTheEntryWentAndEqualEntriesAllStay) {
    EXPECT_EQ(sorted.AddString("b"), 0);
    EXPECT_EQ(sorted.AddString("a"), 0);
    EXPECT_EQ(sorted.AddString("B"), 2);  // case aside, equal to "b": after it
    EXPECT_EQ(sorted.AddString("c"), 3);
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
    EXPECT_EQ(sorted.GetCount(), 0);
    sorted.AddString("3");
    EXPECT_EQ(Entries(sorted), std::vector<std::string>{"3"});
}
