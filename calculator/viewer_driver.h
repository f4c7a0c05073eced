#pragma once

#include "platform/automation_client.h"

// The calculator's connection to the working viewer's automation object.
class CViewerDriver : public COleDispatchDriver {
public:
    // Shows the text in the viewer's window; returns once the user has closed that window.
    void ShowCheat(LPCTSTR lpszCheat);
};
