/*
 * Tests for the main calculator dialog. Each test runs it modally through the fixture's RunDialog
 * and drives it as a user would, with keys, clicks and clipboard pastes, or writes its members
 * directly and calls UpdateData(FALSE) to show them. UpdateData(TRUE) reads the fields back into
 * the members. Message boxes land in `boxes` and are checked once the dialog has ended.
 * `shownDialogs` lists every modal dialog in the order recorded, which lets the About-box test
 * count how many About boxes appeared and how each one ended.
 */
#include "calculator/calculator_dlg.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"

namespace {

// The main dialog with a row of its own for the hidden default button, to see what Enter presses.
class ObservedDialog : public CCalculatorDlg {
    DECLARE_MESSAGE_MAP()

public:
    // Read by the Enter tests. Each click on the hidden default button adds one.
    int defaultButtonPresses = 0;
    void OnDefaultButton() { ++defaultButtonPresses; }
};

// Built once, on first call, from the base dialog's map plus one more entry. That entry sends
// clicks on IDC_EQUALS_DEFAULT to OnDefaultButton, so the tests can count how often Enter reaches
// the hidden button.
const CMessageMap& ObservedDialog::ClassMessageMap() {
    static const CMessageMap map{&CCalculatorDlg::ClassMessageMap(),
                                 {OnBnClicked(IDC_EQUALS_DEFAULT, &ObservedDialog::OnDefaultButton)}};
    return map;
}

// All ten edit fields of the dialog, inputs and results alike. A fresh dialog must show each of
// them blank.
constexpr int kEditFields[] = {IDC_WHOLE1, IDC_NUM1,    IDC_DEN1,  IDC_WHOLE2, IDC_NUM2,
                               IDC_DEN2,   IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R,  IDC_DECIMAL};
// The read-only result fields. These are the yellow, bold ones whose look and text the tests
// check.
constexpr int kResultFields[] = {IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R, IDC_DECIMAL};
// The buttons that copy a memory into a fraction. They must start disabled.
constexpr int kMemoryButtons[] = {IDC_MEM1_TO_F1, IDC_MEM2_TO_F1, IDC_MEM1_TO_F2, IDC_MEM2_TO_F2};

// A colour's relative luminance, as contrast ratios are reckoned (sRGB).
double RelativeLuminance(const QColor& color) {
    // Channels run from 0 to 1. Up to 0.04045 the curve is linear, above it a power curve. Pure
    // yellow (1, 1, 0) gives 0.2126 + 0.7152 = 0.9278.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

}  // namespace

// Gives each test a fresh application object and message-box recorder, plus the RunDialog, Field
// and Control helpers.
class CalculatorDlgTest : public ::testing::Test, protected CalculatorDialogFixture {};

TEST_F(CalculatorDlgTest, AFreshDialogShowsEmptyFieldsTheFirstModeAndNoMemories) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        EXPECT_EQ(dlg.m_hWnd->windowTitle(), "Ostrel and Cheat By Morvane");
        for (int id : kEditFields)
            EXPECT_EQ(Field(dlg, id)->text(), "") << id;
        // The mode buttons start on the first choice, which matches the m_nMode of 0 checked
        // below.
        EXPECT_TRUE(qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_WHOLE_AND_FRACTION))->isChecked());
        EXPECT_FALSE(qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_FRACTION_ONLY))->isChecked());
        for (int id : kMemoryButtons)
            EXPECT_FALSE(Control(dlg, id)->isEnabled()) << id;
        EXPECT_TRUE(Control(dlg, IDC_RESULT_TO_F1)->isEnabled());
        // The default button exists but is never shown. It still takes Enter, as the Enter test
        // shows.
        EXPECT_FALSE(Control(dlg, IDC_EQUALS_DEFAULT)->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_WHOLE1));
        EXPECT_FALSE(dlg.m_hWnd->windowIcon().isNull());
        EXPECT_EQ(dlg.m_nMode, 0);
    });
}

