// The application's part in documents, the profile and the shell.
#include <strings.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <memory>

#include "platform/command_line.h"
#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/file_dialog.h"
#include "platform/frame_wnd.h"
#include "platform/message_box.h"
#include "platform/print.h"
#include "platform/print_job.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/shell_registration.h"
#include "platform/win_app.h"

// Holds the application's state for documents and the profile. It owns every template added and
// the recent-file list, and it stores the registry key's text that m_pszRegistryKey points into.
// Documents() creates it on first use.
struct WinAppDocuments {
    std::vector<std::unique_ptr<CDocTemplate>> templates;
    std::unique_ptr<CRecentFileList> recentFiles;
    std::string registryKey;
    bool shellOpen = false;
};

namespace {

// This is where the profile keeps the print-preview page count. LoadStdProfileSettings reads it
// and SaveStdProfileSettings writes it.
const char kPreviewSection[] = "Settings";
const char kPreviewEntry[] = "PreviewPages";

// A slash starts a switch only when a known switch follows: on Linux it also starts every absolute path.
bool isSwitch(const std::string& argument) {
    // A one-character argument such as "-" or "/" is never a switch. Any other argument that
    // starts with a dash is a switch, whatever follows.
    if (argument.size() < 2)
        return false;
    if (argument[0] == '-')
        return true;
    if (argument[0] != '/')
        return false;
    // The whole rest of the argument must match, in any case. "/PT" is a switch, while "/tmp/pt"
    // and "/ptx" are not.
    for (const char* known : {"Embedding", "Automation", "p", "pt", "dde"})
        if (strcasecmp(argument.c_str() + 1, known) == 0)
            return true;
    return false;
}

// Printing to a named printer (/pt) uses that printer or none: one that does not exist is said so.
bool chooseCommandLinePrinter(const CCommandLineInfo& info) {
    // Any command but FilePrintTo succeeds without touching the printer. For FilePrintTo, the
    // result is whether choosePrinter could select the named printer.
    if (info.m_nShellCommand != CCommandLineInfo::FilePrintTo ||
        ostrel::print::choosePrinter(ostrel::print::applicationPrinter(), info.m_strPrinterName.ToQString()))
        return true;
    AfxMessageBox("Failed to print the document.\n" + info.m_strPrinterName + ": no such printer.",
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

// Only methods that store something create the state here. Methods that only read it
// (ExitInstance, SaveAllModified, GetFirstDocTemplate, RegisterShellFileTypes) test m_documents
// instead, so they leave it unmade.
WinAppDocuments& CWinApp::Documents() {
    if (!m_documents)
        m_documents = std::make_shared<WinAppDocuments>();
    return *m_documents;
}

// The profile is saved first, while m_pRecentFileList still points at a live list. Then each
// template's single document is closed. The exit code is 1 after a command-line printing that
// printed nothing, otherwise 0.
int CWinApp::ExitInstance() {
    if (m_pszRegistryKey)
        SaveStdProfileSettings();
    if (m_documents) {
        for (const auto& docTemplate : m_documents->templates)
            if (CDocument* document = docTemplate->GetOnlyDocument())
                document->OnCloseDocument();
        // Clearing the vector destroys the templates, which the application owns.
        m_documents->templates.clear();
    }
    return m_nExitCode;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    // A null key is stored as an empty string. m_pszRegistryKey is then still non-null, so
    // ExitInstance still saves the profile.
    Documents().registryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = Documents().registryKey.c_str();
    m_pszProfileName = m_pszAppName;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    auto& documents = Documents();
    // With nMaxMRU 0 no list is made. m_pRecentFileList then takes whatever list an earlier call
    // left, or null on the first call.
    if (nMaxMRU > 0) {
        documents.recentFiles = std::make_unique<CRecentFileList>("Recent File List", "File", int(nMaxMRU));
        documents.recentFiles->ReadList();
    }
    m_pRecentFileList = documents.recentFiles.get();
    m_nNumPreviewPages = GetProfileInt(kPreviewSection, kPreviewEntry, 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    // A count of 0 is never written, and neither is an unchanged one. For example, with 2 stored,
    // a count of 2 writes nothing and a count of 3 writes 3.
    if (m_nNumPreviewPages != 0 && GetProfileInt(kPreviewSection, kPreviewEntry, 0) != m_nNumPreviewPages)
        WriteProfileInt(kPreviewSection, kPreviewEntry, int(m_nNumPreviewPages));
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    auto& documents = Documents();
    // The handler is connected only when the first template is added, so a session ending asks
    // once per document and not once per template.
    if (documents.templates.empty())
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(application, &QGuiApplication::commitDataRequest, application,
                             [this](QSessionManager& manager) {
                                 // Questions are asked only when the session manager grants
                                 // interaction. Without that grant, modified documents stay
                                 // unsaved and the ending goes on.
                                 if (manager.allowsInteraction() && !SaveAllModified())
                                     manager.cancel();
                             });
    documents.templates.emplace_back(pTemplate);
}

BOOL CWinApp::SaveAllModified() {
    if (!m_documents)
        return TRUE;
    // This stops at the first document whose SaveModified refuses. Documents before it may already
    // have been saved.
    for (const auto& docTemplate : m_documents->templates)
        if (CDocument* document = docTemplate->GetOnlyDocument(); document && !document->SaveModified())
            return FALSE;
    return TRUE;
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
    return m_documents && !m_documents->templates.empty() ? m_documents->templates.front().get() : nullptr;
}

// Only the first template opens files. With no template this returns null.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate ? docTemplate->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::EnableShellOpen() { Documents().shellOpen = true; }

void CWinApp::RegisterShellFileTypes(BOOL bCompat) {
    if (!m_documents)
        return;
    for (const auto& docTemplate : m_documents->templates) {
        ostrel::shell::DocumentType type;
        CString typeId, typeName, extension;
        // A template without a file-type id is left out of the shell registration.
        if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
            continue;
        docTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
        docTemplate->GetDocString(extension, CDocTemplate::filterExt);
        type.typeId = typeId.str();
        type.typeName = typeName.str();
        type.extension = extension.str();
        type.appTitle = m_pszAppName ? m_pszAppName : "";
        type.executable = QCoreApplication::applicationFilePath().toStdString();
        // The document type's icon is the one after the template's own.
        HICON icon = AfxLoadIcon(docTemplate->GetResourceID() + 1);
        if (!icon)
            icon = AfxLoadIcon(docTemplate->GetResourceID());
        if (icon)
            type.icon = *icon;
        type.compat = bCompat != FALSE;
        // This reflects only an EnableShellOpen call made before this registration.
        type.ddeRequests = m_documents->shellOpen;
        ostrel::shell::registerInRegistry(type);
        ostrel::shell::writeDesktopEntry(type);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    for (size_t i = 0; i < m_arguments.size(); ++i) {
        const std::string& argument = m_arguments[i].str();
        const bool flag = isSwitch(argument);
        // A switch reaches ParseParam without its first character, so "-p" and "/p" both arrive as
        // "p". The last argument is flagged as such. A path such as "/home/a.txt" arrives whole,
        // as a non-switch.
        rCmdInfo.ParseParam(argument.c_str() + (flag ? 1 : 0), flag, i + 1 == m_arguments.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A command-map handler for ID_FILE_NEW takes precedence over OnFileNew. Either way,
        // success is judged by whether a main window exists afterwards.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        rCmdInfo.m_bPrinted = FALSE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd && chooseCommandLinePrinter(rCmdInfo)) {
            // m_pCmdInfo is valid only during this synchronous send, so the print handler can read
            // the command line and set m_bPrinted. It is cleared at once afterwards.
            m_pCmdInfo = &rCmdInfo;
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = nullptr;
        }
        // A document that did not open, a missing main window or a refused printer all leave
        // m_bPrinted FALSE, and so the program exits with status 1.
        if (!rCmdInfo.m_bPrinted)
            m_nExitCode = 1;
        return rCmdInfo.m_bPrinted;
    // Dynamic data exchange does not exist here: a request to wait for one is nothing to do.
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing: return TRUE;
    }
    return TRUE;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    return ostrel::profile::getString(lpszSection, lpszEntry, lpszDefault);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    return ostrel::profile::getInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    return ostrel::profile::writeInt(lpszSection, lpszEntry, nValue);
}

void CWinApp::OnFileNew() {
    if (CDocTemplate* docTemplate = GetFirstDocTemplate())
        docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    CString filter, extension;
    // For example, a filter name "Text Files (*.txt)" with extension ".txt" gives "Text Files
    // (*.txt)|*.txt|All Files (*.*)|*.*||". Without a name or an extension, only the All Files
    // entry remains.
    if (docTemplate && docTemplate->GetDocString(filter, CDocTemplate::filterName) && !filter.IsEmpty() &&
        docTemplate->GetDocString(extension, CDocTemplate::filterExt))
        filter += CString("|*") + extension + "|";
    filter += "All Files (*.*)|*.*||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    dialog.m_ofn.lpstrTitle = "Open";
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

void CWinApp::OnFilePrintSetup() {
    ostrel::print::runPrintSetupDialog(ostrel::print::applicationPrinter(),
                                       m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr);
}

void CWinApp::OnAppExit() {
    // The main window receives WM_CLOSE rather than being destroyed directly, so its handlers may
    // refuse. Without a main window nothing happens.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return;
    // The index counts from ID_FILE_MRU_FILE1, so ID_FILE_MRU_FILE1 + 2 opens the third name. Ids
    // beyond the list's length do nothing.
    const int index = int(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= int(m_pRecentFileList->Names().size()))
        return;
    const CString path = m_pRecentFileList->Names()[size_t(index)];
    // A file that can no longer be read leaves the list; one whose opening the user cancelled stays.
    if (!OpenDocumentFile(path) && !QFileInfo(path.ToQString()).isReadable())
        m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    // The recent-file menu item is enabled only while the list has at least one name.
    pCmdUI->Enable(m_pRecentFileList && !m_pRecentFileList->Names().empty());
}
