// A file of one long line in the viewer's window, as a user opens it (File > Open, Ctrl+O) and resizes
// the window: the line without a space, side by side with the same line with a blank every eighth
// character, which word wrap has always broken quickly. Each figure runs from the command to the window
// painted with the text, wrapped at the new width. The real viewer's document, frame and view, shown by
// ShowCheat in its 9-point fixed-pitch font, offscreen (the layout and the paint are the program's own
// work, the same on any screen), with a private config home.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bench/side_by_side.h"
#include "platform/doc_template.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "viewer/main_frame.h"
#include "viewer/resource_ids.h"
#include "viewer/varnel1_show_app.h"
#include "viewer/varnel1_show_doc.h"
#include "viewer/varnel1_show_view.h"

namespace {

struct Setting {
    QTemporaryDir home;
    std::unique_ptr<CVarnel1ShowApp> app;
    CVarnel1ShowDoc* doc = nullptr;
    CMainFrame* frame = nullptr;

    Setting() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
        QDir(home.path()).mkpath("runtime");
        QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        static int argc = 1;
        static char name[] = "Varnel1Show";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        // What start-up does before it serves, and then what a client's creation does.
        app = std::make_unique<CVarnel1ShowApp>();
        app->SetUpFromCommandLine(1, argv);
        app->SetRegistryKey("Local AppWizard-Generated Applications");
        app->LoadStdProfileSettings(4);
        auto* docTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVarnel1ShowDoc),
                                                   RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVarnel1ShowView));
        app->AddDocTemplate(docTemplate);
        app->m_server.ConnectTemplate(CLSID_Varnel1ShowDocument, docTemplate, TRUE);
        doc = dynamic_cast<CVarnel1ShowDoc*>(app->m_server.OnCreateObject());
        frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    }

    // A file of one line of `size` bytes, without a space or with a blank every eighth byte.
    std::string lineFile(int size, bool spaced) const {
        QByteArray line(size, 'x');
        for (int i = 7; spaced && i < size; i += 8)
            line[i] = ' ';
        const QString path = home.path() + QString("/line-%1-%2.txt").arg(size).arg(spaced ? "spaced" : "unspaced");
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write(line);
        return path.toStdString();
    }

    // Runs `whileShown` in the viewer's window as ShowCheat shows it, then closes the window.
    void whileShown(const std::function<void()>& measure) {
        QTimer::singleShot(0, [this, measure] {
            measure();
            frame->Widget()->close();
        });
        doc->ShowCheat("");
    }

    // Paints the window now, with whatever laying out that takes, once pending events (a new scroll bar,
    // a resize) have been handled.
    void paint() const {
        QApplication::processEvents();
        frame->Widget()->repaint();
        QApplication::processEvents();
    }

    // Ctrl+O with the file chosen in the open dialog, until the window shows it; seconds.
    double open(const std::string& path) {
        FileDialogSeam dialog([&](const FileDialogSeam::Request&) { return std::optional<std::string>(path); });
        doc->SetModifiedFlag(FALSE);
        const auto start = std::chrono::steady_clock::now();
        frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
        paint();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The window made 80 pixels wider or narrower, until it shows the text wrapped anew; seconds.
    double resize() {
        QMainWindow* window = frame->Widget();
        const int width = window->width() == 800 ? 720 : 800;
        const auto start = std::chrono::steady_clock::now();
        window->resize(width, 600);
        paint();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

Setting& setting() {
    static Setting theSetting;
    return theSetting;
}

void BM_OpenLongLine(benchmark::State& state) {
    Setting& s = setting();
    const std::string unspaced = s.lineFile(int(state.range(0)), false);
    const std::string spaced = s.lineFile(int(state.range(0)), true);
    s.whileShown([&] {
        s.frame->Widget()->resize(800, 600);
        bench::SideBySideMeasured(
            state, [&] { return s.open(unspaced); }, [&] { return s.open(spaced); });
    });
}

void BM_ResizeWithLongLine(benchmark::State& state) {
    Setting& s = setting();
    const std::string unspaced = s.lineFile(int(state.range(0)), false);
    const std::string spaced = s.lineFile(int(state.range(0)), true);
    s.whileShown([&] {
        bench::SideBySideMeasured(
            state,
            [&] {
                s.open(unspaced);
                return s.resize();
            },
            [&] {
                s.open(spaced);
                return s.resize();
            });
    });
}

}  // namespace

BENCHMARK(BM_OpenLongLine)
    ->Arg(500 * 1000)
    ->Arg(2 * 1000 * 1000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeWithLongLine)
    ->Arg(500 * 1000)
    ->Arg(2 * 1000 * 1000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
