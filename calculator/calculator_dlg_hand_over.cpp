// The hand-over of the cheat text to the working viewer.
#include "calculator/calculator_dlg.h"
#include "platform/message_box.h"
#include "platform/registry.h"

namespace {

// What the user is told when the viewer cannot be started, by the reason its creation gives.
LPCTSTR ViewerFailureMessage(SCODE reason) {
    switch (reason) {
    case REGDB_E_CLASSNOTREG:
        return "The working viewer could not be started because it is not registered.\n\n"
               "Start Varnel1Show once, then try again.";
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
        return "The working viewer could not be started because its program is missing.\n\n"
               "If Varnel1Show has been moved, start it once from its new place, then try again.";
    default:
        return "The working viewer could not be started because its program did not start properly.\n\n"
               "Start Varnel1Show once, then try again.";
    }
}

}  // namespace

void CCalculatorDlg::OnShowHowItWasDone() {
    COleException error;
    if (!m_viewer.CreateDispatch("Varnel1Show.Document", &error)) {
        AfxMessageBox(ViewerFailureMessage(error.m_sc), MB_OK | MB_ICONSTOP);
        return;
    }
    m_viewer.ShowCheat(m_strCheat);
    m_viewer.ReleaseDispatch();
}
