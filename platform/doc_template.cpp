/*
 * Builds a document, its frame and its view from the run-time classes the template was given, and
 * reads the template's string resource one newline-separated field at a time. CSingleDocTemplate
 * holds at most one document. OpenDocumentFile either reuses that document after offering to save
 * it, or creates a document and frame together. It then fills the document from a file or as new,
 * and only after that runs the frame's initial update. The document points back through
 * SetDocTemplate: its destructor calls RemoveDocument, and this template's destructor clears that
 * pointer.
 */
#include "platform/doc_template.h"

#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "platform/win_app.h"

// A missing string resource leaves the strings empty: windowTitle then reads as an empty string,
// and every later field returns FALSE.
CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass),
      m_strDocStrings(AfxResourceString(nIDResource).value_or("")) {}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    const std::string& all = m_strDocStrings.str();
    size_t start = 0;
    // Skips index newlines to reach the field: for "Title\nDoc\n.txt" and docName, start stops at
    // 5, moves to 6, and the field runs to the newline at 9, giving "Doc".
    for (int field = 0; field < index; ++field) {
        start = all.find('\n', start);
        if (start == std::string::npos) {
            rString.Empty();
            return FALSE;
        }
        ++start;
    }
    // The last field has no newline after it; npos minus start is larger than what remains, so
    // substr takes the rest.
    rString = CString(all.substr(start, all.find('\n', start) - start));
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
    // The cast yields nullptr when the class does not make a CDocument, and the caller treats that
    // as failure.
    auto* document = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (document)
        document->SetDocTemplate(this);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc) {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!frame)
        return nullptr;
    // The context carries the view class and the document, so the frame can make its view joined
    // to this document.
    CCreateContext context{m_pViewClass, pDoc};
    // A frame that fails to load has destroyed itself.
    return frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context) ? frame : nullptr;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDoc) {
    CString title;
    // A missing or empty docName field gives "Untitled".
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = "Untitled";
    pDoc->SetTitle(title);
}

// The document may outlive the template; without clearing its pointer, its destructor would call
// RemoveDocument on a destroyed template.
CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc)
        m_pOnlyDoc->SetDocTemplate(nullptr);
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    // created marks a document this call made; only such a document is closed when reading fails.
    const bool created = document == nullptr;
    if (document) {
        // FALSE means the user cancelled or the save failed; the current document is left as it
        // was.
        if (!document->SaveModified())
            return nullptr;
        POSITION position = document->GetFirstViewPosition();
        // Without a view the frame stays null, and the initial update below is skipped.
        if (CView* view = position ? document->GetNextView(position) : nullptr)
            frame = view->GetParentFrame();
    } else {
        document = CreateNewDocument();
        if (!document)
            return nullptr;
        m_pOnlyDoc = document;
        frame = CreateNewFrame(document);
        if (!frame) {
            // The destructor calls RemoveDocument, which clears m_pOnlyDoc set above.
            delete document;
            return nullptr;
        }
    }

    // A document that fails to read its file keeps what it had; a new one goes with its frame.
    auto fail = [&]() -> CDocument* {
        // Closing destroys the new frame and, with auto-delete on, the document, whose destructor
        // clears m_pOnlyDoc.
        if (created)
            document->OnCloseDocument();
        return nullptr;
    };
    if (!lpszPathName) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument())
            return fail();
    } else {
        if (!document->OnOpenDocument(lpszPathName))
            return fail();
        // The path, and with it the title and the recent-file entry, is taken only after the file
        // was read.
        document->SetPathName(lpszPathName);
    }

    CWinApp* app = AfxGetApp();
    // The first frame this template creates becomes the main window when there is none.
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    if (frame)
        InitialUpdateFrame(frame, document, bMakeVisible);
    return document;
}
