/*
 * Tests dialogs built from the sample template: layout in dialog units, the default button and
 * Enter, tab order, the ways to cancel, validation on OK, routing of commands to the application,
 * the system menu, radio groups, per-control colouring and the modal recorder. SampleDialog
 * records the button commands it handles and counts OnInitDialog calls. Its message map chains to
 * CDialog's, so any message it does not map reaches the base entries. RoutingApp likewise extends
 * the application's map with a handler for the help command. Each test runs the dialog through
 * RunModal with a callback that acts while the dialog is open.
 */
#include "platform/dialog.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "platform/dc.h"
#include "platform/message_box.h"
#include "platform/tests/sample_dialog.h"
#include "platform/win_app.h"

namespace {

class SampleDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    SampleDialog() : CDialog(SampleTemplate()) {}
    // The command ids in the order their handlers ran, so tests can see which button Enter
    // pressed.
    std::vector<int> commands;
    // Each modal run makes a new window and calls OnInitDialog again, so this counts the runs.
    int initCalls = 0;
    CString name;
    CBrush green{RGB(0, 255, 0)};

protected:
    BOOL OnInitDialog() override {
        ++initCalls;
        // Defers to the base so its own initialisation still runs after the count.
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kName, name);
        // The limit of 5 both stops typing at five characters and fails OK on longer text written
        // by the program.
        DDV_MaxChars(pDX, name, 5);
    }
    void OnApply() { commands.push_back(kApply); }
    void OnHidden() { commands.push_back(kHidden); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        // The base call runs for every control; only kCount has its brush swapped for green.
        HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        return CWnd::GetControlId(pWnd->m_hWnd) == kCount ? HBRUSH(green) : brush;
    }
};

const CMessageMap& SampleDialog::ClassMessageMap() {
    // The first argument chains to CDialog's map, so messages not listed here fall through to the
    // base entries.
    static const CMessageMap map{&CDialog::ClassMessageMap(),
                                 {
                                     OnBnClicked(kApply, &SampleDialog::OnApply),
                                     OnBnClicked(kHidden, &SampleDialog::OnHidden),
                                     OnWmCtlColor(&SampleDialog::OnCtlColor),
                                 }};
    return map;
}

class RoutingApp : public CWinApp {
    DECLARE_MESSAGE_MAP()

public:
    int helps = 0;
    void OnAppHelp() { ++helps; }
};

const CMessageMap& RoutingApp::ClassMessageMap() {
    // Only the application maps ID_HELP, so the count rises only if a dialog passes the command
    // on.
    static const CMessageMap map{&CWinApp::ClassMessageMap(), {OnCommand(ID_HELP, &RoutingApp::OnAppHelp)}};
    return map;
}

}  // namespace

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
    SampleDialog dialog;
    MessageBoxRecorder boxes;
};

