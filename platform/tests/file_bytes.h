#pragma once
// A whole file's bytes, for the tests that write a file and check what became of it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

// Writes the bytes as the whole file; a file that cannot be written fails the test.
inline void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

inline void WriteFileBytes(const std::string& path, const QByteArray& bytes) {
    WriteFileBytes(QString::fromStdString(path), bytes);
}

// The whole file, or "<missing>" when there is none to read, so that a failed comparison says so.
inline QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QByteArray ReadFileBytes(const std::string& path) { return ReadFileBytes(QString::fromStdString(path)); }
