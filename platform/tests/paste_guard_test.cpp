/*
 * Checks that pasting an empty clipboard changes nothing, both in the guarded plain-text editor
 * and in a dialog's line edit. Text, selection and undo history must survive every pairing of four
 * empty-clipboard states with three paste gestures, and real text must still paste. The two tables
 * are function-local statics, built once and crossed in nested loops. SCOPED_TRACE names each
 * pairing.
 */
#include "platform/paste_guard.h"

#include <gtest/gtest.h>
#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tests/qt_application.h"
#include "platform/tests/sample_dialog.h"

namespace {

// The clipboard holding nothing to paste, each way it can: emptied, holding data without any format (what
// X11 gives once the program that copied has ended), holding an empty text, holding only a picture.
struct EmptyClipboard {
    const char* name;
    std::function<void()> make;
};

const std::vector<EmptyClipboard>& EmptyClipboards() {
    // Each entry sets the clipboard afresh, so it is called just before each paste. setMimeData
    // takes ownership of the new QMimeData.
    static const std::vector<EmptyClipboard> empties{
        {"emptied", [] { QApplication::clipboard()->clear(); }},
        {"without a format", [] { QApplication::clipboard()->setMimeData(new QMimeData); }},
        {"an empty text", [] { QApplication::clipboard()->setText(QString()); }},
        {"a picture only",
         [] {
             auto* data = new QMimeData;
             // A few bytes under an image type only, so the clipboard holds data but no text
             // format.
             data->setData("image/png", QByteArray("\x89PNG", 4));
             QApplication::clipboard()->setMimeData(data);
         }},
    };
    return empties;
}

// A way of pasting into a widget, as a user pastes.
struct PasteWay {
    const char* name;
    std::function<void(QWidget*)> paste;
};

void ChooseFromContextMenu(QWidget* widget, const char* text) {
    // A scrolling editor takes its clicks on its viewport.
    auto* scrolling = qobject_cast<QAbstractScrollArea*>(widget);
    QWidget* clicked = scrolling ? scrolling->viewport() : widget;
    // The click is given both in the clicked widget's own coordinates and in screen coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), clicked->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(clicked, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "a context menu pops up";
    // Every action whose text starts with the given prefix is checked and triggered; the prefix
    // includes the mnemonic marker as the action text shows it.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(text)) {
            EXPECT_FALSE(action->isEnabled()) << "Paste is greyed";
            action->trigger();  // as if it were not
        }
    // Closing the menu and then turning the event loop lets anything queued by the triggered
    // action run before the text is checked.
    menu->close();
    QApplication::processEvents();
}

const std::vector<PasteWay>& PasteWays() {
    static const std::vector<PasteWay> ways{
        {"Ctrl+V", [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu", [](QWidget* widget) { ChooseFromContextMenu(widget, "&Paste"); }},
    };
    return ways;
}

class PasteGuardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
};

TEST_F(PasteGuardTest, PastingNothingIntoTheTextEditorChangesNothing) {
    PasteGuardedPlainTextEdit edit;
    edit.setPlainText("kept\nas it was");
    edit.show();
    for (const EmptyClipboard& empty : EmptyClipboards()) {
        for (const PasteWay& way : PasteWays()) {
            SCOPED_TRACE(std::string(way.name) + " with a clipboard " + empty.name);
            edit.selectAll();
            empty.make();
            EXPECT_FALSE(ClipboardHoldsText());
            way.paste(&edit);
            // Each gesture is followed by this direct call with the same empty clipboard, so both
            // paths are checked.
            edit.paste();  // what the viewer's Edit > Paste does
            EXPECT_EQ(edit.toPlainText(), "kept\nas it was");
            EXPECT_EQ(edit.textCursor().selectedText().size(), edit.toPlainText().size()) << "still selected";
            // No undo step means no edit happened at all, not even replacing the selection with
            // the same text.
            EXPECT_FALSE(edit.document()->isUndoAvailable());
        }
    }
    QApplication::clipboard()->setText("new");
    EXPECT_TRUE(ClipboardHoldsText());
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    edit.paste();
    // The key press replaces the whole selection with "new", and the direct paste adds another
    // "new" at the cursor.
    EXPECT_EQ(edit.toPlainText(), "newnew") << "a text on the clipboard is pasted";
}

TEST_F(PasteGuardTest, PastingNothingIntoADialogsFieldKeepsItsSelectedText) {
    CDialog dialog{SampleTemplate()};
    RunModal(dialog, [](CDialog& dlg) {
        QLineEdit* field = EditOf(dlg, kName);
        field->setFocus();
        field->setText("selected");
        for (const EmptyClipboard& empty : EmptyClipboards()) {
            for (const PasteWay& way : PasteWays()) {
                SCOPED_TRACE(std::string(way.name) + " with a clipboard " + empty.name);
                field->selectAll();
                empty.make();
                // Only the gestures are used on the field; its text and its full selection must
                // both survive.
                way.paste(field);
                EXPECT_EQ(field->text(), "selected");
                EXPECT_EQ(field->selectedText(), "selected");
            }
        }
        QApplication::clipboard()->setText("new");
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        // Shift+Insert replaces the selection, and Ctrl+V pastes again at the cursor, leaving two
        // copies.
        EXPECT_EQ(field->text(), "newnew") << "a text on the clipboard is pasted";
    });
}

}  // namespace
