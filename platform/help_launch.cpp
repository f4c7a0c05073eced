#include "platform/help_launch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

// One run of the desktop's opener, owned by the application until it ends. The program may end first,
// while the opener still waits for the viewer it started: the opener is then ended without a word, and
// the viewer, a process of its own, stays open.
class HelpOpener : public QProcess {
public:
    explicit HelpOpener(std::function<void()> onFailure)
        : QProcess(QCoreApplication::instance()), m_onFailure(std::move(onFailure)) {
        setStandardInputFile(QProcess::nullDevice());
        // The opener and what it starts write to the program's own output, never to a pipe that would
        // break once the program has ended.
        setProcessChannelMode(QProcess::ForwardedChannels);
        connect(this, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
            End(status != QProcess::NormalExit || exitCode != 0);
        });
        connect(this, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)  // no finished signal follows
                End(true);
        });
    }

    ~HelpOpener() override {
        if (state() == QProcess::NotRunning)
            return;
        disconnect(this, nullptr, this, nullptr);
        kill();
        waitForFinished(1000);
    }

private:
    void End(bool failed) {
        deleteLater();
        // The message waits for the next turn of the event loop, not inside this process's signal.
        if (failed)
            QMetaObject::invokeMethod(QCoreApplication::instance(), m_onFailure, Qt::QueuedConnection);
    }

    std::function<void()> m_onFailure;
};

}  // namespace

void LaunchHelpFile(LPCTSTR path, std::function<void()> onFailure) {
    const QFileInfo file(QString::fromUtf8(path ? path : ""));
    if (file.filePath().isEmpty() || !file.isFile() || !QCoreApplication::instance()) {
        onFailure();
        return;
    }
    if (HelpLaunchRecorder* recorder = HelpLaunchRecorder::Active()) {
        recorder->m_files.push_back(file.absoluteFilePath().toStdString());
        if (!recorder->m_bLaunchSucceeds)
            onFailure();
        return;
    }
    // The opener is started directly, with the file's URL as its one argument: no shell ever reads the path.
    auto* opener = new HelpOpener(std::move(onFailure));
    opener->start(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(file.absoluteFilePath()).toString()});
}
