/*
 * Converts file bytes to editor text and back without losing any byte. decode reads UTF-8 and
 * turns each byte that is not part of a valid sequence into a private-use character that stands
 * for that byte. It turns every line end into a newline, records the first kind of end seen as the
 * usual one, and lists each line that ends another way. appendLine writes byte characters back as
 * their bytes and everything else as UTF-8, and appendLineEnd writes a recorded end, so each line
 * can go back out with its own end. memoryToHold estimates the memory the decoded text needs.
 */
#include "platform/raw_text.h"

namespace ostrel::raw_text {

namespace {

// Bytes 0x00 to 0xFF map to U+F700 to U+F7FF, so byte 0x93 becomes U+F793.
constexpr char16_t kByteCharacters = 0xF700;

bool isByteCharacter(char32_t c) { return c >= kByteCharacters && c <= kByteCharacters + 0xFF; }

// The editor ends a block at these, as it does at CR and LF.
bool breaksABlock(char32_t c) { return c == 0xFDD0 || c == 0xFDD1; }

// The length of the valid UTF-8 sequence at bytes[at] and its character, or 0 when there is none.
int validSequence(const unsigned char* bytes, qsizetype size, qsizetype at, char32_t& character) {
    const unsigned char lead = bytes[at];
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // Leads C0 and C1 could only start overlong two-byte forms, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        // After F0 the second byte starts at 90, which rules out overlong four-byte forms.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the data is not valid, so its bytes are kept one by one.
    if (at + length > size)
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = bytes[at + i];
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        character = (character << 6) | (next & 0x3F);
    }
    return length;
}

void appendByteCharacter(QString& text, unsigned char byte) { text += QChar(char16_t(kByteCharacters + byte)); }

// Writes c as UTF-8 in one to four bytes, chosen by its size: U+20AC, below 0x10000, becomes E2 82
// AC.
void appendCharacter(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

Lines decode(const QByteArray& bytes) {
    Lines lines;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    lines.text.reserve(size);
    qsizetype at = 0;
    // A leading byte order mark is skipped, its three bytes left out of the text, and only
    // byteOrderMark records it.
    if (bytes.startsWith(kByteOrderMark)) {
        lines.byteOrderMark = true;
        at = 3;
    }
    int line = 0;
    bool usualKnown = false;
    auto endLine = [&](LineEnd end, int length) {
        if (!usualKnown)
            lines.usualEnd = end;
        usualKnown = true;
        ++line;
        if (end != lines.usualEnd)
            lines.otherEnds.emplace_back(line, end);
        lines.text += u'\n';
        at += length;
    };
    while (at < size) {
        const unsigned char byte = data[at];
        if (byte == '\r') {
            // A CR followed by LF is one CrLf end; any other CR, including one at the end of the
            // data, is a Cr end.
            const bool crLf = at + 1 < size && data[at + 1] == '\n';
            endLine(crLf ? LineEnd::CrLf : LineEnd::Cr, crLf ? 2 : 1);
        } else if (byte == '\n') {
            endLine(LineEnd::Lf, 1);
        } else if (byte == 0) {
            lines.hasNul = true;
            appendByteCharacter(lines.text, byte);
            ++at;
        } else if (byte < 0x80) {
            // A run of plain ASCII up to the next NUL, line break or high byte is added in one
            // step.
            qsizetype end = at + 1;
            while (end < size && data[end] < 0x80 && data[end] != 0 && data[end] != '\r' && data[end] != '\n')
                ++end;
            lines.text += QLatin1StringView(bytes.constData() + at, end - at);
            at = end;
        } else {
            char32_t character = 0;
            const int length = validSequence(data, size, at, character);
            // An invalid byte is kept on its own and decoding resumes at the next byte, so one bad
            // byte does not swallow the characters after it.
            if (length == 0) {
                appendByteCharacter(lines.text, byte);
                ++at;
            } else if (character == 0x2029) {
                endLine(LineEnd::ParagraphSeparator, length);
            } else if (isByteCharacter(character) || breaksABlock(character)) {
                for (int i = 0; i < length; ++i)
                    appendByteCharacter(lines.text, data[at + i]);
                at += length;
            } else {
                if (QChar::requiresSurrogates(character)) {
                    lines.text += QChar(QChar::highSurrogate(character));
                    lines.text += QChar(QChar::lowSurrogate(character));
                } else {
                    lines.text += QChar(char16_t(character));
                }
                at += length;
            }
        }
    }
    return lines;
}

qint64 memoryToHold(const QByteArray& bytes) {
    // 16 per byte plus 768 per line, with lines counted as decode counts them: 100 bytes in 3
    // lines gives 1600 + 2304 = 3904.
    constexpr qint64 kPerByte = 16, kPerLine = 768;
    qint64 lines = 1;
    const QByteArrayView all(bytes);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char byte = all[i];
        // A CR counts only when no LF follows it, so CRLF counts once.
        if (byte == '\n' || (byte == '\r' && !all.sliced(i + 1).startsWith('\n')) ||
            (byte == '\xE2' && all.sliced(i).startsWith("\xE2\x80\xA9")))
            ++lines;
    }
    return kPerByte * bytes.size() + kPerLine * lines;
}

void appendLine(QByteArray& out, QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t unit = line[i].unicode();
        // A byte character goes back as the single byte it stands for.
        if (isByteCharacter(unit)) {
            out += char(unit - kByteCharacters);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < line.size() &&
                   QChar::isLowSurrogate(line[i + 1].unicode())) {
            // A whole surrogate pair becomes one four-byte sequence.
            appendCharacter(out, QChar::surrogateToUcs4(unit, line[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            appendCharacter(out, 0xFFFD);  // half a pair: no character to write
        } else {
            appendCharacter(out, unit);
        }
    }
}

void appendLineEnd(QByteArray& out, LineEnd end) {
    switch (end) {
    case LineEnd::CrLf: out += "\r\n"; break;
    case LineEnd::Lf: out += '\n'; break;
    case LineEnd::Cr: out += '\r'; break;
    // The paragraph separator is written as its UTF-8 form, E2 80 A9.
    case LineEnd::ParagraphSeparator: appendCharacter(out, 0x2029); break;
    }
}

}  // namespace ostrel::raw_text
