#pragma once

#include <string>
#include <vector>

#include "platform/cmd_target.h"
#include "platform/cstring.h"

class CWnd;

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
    virtual int ExitInstance() { return 0; }

    HICON LoadIcon(UINT nIDResource) const;
    // Opens the help file (the program's path with ".html" for its extension) at its contents.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    CWnd* m_pMainWnd = nullptr;
    std::vector<CString> m_arguments;  // the command line after the program's name

    // Called by AfxWinMain before InitInstance.
    void SetUpFromCommandLine(int argc, char** argv);

    void OnHelp();

protected:
    // Three-dimensional controls are what Qt draws anyway: nothing to switch on.
    BOOL Enable3dControlsStatic() { return TRUE; }

private:
    std::string m_appName, m_exeName, m_helpFilePath;
};

CWinApp* AfxGetApp();
// The application's name: the caption of every message box.
LPCTSTR AfxGetAppName();

// Prepares the process for automation; FALSE when it cannot.
BOOL AfxOleInit();
// Controls need no container support of their own on Linux: nothing to do.
inline void AfxEnableControlContainer() {}

// The program's entry: makes the QApplication, runs InitInstance, and enters the event loop only when
// it returns TRUE. The program's main returns what this returns.
int AfxWinMain(int argc, char** argv);

// Test seam: while one exists, AfxOleInit fails.
class OleInitFailure {
public:
    OleInitFailure();
    ~OleInitFailure();
    OleInitFailure(const OleInitFailure&) = delete;
    OleInitFailure& operator=(const OleInitFailure&) = delete;
};
