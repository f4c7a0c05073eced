#pragma once
// The viewer's main frame: menu, accelerators and icon 128, no tool bar or status bar. Closing it only ends
// the modal loop in which ShowCheat holds the client's call.
#include "platform/frame_wnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
};