TEST_F(CalculatorDlgTest, ResultFieldsAreReadOnlyBoldAndYellow) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        for (int id : kResultFields) {
            QLineEdit* field = Field(dlg, id);
            EXPECT_TRUE(field->isReadOnly()) << id;
            EXPECT_EQ(field->font().weight(), QFont::Bold) << id;
            const QImage image = field->grab().toImage();
            // Column 4 at mid-height lies left of the right-standing text, so the sample is the
            // field's background.
            EXPECT_EQ(image.pixelColor(4, image.height() / 2), QColor(255, 255, 0)) << id;
        }
        QLineEdit* input = Field(dlg, IDC_NUM1);
        EXPECT_EQ(input->font().weight(), QFont::Normal);
        const QImage image = input->grab().toImage();
        EXPECT_NE(image.pixelColor(4, image.height() / 2), QColor(255, 255, 0));
        EXPECT_EQ(Control(dlg, IDOK)->font().weight(), QFont::Bold);
        EXPECT_EQ(Control(dlg, IDC_MEM1_TO_F1)->font().weight(), QFont::Bold);
        // The ampersand marks the button's keyboard mnemonic.
        EXPECT_EQ(qobject_cast<QPushButton*>(Control(dlg, IDC_SHOW_HOW))->text(), "&Show How It Was Done");
        EXPECT_EQ(Control(dlg, IDC_EQUALS_DEFAULT)->font().weight(), QFont::Normal);
        EXPECT_EQ(Control(dlg, IDC_PLUS)->font().weight(), QFont::Normal);
    });
}

// The result is the calculator's main output: its text must stand out from the yellow (a contrast of
// at least 4.5 to 1, as for any text a user must read), read from the pixels the field shows.
TEST_F(CalculatorDlgTest, ResultTextIsReadableOnTheYellow) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        // Without this flag the result fields stay blank whatever the numbers, as the formatting
        // test shows, and the non-empty assertion would fail.
        dlg.m_bResultShown = true;
        dlg.m_wholeR = 88;
        dlg.m_numR = 5;
        dlg.m_denR = 12;
        dlg.UpdateData(FALSE);
        for (int id : kResultFields) {
            QLineEdit* field = Field(dlg, id);
            ASSERT_FALSE(field->text().isEmpty()) << id;
            const QImage image = field->grab().toImage();
            const QColor ground = image.pixelColor(4, image.height() / 2);
            ASSERT_EQ(ground, QColor(255, 255, 0)) << id;
            // Starting from the background's own luminance means a field with no darker pixel
            // gives a ratio of 1 and fails.
            double darkest = RelativeLuminance(ground);
            for (int y = 0; y < image.height(); ++y)
                for (int x = image.width() / 2; x < image.width() - 3; ++x)  // the text stands on the right
                    darkest = std::min(darkest, RelativeLuminance(image.pixelColor(x, y)));
            // Contrast is (lighter + 0.05) / (darker + 0.05). On yellow, 0.9278 + 0.05 = 0.9778,
            // so the darkest ink must have a luminance of at most 0.9778 / 4.5 − 0.05 ≈ 0.167.
            EXPECT_GE((RelativeLuminance(ground) + 0.05) / (darkest + 0.05), 4.5) << id;
        }
    });
}

