/*
 * Builds the busy box from one of two dialog templates, chosen by whether the platform can bring
 * the busy window forward, and routes its two live buttons through a message map chained to the
 * dialog's. The public constructor asks the platform for that answer and passes it to the private
 * one, which picks the matching template and keeps the answer for focus. "Switch To..." brings the
 * busy window forward and closes the box with its own id; "Retry" closes it with IDRETRY.
 */
#include "platform/busy_dialog.h"

#include <QWidget>

#include "platform/foreign_window.h"

namespace {

constexpr UINT IDD_SERVER_BUSY = 0x7A00;
constexpr DWORD kShown = WS_VISIBLE;

// Without switching, "Switch To..." is disabled and Retry becomes the default button, so Enter
// always reaches an enabled button; Cancel is disabled in both forms.
DialogTemplate MakeBusyDialogTemplate(bool canSwitch) {
    const char* text =
        canSwitch ? "This action cannot be completed because the other program is busy. Choose \"Switch To...\" to "
                    "bring the busy program forward and finish there, or \"Retry\" to wait for it."
                  : "This action cannot be completed because the other program is busy. Go to the busy program "
                    "and finish there, or choose \"Retry\" to wait for it.";
    const DWORD switchTo = canSwitch ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON | WS_DISABLED;
    const DWORD retry = canSwitch ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON;
    return {IDD_SERVER_BUSY,
            "Server Busy",
            "MS Sans Serif",
            8,
            253,
            72,
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
            {
                {-1, ControlKind::Static, text, 10, 10, 233, 32, SS_LEFT | kShown},
                {COleBusyDialog::IDC_SWITCH_TO, ControlKind::Button, "&Switch To...", 53, 50, 60, 14,
                 switchTo | WS_GROUP | WS_TABSTOP | kShown},
                {IDRETRY, ControlKind::Button, "&Retry", 119, 50, 60, 14, retry | WS_TABSTOP | kShown},
                {IDCANCEL, ControlKind::Button, "Cancel", 185, 50, 60, 14,
                 BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED | kShown},
            }};
}

// Each form is built once, on first use, and kept for the rest of the program's run.
const DialogTemplate& BusyDialogTemplate(bool canSwitch) {
    static const DialogTemplate withSwitch = MakeBusyDialogTemplate(true);
    static const DialogTemplate withoutSwitch = MakeBusyDialogTemplate(false);
    return canSwitch ? withSwitch : withoutSwitch;
}

}  // namespace

const CMessageMap& COleBusyDialog::ClassMessageMap() {
    static const CMessageMap map{&CDialog::ClassMessageMap(),
                                 {
                                     OnBnClicked(IDC_SWITCH_TO, &COleBusyDialog::OnSwitchTo),
                                     OnBnClicked(IDRETRY, &COleBusyDialog::OnRetry),
                                 }};
    return map;
}

COleBusyDialog::COleBusyDialog(WId busyWindow, CWnd* pParentWnd)
    : COleBusyDialog(busyWindow, ostrel::canActivateForeignWindow(busyWindow), pParentWnd) {}

COleBusyDialog::COleBusyDialog(WId busyWindow, bool canSwitch, CWnd* pParentWnd)
    : CDialog(BusyDialogTemplate(canSwitch), pParentWnd), m_busyWindow(busyWindow), m_bCanSwitch(canSwitch) {}

// Focus goes to the default button of the form shown; returning FALSE keeps the framework from
// moving focus to the first control after it has been set here.
BOOL COleBusyDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(m_bCanSwitch ? IDC_SWITCH_TO : IDRETRY)->SetFocus();
    return FALSE;
}

void COleBusyDialog::OnSwitchTo() {
    // The box's own window goes along with the busy one, and the box closes only after the switch
    // has been asked for.
    ostrel::activateForeignWindow(m_busyWindow, m_hWnd->winId());
    EndDialog(IDC_SWITCH_TO);
}

void COleBusyDialog::OnRetry() { EndDialog(IDRETRY); }
