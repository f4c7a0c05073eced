#pragma once

#include "platform/wnd.h"

class QPainter;
class QPushButton;

constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    UINT_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

class CEdit : public CWnd {
public:
    void SetReadOnly(BOOL bReadOnly = TRUE) { SendMessage(EM_SETREADONLY, bReadOnly); }
    void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
    // Selects characters from nStart up to nEnd; nEnd of -1 selects to the end.
    void SetSel(int nStart, int nEnd, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR text);
};

class CButton : public CWnd {
public:
    int GetCheck() const { return int(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
    // An owner-drawn button draws itself here; the context is the button's painting and is not its to free.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
};

class CStatic : public CWnd {
public:
    HICON SetIcon(HICON hIcon);
};

class CListBox : public CWnd {
public:
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetText(int index, CString& text) const;
};

constexpr int LB_ERR = -1;

// Paints an owner-drawn button through the DrawItem of the CButton that subclasses it.
void DrawOwnerDrawnItem(QPushButton* button, QPainter& painter);
