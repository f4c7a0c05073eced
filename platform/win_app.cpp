#include "platform/win_app.h"

#include <QApplication>
#include <QFileInfo>
#include <exception>
#include <memory>
#include <new>

#include "platform/help_launch.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/view.h"
#include "platform/wnd.h"

namespace {

CWinApp*& CurrentApp() {
    static CWinApp* app = nullptr;
    return app;
}

// Reports the exception being handled, which stopped what the user asked for.
void ReportStoppedAction() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Not enough memory: the last action was not completed.", MB_OK | MB_ICONEXCLAMATION);
    } catch (const std::exception& failure) {
        AfxMessageBox(CString("The last action was not completed: ") + failure.what(), MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        AfxMessageBox("The last action was not completed.", MB_OK | MB_ICONEXCLAMATION);
    }
}

// Qt cannot carry an exception through its event loop: one thrown by a handler is stopped where Qt hands
// over the event, reported, and the program goes on with its next event.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ReportStoppedAction();
            return false;
        }
    }
};

}  // namespace

const CMessageMap& CWinApp::ClassMessageMap() {
    static const CMessageMap map{&CCmdTarget::ClassMessageMap(),
                                 {
                                     OnCommand(ID_APP_EXIT, &CWinApp::OnAppExit),
                                     OnCommandRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile),
                                     OnUpdateCommandUI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu),
                                 }};
    return map;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName) {
        m_appName = lpszAppName;
        m_pszAppName = m_appName.c_str();
    }
    if (!CurrentApp())
        CurrentApp() = this;
}

CWinApp::~CWinApp() {
    if (CurrentApp() == this)
        CurrentApp() = nullptr;
}

void CWinApp::SetUpFromCommandLine(int argc, char** argv) {
    const QFileInfo program(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""));
    m_exeName = program.completeBaseName().toStdString();
    m_pszExeName = m_exeName.c_str();
    if (!m_pszAppName) {
        // The application title (string 57344), when the program has one, else the executable's name.
        m_appName = AfxResourceString(57344).value_or(m_exeName);
        m_pszAppName = m_appName.c_str();
    }
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    m_helpFilePath =
        (executable.absolutePath() + QLatin1Char('/') + executable.completeBaseName() + QStringLiteral(".html"))
            .toStdString();
    m_pszHelpFilePath = m_helpFilePath.c_str();
    m_arguments.clear();
    for (int i = 1; i < argc; ++i)
        m_arguments.emplace_back(argv[i]);
}

int CWinApp::Run() {
    QApplication::exec();
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return AfxLoadIcon(nIDResource); }

void CWinApp::WinHelp(DWORD, UINT nCmd) {
    if (nCmd == HELP_QUIT)
        return;
    // A web page has no contents command of its own: opening it shows its top, which is its contents.
    LaunchHelpFile(m_pszHelpFilePath, [] { AfxMessageBox("Failed to launch help."); });
}

void CWinApp::OnHelp() { WinHelp(0, HELP_CONTENTS); }

CWinApp* AfxGetApp() { return CurrentApp(); }

LPCTSTR AfxGetAppName() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pszAppName)
        return app->m_pszAppName;
    static std::string fallback;
    fallback = QCoreApplication::applicationName().toStdString();
    return fallback.c_str();
}

// Automation channels are made per call between the two processes: nothing to start process-wide.
BOOL AfxOleInit() { return OleInitFailure::Active() ? FALSE : TRUE; }

int AfxWinMain(int argc, char** argv) {
    // The command line is the program's own: Qt is given only the program's name, so none of Qt's own
    // options (-reverse, -style, ...) changes anything. Qt keeps these for the application's life.
    static char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    static int qtArgc = argc > 0 ? 1 : 0;
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance())
        application = std::make_unique<GuardedApplication>(qtArgc, qtArgv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetUpFromCommandLine(argc, argv);
    BOOL started = FALSE;
    try {
        started = app->InitInstance();
    } catch (...) {
        ReportStoppedAction();
    }
    if (!started) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
