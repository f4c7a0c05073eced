/*
 * Tests decoding of raw file bytes for the editor. decode turns the bytes into text with '\n'
 * between lines, and records a byte order mark, the line end used most, each line that has a
 * different end, and whether a NUL byte was seen. The local encode writes that result back the way
 * the edit view does, so each case checks that the bytes come back exactly. Bytes that are not
 * usable UTF-8 come through as one character each, at U+F700 plus the byte's value.
 */
#include "platform/raw_text.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <random>

namespace {

using ostrel::raw_text::LineEnd;

// The bytes back from the decoded lines, as the edit view writes them.
QByteArray encode(const ostrel::raw_text::Lines& lines) {
    QByteArray bytes;
    if (lines.byteOrderMark)
        bytes += ostrel::raw_text::kByteOrderMark;
    // The text is split on '\n' alone, so each piece is one line. A trailing '\n' gives a last,
    // empty piece, and writing that piece's end puts the final line end back.
    const QStringList text = lines.text.split('\n');
    size_t other = 0;
    for (int line = 0; line < text.size(); ++line) {
        if (line > 0) {
            LineEnd end = lines.usualEnd;
            // otherEnds holds (line index, end) pairs in rising order, and each pair gives the end
            // written before that line; other points at the next unused pair. In the mixed-ends
            // test below, index 1 ("two") takes the usual CrLf and index 2 ("three") takes Lf.
            if (other < lines.otherEnds.size() && lines.otherEnds[other].first == line)
                end = lines.otherEnds[other++].second;
            ostrel::raw_text::appendLineEnd(bytes, end);
        }
        ostrel::raw_text::appendLine(bytes, text[line]);
    }
    return bytes;
}

QString byteCharacters(std::initializer_list<int> bytes) {
    QString text;
    // Builds the form that decode gives for bytes it keeps as bytes: one character per byte, at
    // U+F700 plus its value.
    for (int byte : bytes)
        text += QChar(char16_t(0xF700 + byte));
    return text;
}

TEST(RawText, WhatTheEditorIsGiven) {
    struct Case {
        QByteArray bytes;
        QString text;
        LineEnd usualEnd;
    };
    // Input with no line end still reports CrLf as its usual end. Valid UTF-8 for a character
    // inside the byte range (U+F700), or for a noncharacter (U+FDD0), also comes back as byte
    // characters, so a decoded character in that range always stands for raw bytes.
    const Case cases[] = {
        {"", "", LineEnd::CrLf},
        {"a\r\nb\r\n", "a\nb\n", LineEnd::CrLf},
        {"a\nb", "a\nb", LineEnd::Lf},
        {"a\rb\r", "a\nb\n", LineEnd::Cr},
        {"a\xE2\x80\xA9"
         "b",
         "a\nb", LineEnd::ParagraphSeparator},
        {"caf\xE9", "caf" + byteCharacters({0xE9}), LineEnd::CrLf},
        {"caf\xC3\xA9", QString::fromUtf8("caf\xC3\xA9"), LineEnd::CrLf},
        {QByteArray("a\0b", 3), "a" + byteCharacters({0}) + "b", LineEnd::CrLf},
        {"\xED\xA0\x80", byteCharacters({0xED, 0xA0, 0x80}), LineEnd::CrLf},            // a surrogate's encoding
        {"\xC0\xAF", byteCharacters({0xC0, 0xAF}), LineEnd::CrLf},                      // an overlong slash
        {"\xF4\x90\x80\x80", byteCharacters({0xF4, 0x90, 0x80, 0x80}), LineEnd::CrLf},  // beyond U+10FFFF
        {"\xE2\x82", byteCharacters({0xE2, 0x82}), LineEnd::CrLf},                      // cut short
        {"\xEF\x9C\x80", byteCharacters({0xEF, 0x9C, 0x80}), LineEnd::CrLf},            // U+F700 itself
        {"\xEF\xB7\x90", byteCharacters({0xEF, 0xB7, 0x90}), LineEnd::CrLf},            // U+FDD0
        {"\xC2\xA0\xE2\x80\xA8\t\xF0\x9F\x98\x80", QString::fromUtf8("\xC2\xA0\xE2\x80\xA8\t\xF0\x9F\x98\x80"),
         LineEnd::CrLf},
    };
    for (const Case& c : cases) {
        const auto lines = ostrel::raw_text::decode(c.bytes);
        EXPECT_EQ(lines.text, c.text) << c.bytes.toHex().toStdString();
        EXPECT_EQ(lines.usualEnd, c.usualEnd) << c.bytes.toHex().toStdString();
        EXPECT_EQ(encode(lines), c.bytes) << c.bytes.toHex().toStdString();
    }
}

TEST(RawText, EachLineKeepsItsOwnEndAndTheMarkIsKeptApart) {
    const QByteArray bytes = "\xEF\xBB\xBFone\r\ntwo\nthree\rfour\r\nfive\xE2\x80\xA9six";
    const auto lines = ostrel::raw_text::decode(bytes);
    EXPECT_TRUE(lines.byteOrderMark);
    EXPECT_EQ(lines.text, "one\ntwo\nthree\nfour\nfive\nsix");
    EXPECT_EQ(lines.usualEnd, LineEnd::CrLf);
    const std::vector<std::pair<int, LineEnd>> others{
        {2, LineEnd::Lf}, {3, LineEnd::Cr}, {5, LineEnd::ParagraphSeparator}};
    EXPECT_EQ(lines.otherEnds, others);
    EXPECT_EQ(encode(lines), bytes);
}

TEST(RawText, OnlyNulIsTold) {
    EXPECT_TRUE(ostrel::raw_text::decode(QByteArray("a\0", 2)).hasNul);
    // Control bytes and bytes that are not UTF-8 are kept as byte characters without setting
    // hasNul; only a zero byte sets it.
    EXPECT_FALSE(ostrel::raw_text::decode("\x01\xFF\xFE").hasNul);
}

TEST(RawText, AnyBytesComeBackAsTheyWere) {
    // The fixed seed gives the same 2000 inputs on every run, each 0 to 39 bytes long.
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i) {
            // Mostly the bytes that make sequences, line ends and their near misses.
            static const char interesting[] = {'\r',   '\n',   0,      'a',    '\xC2', '\xA0', '\xE2', '\x80', '\xA9',
                                               '\xA8', '\xEF', '\xBB', '\xBF', '\x9C', '\xF0', '\x9F', '\xED', '\xF4'};
            // Two draws in three come from the list and one in three is any byte value.
            bytes += random() % 3 ? interesting[random() % sizeof interesting] : char(random() % 256);
        }
        ASSERT_EQ(encode(ostrel::raw_text::decode(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

}  // namespace
