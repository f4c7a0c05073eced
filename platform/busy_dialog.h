#pragma once
// The platform's box for an automation server that does not answer: it tells the user that the other
// program is busy and offers "Switch To..." and "Retry"; Cancel is there but unavailable, as the call
// cannot be given up. However the box is closed, the call goes on waiting.
#include <QtGui/qwindowdefs.h>

#include "platform/dialog.h"

class COleBusyDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int IDC_SWITCH_TO = 0x3000;

    // busyWindow: the window the busy program shows for the call (0: none known). "Switch To..." brings
    // it forward; where the platform cannot do that, the button is unavailable and the text offers only
    // "Retry".
    explicit COleBusyDialog(WId busyWindow = 0, CWnd* pParentWnd = nullptr);

    WId GetBusyWindow() const { return m_busyWindow; }

protected:
    BOOL OnInitDialog() override;
    void OnSwitchTo();
    void OnRetry();

private:
    COleBusyDialog(WId busyWindow, bool canSwitch, CWnd* pParentWnd);

    WId m_busyWindow;
    bool m_bCanSwitch;
};
