/*
 * Tests the context menu given to edit fields in a dialog: its items and their order, that the
 * items carry no shortcuts, which items are enabled for the field's state and the clipboard, and
 * that each item acts on the field. The helpers right-click a field by sending it a context-menu
 * event and then take the active popup. Others list item texts, with "-" for separators, or list
 * only the enabled items. Choose triggers an item by its text and then waits on a condition. Each
 * test runs a plain dialog on the sample template through RunModal.
 */
#include "platform/edit_menu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/tests/sample_dialog.h"

namespace {

class EditMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }

    // Right-clicks the field and returns the menu that pops up.
    static QMenu* OpenMenu(QLineEdit* field) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(field, &click);
        // The popup is looked up as the application's active popup widget; it is null if no menu
        // opened.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static std::vector<std::string> Texts(QMenu* menu) {
        std::vector<std::string> texts;
        for (QAction* action : menu->actions())
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return texts;
    }

    static std::vector<std::string> Available(QMenu* menu) {
        std::vector<std::string> available;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled())
                available.push_back(action->text().toStdString());
        return available;
    }

    // Chooses an item; the choice is carried out once the menu has closed.
    static void Choose(QMenu* menu, const char* text, const std::function<bool()>& done) {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                action->trigger();
        menu->close();
        // The item's text is streamed so that a timeout names the choice that did not take effect.
        EXPECT_TRUE(QTest::qWaitFor(done)) << text;
    }

    CDialog dialog{SampleTemplate()};
};

}  // namespace

TEST_F(EditMenuTest, OffersThePlainEditItemsWithoutShortcuts) {
    RunModal(dialog, [](CDialog& dlg) {
        QLineEdit* field = EditOf(dlg, kName);
        // With an empty clipboard, Paste is disabled as well, so nothing at all is enabled on the
        // empty field.
        QApplication::clipboard()->clear();
        QMenu* menu = OpenMenu(field);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Texts(menu),
                  (std::vector<std::string>{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}));
        for (QAction* action : menu->actions())
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
        EXPECT_EQ(Available(menu), std::vector<std::string>{});  // an empty field, an empty clipboard
        menu->close();
    });
}

TEST_F(EditMenuTest, EachItemActsOnTheField) {
    RunModal(dialog, [](CDialog& dlg) {
        QLineEdit* field = EditOf(dlg, kName);
        field->setFocus();
        QTest::keyClicks(field, "abcd");
        // Selects "bc" (start 1, length 2), so Cut leaves "ad" and puts "bc" on the clipboard.
        field->setSelection(1, 2);
        QMenu* menu = OpenMenu(field);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Available(menu), (std::vector<std::string>{"&Undo", "Cu&t", "&Copy", "&Delete", "Select &All"}));
        Choose(menu, "Cu&t", [&] { return field->text() == "ad"; });
        EXPECT_EQ(QApplication::clipboard()->text(), "bc");
        // Paste inserts "bc" at the caret, which is left between "a" and "d", giving back "abcd".
        Choose(OpenMenu(field), "&Paste", [&] { return field->text() == "abcd"; });
        Choose(OpenMenu(field), "Select &All", [&] { return field->selectedText() == "abcd"; });
        Choose(OpenMenu(field), "&Delete", [&] { return field->text().isEmpty(); });
        // Undo after Delete brings back the whole "abcd".
        Choose(OpenMenu(field), "&Undo", [&] { return field->text() == "abcd"; });
    });
}

// Undo gives back what the field held, even a text the program wrote past the field's limit.
TEST_F(EditMenuTest, UndoGivesBackALongTextWhole) {
    RunModal(dialog, [](CDialog& dlg) {
        QLineEdit* field = EditOf(dlg, kName);
        // The field is limited to 4, and SetWindowText then writes six characters past that limit.
        CWnd::FromHandle(field)->SendMessage(EM_LIMITTEXT, 4);
        CWnd::FromHandle(field)->SetWindowText("123456");
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        ASSERT_EQ(field->text(), "");
        // The restored text is all six characters, not cut down to the limit.
        Choose(OpenMenu(field), "&Undo", [&] { return field->text() == "123456"; });
    });
}
