#include "calculator/calculator_app.h"

#include "calculator/calculator_dlg.h"
#include "platform/message_box.h"

const CMessageMap& CCalculatorApp::ClassMessageMap() {
    static const CMessageMap map{&CWinApp::ClassMessageMap(),
                                 {
                                     OnCommand(ID_HELP, &CWinApp::OnHelp),
                                     OnCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
                                 }};
    return map;
}

BOOL CCalculatorApp::InitInstance() {
    if (!AfxOleInit()) {
        AfxMessageBox("AfxOleInit Failed");
        return FALSE;
    }
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    CCalculatorDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The program ends with the dialog: there is no event loop of the application's own to enter.
    return FALSE;
}
