/*
 * Builds a modal dialog from a template on Qt widgets and runs it. CreateDialogWindow makes the
 * window and its controls, sized in dialog units. It gives every control the dialog font and a
 * colour filter, and keeps the default-button look in step with the focus. DoModal installs an
 * application-wide key filter, calls OnInitDialog, shows the window and runs a nested event loop
 * until EndDialog stores a result and quits it; then it records the dialog with any active
 * recorder and destroys the window. Dialog-manager keys are turned into WM_COMMAND or
 * WM_SYSCOMMAND messages sent through the message map, so OnOK and OnCancel overrides see them as
 * button clicks.
 */
#include "platform/dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include "platform/dc.h"
#include "platform/win_app.h"

namespace {

// Both the stored kind and the Qt class must match, and the style type then excludes owner-drawn
// buttons, which are QPushButton subclasses too.
bool IsPushButton(const QWidget* widget) {
    if (GetControlKind(widget) != ControlKind::Button || !qobject_cast<const QPushButton*>(widget))
        return false;
    const DWORD type = GetControlStyle(widget) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Maps the kind stored at creation to the code sent with WM_CTLCOLOR.
UINT CtlColorKind(const QWidget* control) {
    switch (GetControlKind(control)) {
    case ControlKind::Edit: {
        // Read-only and disabled edits are coloured as statics are.
        const auto* edit = qobject_cast<const QLineEdit*>(control);
        return edit && (edit->isReadOnly() || !edit->isEnabled()) ? CTLCOLOR_STATIC : CTLCOLOR_EDIT;
    }
    case ControlKind::Button: return CTLCOLOR_BTN;
    case ControlKind::ListBox: return CTLCOLOR_LISTBOX;
    case ControlKind::Static: return CTLCOLOR_STATIC;
    }
    // Reached only for a kind value outside the four enumerators.
    return CTLCOLOR_STATIC;
}

}  // namespace

// The dialog manager's keys, seen before the control with the focus gets them.
class CDialog::KeyboardFilter : public QObject {
public:
    explicit KeyboardFilter(CDialog* dialog) : m_dialog(dialog) {}
    // Installed on the application, so it sees every key press; only presses aimed at a widget
    // inside this dialog's window are offered, and a true result keeps the key from the focused
    // control.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (!receiver || !m_dialog->m_hWnd || receiver->window() != m_dialog->m_hWnd)
            return false;
        return m_dialog->HandleDialogKey(static_cast<QKeyEvent*>(event));
    }

private:
    CDialog* m_dialog;
};

// Asks the dialog for a control's colours (WM_CTLCOLOR) each time the control paints, and once as it is
// shown: colours that first came with a paint would take a second paint to show.
class CDialog::CtlColorFilter : public QObject {
public:
    explicit CtlColorFilter(CDialog* dialog) : m_dialog(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint || event->type() == QEvent::Show)
            m_dialog->ApplyCtlColor(static_cast<QWidget*>(watched));
        // The event still goes on, so the paint draws with the palette just adjusted.
        return false;
    }

private:
    CDialog* m_dialog;
};

// OK and Cancel commands reach OnOK and OnCancel; any other message falls back to CWnd's map.
const CMessageMap& CDialog::ClassMessageMap() {
    static const CMessageMap map{&CWnd::ClassMessageMap(),
                                 {
                                     OnCommand(IDOK, &CDialog::OnOK),
                                     OnCommand(IDCANCEL, &CDialog::OnCancel),
                                 }};
    return map;
}

