/*
 * Carries a document through its life: its views, title and path, and opening, saving and closing
 * through Serialize. Opening reads the file into a CArchive and checks size and memory before
 * Serialize touches any view. Saving serializes first and then replaces the file, telling the user
 * what state the disk was left in. Both report failures in a message box. SaveModified, DoSave and
 * the Save and Save As commands share one path, where a missing path leads to a file dialog built
 * from the template's extension and filter strings. Views and template point to the document, and
 * the destructor undoes both links.
 */
#include "platform/document.h"

#include <QFileInfo>
#include <algorithm>
#include <new>

#include "platform/doc_template.h"
#include "platform/file_dialog.h"
#include "platform/file_read.h"
#include "platform/file_replace.h"
#include "platform/frame_wnd.h"
#include "platform/memory_room.h"
#include "platform/message_box.h"
#include "platform/raw_text.h"
#include "platform/view.h"
#include "platform/wait_cursor.h"
#include "platform/win_app.h"

namespace {

// What went wrong with opening a file, in the words the user sees.
CString openFailure(const CString& path, const std::string& cause) {
    return CString("Failed to open document.\n") + path + ": " + CString(cause);
}

}  // namespace

const CMessageMap& CDocument::ClassMessageMap() {
    // Chains to CCmdTarget's map so that commands this document does not handle still reach the
    // base.
    static const CMessageMap map{&CCmdTarget::ClassMessageMap(),
                                 {
                                     OnCommand(ID_FILE_SAVE, &CDocument::OnFileSave),
                                     OnCommand(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
                                 }};
    return map;
}

CDocument::CDocument() = default;

// Each view is detached so none keeps a pointer to the destroyed document, and the template drops
// it from its list.
CDocument::~CDocument() {
    for (CView* view : m_viewList)
        view->DetachDocument();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle;
    // Every frame showing a view of the document refreshes its caption, once per view.
    for (CView* view : m_viewList)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
    // A relative path is made absolute against the current directory, and the title is the file
    // name alone: "/tmp/a/notes.txt" gives the title "notes.txt".
    const QFileInfo file(QString::fromUtf8(lpszPathName));
    m_strPathName = CString::FromQString(file.absoluteFilePath());
    SetTitle(CString::FromQString(file.fileName()));
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
    m_viewList.push_back(pView);
    pView->AttachDocument(this);
}

void CDocument::RemoveView(CView* pView) {
    // Removes every occurrence of the view.
    std::erase(m_viewList, pView);
    pView->DetachDocument();
}

// A position is the index of the next view plus one; null after the last.
POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    // With three views, position 1 gives view 0 and position 2; position 3 gives view 2 and
    // nullptr, which ends a caller's loop.
    const auto index = reinterpret_cast<std::uintptr_t>(rPosition) - 1;
    CView* view = index < m_viewList.size() ? m_viewList[index] : nullptr;
    rPosition = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return view;
}

BOOL CDocument::OnNewDocument() {
    // A new document has no path and starts unmodified.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    CWaitCursor busy;
    CArchive archive(CArchive::load);
    archive.m_strFileName = lpszPathName;
    // When set, failure holds the cause that is shown to the user; the bytes land in the archive.
    std::optional<std::string> failure = ostrel::files::readRegularFile(lpszPathName, kMaxFileSize, archive.Bytes());
    // Every document here is held as text in an edit view; one that would not fit is refused before the
    // view is touched, so that it keeps its text.
    if (!failure && !ostrel::memory::roomFor(ostrel::raw_text::memoryToHold(archive.Bytes())))
        failure = ostrel::files::kNotEnoughMemory;
    if (!failure) {
        try {
            // Running out of memory while the text is built is reported like any other failure
            // instead of escaping to the caller.
            Serialize(archive);
        } catch (const std::bad_alloc&) {
            failure = ostrel::files::kNotEnoughMemory;
        }
    }
    if (failure) {
        AfxMessageBox(openFailure(lpszPathName, *failure), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The file just read is the document's content, so nothing is modified yet.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
    CWaitCursor busy;
    CArchive archive(CArchive::store);
    archive.m_strFileName = lpszPathName;
    // The whole document is serialized before the file is touched, so a failure to write never
    // follows a partly built archive.
    Serialize(archive);
    // Existence is checked before replacing, since after a failed replace the file may exist
    // either way.
    const bool existed = QFileInfo::exists(QString::fromUtf8(lpszPathName));
    if (const auto failure = ostrel::files::replaceFile(lpszPathName, archive.Bytes())) {
        CString message = CString("Failed to save document.\n") + lpszPathName + ": " + CString(failure->cause);
        // A kept old copy means the replace got partway; otherwise an existing file is untouched,
        // and for a new file only the cause is shown.
        if (!failure->oldCopy.empty())
            message += "\nThe file on disk may hold only part of the new text; its old text is kept in " +
                       CString(failure->oldCopy) + ".";
        else if (existed)
            message += "\nThe file on disk was left as it was.";
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // destroying the frames must not delete the document under us
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_viewList)
        if (CFrameWnd* frame = view->GetParentFrame();
            frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    // Frames are gathered first, each once even when several views share it, so the walk over
    // m_viewList ends before any frame is destroyed.
    for (CFrameWnd* frame : frames)
        frame->DestroyWindow();
    // The flag as it was before closing decides: with it off, the document survives its frames.
    m_bAutoDelete = autoDelete;
    if (m_bAutoDelete)
        delete this;
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    // The prompt names the file, or the title for a document never saved.
    CString name =
        m_strPathName.IsEmpty() ? m_strTitle : CString::FromQString(QFileInfo(m_strPathName.ToQString()).fileName());
    // Yes saves to the current path (an empty one asks for a path); No lets the caller go on
    // discarding the changes; Cancel stops it.
    switch (AfxMessageBox("Save changes to " + name + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoSave(m_strPathName);
    default: return TRUE;
    }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    // A null path and an empty one both lead to the dialog.
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty()) {
        CString extension, filterName;
        if (m_pDocTemplate) {
            m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
            m_pDocTemplate->GetDocString(filterName, CDocTemplate::filterName);
        }
        CString name = m_strTitle;
        // The extension is added only when the title has none: "Untitled" with ".txt" gives
        // "Untitled.txt", while "notes.md" stays as it is.
        if (!extension.IsEmpty() && QFileInfo(name.ToQString()).suffix().isEmpty())
            name += extension;
        // For example "Text Files|*.txt|All Files (*.*)|*.*||"; with no filter name, only the
        // all-files entry remains.
        CString filter = filterName.IsEmpty() ? CString() : filterName + "|*" + extension + "|";
        filter += "All Files (*.*)|*.*||";
        // The default extension skips the first character of filterExt, the dot in ".txt", giving
        // "txt".
        CFileDialog dialog(FALSE, extension.IsEmpty() ? nullptr : LPCTSTR(extension) + 1, name,
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
        dialog.m_ofn.lpstrTitle = "Save As";
        if (dialog.DoModal() != IDOK)
            return FALSE;
        path = dialog.GetPathName();
    }
    if (!OnSaveDocument(path))
        return FALSE;
    // With bReplace FALSE a copy is written, and the document keeps its own path and title.
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

// Save reuses the current path and asks only when there is none; Save As always asks.
void CDocument::OnFileSave() { DoSave(m_strPathName); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }

const CAutomationObject::DispatchMap& CDocument::GetDispatchMap() const {
    // An empty dispatch map: the automation object has no members here.
    static const DispatchMap none;
    return none;
}