TEST_F(CalculatorDlgTest, EnterPressesTheHiddenDefaultButtonAndNotClose) {
    ObservedDialog dialog;
    bool stillOpen = false;
    // The visibility is captured inside the visit: once RunDialog returns the window is gone, as
    // the Escape test shows m_hWnd null.
    const int result = RunDialog(dialog, [&](CCalculatorDlg&) {
        QTest::keyClicks(Field(dialog, IDC_NUM1), "3");
        // Return in an edit field and keypad Enter on an operator button must each count once,
        // hence the expected 2.
        QTest::keyClick(Field(dialog, IDC_NUM1), Qt::Key_Return);
        QTest::keyClick(Control(dialog, IDC_PLUS), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(dialog.defaultButtonPresses, 2);
        stillOpen = dialog.m_hWnd->isVisible();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, IDCANCEL);  // ended by the test seam, not by Close
}

// Focus on a real push button takes Enter away from the hidden default. Here Close ends the dialog
// with IDOK and the counter stays at 0.
TEST_F(CalculatorDlgTest, EnterOnAFocusedPushButtonPressesThatButton) {
    ObservedDialog dialog;
    const int result = RunDialog(dialog, [&](CCalculatorDlg&) {
        QWidget* close = Control(dialog, IDOK);
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.defaultButtonPresses, 0);
}

// Escape cancels without reading the fields, so the typed 5 never reaches m_strNum1. Both the
// window and the result brush are released once DoModal returns.
TEST_F(CalculatorDlgTest, EscapeEndsTheDialogWithoutReadingTheFields) {
    CCalculatorDlg dialog;
    const int result = RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QTest::keyClicks(Field(dlg, IDC_NUM1), "5");
        QTest::keyClick(Field(dlg, IDC_NUM1), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_strNum1, "");
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_pResultBrush, nullptr);  // freed when the window went
}

TEST_F(CalculatorDlgTest, CloseReadsTheFieldsFirstAndStaysOpenWhenTheReadingFails) {
    CCalculatorDlg dialog;
    int attempts = 0;
    // Showing a value whose text is 14 characters puts text into NUM2 that the reading refuses.
    // The first Close therefore raises one box and leaves the dialog open. After NUM2 is cleared,
    // the second Close reads an empty NUM2 as 0 and the typed 8 as 8.
    const int result = RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        dlg.m_num2 = 12345678901234.0;  // a moved result: the program may write 14 characters
        dlg.UpdateData(FALSE);
        QTest::mouseClick(Control(dlg, IDOK), Qt::LeftButton);
        ++attempts;
        EXPECT_TRUE(dlg.m_hWnd->isVisible());
        Field(dlg, IDC_NUM2)->clear();
        QTest::keyClicks(Field(dlg, IDC_NUM1), "8");
        QTest::mouseClick(Control(dlg, IDOK), Qt::LeftButton);
        ++attempts;
    });
    // Both increments ran, so the visit was not cut short by either click.
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_num1, 8.0);
    EXPECT_EQ(dialog.m_num2, 0.0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please enter no more than 13 characters.");
}

