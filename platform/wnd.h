#pragma once

#include <QMetaObject>
#include <QPointer>
#include <map>

#include "platform/cmd_target.h"
#include "platform/cstring.h"
#include "platform/gdi.h"

class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QWidget;
class CFont;

// A window: a CCmdTarget over a QWidget. Qt events that have a message equivalent (characters, paint,
// timer ticks, close) are sent through the message map; what no row handles, or what a handler hands
// on with Default(), gets Qt's own processing. Controls identify themselves by their control id.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object subclassing (or attached to) a widget; for a widget without one, a plain window object
    // that lives as long as the widget.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Attaching only wraps the widget; subclassing also routes its events through this object's map.
    BOOL Attach(HWND hWnd);
    BOOL SubclassWindow(HWND hWnd);
    // Takes `widget` as this object's own window: destroying the window destroys the widget.
    BOOL CreateFromWidget(QWidget* widget);
    BOOL DestroyWindow();

    static int GetControlId(const QWidget* widget);
    static void SetControlId(QWidget* widget, int id);
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetTopLevelParent() const;

    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    BOOL EnableWindow(BOOL bEnable = TRUE);  // returns TRUE when the window was disabled before
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void GetClientRect(LPRECT lpRect) const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // Timer `nIDEvent` ticks every `nElapse` milliseconds as WM_TIMER; setting it again restarts it.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // Handlers that derived classes may call as their base's: each hands the message on.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnPaint() { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }

protected:
    // Hands the message being handled to the window's own processing: the Qt event it came from,
    // or DefWindowProc for a sent message.
    LRESULT Default();
    // Looks the message up in the map and runs its handler; FALSE when no row took it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The window's own processing of the messages the programs send (fonts, icons, read-only, ...).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND: a command or a control's notification, offered along the routing chain.
    virtual BOOL OnCommandMessage(WPARAM wParam, LPARAM lParam);
    // Called once the window is gone.
    virtual void PostNcDestroy() {}
    // Lets a window class give a Qt event its own meaning before the message translation.
    virtual bool PreTranslateEvent(QEvent* /*event*/) { return false; }

private:
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        QEvent* event;
        CurrentMessage* outer;
    };
    class EventHook;
    friend class EventHook;

    bool HandleEvent(QEvent* event);
    bool PassOnWithoutText(QKeyEvent* key);
    bool TypeComposedText(QInputMethodEvent* input);
    void HookWidget(HWND hWnd, bool subclass);
    void UnhookWidget();
    void OnWidgetDestroyed();

    EventHook* m_pHook = nullptr;
    QMetaObject::Connection m_destroyedConnection;
    bool m_bOwnsWidget = false;
    CurrentMessage* m_pCurrent = nullptr;
    QEvent* m_pPassingOn = nullptr;    // the event Default() is handing to Qt right now
    std::map<UINT_PTR, int> m_timers;  // timer id -> Qt's timer id
};

// The main window of the running application.
CWnd* AfxGetMainWnd();
