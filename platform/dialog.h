#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ddx.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/test_seam.h"
#include "platform/wnd.h"

class QEventLoop;
class QKeyEvent;
class QPoint;

// A dialog made from a template kept as data. The dialog manager's keyboard: Enter presses the focused
// push button, or else the default button (the last one the template styles as default), and the
// default look goes with it; Esc is IDCANCEL; Tab and Shift+Tab move the focus along the tab stops in
// template order, before the focused control sees the key; Alt+Space, or a right click on the dialog's
// face, opens the system menu, whose choices arrive as WM_SYSCOMMAND (Close, also Alt+F4, as IDCANCEL).
class CDialog : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDialog(const DialogTemplate& dlgTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Shows the dialog and returns when it ends, with the result given to EndDialog (-1 if it could not open).
    virtual int DoModal();
    void EndDialog(int nResult);
    // Reads every field into the members (TRUE) or shows the members (FALSE); FALSE when a reading fails.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual BOOL OnInitDialog();

    CMenu* GetSystemMenu(BOOL bRevert);
    UINT GetDefID() const { return m_nDefId; }
    const DialogTemplate& GetTemplate() const { return m_template; }
    CFont* GetDialogFont() { return &m_font; }
    // Pops the system menu up at a point of the screen.
    void ShowSystemMenu(const QPoint& globalPos);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr) override;

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void OnOK();
    virtual void OnCancel();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateEvent(QEvent* event) override;

private:
    class KeyboardFilter;
    class CtlColorFilter;
    friend class KeyboardFilter;
    friend class CtlColorFilter;

    bool CreateDialogWindow();
    void FocusFirstTabStop();
    void ShowDefaultLook(QWidget* focus);
    CWnd* NextTabStop(QWidget* from, bool backwards) const;
    bool HandleDialogKey(QKeyEvent* key);
    void ApplyCtlColor(QWidget* control);

    const DialogTemplate& m_template;
    CWnd* m_pParentWnd;
    CFont m_font;
    CMenu m_systemMenu;
    bool m_bSystemMenuBuilt = false;
    UINT m_nDefId = 0;
    int m_nModalResult = -1;
    QEventLoop* m_pModalLoop = nullptr;
};

// Test seam: while one exists, each modal dialog is recorded, and `visit` runs once the dialog is up and
// its modal loop is running; a dialog still open after the visit ends with IDCANCEL.
class ModalDialogRecorder : public TestSeam<ModalDialogRecorder> {
public:
    struct Shown {
        UINT templateId;
        std::string caption;
        int result;
    };
    using Visit = std::function<void(CDialog&)>;

    explicit ModalDialogRecorder(Visit visit = {}) : m_visit(std::move(visit)) {}

    const std::vector<Shown>& Dialogs() const { return m_dialogs; }
    void Record(const Shown& shown) { m_dialogs.push_back(shown); }
    const Visit& GetVisit() const { return m_visit; }

private:
    Visit m_visit;
    std::vector<Shown> m_dialogs;
};
