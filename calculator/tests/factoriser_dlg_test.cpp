/*
 * Drives the factoriser dialog with real clicks and keys, and checks the list it fills, the
 * message boxes it raises and how focus moves the default-button look. Each test runs a
 * CFactoriserDlg modally through RunFactoriser, whose callback acts once the window is active. It
 * finds controls by resource ID through the fixture's Field and Control lookups. Expected rows are
 * built by Entry, so a change to the list's padding must be made there too. The last test opens
 * the factoriser from the calculator dialog instead, and checks each opening through the fixture's
 * onOtherDialog hook.
 */
#include "calculator/factoriser_dlg.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"

namespace {

// What the list shows for a factor: the number right-aligned in 13 characters.
std::string Entry(long long factor) {
    std::string text = std::to_string(factor);
    // A shorter text gets 13 minus its length in leading spaces, so 12 becomes 11 spaces then
    // "12". A text of 13 or more characters gets none, which keeps the unsigned subtraction from
    // wrapping.
    return std::string(text.size() < 13 ? 13 - text.size() : 0, ' ') + text;
}

std::vector<std::string> Entries(std::initializer_list<long long> factors) {
    std::vector<std::string> entries;
    for (long long factor : factors)
        entries.push_back(Entry(factor));
    return entries;
}

// Takes the list by value and appends to it, so calls nest: Repeated(Repeated(Entries({1}), 2,
// 12), 5, 12) gives 1, twelve 2s and then twelve 5s, 25 rows in all.
std::vector<std::string> Repeated(std::vector<std::string> entries, long long factor, int times) {
    for (int i = 0; i < times; ++i)
        entries.push_back(Entry(factor));
    return entries;
}

class FactoriserTest : public ::testing::Test, protected CalculatorDialogFixture {
protected:
    // Runs a factoriser modally while `visit` drives it.
    int RunFactoriser(CFactoriserDlg& factoriser, const std::function<void(CFactoriserDlg&)>& visit) {
        // The recorder's callback runs inside DoModal. Waiting for the window to become active
        // first means the clicks and keys reach a shown dialog. `visit` is handed the dialog
        // object itself, not `shown`.
        ModalDialogRecorder modal([&](CDialog& shown) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown.m_hWnd));
            visit(factoriser);
        });
        return factoriser.DoModal();
    }

    static QLineEdit* NumberField(CWnd& dlg) { return Field(dlg, IDC_NUMBER); }
    static QListWidget* List(CWnd& dlg) { return qobject_cast<QListWidget*>(Control(dlg, IDC_FACTORS)); }
    static void Factorise(CWnd& dlg) { QTest::mouseClick(Control(dlg, IDC_FACTORISE), Qt::LeftButton); }

    static std::vector<std::string> Listed(CWnd& dlg) {
        std::vector<std::string> entries;
        for (int row = 0; row < List(dlg)->count(); ++row)
            entries.push_back(List(dlg)->item(row)->text().toStdString());
        return entries;
    }
};

// When `pasted` is false the text is typed key by key, and the field drops everything but digits.
// When it is true the text goes through the clipboard and reaches the field unfiltered.
struct FactorCase {
    const char* name;
    const char* text;
    bool pasted;
    std::vector<std::string> listed;
};

// Each row expects 1 first, then the prime factors in ascending order with repeats, as in 360 =
// 2·2·2·3·3·5. Empty, zero, a pasted negative and the pasted "twelve", "0x10" and "inf" all list
// just 1, while "36e1" is read as 360.
const FactorCase kFactorCases[] = {
    {"Empty", "", false, Entries({1})},
    {"Zero", "0", false, Entries({1})},
    {"One", "1", false, Entries({1})},
    {"Twelve", "12", false, Entries({1, 2, 2, 3})},
    {"ThreeHundredSixty", "360", false, Entries({1, 2, 2, 2, 3, 3, 5})},
    {"ThirteenNinesWithAFactorBeyondTheSieve", "9999999999999", false, Entries({1, 3, 3, 53, 79, 265371653})},
    {"ThirteenDigitPrime", "9999999999971", false, Entries({1, 9999999999971})},
    {"OneTrillion", "1000000000000", false, Repeated(Repeated(Entries({1}), 2, 12), 5, 12)},
    {"PastedNegative", "-360", true, Entries({1})},
    {"PastedText", "twelve", true, Entries({1})},
    {"PastedHexadecimalReadsAsZero", "0x10", true, Entries({1})},
    {"PastedInfinityReadsAsZero", "inf", true, Entries({1})},
    {"PastedWithAnExponent", "36e1", true, Entries({1, 2, 2, 2, 3, 3, 5})},
};