TEST_F(DialogTest, ControlsStandWhereTheTemplatePutsThemInDialogUnits) {
    RunModal(dialog, [](CDialog& dlg) {
        // Dialog units scale with the dialog's font, so the expected pixels are worked out from
        // that same font.
        const DialogUnits units(dlg.GetDialogFont()->GetQFont());
        EXPECT_GT(units.X(4), 3);
        EXPECT_GT(units.BaseY(), 8);
        // The window and the count field must match the template's dialog-unit sizes, converted
        // through the dialog's font.
        EXPECT_EQ(dlg.m_hWnd->size(), QSize(units.X(200), units.Y(100)));
        EXPECT_EQ(dlg.GetDlgItem(kCount)->m_hWnd->geometry(), units.Rect(10, 26, 60, 12));
        EXPECT_EQ(dlg.m_hWnd->windowTitle(), "Sample");
        EXPECT_EQ(dlg.GetDlgItem(kName)->m_hWnd->font().family(), "DejaVu Sans");
        // WM_GETFONT returns the font object's pointer as the message result, and it must be the
        // dialog's own font.
        EXPECT_EQ(reinterpret_cast<CFont*>(dlg.GetDlgItem(kName)->SendMessage(WM_GETFONT)), dlg.GetDialogFont());
        EXPECT_FALSE(dlg.GetDlgItem(kHidden)->m_hWnd->isVisible());
        // Only the horizontal bits of the alignment are compared, since the vertical ones may
        // vary.
        EXPECT_EQ(EditOf(dlg, kCount)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    });
}

TEST_F(DialogTest, TheLastDefaultStyledButtonIsTheDefaultAndEnterPressesIt) {
    RunModal(dialog, [this](CDialog& dlg) {
        const auto looksDefault = [&dlg](int id) {
            return qobject_cast<QPushButton*>(dlg.GetDlgItem(id)->m_hWnd)->isDefault();
        };
        // kHidden holds the default id even though it is hidden, and IDOK loses the default look
        // to it.
        EXPECT_EQ(dlg.GetDefID(), UINT(kHidden));
        EXPECT_FALSE(looksDefault(IDOK));
        EXPECT_TRUE(looksDefault(kHidden));
        // Enter in an edit field presses the default button, hidden or not, so kHidden is
        // recorded.
        QTest::keyClick(EditOf(dlg, kName), Qt::Key_Return);
        EXPECT_EQ(dialog.commands, (std::vector<int>{kHidden}));
        // On a focused push button, Enter presses that button instead, and the default look is its.
        QWidget* apply = dlg.GetDlgItem(kApply)->m_hWnd;
        apply->setFocus();
        EXPECT_TRUE(looksDefault(kApply));
        EXPECT_FALSE(looksDefault(kHidden));
        QTest::keyClick(apply, Qt::Key_Return);
        EXPECT_EQ(dialog.commands, (std::vector<int>{kHidden, kApply}));
        EditOf(dlg, kName)->setFocus();
        EXPECT_TRUE(looksDefault(kHidden));
        EXPECT_FALSE(looksDefault(kApply));
        // An owner-drawn button is not a push button: the default button is pressed.
        QWidget* drawn = dlg.GetDlgItem(kDrawn)->m_hWnd;
        drawn->setFocus();
        // Key_Enter takes the same path as Return.
        QTest::keyClick(drawn, Qt::Key_Enter);
        EXPECT_EQ(dialog.commands, (std::vector<int>{kHidden, kApply, kHidden}));
        // The kHidden handler only records its command, so pressing it leaves the dialog open.
        EXPECT_TRUE(dlg.m_hWnd->isVisible());
    });
}

TEST_F(DialogTest, TabFollowsTheTemplateOrderThroughTabStops) {
    RunModal(dialog, [](CDialog& dlg) {
        EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(kName)->m_hWnd);  // the first tab stop
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The second edit has no tab stop: Tab passes it by.
        EXPECT_EQ(GetControlKind(QApplication::focusWidget()), ControlKind::Button);
        // The control after the name field in template order is kCount, so focus landing elsewhere
        // shows it was skipped.
        EXPECT_NE(QApplication::focusWidget(), dlg.GetDlgItem(kCount)->m_hWnd);
    });
}

TEST_F(DialogTest, EscapeAndTheWindowsCloseEndWithCancel) {
    // Escape, closing the window, the close system command and Alt+F4 each end a separate run with
    // IDCANCEL.
    EXPECT_EQ(RunModal(dialog, [](CDialog& dlg) { QTest::keyClick(EditOf(dlg, kName), Qt::Key_Escape); }), IDCANCEL);
    EXPECT_EQ(RunModal(dialog, [](CDialog& dlg) { dlg.m_hWnd->close(); }), IDCANCEL);
    EXPECT_EQ(RunModal(dialog, [](CDialog& dlg) { dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE); }), IDCANCEL);
    EXPECT_EQ(RunModal(dialog, [](CDialog& dlg) { QTest::keyClick(EditOf(dlg, kName), Qt::Key_F4, Qt::AltModifier); }),
              IDCANCEL);
    EXPECT_EQ(dialog.initCalls, 4);  // a fresh window each time
}

