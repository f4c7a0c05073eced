#pragma once
// The command line as the application framework reads it: switches after a hyphen or a slash, in any
// letter case ("Embedding", "Automation", "p", "pt", "dde"), and a file name.
#include "platform/cstring.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing } m_nShellCommand = FileNew;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    CString m_strPrinterName;
    BOOL m_bPrinted = FALSE;  // the printing that FilePrint or FilePrintTo asks for went through

    virtual ~CCommandLineInfo() = default;
    // One argument; bFlag when it began with a hyphen or a slash (which is then left off).
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
};
