// The platform's box for a server that does not answer. Offscreen no program's window can be brought
// forward, so the box must not offer to (busy_dialog_x11.cpp shows it where it can).
#include "platform/busy_dialog.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/tests/qt_application.h"

namespace {

QPushButton* Button(CDialog& dialog, int id) { return qobject_cast<QPushButton*>(dialog.GetDlgItem(id)->m_hWnd); }

TEST(BusyDialogTest, WhereNoWindowCanBeBroughtForwardOnlyRetryIsOfferedAndEndsTheBox) {
    EnsureQtApplication();
    // Without a known window, and with one this platform cannot bring forward.
    for (WId busyWindow : {WId(0), WId(0x2a00007)}) {
        COleBusyDialog dialog(busyWindow);
        ModalDialogRecorder modal([&](CDialog& shown) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(shown.m_hWnd));
            QPushButton* switchTo = Button(shown, COleBusyDialog::IDC_SWITCH_TO);
            QPushButton* retry = Button(shown, IDRETRY);
            QPushButton* cancel = Button(shown, IDCANCEL);
            EXPECT_EQ(switchTo->text(), "&Switch To...");
            EXPECT_EQ(retry->text(), "&Retry");
            EXPECT_EQ(cancel->text(), "Cancel");
            EXPECT_FALSE(switchTo->isEnabled());
            EXPECT_TRUE(retry->isEnabled());
            EXPECT_TRUE(retry->isDefault());
            EXPECT_TRUE(retry->hasFocus());
            EXPECT_FALSE(cancel->isEnabled());
            const QLabel* text = shown.m_hWnd->findChild<QLabel*>();
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->text().contains("the other program is busy"));
            EXPECT_FALSE(text->text().contains("Switch To")) << "the box promises nothing it cannot do";
            QTest::mouseClick(switchTo, Qt::LeftButton);
            QTest::keyClick(shown.m_hWnd, Qt::Key_S, Qt::AltModifier);
            QTest::keyClick(shown.m_hWnd, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.DoModal(), IDRETRY) << "the unavailable button did nothing; Enter chose Retry";
        ASSERT_EQ(modal.Dialogs().size(), 1u);
        EXPECT_EQ(modal.Dialogs()[0].caption, "Server Busy");
        EXPECT_EQ(dialog.GetBusyWindow(), busyWindow);
    }
}

}  // namespace