TEST_F(CalculatorDlgTest, ReadingTakesTheNumberEachTextBeginsWith) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        // The pasted texts keep their trailing or non-numeric characters in the field, which is
        // the case the reading must cope with.
        QApplication::clipboard()->setText("-3.5x");
        Field(dlg, IDC_NUM1)->paste();
        QTest::keyClicks(Field(dlg, IDC_DEN1), "8");
        QTest::keyClicks(Field(dlg, IDC_WHOLE2), "0012");
        QApplication::clipboard()->setText("abc");
        Field(dlg, IDC_NUM2)->paste();
        // Each double takes the number the text starts with, while the string member keeps the
        // whole text. For example, "-3.5x" gives -3.5, an empty WHOLE1 gives 0, "0012" gives 12
        // and "abc" gives 0. None of these raises a box.
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_num1, -3.5);
        EXPECT_EQ(dlg.m_strNum1, "-3.5x");
        EXPECT_EQ(dlg.m_den1, 8.0);
        EXPECT_EQ(dlg.m_whole1, 0.0);
        EXPECT_EQ(dlg.m_whole2, 12.0);
        EXPECT_EQ(dlg.m_num2, 0.0);
        EXPECT_EQ(dlg.m_nMode, 0);
        // The mode member follows whichever radio button is checked when the fields are read.
        qobject_cast<QRadioButton*>(Control(dlg, IDC_USE_FRACTION_ONLY))->setChecked(true);
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nMode, 1);
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CalculatorDlgTest, AnOverlongInputFailsTheReadingAtThatFieldAndConvertsNothing) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        QTest::keyClicks(Field(dlg, IDC_NUM1), "7");
        QTest::keyClicks(Field(dlg, IDC_DEN2), "9");
        // Set through the window rather than typed, as the program writes a result, so the text
        // can exceed the 13 characters the reading accepts.
        dlg.m_strNum2 = "12345678901234";  // 14 characters, written by the program
        dlg.GetDlgItem(IDC_NUM2)->SetWindowText(dlg.m_strNum2);
        QTest::keyClicks(Field(dlg, IDC_WHOLE2), "4");
        dlg.m_strWhole2 = "unchanged";
        // The reading stops at NUM2. Focus moves there with its whole text selected. Fields read
        // earlier (NUM1, DEN2) have their strings, WHOLE2 is left untouched, and no string is
        // converted to a double, so the doubles stay 0.
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(QApplication::focusWidget(), Field(dlg, IDC_NUM2));
        EXPECT_EQ(Field(dlg, IDC_NUM2)->selectedText(), "12345678901234");
        EXPECT_EQ(dlg.m_strNum1, "7");  // read before the failing field
        EXPECT_EQ(dlg.m_strDen2, "9");
        EXPECT_EQ(dlg.m_strWhole2, "unchanged");  // after it: not read
        EXPECT_EQ(dlg.m_num1, 0.0);               // and no double converted
        EXPECT_EQ(dlg.m_den2, 0.0);
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please enter no more than 13 characters.");
    EXPECT_EQ(boxes.Boxes()[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
}

TEST_F(CalculatorDlgTest, ALongDecimalNeverFailsTheReading) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        dlg.m_bResultShown = true;
        // The whole result of 1e35 spells out as a decimal of over 30 characters.
        dlg.m_wholeR = 1e35;
        dlg.UpdateData(FALSE);
        EXPECT_GT(Field(dlg, IDC_DECIMAL)->text().size(), 30);
        // The length check spares the decimal field. Reading twice shows the long text passes the
        // second time as well.
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_TRUE(dlg.UpdateData(TRUE));
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CalculatorDlgTest, ShowingFormatsEveryFieldFromItsValue) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        QTest::keyClicks(Field(dlg, IDC_WHOLE1), "0");
        QTest::keyClicks(Field(dlg, IDC_NUM1), "3");
        QTest::keyClicks(Field(dlg, IDC_DEN1), "4");
        QApplication::clipboard()->setText("-4");
        Field(dlg, IDC_DEN2)->paste();
        QTest::keyClicks(Field(dlg, IDC_NUM2), "1");
        // The inputs are read first so that the display afterwards follows typed values rather
        // than defaults.
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        dlg.m_bResultShown = true;
        dlg.m_wholeR = -2;
        dlg.m_numR = -1;
        dlg.m_denR = 4;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(Field(dlg, IDC_WHOLE1)->text(), "0");  // a zero whole number keeps showing once typed
        EXPECT_EQ(Field(dlg, IDC_WHOLE2)->text(), "");   // and a blank one stays blank
        EXPECT_EQ(Field(dlg, IDC_DEN2)->text(), "");     // a negative denominator shows blank ...
        EXPECT_EQ(dlg.m_den2, -4.0);                     // ... while its value stays
        EXPECT_EQ(Field(dlg, IDC_WHOLE_R)->text(), "-2");
        EXPECT_EQ(Field(dlg, IDC_NUM_R)->text(), "-1");
        EXPECT_EQ(Field(dlg, IDC_DEN_R)->text(), "4");
        // −2 plus −1/4 gives −2.25.
        EXPECT_EQ(Field(dlg, IDC_DECIMAL)->text(), "-2.25");

        dlg.m_wholeR = 0;
        dlg.m_numR = 0;
        dlg.m_denR = 5;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(Field(dlg, IDC_WHOLE_R)->text(), "0");  // Fraction 1 shows a whole number
        EXPECT_EQ(Field(dlg, IDC_NUM_R)->text(), "0");
        // A zero decimal shows with a trailing point.
        EXPECT_EQ(Field(dlg, IDC_DECIMAL)->text(), "0.");

        dlg.m_denR = 0;  // a result of all zeros shows its zero all the same
        dlg.UpdateData(FALSE);
        EXPECT_EQ(Field(dlg, IDC_WHOLE_R)->text(), "0");
        EXPECT_EQ(Field(dlg, IDC_NUM_R)->text(), "0");
        // A zero denominator leaves only its own field blank, while the zero whole number and
        // numerator still show.
        EXPECT_EQ(Field(dlg, IDC_DEN_R)->text(), "");
        EXPECT_EQ(Field(dlg, IDC_DECIMAL)->text(), "0.");

        dlg.m_bResultShown = false;  // no result stands: nothing shows, whatever the numbers
        dlg.m_wholeR = 7;
        dlg.UpdateData(FALSE);
        for (int id : {IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R, IDC_DECIMAL})
            EXPECT_EQ(Field(dlg, id)->text(), "") << id;
    });
}

