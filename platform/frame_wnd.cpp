/*
 * A frame window built on a QMainWindow whose central QStackedWidget holds the view and, during
 * print preview, the preview pane. LoadFrame builds the window, title, icon, menu and shortcuts
 * from what is registered under one resource id, then sends WM_CREATE, which through OnCreate and
 * OnCreateClient makes the view named in the create context. Menu items and shortcuts carry a
 * command id and send WM_COMMAND. Each time a popup is about to show, its recent files are put in
 * and each item's enabled state is worked out again along the command route. RunModalLoop runs a
 * nested event loop that EndModalLoop or the frame's destruction ends.
 */
#include "platform/frame_wnd.h"

#include <QAction>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

#include "platform/document.h"
#include "platform/frame_resources.h"
#include "platform/message_box.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/win_app.h"

namespace {

// The first property holds each action's command id; the second marks recent-file actions so the
// next rebuild of the menu can delete them.
constexpr const char* kCommandProperty = "ostrelCommand";
constexpr const char* kRecentFileProperty = "ostrelRecentFile";

// An action without the property, such as a separator, gives 0.
UINT commandOf(const QAction* action) { return action->property(kCommandProperty).toUInt(); }

}  // namespace

const CMessageMap& CFrameWnd::ClassMessageMap() {
    static const CMessageMap map{&CWnd::ClassMessageMap(), {OnWmCreate(&CFrameWnd::OnCreate)}};
    return map;
}

CFrameWnd::CFrameWnd() = default;

// Setting the flag first tells a running RunModalLoop that this object is gone, so it returns -1
// without reading members.
CFrameWnd::~CFrameWnd() {
    if (m_pModalLoopGone)
        *m_pModalLoopGone = true;
    EndModalLoop(0);
    if (m_pActiveView)
        m_pActiveView->DetachFrame();
}

QMainWindow* CFrameWnd::Widget() const { return qobject_cast<QMainWindow*>(GetSafeHwnd()); }

QWidget* CFrameWnd::ViewParent() const { return m_pStack; }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.style == 0)
        cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd*, CCreateContext* pContext) {
    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    cs.lpCreateParams = pContext;
    // On refusal the object deletes itself, so a caller must not touch it after FALSE.
    if (!PreCreateWindow(cs)) {
        delete this;
        return FALSE;
    }
    auto* window = new QMainWindow;
    m_pStack = new QStackedWidget(window);
    window->setCentralWidget(m_pStack);
    // A new overlapped window takes a good part of the screen, as the platform's default placement does.
    if (QScreen* screen = window->screen()) {
        const QSize available = screen->availableSize();
        // With 1920 by 1040 available this gives 1152 by 624; with 600 by 400 the minimums win,
        // giving 480 by 360.
        window->resize(std::max(480, available.width() * 3 / 5), std::max(360, available.height() * 3 / 5));
    }
    CreateFromWidget(window);

    if (auto strings = AfxResourceString(nIDResource))
        m_strTitle = CString(strings->substr(0, strings->find('\n')));
    if (HICON icon = AfxLoadIcon(nIDResource))
        window->setWindowIcon(*icon);
    BuildMenu(nIDResource);
    BuildAccelerators(nIDResource);

    // OnCreate answers -1 when the view cannot be made.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    OnUpdateFrameTitle();
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // Without a view class no view is made, and creation still succeeds.
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    auto* view = dynamic_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (!view)
        return FALSE;
    if (!view->Create(this, pContext)) {
        // The view leaves its document before being destroyed, so the document no longer lists it.
        if (CDocument* document = view->GetDocument())
            document->RemoveView(view);
        view->DestroyWindow();
        return FALSE;
    }
    m_pStack->addWidget(view->GetSafeHwnd());
    SetActiveView(view);
    return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() const { return m_pActiveView ? m_pActiveView->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
    OnUpdateFrameTitle();
    if (bMakeVisible)
        ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    QPointer<QWidget> window = GetSafeHwnd();
    // Showing waits for the next turn of the event loop; the timer's context and the QPointer both
    // keep a window destroyed meanwhile from being shown.
    QTimer::singleShot(0, window, [window, nCmdShow] {
        if (!window)
            return;
        if (nCmdShow == SW_SHOWMAXIMIZED)
            window->showMaximized();
        else
            window->showNormal();
        window->raise();
        window->activateWindow();
    });
}

void CFrameWnd::OnUpdateFrameTitle() {
    QMainWindow* window = Widget();
    if (!window)
        return;
    CDocument* document = GetActiveDocument();
    // A document titled "a.txt" in a frame titled "Editor" gives "a.txt - Editor"; an empty
    // document title leaves the frame title alone.
    CString caption =
        document && !document->GetTitle().IsEmpty() ? document->GetTitle() + " - " + m_strTitle : m_strTitle;
    window->setWindowTitle(caption.ToQString());
}

// The first handler along view, frame, then application takes the command.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra);
}