// The template is kept by reference, so it must outlive the dialog.
CDialog::CDialog(const DialogTemplate& dlgTemplate, CWnd* pParentWnd)
    : m_template(dlgTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

bool CDialog::CreateDialogWindow() {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // The owner test keeps a dialog that is itself the main window from parenting itself; with no
    // owner it becomes a top-level Qt::Window.
    QWidget* parent = owner && owner != this ? owner->m_hWnd : nullptr;
    Qt::WindowFlags flags = (parent ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_template.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    auto* window = new QWidget(parent, flags);
    window->setWindowTitle(QString::fromUtf8(m_template.caption));
    window->setWindowModality(Qt::ApplicationModal);

    // Point fonts are given in tenths of a point, so a pointSize of 8 is passed as 80.
    m_font.CreatePointFont(m_template.pointSize * 10, m_template.fontFace);
    window->setFont(m_font.GetQFont());
    const DialogUnits units(m_font.GetQFont());
    window->setFixedSize(units.X(m_template.cx), units.Y(m_template.cy));
    CreateDialogControls(window, m_template, units);
    CreateFromWidget(window);

    // Reset because a second DoModal on the same object builds the window again.
    m_nDefId = 0;
    for (const DialogItemTemplate& item : m_template.items) {
        if (item.kind == ControlKind::Button && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_nDefId = UINT(item.id);  // the last one wins
    }
    auto* colors = new CtlColorFilter(this);
    colors->setParent(window);
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->property("ostrelControlId").isValid())
            continue;
        FromHandle(control)->SendMessage(WM_SETFONT, WPARAM(HFONT(&m_font)), FALSE);
        control->installEventFilter(colors);
    }
    ShowDefaultLook(nullptr);
    // The window is the connection's context, so the connection dies with the window and the
    // lambda never runs after DestroyWindow.
    QObject::connect(qApp, &QApplication::focusChanged, window, [this](QWidget*, QWidget* now) {
        if (now && now->window() == m_hWnd)
            ShowDefaultLook(now);
    });
    return true;
}

int CDialog::DoModal() {
    // A dialog that is already open refuses a second DoModal with -1.
    if (m_hWnd || !CreateDialogWindow())
        return -1;
    QWidget* window = m_hWnd;
    KeyboardFilter keyboard(this);
    QApplication::instance()->installEventFilter(&keyboard);
    // -1 means still running; OnInitDialog may call EndDialog, and then the window is never shown.
    m_nModalResult = -1;
    QEventLoop loop;
    m_pModalLoop = &loop;

    const BOOL focusFirst = OnInitDialog();
    if (m_nModalResult == -1 && m_hWnd) {
        window->show();
        window->activateWindow();
        if (focusFirst)
            FocusFirstTabStop();
        if (ModalDialogRecorder* recorder = ModalDialogRecorder::Active()) {
            // A zero timer fires only once loop.exec is running, so the visit sees a live modal
            // loop.
            QTimer::singleShot(0, window, [this, recorder] {
                if (recorder->GetVisit())
                    recorder->GetVisit()(*this);
                if (m_nModalResult == -1)
                    EndDialog(IDCANCEL);
            });
        }
        // A result set while showing or focusing must skip exec, since a quit made before exec
        // starts would not end it.
        if (m_nModalResult == -1)
            loop.exec(QEventLoop::DialogExec);
    }
    m_pModalLoop = nullptr;
    QApplication::instance()->removeEventFilter(&keyboard);
    if (ModalDialogRecorder* recorder = ModalDialogRecorder::Active())
        recorder->Record({m_template.id, m_template.caption ? m_template.caption : "", m_nModalResult});
    DestroyWindow();
    return m_nModalResult;
}

// Only hides the window; DoModal destroys it once the loop has returned. Called outside DoModal,
// it just hides.
void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_hWnd)
        m_hWnd->hide();
    if (m_pModalLoop)
        m_pModalLoop->quit();
}

// Fills the controls from the members; TRUE asks DoModal to focus the first tab stop.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        // Fail throws out of DoDataExchange, so the rows after the failing one never run.
        DoDataExchange(&exchange);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    // A failed read keeps the dialog open; Fail has already moved the focus to the offending
    // control.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    // Commands the dialog's own map leaves unhandled go on to the application object.
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra);
}