TEST_F(CalculatorDlgTest, TheSystemMenuEndsInTheAboutItemThatOpensAFreshAboutBoxEachTime) {
    CCalculatorDlg dialog;
    int aboutBoxes = 0;
    // Runs for every modal dialog other than the main one. It checks the About box's title, text,
    // 400×100 picture and 32×32 icon, then closes the box with OK.
    onOtherDialog = [&](CDialog& about) {
        ++aboutBoxes;
        EXPECT_EQ(about.m_hWnd->windowTitle(), "About Varnel1");
        bool textFound = false, pictureFound = false, iconFound = false;
        for (QLabel* label : about.m_hWnd->findChildren<QLabel*>()) {
            textFound |= label->text() == "Ostrel  -  Varnel1.exe  -  Version 1.0.3";
            pictureFound |= label->pixmap().size() == QSize(400, 100);
            iconFound |= label->pixmap().size() == QSize(32, 32);
        }
        EXPECT_TRUE(textFound);
        EXPECT_TRUE(pictureFound);
        EXPECT_TRUE(iconFound);
        QTest::mouseClick(about.GetDlgItem(IDOK)->m_hWnd, Qt::LeftButton);
    };
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        const UINT last = menu->GetMenuItemCount() - 1;
        EXPECT_EQ(menu->GetMenuItemID(int(last)), IDM_ABOUTBOX);
        // The item before the About entry has ID 0, which is how a separator reads.
        EXPECT_EQ(menu->GetMenuItemID(int(last) - 1), 0u);  // the separator before it
        CString text;
        menu->GetMenuString(IDM_ABOUTBOX, text, MF_BYCOMMAND);
        EXPECT_EQ(text, "&About Varnel1...");

        // Three rounds show that each choice of the item opens a new About box, and that the main
        // dialog stays open afterwards.
        for (int round = 1; round <= 3; ++round) {
            // Alt+Space on a field opens the system menu as a popup. Its last action is the About
            // item.
            QTest::keyClick(Field(dlg, IDC_NUM1), Qt::Key_Space, Qt::AltModifier);
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->actions().last()->text(), "&About Varnel1...");
            popup->actions().last()->trigger();
            // The About box runs from the trigger. The wait lasts until the callback has counted
            // this round's box.
            EXPECT_TRUE(QTest::qWaitFor([&] { return aboutBoxes == round; }));
        }
        EXPECT_TRUE(dlg.m_hWnd->isVisible());
    });
    EXPECT_EQ(aboutBoxes, 3);
    // Three About boxes, each ended by OK, take the first three places. The fourth entry is the
    // main dialog.
    ASSERT_EQ(shownDialogs.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shownDialogs[std::size_t(i)].templateId, IDD_ABOUTBOX);
        EXPECT_EQ(shownDialogs[std::size_t(i)].result, IDOK);
    }
}

TEST_F(CalculatorDlgTest, ARightClickOnTheFaceOpensTheSystemMenuAndItsCloseEndsTheDialog) {
    CCalculatorDlg dialog;
    const int result = RunDialog(dialog, [](CCalculatorDlg& dlg) {
        // A context-menu event sent at (5, 5) on the dialog's face stands in for a right click
        // there.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), dlg.m_hWnd->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(dlg.m_hWnd, &click);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions()) {
            if (action->text().startsWith("&Close"))
                action->trigger();
        }
        // By then the window may already be released, so a null m_hWnd counts as closed too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.m_hWnd || !dlg.m_hWnd->isVisible(); }));
    });
    // Closing through the system menu ends the dialog with IDCANCEL, not the IDOK of the Close
    // button.
    EXPECT_EQ(result, IDCANCEL);
}