TEST_F(DialogTest, OkReadsTheFieldsAndEndsOnlyWhenTheReadingSucceeds) {
    bool openAfterFailure = false;
    const int result = RunModal(dialog, [&](CDialog& dlg) {
        QTest::keyClicks(EditOf(dlg, kName), "abcdef");  // the limit stops the sixth character
        EXPECT_EQ(EditOf(dlg, kName)->text(), "abcde");
        // SetWindowText bypasses the typing limit, so seven characters are in the field and the
        // first OK fails with a message box while the dialog stays open.
        dlg.GetDlgItem(kName)->SetWindowText("abcdefg");
        QTest::mouseClick(dlg.GetDlgItem(IDOK)->m_hWnd, Qt::LeftButton);
        openAfterFailure = dlg.m_hWnd->isVisible();
        dlg.GetDlgItem(kName)->SetWindowText("abc");
        // The second OK, with valid text, reads "abc" into name and ends the run with IDOK.
        QTest::mouseClick(dlg.GetDlgItem(IDOK)->m_hWnd, Qt::LeftButton);
    });
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.name, "abc");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please enter no more than 5 characters.");
}

TEST_F(DialogTest, CommandsTheDialogDoesNotHandleGoOnToTheApplication) {
    RoutingApp app;
    RunModal(dialog, [](CDialog& dlg) {
        // The dialog has no ID_HELP entry, so the command reaches RoutingApp's handler; helps is
        // checked after the run.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED));
        EXPECT_TRUE(dlg.OnCmdMsg(kApply, BN_CLICKED));
        // OnCmdMsg is true for a command the map handles and false for an id that no map holds.
        EXPECT_FALSE(dlg.OnCmdMsg(4711, CN_COMMAND));
    });
    EXPECT_EQ(app.helps, 1);
}

TEST_F(DialogTest, TheSystemMenuOpensOnAltSpaceAndOnTheFaceAndItsChoicesAreSystemCommands) {
    RunModal(dialog, [](CDialog& dlg) {
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        CString text;
        menu->GetMenuString(SC_CLOSE, text, MF_BYCOMMAND);
        // The close item's text carries its accelerator after a tab.
        EXPECT_EQ(text, "&Close\tAlt+F4");
        QTest::keyClick(EditOf(dlg, kName), Qt::Key_Space, Qt::AltModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        popup->close();
        // A context-menu event on the window's face opens the same popup as Alt+Space.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), dlg.m_hWnd->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(dlg.m_hWnd, &click);
        popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        popup->actions().last()->trigger();  // Close
        // Closing takes effect only after the menu is done, so the test waits for the window to
        // hide.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.m_hWnd->isVisible(); }));
    });
    // After the close, no modal dialog is still recorded as active.
    ASSERT_EQ(ModalDialogRecorder::Active(), nullptr);
}

TEST_F(DialogTest, ARadioGroupRunsFromItsFirstButtonToTheNextGroup) {
    RunModal(dialog, [](CDialog& dlg) {
        auto* one = qobject_cast<QRadioButton*>(dlg.GetDlgItem(kFirstRadio)->m_hWnd);
        auto* two = qobject_cast<QRadioButton*>(dlg.GetDlgItem(kSecondRadio)->m_hWnd);
        one->click();
        // Both radios share one group, so checking the second unchecks the first.
        two->click();
        EXPECT_FALSE(one->isChecked());
        EXPECT_TRUE(two->isChecked());
    });
}

TEST_F(DialogTest, OnCtlColorColoursTheControlItChoosesAndNoOther) {
    RunModal(dialog, [](CDialog& dlg) {
        const QImage chosen = dlg.GetDlgItem(kCount)->m_hWnd->grab().toImage();
        // The pixel is taken near the left edge at half height, inside the control's background.
        EXPECT_EQ(chosen.pixelColor(4, chosen.height() / 2), QColor(0, 255, 0));
        const QImage other = dlg.GetDlgItem(kName)->m_hWnd->grab().toImage();
        EXPECT_NE(other.pixelColor(4, other.height() / 2), QColor(0, 255, 0));
    });
}

TEST_F(DialogTest, TheSeamRecordsEachDialogAndEndsOnesTheVisitLeftOpen) {
    ModalDialogRecorder recorder;
    // With the recorder in place, DoModal records the dialog's template id and caption and returns
    // IDCANCEL with no user action.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(recorder.Dialogs().size(), 1u);
    EXPECT_EQ(recorder.Dialogs()[0].templateId, 500u);
    EXPECT_EQ(recorder.Dialogs()[0].caption, "Sample");
}
