#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cmd_target.h"
#include "platform/cstring.h"
#include "platform/test_seam.h"

class CWnd;
class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;
struct CCmdUI;
struct WinAppDocuments;

// The application object. The program defines exactly one; AfxWinMain runs it.
class CWinApp : public CCmdTarget {
    DECLARE_MESSAGE_MAP()

public:
    // Without a name, the application's name is the executable's file name without its extension.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Start-up; the event loop runs only when it returns TRUE.
    virtual BOOL InitInstance() { return TRUE; }
    // The event loop; ends with ExitInstance's exit code.
    virtual int Run();
    // Writes the profile (when one is kept) and closes the documents; returns the program's exit status.
    virtual int ExitInstance();

    HICON LoadIcon(UINT nIDResource) const;
    // Opens the help file (the program's path with ".html" for its extension) at its contents. Returns at
    // once; "Failed to launch help." follows when the file cannot be shown.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    CWnd* m_pMainWnd = nullptr;
    std::vector<CString> m_arguments;        // the command line after the program's name
    CCommandLineInfo* m_pCmdInfo = nullptr;  // the command line whose action is being carried out

    // Called by AfxWinMain before InitInstance.
    void SetUpFromCommandLine(int argc, char** argv);

    void OnHelp();

    // Documents, the profile and the shell (win_app_documents.cpp).
    // The profile goes under HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // Reads the recent-file list of nMaxMRU entries and the print-preview page count.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // The application owns the template from then on. When the desktop session ends, modified documents
    // are offered for saving first (SaveAllModified), and the user may cancel the ending.
    void AddDocTemplate(CDocTemplate* pTemplate);
    // Asks about every modified document; FALSE when the user cancels.
    BOOL SaveAllModified();
    CDocTemplate* GetFirstDocTemplate() const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // The shell registration then includes the dynamic-data-exchange requests.
    void EnableShellOpen();
    // Registers every template's document type with the shell (shell_registration.h).
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Carries out the command line's action; FALSE when it failed. A printing that printed nothing also
    // makes the program end with a failure status.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    UINT m_nNumPreviewPages = 0;  // 0 until the profile is read

protected:
    // Three-dimensional controls are what Qt draws anyway: nothing to switch on.
    BOOL Enable3dControlsStatic() { return TRUE; }

private:
    std::string m_appName, m_exeName, m_helpFilePath;
    int m_nExitCode = 0;                           // what ExitInstance ends the program with
    std::shared_ptr<WinAppDocuments> m_documents;  // made where its type is known
    WinAppDocuments& Documents();
};

CWinApp* AfxGetApp();
// The application's name: the caption of every message box.
LPCTSTR AfxGetAppName();

// Prepares the process for automation; FALSE when it cannot.
BOOL AfxOleInit();
// Controls need no container support of their own on Linux: nothing to do.
inline void AfxEnableControlContainer() {}

// The program's entry: makes the QApplication, runs InitInstance, and enters the event loop only when
// it returns TRUE. The program's main returns what this returns. An exception that start-up or a handler
// lets out goes no further: it is reported in a message box, and the event loop goes on.
int AfxWinMain(int argc, char** argv);

// Test seam: while one exists, AfxOleInit fails.
class OleInitFailure : public TestSeam<OleInitFailure> {};