class FactorListTest : public FactoriserTest, public ::testing::WithParamInterface<FactorCase> {};

}  // namespace

TEST_P(FactorListTest, FactoriseListsOneAndThePrimeFactorsInOrder) {
    const FactorCase& factors = GetParam();
    CFactoriserDlg factoriser;
    RunFactoriser(factoriser, [&](CFactoriserDlg& dlg) {
        QTest::mouseClick(NumberField(dlg), Qt::LeftButton);
        if (factors.pasted) {
            QApplication::clipboard()->setText(factors.text);
            NumberField(dlg)->paste();
        } else {
            QTest::keyClicks(NumberField(dlg), factors.text);
        }
        Factorise(dlg);
        EXPECT_EQ(Listed(dlg), factors.listed);
        EXPECT_EQ(NumberField(dlg)->text(), factors.text);  // the text stays as it was
    });
    // None of these inputs raises a box, not even those that list only 1.
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FactorListTest, ::testing::ValuesIn(kFactorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Past the whole numbers that doubles hold exactly the factors would be rounded, and a pasted number that
// is not whole has no prime factors: the list is emptied and the message says why.
TEST_F(FactoriserTest, ANumberTooLargeOrNotWholeIsRefusedWithAnEmptyList) {
    struct Refused {
        const char* pasted;
        const char* message;
    };
    const char* const kTooLarge = "The number is too large to factorise exactly";
    const char* const kNotWhole = "Only whole numbers can be factorised";
    // 9.1e15 lies just above 2^53 = 9,007,199,254,740,992, where doubles stop holding every whole
    // number. 1e400 is beyond the double range altogether, yet it still gets the too-large
    // message. 0.4 is refused as not whole even though it is below 1, and a minus sign changes
    // neither message.
    const Refused refusals[] = {{"1e300", kTooLarge},  {"-1e300", kTooLarge}, {"1e400", kTooLarge},
                                {"9.1e15", kTooLarge}, {"2.5", kNotWhole},    {"0.4", kNotWhole},
                                {"12.75", kNotWhole},  {"-2.5", kNotWhole}};
    CFactoriserDlg factoriser;
    RunFactoriser(factoriser, [&](CFactoriserDlg& dlg) {
        QTest::mouseClick(NumberField(dlg), Qt::LeftButton);
        QTest::keyClicks(NumberField(dlg), "12");
        Factorise(dlg);
        // The list has rows before the refusals, so the first refusal is seen to empty a filled
        // list; the later ones find it already empty.
        ASSERT_EQ(Listed(dlg), Entries({1, 2, 2, 3}));
        for (const auto& [pasted, message] : refusals) {
            SCOPED_TRACE(pasted);
            boxes.Clear();
            // The field is cleared first because a paste inserts at the caret rather than
            // replacing the text.
            NumberField(dlg)->clear();
            QApplication::clipboard()->setText(pasted);
            NumberField(dlg)->paste();
            Factorise(dlg);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, message);
            EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
            EXPECT_EQ(boxes.Boxes()[0].style, UINT(MB_ICONEXCLAMATION));
            EXPECT_EQ(List(dlg)->count(), 0);
            EXPECT_EQ(NumberField(dlg)->text(), pasted);
        }
    });
}

// Cancel has the focus, so Enter would press it and it wears the default look; once the focus is in
// the number field, Factorise wears it again.
TEST_F(FactoriserTest, OpensWithTheFocusOnCancelAndFactoriseAsTheDefaultButton) {
    CFactoriserDlg factoriser;
    const int result = RunFactoriser(factoriser, [](CFactoriserDlg& dlg) {
        const auto looksDefault = [&dlg](int id) { return qobject_cast<QPushButton*>(Control(dlg, id))->isDefault(); };
        EXPECT_EQ(dlg.m_hWnd->windowTitle(), "Factoriser");
        // GetDefID reports Factorise even while Cancel has the focus; only the buttons' look
        // follows the focus.
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDCANCEL));
        EXPECT_EQ(dlg.GetDefID(), UINT(IDC_FACTORISE));
        EXPECT_TRUE(looksDefault(IDCANCEL));
        EXPECT_FALSE(looksDefault(IDC_FACTORISE));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_FACTORISE));
        EXPECT_TRUE(looksDefault(IDC_FACTORISE));
        EXPECT_FALSE(looksDefault(IDCANCEL));
        // With the focus in the number field, which is not a button, the default look goes back to
        // Factorise, the GetDefID button.
        QTest::mouseClick(NumberField(dlg), Qt::LeftButton);
        EXPECT_TRUE(looksDefault(IDC_FACTORISE));
        EXPECT_FALSE(looksDefault(IDCANCEL));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDCANCEL));
        EXPECT_TRUE(looksDefault(IDCANCEL));
        EXPECT_FALSE(looksDefault(IDC_FACTORISE));
        EXPECT_EQ(List(dlg)->count(), 0);
        EXPECT_EQ(NumberField(dlg)->text(), "");
        EXPECT_EQ(List(dlg)->font().family(), "DejaVu Sans Mono");  // all entries line up on the right
        QTest::mouseClick(Control(dlg, IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(FactoriserTest, TheFieldTakesDigitsOnlyAndAtMostThirteen) {
    CFactoriserDlg factoriser;
    RunFactoriser(factoriser, [](CFactoriserDlg& dlg) {
        QTest::mouseClick(NumberField(dlg), Qt::LeftButton);
        // Only 1, 2 and 3456789012345 pass the digit filter, 15 digits in all, and the limit keeps
        // the first 13.
        QTest::keyClicks(NumberField(dlg), "1-2.a 3456789012345");
        EXPECT_EQ(NumberField(dlg)->text(), "1234567890123");
    });
}

TEST_F(FactoriserTest, FactorisingAgainReplacesTheList) {
    CFactoriserDlg factoriser;
    RunFactoriser(factoriser, [](CFactoriserDlg& dlg) {
        QTest::mouseClick(NumberField(dlg), Qt::LeftButton);
        QTest::keyClicks(NumberField(dlg), "12");
        Factorise(dlg);
        // Pressing Factorise twice on the same number must give four rows, not eight: each press
        // replaces the list rather than adding to it.
        Factorise(dlg);
        EXPECT_EQ(Listed(dlg), Entries({1, 2, 2, 3}));
        NumberField(dlg)->clear();
        QTest::keyClicks(NumberField(dlg), "7");
        Factorise(dlg);
        EXPECT_EQ(Listed(dlg), Entries({1, 7}));
    });
}

TEST_F(FactoriserTest, EnterInTheFieldFactorisesAndEscapeEnds) {
    CFactoriserDlg factoriser;
    bool openAfterEnter = false;
    const int result = RunFactoriser(factoriser, [&](CFactoriserDlg& dlg) {
        QTest::mouseClick(NumberField(dlg), Qt::LeftButton);
        QTest::keyClicks(NumberField(dlg), "360");
        // Enter in the field presses the default ID, Factorise, and the dialog stays open. The
        // visibility is saved to a variable and checked after DoModal has returned.
        QTest::keyClick(NumberField(dlg), Qt::Key_Return);
        EXPECT_EQ(Listed(dlg), Entries({1, 2, 2, 2, 3, 3, 5}));
        openAfterEnter = dlg.m_hWnd->isVisible();
        QTest::keyClick(NumberField(dlg), Qt::Key_Escape);
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(FactoriserTest, TheMainDialogsButtonOpensAFreshFactoriserAndTouchesNothingElse) {
    CCalculatorDlg dialog;
    int openings = 0;
    // Runs for each dialog shown besides the calculator, here each factoriser the button opens.
    // Each opening must start empty, factorise 12 into four rows and close on Escape.
    onOtherDialog = [&](CDialog& shown) {
        ++openings;
        EXPECT_EQ(NumberField(shown)->text(), "");
        EXPECT_EQ(List(shown)->count(), 0);
        QTest::mouseClick(NumberField(shown), Qt::LeftButton);
        QTest::keyClicks(NumberField(shown), "12");
        QTest::keyClick(NumberField(shown), Qt::Key_Return);
        EXPECT_EQ(List(shown)->count(), 4);
        QTest::keyClick(NumberField(shown), Qt::Key_Escape);
    };
    RunDialog(dialog, [&](CCalculatorDlg& dlg) {
        QTest::mouseClick(Field(dlg, IDC_NUM1), Qt::LeftButton);
        QTest::keyClicks(Field(dlg, IDC_NUM1), "5");
        QTest::mouseClick(Control(dlg, IDC_FACTORISER), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return openings == 1; }));
        QTest::mouseClick(Control(dlg, IDC_FACTORISER), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return openings == 2; }));
        EXPECT_EQ(Field(dlg, IDC_NUM1)->text(), "5");
        EXPECT_EQ(dlg.m_strNum1, "");  // not read
    });
    // The two factorisers plus the calculator's own dialog make three records, and the first is a
    // factoriser ended by Escape.
    ASSERT_EQ(shownDialogs.size(), 3u);
    EXPECT_EQ(shownDialogs[0].templateId, IDD_FACTORISER);
    EXPECT_EQ(shownDialogs[0].result, IDCANCEL);
}
