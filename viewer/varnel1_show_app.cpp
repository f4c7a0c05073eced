/*
 * Starts the viewer: it initialises OLE, sets up the settings store and a four-entry recent file
 * list, and connects a single-document template to the automation server. Then it branches on the
 * command line. Started embedded or automated, it registers its class factories and returns TRUE
 * so it keeps running to serve clients; started any other way, it writes its own registration and
 * that of all factories, processes the shell command and returns FALSE, so it ends by itself.
 */
#include "viewer/varnel1_show_app.h"

#include "platform/command_line.h"
#include "platform/doc_template.h"
#include "platform/message_box.h"
#include "viewer/main_frame.h"
#include "viewer/resource_ids.h"
#include "viewer/resources.h"
#include "viewer/varnel1_show_doc.h"
#include "viewer/varnel1_show_view.h"

const CLSID CLSID_Varnel1ShowDocument = {0x6e2d4b7a, 0x3c1f, 0x4e8a, {0x9b, 0x5d, 0x7a, 0x2c, 0x0f, 0x41, 0xd3, 0xe9}};

const CMessageMap& CVarnel1ShowApp::ClassMessageMap() {
    // Chained to CWinApp's map, so commands not listed here fall through to the base class.
    static const CMessageMap map{&CWinApp::ClassMessageMap(),
                                 {
                                     OnCommand(ID_FILE_NEW, &CWinApp::OnFileNew),
                                     OnCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
                                     OnCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
                                 }};
    return map;
}

CVarnel1ShowApp::CVarnel1ShowApp() { LoadViewerResources(); }

BOOL CVarnel1ShowApp::InitInstance() {
    if (!AfxOleInit()) {
        // Without OLE the viewer shows a message box and ends at once.
        AfxMessageBox(IDP_OLE_INIT_FAILED);
        return FALSE;
    }
    Enable3dControlsStatic();
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    auto* docTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVarnel1ShowDoc), RUNTIME_CLASS(CMainFrame),
                                               RUNTIME_CLASS(CVarnel1ShowView));
    AddDocTemplate(docTemplate);
    m_server.ConnectTemplate(CLSID_Varnel1ShowDocument, docTemplate, TRUE);

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) {
        COleTemplateServer::RegisterAll();
        return TRUE;
    }
    m_server.UpdateRegistry(OAT_DISPATCH_OBJECT);
    COleObjectFactory::UpdateRegistryAll();
    ProcessShellCommand(cmdInfo);
    return FALSE;
}
