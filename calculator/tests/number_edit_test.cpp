/*
 * Checks the calculator's number fields. These let only digits be typed, keep at most 13
 * characters, and ignore the editing shortcuts except Shift+Insert and Shift+Delete, while a
 * programmatic paste goes in unfiltered but is cut to 13. Most tests drive one field of a running
 * CCalculatorDlg. The table test sets a text, caret and selection from a FieldRow, applies one
 * key, dead key or input-method commit, and compares the FieldState it reads back. The kSixteen
 * rows cover a text longer than the limit, which the program can set but no one can type.
 */
#include "calculator/number_edit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <string>

#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"

class NumberEditTest : public ::testing::Test, protected CalculatorDialogFixture {};

TEST_F(NumberEditTest, OnlyDigitsAndBackspaceGetTypedIn) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_NUM1);
        // Letters, signs, the full stop and the space are dropped, so "1a2-3.4 5" leaves five
        // digits.
        QTest::keyClicks(field, "1a2-3.4 5");
        EXPECT_EQ(field->text(), "12345");
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "1234");
        // A keypad digit is accepted just like a main-row one.
        QTest::keyClick(field, Qt::Key_7, Qt::KeypadModifier);
        EXPECT_EQ(field->text(), "12347");
        field->clear();
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "");
        QTest::keyClicks(field, "+,e");
        EXPECT_EQ(field->text(), "");
    });
}

TEST_F(NumberEditTest, ClipboardShortcutsDoNothingButAPasteGoesInUnfiltered) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_DEN2);
        QApplication::clipboard()->setText("-3.5x");
        // Ctrl+V is ignored, while paste() inserts sign, point and letter unchanged.
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "");
        field->paste();  // what the field's context menu does
        EXPECT_EQ(field->text(), "-3.5x");
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "-3.5x");
        field->clear();
        // Shift+Insert, unlike Ctrl+V, does paste, and it is unfiltered too.
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(field->text(), "-3.5x");
    });
}

// Under X11 the clipboard holds data without any format once the program that copied has ended.
TEST_F(NumberEditTest, PastingFromAnEmptiedClipboardKeepsTheFieldsText) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_NUM1);
        QTest::keyClicks(field, "12");
        field->selectAll();
        // The clipboard takes ownership of the empty QMimeData. With no text to paste, neither
        // shortcut may replace the selected "12" with nothing.
        QApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "12");
        EXPECT_EQ(field->selectedText(), "12");
    });
}

TEST_F(NumberEditTest, TheFourteenthCharacterIsRefusedAndALongPasteIsCut) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_WHOLE1);
        // The fourteenth digit is refused, and a paste of 17 digits keeps only its first 13.
        QTest::keyClicks(field, "12345678901234");
        EXPECT_EQ(field->text(), "1234567890123");
        field->clear();
        QApplication::clipboard()->setText("98765432109876543");
        field->paste();
        EXPECT_EQ(field->text(), "9876543210987");
    });
}

TEST_F(NumberEditTest, TheResultsWholeNumberFieldNeverReceivesTypedCharacters) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_WHOLE_R);
        QTest::keyClicks(field, "123");
        EXPECT_EQ(field->text(), "");
    });
}

namespace {

// A field as a key finds it and leaves it: its text, the caret and the selection's start and length.
struct FieldState {
    std::string text;
    int caret;
    // -1 matches what QLineEdit::selectionStart() returns when nothing is selected, so rows
    // without a selection compare equal.
    int selectionStart = -1, selectionLength = 0;
    bool operator==(const FieldState&) const = default;
};

// Lets gtest print a state when a comparison fails; the selection is printed only when it has a
// length.
void PrintTo(const FieldState& state, std::ostream* out) {
    *out << '"' << state.text << "\" caret " << state.caret;
    if (state.selectionLength)
        *out << " selection " << state.selectionStart << '+' << state.selectionLength;
}

// A field state as a row of the table writes it: text and all are constant data.
struct FieldRow {
    const char* text;
    int caret;
    int selectionStart = -1, selectionLength = 0;
    // Copies the row's constant text into a string so it can compare with a state read from a
    // field.
    FieldState State() const { return {text, caret, selectionStart, selectionLength}; }
};

FieldState StateOf(QLineEdit* field) {
    return {field->text().toStdString(), field->cursorPosition(), field->selectionStart(),
            int(field->selectedText().size())};
}

// What an input method (or a dead key followed by a letter) hands the field when it finishes.
std::function<void(QLineEdit*)> Composed(const char* text) {
    return [text](QLineEdit* field) {
        // Sends the commit straight to the field, so the field gets finished text with no key
        // event behind it.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(field, &commit);
    };
}

std::function<void(QLineEdit*)> Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [key, modifiers](QLineEdit* field) { QTest::keyClick(field, key, modifiers); };
}

