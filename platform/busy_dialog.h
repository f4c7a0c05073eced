#pragma once
// The platform's box for an automation server that does not answer: it tells the user that the other
// program is busy and offers "Switch To..." and "Retry"; Cancel is there but unavailable, as the call
// cannot be given up. However the box is closed, the call goes on waiting.
#include "platform/dialog.h"

class COleBusyDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int IDC_SWITCH_TO = 0x3000;

    explicit COleBusyDialog(CWnd* pParentWnd = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnSwitchTo();
    void OnRetry();
};
