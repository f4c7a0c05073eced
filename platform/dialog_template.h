#pragma once

#include <QRect>
#include <vector>

#include "platform/types.h"

class QFont;
class QWidget;

// Window and control styles a dialog template can carry.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;  // on a dialog; on a control the same bit is WS_GROUP
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_REALSIZEIMAGE = 0x0800;

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD WS_VSCROLL = 0x00200000;

// The window classes of controls.
enum class ControlKind { Edit, Button, Static, ListBox };

// One control: its id (-1 for statics and frames without one), kind, caption, position and size in
// dialog units, and styles. A picture's or icon's caption names its resource as "#<id>".
struct DialogItemTemplate {
    int id;
    ControlKind kind;
    const char* caption;
    int x, y, cx, cy;
    DWORD style;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    UINT id;
    const char* caption;
    const char* fontFace;
    int pointSize;
    int cx, cy;  // client area, in dialog units
    DWORD style;
    std::vector<DialogItemTemplate> items;
    DWORD exStyle = 0;
};

// Dialog units: horizontal quarters of the font's average character width, vertical eighths of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int cx, int cy) const;
    int BaseY() const { return m_baseY; }

private:
    int m_baseX, m_baseY;
};

// Creates the controls of a template as children of `dialog`, each marked with its id and styles.
void CreateDialogControls(QWidget* dialog, const DialogTemplate& dlgTemplate, const DialogUnits& units);

// The styles a control was created with.
DWORD GetControlStyle(const QWidget* control);
ControlKind GetControlKind(const QWidget* control);
