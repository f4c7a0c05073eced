/*
 * Tests the menu wrapper. Items are appended with flags, ids and texts, then looked up by command
 * or by position. A popup built from the menu hands the chosen id to a callback. The callback runs
 * only after the triggering action has returned, not from within it.
 */
#include "platform/menu.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "platform/tests/qt_application.h"

TEST(MenuTest, ItemsAreFoundByCommandOrPosition) {
    CMenu menu;
    menu.AppendMenu(MF_STRING, 5, "&Open");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 7, "&Save\tCtrl+S");
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.GetMenuItemID(0), 5u);
    // A separator reports id 0, and a position past the last item reports UINT(-1).
    EXPECT_EQ(menu.GetMenuItemID(1), 0u);
    EXPECT_EQ(menu.GetMenuItemID(9), UINT(-1));
    CString text;
    menu.GetMenuString(7, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Save\tCtrl+S");
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&Open");
}

TEST(MenuTest, AChoiceArrivesAfterTheMenuHasClosed) {
    EnsureQtApplication();
    CMenu menu;
    menu.AppendMenu(MF_STRING, 5, "&Open");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 7, "&Save");
    QWidget owner;
    owner.show();
    std::vector<UINT> chosen;
    QMenu* popup = menu.Popup(&owner, QPoint(10, 10), [&](UINT id) { chosen.push_back(id); });
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_FALSE(popup->actions()[1]->isEnabled());
    EXPECT_EQ(popup->actions()[1]->text(), "&Save");
    popup->actions()[0]->trigger();
    // Triggering does not call back at once; qWaitFor turns the event loop until the queued choice
    // arrives.
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen.size() == std::size_t(1); }));
    EXPECT_EQ(chosen[0], 5u);
}
