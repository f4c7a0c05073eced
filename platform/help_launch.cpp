#include "platform/help_launch.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

BOOL LaunchHelpFile(LPCTSTR path) {
    const QFileInfo file(QString::fromUtf8(path ? path : ""));
    if (file.filePath().isEmpty() || !file.isFile())
        return FALSE;
    if (HelpLaunchRecorder* recorder = HelpLaunchRecorder::Active()) {
        recorder->m_files.push_back(file.absoluteFilePath().toStdString());
        return recorder->m_bLaunchSucceeds;
    }
    // The desktop's viewer is started directly, with the file's URL as its one argument: no shell
    // ever reads the path.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
