/*
 * Serves a program's strings, icons and pictures from Qt's resource system, each looked up by a
 * numeric id. Strings come from one text file, which is parsed on the first lookup into a table
 * kept for the whole run. An icon is built once from every file in its id's folder and then kept,
 * while a picture is read again on each call. Icons and pictures are both read through
 * ReadPicture.
 */
#include "platform/resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <map>
#include <memory>

namespace {

std::string Unescape(const QByteArray& raw) {
    std::string text;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            text += raw[i];
            continue;
        }
        const char next = raw[++i];
        text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return text;
}

const std::map<UINT, std::string>& StringTable() {
    static const std::map<UINT, std::string> table = [] {
        std::map<UINT, std::string> entries;
        QFile file(QStringLiteral(":/res/strings.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        // A line counts only when a number comes before its first tab. A line with no tab, or one
        // that starts with a tab (indexOf gives -1 or 0), is skipped. Any later tabs stay in the
        // text, and when an id repeats, its last line wins.
        for (QByteArray line : file.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            const qsizetype tab = line.indexOf('\t');
            bool isNumber = false;
            const UINT id = line.left(tab).toUInt(&isNumber);
            if (tab > 0 && isNumber)
                entries[id] = Unescape(line.mid(tab + 1));
        }
        return entries;
    }();
    return table;
}

// A picture of the resources, in the format its name ends with. Named, and not guessed from the contents,
// it is read without first loading every image plugin installed to ask each whether it knows the picture.
QPixmap ReadPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

std::optional<std::string> AfxResourceString(UINT id) {
    const auto& table = StringTable();
    const auto found = table.find(id);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

HICON AfxLoadIcon(UINT id) {
    static std::map<UINT, std::unique_ptr<QIcon>> loaded;
    // operator[] leaves a null entry for an id that has no files, so each later call lists that
    // folder again. Built icons are never removed, so the pointer returned stays valid.
    auto& icon = loaded[id];
    if (!icon) {
        const QDir folder(QStringLiteral(":/res/icon/%1").arg(id));
        const auto files = folder.entryList(QDir::Files, QDir::Name);
        if (files.isEmpty())
            return nullptr;
        icon = std::make_unique<QIcon>();
        for (const QString& file : files)
            icon->addPixmap(ReadPicture(folder.filePath(file)));
    }
    return icon.get();
}

QPixmap AfxLoadBitmap(UINT id) {
    const QDir folder(QStringLiteral(":/res/bitmap"));
    // The pattern needs a dot right after the id, so 12 matches 12.png but not 123.png.
    const auto files = folder.entryList({QStringLiteral("%1.*").arg(id)}, QDir::Files);
    return files.isEmpty() ? QPixmap() : ReadPicture(folder.filePath(files.first()));
}
