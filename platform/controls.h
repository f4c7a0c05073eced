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

class CEdit : public CWnd {
public:
    void SetReadOnly(BOOL bReadOnly = TRUE) { SendMessage(EM_SETREADONLY, bReadOnly); }
    // The formatting rectangle, in the field's own coordinates: a text wider than it is scrolled, and
    // shows only in part.
    void GetRect(LPRECT lpRect) const;
};

class CButton : public CWnd {
public:
    // An owner-drawn button draws itself here; the context is the button's painting and is not its to free.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
};

class CListBox : public CWnd {
public:
    int AddString(LPCTSTR text);
    void ResetContent();
};

constexpr int LB_ERR = -1;

// Paints an owner-drawn button through the DrawItem of the CButton that subclasses it.
void DrawOwnerDrawnItem(QPushButton* button, QPainter& painter);
