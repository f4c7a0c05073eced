// How long the hand-over to the viewer takes: from the ShowCheat call to the viewer's window shown with the
// text, and the whole hand-over (start the viewer, show, close, release). Runs offscreen unless DISPLAY and
// QT_QPA_PLATFORM say otherwise.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/automation_client.h"

namespace {

const char kCheat[] = "Blank parts are read as zero.\r\n\r\n     1             1      \r\n"
                      "-------------  -------------\r\n     2             3      \r\n";

// A private config home with the viewer registered, and the window closed as soon as it is shown.
struct RegisteredViewer {
    QTemporaryDir home;
    RegisteredViewer() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        QProcess::execute(VARNEL1SHOW_PATH, {});
        qputenv("OSTREL_TEST_CLOSE_SHOWN_WINDOW", record().toUtf8());
    }
    QString record() const { return home.path() + "/shown"; }
    qint64 shownAt() const {
        QFile file(record());
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
    }
};

RegisteredViewer& viewer() {
    static int argc = 1;
    static char name[] = "viewer_show_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static RegisteredViewer registered;
    return registered;
}

void showCheat(COleDispatchDriver& driver) {
    driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_BSTR), kCheat);
}

void BM_ShowCheatToWindowShown(benchmark::State& state) {
    RegisteredViewer& registered = viewer();
    for (auto _ : state) {
        COleDispatchDriver driver;
        if (!driver.CreateDispatch("Varnel1Show.Document")) {
            state.SkipWithError("the viewer could not be created");
            break;
        }
        const qint64 called = QDateTime::currentMSecsSinceEpoch();
        showCheat(driver);
        state.SetIterationTime(double(registered.shownAt() - called) / 1000.0);
        driver.ReleaseDispatch();
    }
}
BENCHMARK(BM_ShowCheatToWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WholeHandOver(benchmark::State& state) {
    viewer();
    for (auto _ : state) {
        COleDispatchDriver driver;
        driver.CreateDispatch("Varnel1Show.Document");
        showCheat(driver);
        driver.ReleaseDispatch();
    }
}
BENCHMARK(BM_WholeHandOver)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