std::function<void(QLineEdit*)> Key(char key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [key, modifiers](QLineEdit* field) { QTest::keyClick(field, key, modifiers); };
}

// A dead key on its own: it types nothing until the input method composes its character.
void DeadAcute(QLineEdit* field) {
    // Only a press is sent, and it carries no text, so the field gets nothing to insert.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
}

constexpr const char* kSixteen = "1234567890123456";  // a moved result longer than the limit of 13

struct KeyCase {
    const char* name;
    FieldRow before;
    std::function<void(QLineEdit*)> press;
    FieldRow after;
};

// With the caret at 8, Backspace removes the eighth digit, 8, leaving 15 digits. A digit is
// refused once the text is 13 or more long, but replacing a selection shortens it: selecting "12"
// of kSixteen and typing 9 gives 15 digits. Ctrl+Backspace and the Alt and Ctrl+Alt combinations
// do nothing, and "3x4" committed at caret 1 inserts 34 to give "1342".
const KeyCase kKeyCases[] = {
    {"DigitInTheMiddle", {"1234", 2}, Key('9'), {"12934", 3}},
    {"KeypadDigit", {"12", 2}, Key(Qt::Key_7, Qt::KeypadModifier), {"127", 3}},
    {"Letter", {"12", 1}, Key('a'), {"12", 1}},
    {"Minus", {"12", 1}, Key('-'), {"12", 1}},
    {"FullStop", {"12", 1}, Key('.'), {"12", 1}},
    {"Space", {"12", 1}, Key(' '), {"12", 1}},
    {"BackspaceInTheMiddle", {"1234", 2}, Key(Qt::Key_Backspace), {"134", 1}},
    {"BackspaceOnAnEmptyField", {"", 0}, Key(Qt::Key_Backspace), {"", 0}},
    {"BackspaceAtTheEndOfAnOverlongField", {kSixteen, 16}, Key(Qt::Key_Backspace), {"123456789012345", 15}},
    {"BackspaceInTheMiddleOfAnOverlongField", {kSixteen, 8}, Key(Qt::Key_Backspace), {"123456790123456", 7}},
    {"DigitIntoAnOverlongFieldIsRefused", {kSixteen, 16}, Key('7'), {kSixteen, 16}},
    {"DigitIntoTheMiddleOfAnOverlongFieldIsRefused", {kSixteen, 4}, Key('7'), {kSixteen, 4}},
    {"DigitIntoAFullFieldIsRefused", {"1234567890123", 13}, Key('4'), {"1234567890123", 13}},
    {"DigitReplacingASelectionInAnOverlongField", {kSixteen, 2, 0, 2}, Key('9'), {"934567890123456", 1}},
    {"Delete", {"1234", 1}, Key(Qt::Key_Delete), {"134", 1}},
    {"DeleteAtTheStartOfAnOverlongField", {kSixteen, 0}, Key(Qt::Key_Delete), {"234567890123456", 0}},
    {"DeleteTheSelection", {"1234", 3, 1, 2}, Key(Qt::Key_Delete), {"14", 1}},
    {"ShiftDeleteCutsTheSelection", {"1234", 3, 1, 2}, Key(Qt::Key_Delete, Qt::ShiftModifier), {"14", 1}},
    {"CtrlBackspace", {"1234", 4}, Key(Qt::Key_Backspace, Qt::ControlModifier), {"1234", 4}},
    {"CtrlBackspaceInTheMiddle", {"1234", 2}, Key(Qt::Key_Backspace, Qt::ControlModifier), {"1234", 2}},
    {"AltLetter", {"12", 1}, Key('a', Qt::AltModifier), {"12", 1}},
    {"AltCapitalLetter", {"12", 1}, Key('Q', Qt::AltModifier | Qt::ShiftModifier), {"12", 1}},
    {"AltDigit", {"12", 1}, Key('5', Qt::AltModifier), {"12", 1}},
    {"AltMinus", {"12", 1}, Key('-', Qt::AltModifier), {"12", 1}},
    {"AltFullStop", {"12", 1}, Key('.', Qt::AltModifier), {"12", 1}},
    {"CtrlAltLetter", {"12", 1}, Key('x', Qt::ControlModifier | Qt::AltModifier), {"12", 1}},
    {"CtrlAltDigit", {"12", 1}, Key('5', Qt::ControlModifier | Qt::AltModifier), {"12", 1}},
    {"CtrlV", {"12", 1}, Key('v', Qt::ControlModifier), {"12", 1}},
    {"DeadKeyAlone", {"12", 1}, DeadAcute, {"12", 1}},
    {"DeadKeyThenLetterComposed", {"12", 1}, Composed("é"), {"12", 1}},
    {"InputMethodCommitsLettersAndSigns", {"12", 1}, Composed("a-.x-Q"), {"12", 1}},
    {"InputMethodCommitsDigitsOnlyOfWhatItComposed", {"12", 1}, Composed("3x4"), {"1342", 3}},
    {"InputMethodCommitIntoAnOverlongFieldIsRefused", {kSixteen, 16}, Composed("5"), {kSixteen, 16}},
};

}  // namespace

