/*
 * Makes a document type known to the desktop in two independent ways, both built from the same
 * DocumentType. The first is a set of entries under the registry's classes root, passed to
 * setClassesValues. The second is a desktop entry file, with an optional 32-pixel PNG icon, under
 * the generic data location. Both file paths depend only on typeId. Files go through
 * writeAtomically, which leaves a file that already holds exactly the new bytes untouched and
 * otherwise replaces it as a whole.
 */
#include "platform/shell_registration.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/automation_registration.h"
#include "platform/file_read.h"

namespace ostrel::shell {

namespace {

std::string dataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(); }

// A path as an argument of a desktop entry's Exec line, then as a value of the entry file.
QString execArgument(const QString& path) {
    // Quotes the path, puts a backslash before ", `, $ and \, and doubles %. It then doubles every
    // backslash for the entry file's own escaping. For example, C:\d%1 becomes "C:\\d%%1" for the
    // Exec line and "C:\\\\d%%1" in the file.
    QString quoted = "\"";
    for (QChar c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    return quoted.replace("\\", "\\\\");
}

// Writes the file unless it already holds the bytes. Whatever else is there, a named pipe or a device
// included, is replaced unread.
bool writeAtomically(const QString& path, const QByteArray& bytes) {
    QByteArray current;
    if (!ostrel::files::readRegularFile(path.toStdString(), bytes.size(), current) && current == bytes)
        return true;
    // A named pipe or a device would be written into rather than replaced, and a pipe would block.
    if (const QFileInfo existing(path); existing.exists() && !existing.isFile() && !existing.isDir())
        QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

std::string desktopEntryPath(const DocumentType& type) {
    return dataHome() + "/applications/" + type.typeId + ".desktop";
}

std::string iconPath(const DocumentType& type) {
    return dataHome() + "/icons/hicolor/32x32/apps/" + type.typeId + ".png";
}

bool registerInRegistry(const DocumentType& type) {
    // The executable is quoted so a path with spaces stays one argument of each command.
    const std::string exe = "\"" + type.executable + "\"";
    struct Entry {
        std::string keyPath;
        std::string text;
        bool compat;
        bool dde;
    };
    const Entry entries[] = {
        {"", type.typeName, false, false},
        {"\\shell\\open\\command", exe + " \"%1\"", false, false},
        {"\\shell\\open\\ddeexec", "[open(\"%1\")]", false, true},
        {"\\DefaultIcon", type.executable + ",1", true, false},
        {"\\shell\\print\\command", exe + " /p \"%1\"", true, false},
        {"\\shell\\print\\ddeexec", "[print(\"%1\")]", true, true},
        {"\\shell\\printto\\command", exe + " /pt \"%1\" \"%2\" \"%3\" \"%4\"", true, false},
        {"\\shell\\printto\\ddeexec", "[printto(\"%1\",\"%2\",\"%3\",\"%4\")]", true, true},
    };
    std::vector<ostrel::automation::ClassesEntry> keyed;
    // A row is kept only when the type allows its compat and dde flags. With compat and
    // ddeRequests both false, only the name and the open command remain. With both true, all eight
    // rows are written, each under typeId followed by its key path.
    for (const auto& entry : entries)
        if ((!entry.compat || type.compat) && (!entry.dde || type.ddeRequests))
            keyed.push_back({type.typeId + entry.keyPath, entry.text});
    return ostrel::automation::setClassesValues(keyed);
}

bool writeDesktopEntry(const DocumentType& type) {
    const QString executable = QString::fromStdString(type.executable);
    // A line break would end the Exec line early and start a line of its own in the entry file, so
    // such an executable is refused before anything is written.
    if (executable.contains('\n') || executable.contains('\r'))
        return false;
    bool ok = true;
    const QString icon = QString::fromStdString(iconPath(type));
    if (!type.icon.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is rendered at 32 by 32 to match the size folder that iconPath names.
        ok = type.icon.pixmap(32, 32).save(&buffer, "PNG") && writeAtomically(icon, png);
    }
    // The extension is looked up through a made-up file name such as x.txt, matching by name only,
    // so no file's contents are read.
    const QString mimeType =
        QMimeDatabase()
            .mimeTypeForFile("x" + QString::fromStdString(type.extension), QMimeDatabase::MatchExtension)
            .name();
    QString entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" +
        QString::fromStdString(type.appTitle) +
        "\n"
        "GenericName=" +
        QString::fromStdString(type.typeName) +
        "\n"
        "Exec=" +
        execArgument(executable) + " %f\n";
    if (!type.icon.isNull())
        entry += "Icon=" + icon + "\n";
    // Started from a menu, a program that registers itself and ends would show nothing.
    entry += "MimeType=" + mimeType +
             ";\n"
             "Terminal=false\n"
             "NoDisplay=true\n";
    // The entry is written even when the icon failed, and ok carries that failure into the result.
    return writeAtomically(QString::fromStdString(desktopEntryPath(type)), entry.toUtf8()) && ok;
}

}  // namespace ostrel::shell
