// The platform's box for a server that does not answer.
#include "platform/busy_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "qt_application.h"

namespace {

TEST(BusyDialogTest, OffersSwitchToAndRetryButNotCancelAndEndsWithTheChoice) {
    EnsureQtApplication();
    struct Case {
        int button;
        int result;
    };
    for (const Case& c : {Case{COleBusyDialog::IDC_SWITCH_TO, COleBusyDialog::IDC_SWITCH_TO}, Case{IDRETRY, IDRETRY}}) {
        COleBusyDialog dialog;
        ModalDialogRecorder modal([&](CDialog& shown) {
            auto* switchTo = qobject_cast<QPushButton*>(shown.GetDlgItem(COleBusyDialog::IDC_SWITCH_TO)->m_hWnd);
            auto* retry = qobject_cast<QPushButton*>(shown.GetDlgItem(IDRETRY)->m_hWnd);
            auto* cancel = qobject_cast<QPushButton*>(shown.GetDlgItem(IDCANCEL)->m_hWnd);
            EXPECT_EQ(switchTo->text(), "&Switch To...");
            EXPECT_EQ(retry->text(), "&Retry");
            EXPECT_EQ(cancel->text(), "Cancel");
            EXPECT_TRUE(switchTo->isEnabled() && switchTo->isDefault());
            EXPECT_TRUE(retry->isEnabled());
            EXPECT_FALSE(cancel->isEnabled());
            const QLabel* text = shown.m_hWnd->findChild<QLabel*>();
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->text().contains("the other program is busy"));
            QTest::mouseClick(shown.GetDlgItem(c.button)->m_hWnd, Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        ASSERT_EQ(modal.Dialogs().size(), 1u);
        EXPECT_EQ(modal.Dialogs()[0].caption, "Server Busy");
    }
}

}  // namespace
