#pragma once
// The viewer application: serves one automation object when started for a client; started by hand, it
// registers itself and ends.
#include "platform/automation_template_server.h"
#include "platform/win_app.h"

class CVarnel1ShowApp : public CWinApp {
    DECLARE_MESSAGE_MAP()

public:
    CVarnel1ShowApp();
    BOOL InitInstance() override;

    COleTemplateServer m_server;
};

// The automation object's class.
extern const CLSID CLSID_Varnel1ShowDocument;
