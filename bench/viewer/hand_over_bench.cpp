// The hand-over as the user meets it, with the real calculator dialog and the real Varnel1Show: from the
// click on "&Show How It Was Done" to the viewer's window shown with the text, and from that window closed
// (once it has been on screen for a moment) to the calculator taking a key again (a key pressed during the
// call, held, and handled once the call is over). Runs offscreen unless DISPLAY and QT_QPA_PLATFORM say
// otherwise; each repetition is one hand-over.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "calculator_app.h"
#include "calculator_dlg.h"
#include "resource_ids.h"

namespace {

const char kCheat[] = "The fractions have different denominators.\r\n\r\n"
                      "      1             1      \r\n-------------  -------------\r\n      6             4      \r\n";

// A private config home with the viewer registered; the viewer records when its window was shown and when
// it was closed, which it is once the trigger file exists.
struct Setting {
    QTemporaryDir home;
    CCalculatorApp app;
    Setting() {
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        QProcess::execute(VARNEL1SHOW_PATH, {});
        qputenv("OSTREL_TEST_CLOSE_SHOWN_WINDOW", record().toUtf8());
        qputenv("OSTREL_TEST_CLOSE_WHEN", trigger().toUtf8());
    }
    QString record() const { return home.path() + "/shown"; }
    QString trigger() const { return home.path() + "/close"; }
    static qint64 timeIn(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
    }
};

Setting& setting() {
    static int argc = 1;
    static char name[] = "bench_hand_over";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    static Setting theSetting;
    return theSetting;
}

// The first key a field is given, and when.
class KeyClock : public QObject {
public:
    qint64 keyAt = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && keyAt == 0) keyAt = QDateTime::currentMSecsSinceEpoch();
        return false;
    }
};

struct HandOver {
    qint64 clicked, shown, closed, keyTaken;
};

// Runs the calculator's dialog and `count` hand-overs in it.
template <class Measure>
void runHandOvers(benchmark::State& state, Measure measure) {
    Setting& s = setting();
    CCalculatorDlg dialog;
    ModalDialogRecorder modal([&](CDialog&) {
        dialog.m_strCheat = kCheat;
        QWidget* showHow = dialog.GetDlgItem(IDC_SHOW_HOW)->m_hWnd;
        QLineEdit* field = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_WHOLE1)->m_hWnd);
        for (auto _ : state) {
            KeyClock keys;
            field->installEventFilter(&keys);
            for (const QString& path : {s.record(), s.record() + ".closed", s.trigger()}) QFile::remove(path);
            // Once the window has been on screen for a moment, it is closed; meanwhile a key is pressed.
            auto* watch = new QTimer;
            QObject::connect(watch, &QTimer::timeout, watch, [&s, watch, field] {
                if (!QFile::exists(s.record())) return;
                watch->deleteLater();
                watch->stop();
                QTest::keyClick(field, Qt::Key_1);
                QTimer::singleShot(150, [&s] { QFile(s.trigger()).open(QIODevice::WriteOnly); });
            });
            watch->start(1);
            HandOver h{QDateTime::currentMSecsSinceEpoch(), 0, 0, 0};
            QTest::mouseClick(showHow, Qt::LeftButton);
            const bool keyTaken = QTest::qWaitFor([&] { return keys.keyAt != 0; }, 5000);
            h.shown = Setting::timeIn(s.record());
            h.closed = Setting::timeIn(s.record() + ".closed");
            h.keyTaken = keys.keyAt;
            field->removeEventFilter(&keys);
            field->clear();
            if (h.shown == 0 || h.closed == 0 || !keyTaken) {
                state.SkipWithError("the viewer did not show or close, or the key was lost");
                break;
            }
            state.SetIterationTime(double(measure(h)) / 1000.0);
        }
    });
    dialog.DoModal();
}

void BM_ClickToViewerShown(benchmark::State& state) {
    runHandOvers(state, [](const HandOver& h) { return h.shown - h.clicked; });
}
BENCHMARK(BM_ClickToViewerShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)
    ->ReportAggregatesOnly();

void BM_ViewerClosedToCalculatorInput(benchmark::State& state) {
    runHandOvers(state, [](const HandOver& h) { return h.keyTaken - h.closed; });
}
BENCHMARK(BM_ViewerClosedToCalculatorInput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(15)->ReportAggregatesOnly();

}  // namespace