// Each key or combination in turn, from the text, caret and selection in its row.
TEST_F(NumberEditTest, EachKeyLeavesTheTextAndCaretItShould) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_NUM1);
        // The field needs the focus for key events and input-method commits to reach it.
        field->setFocus();
        for (const KeyCase& row : kKeyCases) {
            SCOPED_TRACE(row.name);
            dlg.m_editNum1.SetWindowText(row.before.text);  // the program's text: not cut
            // The caret is set between the two setSelection calls because setCursorPosition drops
            // the selection, and the second call restores it.
            if (row.before.selectionLength)
                field->setSelection(row.before.selectionStart, row.before.selectionLength);
            field->setCursorPosition(row.before.caret);
            if (row.before.selectionLength)  // with the caret at the selection's far end, as a drag leaves it
                field->setSelection(row.before.selectionStart, row.before.selectionLength);
            // Confirms the program's text went in uncut, so the overlong rows really start with 16
            // digits.
            ASSERT_EQ(StateOf(field).text, row.before.text);
            row.press(field);
            EXPECT_EQ(StateOf(field), row.after.State());
        }
    });
}

TEST_F(NumberEditTest, ShiftDeleteCutsToTheClipboard) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QLineEdit* field = Field(dlg, IDC_DEN1);
        QTest::keyClicks(field, "12345");
        // Selecting from index 1 for 3 characters takes "234" out of "12345", leaving "15" in the
        // field and "234" on the clipboard.
        field->setSelection(1, 3);
        QTest::keyClick(field, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(field->text(), "15");
        EXPECT_EQ(QApplication::clipboard()->text(), "234");
    });
}

// The limit of 13 counts characters, in the field as in the reading: letters of two bytes each fit.
TEST_F(NumberEditTest, ThirteenPastedCharactersOfAnyKindPassTheReading) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        // Seven é are 14 bytes in UTF-8 but only 7 characters, so they pass a reading that counts
        // characters. The 14-letter paste is cut to 13, which loses the ñ.
        QApplication::clipboard()->setText(QString::fromUtf8("ééééééé"));
        Field(dlg, IDC_NUM1)->paste();
        QApplication::clipboard()->setText(QString::fromUtf8("ÄÖÜßéèêëàáâãçñ"));
        Field(dlg, IDC_DEN1)->paste();
        EXPECT_EQ(Field(dlg, IDC_DEN1)->text(), QString::fromUtf8("ÄÖÜßéèêëàáâãç"));  // cut at 13
        // UpdateData(TRUE) reads the fields into the members, and it must succeed without raising
        // a box.
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_strNum1, "ééééééé");
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}
