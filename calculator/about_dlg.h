#pragma once

#include "platform/dialog.h"

// The about box: the logo, the program's name and version, and the application icon.
class CAboutDlg : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    CAboutDlg();
};
