#pragma once
// A file's bytes as lines of text an editor can hold, and back, losing nothing.
//
// Valid UTF-8 becomes its characters. Every other byte, and NUL, becomes a character of its own in a
// private-use range (U+F700 plus the byte) and is written back as that byte. So are the bytes of a
// character that lies in that range itself, or that the editor would take for a break of its own
// (U+FDD0, U+FDD1); a character typed into that range is written as the byte it stands for. Lines end as
// they ended: CR LF, LF, a lone CR or U+2029, each line its own. A leading byte-order mark is kept apart.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace ostrel::raw_text {

enum class LineEnd { CrLf = 1, Lf, Cr, ParagraphSeparator };

struct Lines {
    QString text;  // the lines, each but the last ended by '\n'
    bool byteOrderMark = false;
    LineEnd usualEnd = LineEnd::CrLf;  // the first line end of the bytes; CR LF when they hold none
    // Where a line end differs from the usual one: the number (from 0) of the line after it, and the end.
    std::vector<std::pair<int, LineEnd>> otherEnds;
    bool hasNul = false;
};

Lines decode(const QByteArray& bytes);

// About how much memory an editor needs to hold the bytes as text, from what it was measured to take:
// several bytes for each byte (the bytes, the text made of them, the editor's copy and its layout) and a
// record of some hundred bytes for each line, which makes a text of many short lines the costliest.
qint64 memoryToHold(const QByteArray& bytes);

// Appends the bytes of one line's text, or of a line end.
void appendLine(QByteArray& out, QStringView line);
void appendLineEnd(QByteArray& out, LineEnd end);
// The byte-order mark's bytes.
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace ostrel::raw_text
