// The hand-over of the cheat text to the working viewer.
#include "calculator/calculator_dlg.h"

void CCalculatorDlg::OnShowHowItWasDone() {
    // Without a registered viewer nothing is created, ShowCheat does nothing, and the click shows nothing.
    m_viewer.CreateDispatch("Varnel1Show.Document");
    m_viewer.ShowCheat(m_strCheat);
    m_viewer.ReleaseDispatch();
}