BOOL CFrameWnd::IsCommandEnabled(UINT nID) {
    CCmdUI update;
    update.m_nID = nID;
    // An update handler, when one answers, decides the state; otherwise an item is enabled when
    // any target on the route has a command handler for its id.
    if (OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &update))
        return update.m_bEnabled;
    const CCmdTarget* route[] = {m_pActiveView, GetActiveDocument(), this, AfxGetApp()};
    for (const CCmdTarget* target : route)
        if (target && target->FindMessageEntry(WM_COMMAND, int(CN_COMMAND), nID))
            return TRUE;
    return FALSE;
}

void CFrameWnd::BuildMenu(UINT nIDResource) {
    const MenuResource* menu = AfxFindMenu(nIDResource);
    QMainWindow* window = Widget();
    if (!menu || !window)
        return;
    for (const MenuPopupResource& popupResource : *menu) {
        QMenu* popup = window->menuBar()->addMenu(QString::fromUtf8(popupResource.caption));
        for (const MenuItemResource& item : popupResource.items) {
            if (!item.caption) {
                popup->addSeparator();
                continue;
            }
            QAction* action = popup->addAction(QString::fromUtf8(item.caption));
            action->setProperty(kCommandProperty, item.id);
            action->setEnabled(!item.grayed);
        }
        // Using the popup as the connection's context ends these connections with the popup.
        QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] { UpdateMenu(popup); });
        QObject::connect(popup, &QMenu::triggered, popup,
                         [this](QAction* action) { SendMessage(WM_COMMAND, commandOf(action)); });
    }
}

void CFrameWnd::BuildAccelerators(UINT nIDResource) {
    const AcceleratorTable* table = AfxFindAccelerators(nIDResource);
    if (!table)
        return;
    for (const AcceleratorResource& accelerator : *table) {
        auto* shortcut = new QShortcut(KeySequenceOf(accelerator), GetSafeHwnd());
        const UINT command = accelerator.cmd;
        QObject::connect(shortcut, &QShortcut::activated, shortcut,
                         [this, command] { SendMessage(WM_COMMAND, command); });
    }
}

void CFrameWnd::UpdateMenu(QMenu* menu) {
    UpdateRecentFileItems(menu);
    // Hidden actions, such as the placeholder while recent files are listed, are left as they are.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            action->setEnabled(IsCommandEnabled(commandOf(action)));
}

// The recent files take the place of the placeholder item while the list holds any.
void CFrameWnd::UpdateRecentFileItems(QMenu* menu) {
    QAction* placeholder = nullptr;
    // The loop runs over a copy of the action list, and deleting an action takes it out of the
    // menu.
    for (QAction* action : menu->actions()) {
        if (action->property(kRecentFileProperty).toBool())
            delete action;
        else if (commandOf(action) == ID_FILE_MRU_FILE1)
            placeholder = action;
    }
    CWinApp* app = AfxGetApp();
    if (!placeholder || !app || !app->m_pRecentFileList)
        return;
    const auto& names = app->m_pRecentFileList->Names();
    // The placeholder shows only while the list is empty.
    placeholder->setVisible(names.empty());
    for (size_t i = 0; i < names.size(); ++i) {
        // The '&' in a name is doubled so that it shows instead of marking a mnemonic; the third
        // file "a&b" becomes "&3 a&&b" with command ID_FILE_MRU_FILE1 + 2.
        QString name = names[i].ToQString().replace('&', "&&");
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), menu);
        action->setProperty(kCommandProperty, UINT(ID_FILE_MRU_FILE1 + i));
        action->setProperty(kRecentFileProperty, true);
        menu->insertAction(placeholder, action);
    }
}

