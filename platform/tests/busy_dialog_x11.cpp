// The busy box in a real X session (under Xvfb). Without a window manager no program's window can be
// brought forward, so the box offers only "Retry". With one (openbox) "Switch To..." asks it to make the
// busy program's window the active one, and it does; once it has gone, the box promises nothing again.
#include "platform/busy_dialog.h"

#include <signal.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "platform/foreign_window.h"
#include "platform/tests/qt_application.h"

namespace {

xcb_connection_t* connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// The window the window manager says is active, from the root window's _NET_ACTIVE_WINDOW.
xcb_window_t activeWindow() {
    xcb_connection_t* c = connection();
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr);
    if (!atom)
        return XCB_WINDOW_NONE;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* property =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t active = XCB_WINDOW_NONE;
    if (property && xcb_get_property_value_length(property) == 4)
        active = *static_cast<const xcb_window_t*>(xcb_get_property_value(property));
    std::free(property);
    std::free(atom);
    return active;
}

QPushButton* Button(CDialog& dialog, int id) { return qobject_cast<QPushButton*>(dialog.GetDlgItem(id)->m_hWnd); }

class BusyDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication("busy_dialog_x11"); }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        busyProgram.setWindowTitle("Busy program");
        busyProgram.setGeometry(50, 50, 200, 100);
        busyProgram.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&busyProgram));
    }

    void TearDown() override {
        if (windowManager.state() != QProcess::NotRunning) {
            windowManager.kill();
            windowManager.waitForFinished(5000);
        }
    }

    // Shows the box for the busy program's window, checks what it offers, and presses `button`.
    int ShowBox(bool offersSwitchTo, int button) {
        COleBusyDialog dialog(busyProgram.winId());
        ModalDialogRecorder modal([&](CDialog& shown) {
            QPushButton* switchTo = Button(shown, COleBusyDialog::IDC_SWITCH_TO);
            EXPECT_EQ(switchTo->isEnabled(), offersSwitchTo);
            EXPECT_EQ(switchTo->isDefault(), offersSwitchTo);
            EXPECT_EQ(Button(shown, IDRETRY)->isDefault(), !offersSwitchTo);
            const QLabel* text = shown.m_hWnd->findChild<QLabel*>();
            EXPECT_EQ(text && text->text().contains("Switch To"), offersSwitchTo);
            QTest::mouseClick(Button(shown, button), Qt::LeftButton);
        });
        return dialog.DoModal();
    }

    QWidget busyProgram;
    QProcess windowManager;
};

TEST_F(BusyDialogX11Test, SwitchToActivatesTheBusyProgramsWindowOnlyWhereAWindowManagerTakesTheRequest) {
    EXPECT_EQ(ShowBox(false, IDRETRY), IDRETRY) << "no window manager runs";

    windowManager.start("openbox", {"--sm-disable"});
    ASSERT_TRUE(windowManager.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ostrel::canActivateForeignWindow(busyProgram.winId()); }, 10000))
        << "openbox takes requests to activate a window";
    EXPECT_NE(activeWindow(), xcb_window_t(busyProgram.winId()));
    EXPECT_EQ(ShowBox(true, COleBusyDialog::IDC_SWITCH_TO), COleBusyDialog::IDC_SWITCH_TO);
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == xcb_window_t(busyProgram.winId()); }, 5000))
        << "the busy program's window is the active one";
    EXPECT_TRUE(QTest::qWaitForWindowActive(&busyProgram));

    // Killed, the window manager leaves its properties on the root window behind.
    windowManager.kill();
    ASSERT_TRUE(windowManager.waitForFinished(5000));
    EXPECT_FALSE(ostrel::canActivateForeignWindow(busyProgram.winId()));
    EXPECT_EQ(ShowBox(false, IDRETRY), IDRETRY) << "the window manager has gone";
}

TEST_F(BusyDialogX11Test, AWindowThatHasGoneCannotBeSwitchedTo) {
    windowManager.start("openbox", {"--sm-disable"});
    ASSERT_TRUE(windowManager.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ostrel::canActivateForeignWindow(busyProgram.winId()); }, 10000));
    auto* closed = new QWidget;
    closed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(closed));
    const WId gone = closed->winId();
    EXPECT_TRUE(ostrel::canActivateForeignWindow(gone));
    delete closed;
    EXPECT_FALSE(ostrel::canActivateForeignWindow(gone));
    EXPECT_FALSE(ostrel::activateForeignWindow(gone, 0));
}

}  // namespace
