#pragma once
// A view: the window that shows a document inside a frame. Commands reach it first and go on to its
// document. Printing and print preview run through the view's own rendering of its content.
#include "platform/dialog_template.h"
#include "platform/wnd.h"

class CDocument;
class CFrameWnd;
class QPagedPaintDevice;
class QPrinter;
struct CCreateContext;

// Window styles the frames and views understand, besides the dialog templates' own.
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;  // the CCreateContext of a frame or view being made
    int cy = 0, cx = 0;
    DWORD style = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// A WM_CREATE row: the handler returns 0 to go on, -1 to fail the creation.
template <class T>
MessageMapEntry OnWmCreate(int (T::*handler)(LPCREATESTRUCT)) {
    return {WM_CREATE, 0, 0, 0, [handler](CCmdTarget& target, const MessageArgs& args) -> LRESULT {
                return (static_cast<T&>(target).*handler)(reinterpret_cast<LPCREATESTRUCT>(args.lParam));
            }};
}

// A notification a control sends its parent, handled by the control itself (a "reflected" one).
constexpr UINT WM_REFLECT_COMMAND = 0xBC00 + WM_COMMAND;
template <class T>
MessageMapEntry OnControlReflect(UINT code, void (T::*handler)()) {
    return {WM_REFLECT_COMMAND, int(code), 0, 0, [handler](CCmdTarget& target, const MessageArgs&) -> LRESULT {
                (static_cast<T&>(target).*handler)();
                return 0;
            }};
}

// The update of a menu item before its menu opens.
constexpr int CN_UPDATE_COMMAND_UI = -1;
struct CCmdUI {
    UINT m_nID = 0;
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn = TRUE) { m_bEnabled = bOn; }
};
template <class T>
MessageMapEntry OnUpdateCommandUI(UINT id, void (T::*handler)(CCmdUI*)) {
    return {WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id,
            [handler](CCmdTarget& target, const MessageArgs& args) -> LRESULT {
                (static_cast<T&>(target).*handler)(static_cast<CCmdUI*>(args.extra));
                return 0;
            }};
}

// One printing or preview run.
struct CPrintInfo {
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;                 // no print dialog: the printer as it is set up
    QPrinter* m_pPrinter = nullptr;         // the printer being printed to, with its paper and page range
    QPagedPaintDevice* m_pPages = nullptr;  // where the pages are painted: the printer, its file, or a preview
};

class CView : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CView() = default;
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return m_pFrame; }

    // Makes the view's window inside the frame and joins the document of the context.
    BOOL Create(CFrameWnd* pParentFrame, CCreateContext* pContext);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Commands go to the view, then to its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr) override;

    void OnFilePrint();
    void OnFilePrintPreview();

    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) = 0;
    // Printing paints through the printer itself (CPrintInfo::m_pPrinter): no device context is handed out.
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Renders the view's content onto the pages (CPrintInfo::m_pPages), page by page.
    virtual void OnPrintContent(CPrintInfo* pInfo) = 0;
    // Runs one whole printing onto the printer in pInfo: begin, content, end.
    void PrintWith(CPrintInfo* pInfo);

    // The document and the frame tell the view when they take it on and when they go.
    void AttachDocument(CDocument* pDoc) { m_pDocument = pDoc; }
    void DetachDocument() { m_pDocument = nullptr; }
    void DetachFrame() { m_pFrame = nullptr; }

protected:
    ~CView() override;
    // Shows the print dialog unless previewing or printing directly; FALSE when the user cancels.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual QWidget* CreateViewWidget(const CREATESTRUCT& cs, QWidget* parent) = 0;
    void PostNcDestroy() override { delete this; }

    UINT m_nCurrentCommand = 0;  // the command being routed to the view

private:
    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};
