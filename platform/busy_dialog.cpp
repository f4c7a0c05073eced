#include "platform/busy_dialog.h"

namespace {

constexpr UINT IDD_SERVER_BUSY = 0x7A00;
constexpr DWORD kShown = WS_VISIBLE;

const DialogTemplate& BusyDialogTemplate() {
    static const DialogTemplate dialog{
        IDD_SERVER_BUSY, "Server Busy", "MS Sans Serif", 8, 253, 72, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        {
            {-1, ControlKind::Static,
             "This action cannot be completed because the other program is busy. Choose \"Switch To...\" to "
             "bring the busy program forward and finish there, or \"Retry\" to wait for it.",
             10, 10, 233, 32, SS_LEFT | kShown},
            {COleBusyDialog::IDC_SWITCH_TO, ControlKind::Button, "&Switch To...", 53, 50, 60, 14,
             BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | kShown},
            {IDRETRY, ControlKind::Button, "&Retry", 119, 50, 60, 14, BS_PUSHBUTTON | WS_TABSTOP | kShown},
            {IDCANCEL, ControlKind::Button, "Cancel", 185, 50, 60, 14,
             BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED | kShown},
        }};
    return dialog;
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

COleBusyDialog::COleBusyDialog(CWnd* pParentWnd) : CDialog(BusyDialogTemplate(), pParentWnd) {}

BOOL COleBusyDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_SWITCH_TO)->SetFocus();
    return FALSE;
}

// Qt cannot bring another program's window forward: Switch To only closes the box, and the user
// switches to the busy program as to any other.
void COleBusyDialog::OnSwitchTo() { EndDialog(IDC_SWITCH_TO); }

void COleBusyDialog::OnRetry() { EndDialog(IDRETRY); }
