#pragma once
// A frame window: a main window with a menu and accelerators from the program's tables, holding one view
// (or, while previewing, the print preview in the view's place), captioned "<document title> - <title>".
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/doc_template.h"
#include "platform/test_seam.h"
#include "platform/view.h"

class QEventLoop;
class QMainWindow;
class QMenu;
class QStackedWidget;

// The frame's caption carries the document's title.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
// RunModalLoop shows a hidden window once the loop is idle.
constexpr DWORD MLF_SHOWONIDLE = 0x0001;

class CFrameWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window from resource id nIDResource: menu, accelerators, icon and the title (the first
    // field of the string resource); with a context, the view too. FALSE when the creation fails.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView) { m_pActiveView = pView; }
    CDocument* GetActiveDocument() const;
    // The widget the view's window goes into.
    QWidget* ViewParent() const;

    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows the window; the showing waits for the event loop, so a window destroyed before then never appears.
    virtual void ActivateFrame(int nCmdShow = -1);
    void OnUpdateFrameTitle();

    // Commands go to the active view (and its document), then to the frame, then to the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr) override;
    // Whether a command would be handled now (menu items without a handler are greyed).
    BOOL IsCommandEnabled(UINT nID);

    // Dispatches every message of the program until EndModalLoop; returns EndModalLoop's result.
    int RunModalLoop(DWORD dwFlags = 0);
    void EndModalLoop(int nResult);
    BOOL ContinueModal() const { return m_pModalLoop != nullptr; }

    // Print preview in the frame, in the place of the view, until its Close.
    void ShowPrintPreview(CView* pView);
    void ClosePrintPreview();
    BOOL IsInPrintPreview() const { return m_pPreview != nullptr; }

    QMainWindow* Widget() const;
    QMenu* FindPopup(LPCTSTR lpszCaption) const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void PostNcDestroy() override { delete this; }

private:
    void BuildMenu(UINT nIDResource);
    void BuildAccelerators(UINT nIDResource);
    void UpdateMenu(QMenu* menu);
    void UpdateRecentFileItems(QMenu* menu);

    CString m_strTitle;
    CView* m_pActiveView = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QPointer<QWidget> m_pPreview;
    QEventLoop* m_pModalLoop = nullptr;
    bool* m_pModalLoopGone = nullptr;
    int m_nModalResult = 0;
};

// Test seam: while one exists, it is told each time a modal loop has shown its frame's window (the
// viewer's window while it serves a call), so that a test build can see what the window shows and close it.
class FrameShownSeam : public TestSeam<FrameShownSeam> {
public:
    virtual void Shown(CFrameWnd& frame) = 0;

protected:
    ~FrameShownSeam() = default;
};
