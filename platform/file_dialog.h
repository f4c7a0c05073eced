#pragma once
// The file open and save dialogs: filters, a default extension for a name typed without one, the question
// before replacing a file, and a test seam that answers in the user's place.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cstring.h"
#include "platform/test_seam.h"

class CWnd;

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;  // the dialog never offers a read-only check box here
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
    DWORD Flags = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
};

class CFileDialog {
public:
    // The filter is pairs of "name|patterns|", ended by a further "|".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK once a file is chosen (and, when asked, its replacing confirmed); IDCANCEL otherwise.
    virtual int DoModal();
    CString GetPathName() const { return m_strPathName; }

    OPENFILENAME m_ofn;

private:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFileName;
    std::vector<std::pair<std::string, std::string>> m_filters;  // name, patterns separated by ';'
    CWnd* m_pParentWnd;
    CString m_strPathName;
};

// Test seam: while one exists, no file dialog is shown. The answer gets what the dialog would show and
// returns what the user types or picks (a name or a path; relative to the dialog's folder), or nothing to cancel.
class FileDialogSeam : public TestSeam<FileDialogSeam> {
public:
    struct Request {
        bool open;
        std::string initialDir;
        std::string fileName;
        std::vector<std::string> filterNames;
    };
    using Answer = std::function<std::optional<std::string>(const Request&)>;
    explicit FileDialogSeam(Answer answer) : m_answer(std::move(answer)) {}
    const std::vector<Request>& Requests() const { return m_requests; }

private:
    friend class CFileDialog;
    Answer m_answer;
    std::vector<Request> m_requests;
};