int CFrameWnd::RunModalLoop(DWORD dwFlags) {
    QEventLoop loop;
    bool frameGone = false;
    m_pModalLoopGone = &frameGone;
    m_pModalLoop = &loop;
    // The result stays -1 unless EndModalLoop sets it.
    m_nModalResult = -1;
    // The frame is shown only once the loop runs, and the seam is told after it is raised.
    if (dwFlags & MLF_SHOWONIDLE) {
        QPointer<QWidget> window = GetSafeHwnd();
        QTimer::singleShot(0, &loop, [this, window] {
            if (!window)
                return;
            window->showNormal();
            window->raise();
            window->activateWindow();
            if (FrameShownSeam* seam = FrameShownSeam::Active())
                seam->Shown(*this);
        });
    }
    loop.exec();
    if (frameGone)
        return -1;           // destroyed while the loop ran: nothing of this object is left to touch
    m_pModalLoop = nullptr;  // the loop may also have ended with the application
    m_pModalLoopGone = nullptr;
    return m_nModalResult;
}

void CFrameWnd::EndModalLoop(int nResult) {
    // Without a running loop nothing happens; clearing the pointer makes a second call do nothing.
    if (!m_pModalLoop)
        return;
    m_nModalResult = nResult;
    m_pModalLoop->quit();
    m_pModalLoop = nullptr;
}

void CFrameWnd::ShowPrintPreview(CView* pView) {
    // Only one preview at a time; OnPreparePrinting may still call it off.
    if (m_pPreview || !pView)
        return;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    info.m_pPrinter = &ostrel::print::applicationPrinter();
    if (!pView->OnPreparePrinting(&info))
        return;
    CWinApp* app = AfxGetApp();
    ostrel::print::PreviewActions actions;
    actions.paint = [pView](QPrinter* printer) {
        CPrintInfo page;
        page.m_bPreview = TRUE;
        page.m_pPrinter = printer;
        page.m_pPages = printer;
        pView->PrintWith(&page);
    };
    // The preview closes before the print command is routed, so the view is current again when
    // printing starts.
    actions.print = [this] {
        ClosePrintPreview();
        OnCmdMsg(ID_FILE_PRINT, CN_COMMAND);
    };
    actions.close = [this] { ClosePrintPreview(); };
    // Writing the page count back makes the next preview open with the same count.
    actions.pagesChanged = [app](int pages) {
        if (app)
            app->m_nNumPreviewPages = UINT(pages);
    };
    // Two pages only when the application remembers 2; any other value gives one.
    const int pages = app && app->m_nNumPreviewPages == 2 ? 2 : 1;
    m_pPreview = ostrel::print::makePreviewPane(*info.m_pPrinter, pages, actions, m_pStack);
    // Where no preview pane can be made, the user is told and the stack is left showing the view.
    if (!m_pPreview) {
        AfxMessageBox("Failed to print the document.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_pStack->addWidget(m_pPreview);
    m_pStack->setCurrentWidget(m_pPreview);
}

void CFrameWnd::ClosePrintPreview() {
    if (!m_pPreview)
        return;
    // The view comes to the front before the pane leaves the stack.
    if (m_pActiveView)
        m_pStack->setCurrentWidget(m_pActiveView->GetSafeHwnd());
    m_pStack->removeWidget(m_pPreview);
    m_pPreview->deleteLater();  // its Close button may be what is calling
    m_pPreview = nullptr;
}

QMenu* CFrameWnd::FindPopup(LPCTSTR lpszCaption) const {
    QMainWindow* window = Widget();
    if (!window)
        return nullptr;
    // The caption must match the popup's text exactly, including any '&'.
    for (QAction* action : window->menuBar()->actions())
        if (action->menu() && action->text() == QString::fromUtf8(lpszCaption))
            return action->menu();
    return nullptr;
}
