// The calculator as a German desktop starts it: LC_ALL names a locale whose decimal separator is a comma,
// and Qt hands it to the C library when the application object is made, so printf would write "0,5" and
// atof would read "2.5" as 2. Every number must still be read and shown as in the C locale.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>

#include <clocale>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "calculator/engine/tests/comma_locale.h"
#include "calculator/factoriser_dlg.h"
#include "calculator/resource_ids.h"
#include "calculator/tests/dialog_driver.h"

// Failures name the texts rather than their bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Set before the fixture makes the application object, which takes the locale from the environment.
struct CommaLocaleEnvironment {
    CommaLocaleEnvironment() { setenv("LC_ALL", MakeCommaLocale().c_str(), 1); }
};

class CommaLocaleTest : private CommaLocaleEnvironment, public ::testing::Test, protected CalculatorDialogFixture {
protected:
    void SetUp() override { ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale is in force"; }

    static void TypeInto(CWnd& dlg, int id, const char* text) {
        QTest::mouseClick(Field(dlg, id), Qt::LeftButton);
        QTest::keyClicks(Field(dlg, id), text);
    }
    static void PasteInto(CWnd& dlg, int id, const char* text) {
        QTest::mouseClick(Field(dlg, id), Qt::LeftButton);
        QApplication::clipboard()->setText(text);
        Field(dlg, id)->paste();
    }
    static QStringList ResultFields(CWnd& dlg) {
        QStringList texts;
        for (int id : {IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R, IDC_DECIMAL})
            texts << Field(dlg, id)->text();
        return texts;
    }
};

}  // namespace

TEST_F(CommaLocaleTest, TheDecimalHasAPoint) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        TypeInto(dlg, IDC_NUM1, "1");
        TypeInto(dlg, IDC_DEN1, "6");
        TypeInto(dlg, IDC_NUM2, "1");
        TypeInto(dlg, IDC_DEN2, "4");
        QTest::keyClick(Field(dlg, IDC_DEN2), Qt::Key_Return);
        EXPECT_EQ(ResultFields(dlg), (QStringList{"", "5", "12", "0.4166666666667"}));
    });
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Read as 2 (as the comma locale's atof would), a pasted 2.5 would be worked out as a whole number; read
// as 2.5, it is refused as one.
TEST_F(CommaLocaleTest, APastedTwoAndAHalfReadsAsTwoAndAHalf) {
    CCalculatorDlg dialog;
    RunDialog(dialog, [](CCalculatorDlg& dlg) {
        PasteInto(dlg, IDC_NUM1, "2.5");
        TypeInto(dlg, IDC_NUM2, "2");
        QTest::mouseClick(Control(dlg, IDC_MULTIPLY), Qt::LeftButton);
        QTest::keyClick(Field(dlg, IDC_NUM2), Qt::Key_Return);
        EXPECT_EQ(dlg.m_num1, 2.5);
        EXPECT_EQ(ResultFields(dlg), (QStringList{"", "", "", ""}));
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Every part of a fraction must be a whole number");
}

// The factoriser reads its field the same way: 2.5 is no whole number, and 25e-1 is 2.5 too.
TEST_F(CommaLocaleTest, TheFactoriserReadsAPastedTwoAndAHalf) {
    CFactoriserDlg factoriser;
    ModalDialogRecorder modal([&](CDialog& shown) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.m_hWnd));
        for (const char* pasted : {"2.5", "25e-1"}) {
            Field(factoriser, IDC_NUMBER)->clear();
            PasteInto(factoriser, IDC_NUMBER, pasted);
            QTest::mouseClick(Control(factoriser, IDC_FACTORISE), Qt::LeftButton);
        }
        QTest::mouseClick(Control(factoriser, IDCANCEL), Qt::LeftButton);
    });
    factoriser.DoModal();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Only whole numbers can be factorised");
    EXPECT_EQ(boxes.Boxes()[1].text, "Only whole numbers can be factorised");
}
