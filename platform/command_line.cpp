#include "platform/command_line.h"

#include <strings.h>

#include "platform/automation_server.h"

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag) {
        if (strcasecmp(pszParam, "Embedding") == 0 || strcasecmp(pszParam, "Automation") == 0) {
            (strcasecmp(pszParam, "Embedding") == 0 ? m_bRunEmbedded : m_bRunAutomated) = TRUE;
            // Started for a client: the user does not control this run, and its end comes with the last object.
            AfxOleSetUserCtrl(FALSE);
        } else if (strcasecmp(pszParam, "pt") == 0) {
            m_nShellCommand = FilePrintTo;
        } else if (strcasecmp(pszParam, "p") == 0) {
            m_nShellCommand = FilePrint;
        } else if (strcasecmp(pszParam, "dde") == 0) {
            m_nShellCommand = FileDDE;
        }
    } else if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;  // the driver and the port that follow are the platform's business
    }
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}