// The default look follows the focus: a push button with the focus shows it (Enter presses that
// button), and while no push button has the focus the default button does.
void CDialog::ShowDefaultLook(QWidget* focus) {
    if (!m_hWnd)
        return;
    const bool onPushButton = focus && focus->window() == m_hWnd && IsPushButton(focus);
    for (QPushButton* push : m_hWnd->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        push->setDefault(IsPushButton(push) && (onPushButton ? push == focus : UINT(GetControlId(push)) == m_nDefId));
}

void CDialog::FocusFirstTabStop() {
    for (const DialogItemTemplate& item : m_template.items) {
        CWnd* control = GetDlgItem(item.id);
        // GetDlgItem can be null for items with id -1; hidden or disabled items are passed over.
        if ((item.style & WS_TABSTOP) && control && control->m_hWnd->isVisible() && control->m_hWnd->isEnabled()) {
            control->SetFocus();
            return;
        }
    }
}

// The next (or previous) control in template order that has a tab stop and can take the focus; in a
// group of radio buttons, its checked one.
CWnd* CDialog::NextTabStop(QWidget* from, bool backwards) const {
    const auto& items = m_template.items;
    const int count = int(items.size());
    // Starting one outside the range makes the first step land on index 0, or count-1 going
    // backwards.
    int current = backwards ? count : -1;  // from outside the dialog: start at the first (or last)
    if (from && from->window() == m_hWnd)
        for (int i = 0; i < count; ++i)
            if (items[std::size_t(i)].id != -1 && items[std::size_t(i)].id == GetControlId(from))
                current = i;
    for (int step = 1; step <= count; ++step) {
        // The double modulo keeps the index non-negative: with count 5 and current 0, one step
        // back gives (-1 % 5 + 5) % 5 = 4.
        const int index = ((current + (backwards ? -step : step)) % count + count) % count;
        const DialogItemTemplate& item = items[std::size_t(index)];
        CWnd* control = item.id != -1 ? GetDlgItem(item.id) : nullptr;
        if (!(item.style & WS_TABSTOP) || !control || !control->m_hWnd->isVisible() || !control->m_hWnd->isEnabled())
            continue;
        // Tabbing into a radio group lands on its checked, enabled member; with none checked, on
        // the tab-stop button itself.
        if (auto* radio = qobject_cast<QRadioButton*>(control->m_hWnd); radio && radio->group())
            for (QAbstractButton* member : radio->group()->buttons())
                if (member->isChecked() && member->isEnabled())
                    return FromHandle(member);
        return control;
    }
    return nullptr;
}

bool CDialog::HandleDialogKey(QKeyEvent* key) {
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(mods & (Qt::AltModifier | Qt::ControlModifier))) {
        QWidget* focus = QApplication::focusWidget();
        // With no default button, Enter means IDOK.
        UINT id = m_nDefId ? m_nDefId : UINT(IDOK);
        if (focus && focus->window() == m_hWnd && IsPushButton(focus))
            id = UINT(GetControlId(focus));
        CWnd* button = GetDlgItem(int(id));
        // A disabled button swallows Enter with no command; a missing button still sends the
        // command, so OnOK runs in a dialog without an OK button.
        if (!button || button->IsWindowEnabled())
            SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button ? button->m_hWnd : nullptr));
        return true;
    }
    if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        // Esc always sends IDCANCEL, with a null control handle when there is no Cancel button.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(cancel ? cancel->m_hWnd : nullptr));
        return true;
    }
    if (key->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
        SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(mods & (Qt::AltModifier | Qt::ControlModifier))) {
        // Shift+Tab may arrive either as Backtab or as Tab with Shift held.
        const bool backwards = key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        if (CWnd* next = NextTabStop(QApplication::focusWidget(), backwards))
            next->m_hWnd->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // The key is consumed even when no tab stop is found, so controls never receive Tab.
        return true;
    }
    if (key->key() == Qt::Key_Space && mods == Qt::AltModifier) {
        ShowSystemMenu(m_hWnd->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return false;
}

void CDialog::ApplyCtlColor(QWidget* control) {
    // Does nothing unless the dialog's map handles WM_CTLCOLOR.
    if (!FindMessageEntry(WM_CTLCOLOR))
        return;
    CDC dc;
    CtlColorArgs args{FromHandle(control), CtlColorKind(control)};
    auto* brush = reinterpret_cast<HBRUSH>(SendMessage(WM_CTLCOLOR, WPARAM(&dc), LPARAM(&args)));
    // The control's own palette is saved on the first call, so each call starts from it, and a
    // brush the handler stops returning does not linger.
    QPalette palette = control->property("ostrelOwnPalette").value<QPalette>();
    if (!control->property("ostrelOwnPalette").isValid()) {
        palette = control->palette();
        control->setProperty("ostrelOwnPalette", palette);
    }
    // A null or uncreated brush leaves the saved Base and Window colours in place.
    if (brush && brush->IsCreated()) {
        palette.setBrush(QPalette::Base, brush->GetQBrush());
        palette.setBrush(QPalette::Window, brush->GetQBrush());
        control->setAutoFillBackground(true);
    }
    // Setting an unchanged palette would schedule another paint, which would come back here.
    if (palette != control->palette())
        control->setPalette(palette);
}

CMenu* CDialog::GetSystemMenu(BOOL bRevert) {
    // Built once, or rebuilt on revert; a revert returns null, as does a dialog without
    // WS_SYSMENU.
    if (bRevert || !m_bSystemMenuBuilt) {
        m_systemMenu.DestroyMenu();
        // The window has a fixed size, so Restore, Size and Maximize stay greyed.
        m_systemMenu.AppendMenu(MF_STRING | MF_GRAYED, SC_RESTORE, "&Restore");
        m_systemMenu.AppendMenu(MF_STRING, SC_MOVE, "&Move");
        m_systemMenu.AppendMenu(MF_STRING | MF_GRAYED, SC_SIZE, "&Size");
        m_systemMenu.AppendMenu(MF_STRING | ((m_template.style & WS_MINIMIZEBOX) ? 0 : MF_GRAYED), SC_MINIMIZE,
                                "Mi&nimize");
        m_systemMenu.AppendMenu(MF_STRING | MF_GRAYED, SC_MAXIMIZE, "Ma&ximize");
        m_systemMenu.AppendMenu(MF_SEPARATOR);
        m_systemMenu.AppendMenu(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
        m_bSystemMenuBuilt = true;
    }
    return bRevert || !(m_template.style & WS_SYSMENU) ? nullptr : &m_systemMenu;
}

void CDialog::ShowSystemMenu(const QPoint& globalPos) {
    CMenu* menu = GetSystemMenu(FALSE);
    if (!menu || !m_hWnd)
        return;
    // The window may be destroyed while the menu is open; the guarded pointer stops the choice
    // from being sent to a dead dialog.
    QPointer<QWidget> window = m_hWnd;
    menu->Popup(m_hWnd, globalPos, [window](UINT id) {
        if (CWnd* dialog = window ? FromHandlePermanent(window) : nullptr)
            dialog->SendMessage(WM_SYSCOMMAND, id, 0);
    });
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // Turns WM_CLOSE into the IDCANCEL command, so OnCancel decides whether the dialog ends.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    // The low four bits of a system command are masked off before comparing.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE) {
        if (m_hWnd && m_hWnd->windowHandle())
            m_hWnd->windowHandle()->startSystemMove();
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

bool CDialog::PreTranslateEvent(QEvent* event) {
    // Returning true stops Qt from handling the event further.
    if (event->type() == QEvent::Close) {
        // The window manager's close button is the system menu's Close.
        event->ignore();
        SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return false;
}
