#pragma once

#include "platform/win_app.h"

// The calculator's application object: its run is the run of the main dialog.
class CCalculatorApp : public CWinApp {
    DECLARE_MESSAGE_MAP()

public:
    CCalculatorApp() = default;
    BOOL InitInstance() override;
};
