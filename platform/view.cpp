/*
 * Implements the view's side of making its window inside a frame, routing commands, and printing.
 * Create joins the frame and the context's document only after the widget exists, and the
 * destructor undoes both links. OnCmdMsg records the command being routed, so that OnFilePrint can
 * tell a direct print from an ordinary one. Printing goes through OnPreparePrinting, a print job,
 * and then PrintWith's begin, content and end steps.
 */
#include "platform/view.h"

#include "platform/command_line.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "platform/message_box.h"
#include "platform/print.h"
#include "platform/print_job.h"
#include "platform/win_app.h"

const CMessageMap& CView::ClassMessageMap() {
    static const CMessageMap map{&CWnd::ClassMessageMap(), {}};
    return map;
}

// Leaves the document and, if this view is the frame's active view, clears that too, so neither
// keeps a pointer to a destroyed view.
CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    if (m_pFrame && m_pFrame->GetActiveView() == this)
        m_pFrame->SetActiveView(nullptr);
}

BOOL CView::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// PreCreateWindow can refuse; the widget comes from the subclass under the frame's ViewParent.
// Only after both succeed are the frame recorded and the context's document joined.
BOOL CView::Create(CFrameWnd* pParentFrame, CCreateContext* pContext) {
    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs))
        return FALSE;
    QWidget* widget = CreateViewWidget(cs, pParentFrame->ViewParent());
    if (!widget || !CreateFromWidget(widget))
        return FALSE;
    m_pFrame = pParentFrame;
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return TRUE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    // The outer value is restored afterwards, so a command routed while another is being handled
    // does not lose the first one's id.
    const UINT outer = m_nCurrentCommand;
    m_nCurrentCommand = nID;
    // The document sees the command only when the view's own map leaves it unhandled.
    BOOL handled = CWnd::OnCmdMsg(nID, nCode, pExtra) || (m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra));
    m_nCurrentCommand = outer;
    return handled;
}

void CView::OnFilePrint() {
    CPrintInfo info;
    // The command id chooses the mode: ID_FILE_PRINT_DIRECT skips the print dialog in
    // DoPreparePrinting.
    info.m_bDirect = m_nCurrentCommand == ID_FILE_PRINT_DIRECT;
    info.m_pPrinter = &ostrel::print::applicationPrinter();
    if (!OnPreparePrinting(&info))
        return;
    ostrel::print::PrintJob job(*info.m_pPrinter);
    info.m_pPages = job.pages();
    // With no pages to paint on, nothing is rendered, but finish() still runs and its result is
    // still recorded and reported.
    if (info.m_pPages)
        PrintWith(&info);
    const bool printed = job.finish();
    // The outcome is stored in the command-line info so that a print asked for on the command line
    // can be checked afterwards.
    if (CWinApp* app = AfxGetApp(); app && app->m_pCmdInfo)
        app->m_pCmdInfo->m_bPrinted = printed;
    if (!printed) {
        CString message = "Failed to print the document.";
        if (!job.failure().isEmpty())
            message += "\n" + CString::FromQString(job.failure());
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CView::OnFilePrintPreview() {
    if (m_pFrame)
        m_pFrame->ShowPrintPreview(this);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::PrintWith(CPrintInfo* pInfo) {
    OnBeginPrinting(nullptr, pInfo);
    OnPrintContent(pInfo);
    OnEndPrinting(nullptr, pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    // Preview and direct printing use the printer as it is set up, so no dialog is shown.
    if (pInfo->m_bPreview || pInfo->m_bDirect)
        return TRUE;
    return ostrel::print::runPrintDialog(*pInfo->m_pPrinter, m_pFrame ? m_pFrame->GetSafeHwnd() : nullptr);
}
