#pragma once

#include "platform/wnd.h"

// One run of dialog data exchange: the direction, and the control the rows last touched (for the
// focus after a failure).
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: fields are read into members; FALSE: members are shown
    CWnd* m_pDlgWnd;

    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange: the focus goes to the last control (its text selected, for an edit) and the
    // rows after it are not run.
    [[noreturn]] void Fail();
    HWND LastControl() const { return m_hWndLastControl; }

private:
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// Thrown by Fail and caught by UpdateData.
struct DataExchangeFailure {};

// Attaches `control` to the dialog's control `nIDC` the first time, routing its messages through its map.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// `value` is the index of the checked radio button in the group that starts at `nIDC` (-1 for none).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Reading: a longer text fails with the library's message. Showing: caps what the user can type or paste.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
