/*
 * Gives the viewer's main frame a message map that adds WM_CREATE and WM_CLOSE rows over
 * CFrameWnd's map. Creation defers to the base frame, and closing ends the main window's modal
 * loop instead of destroying anything.
 */
#include "viewer/main_frame.h"

#include "platform/win_app.h"

IMPLEMENT_DYNCREATE(CMainFrame)

const CMessageMap& CMainFrame::ClassMessageMap() {
    static const CMessageMap map{&CFrameWnd::ClassMessageMap(),
                                 {
                                     OnWmCreate(&CMainFrame::OnCreate),
                                     OnWmClose(&CMainFrame::OnClose),
                                 }};
    return map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE; }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // A -1 from the base means creation failed and is passed straight on.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

void CMainFrame::OnClose() {
    // Nothing is saved or asked, and the window stays until the client releases the object.
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->EndModalLoop(0);
}
