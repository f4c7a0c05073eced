#pragma once
// Reading a whole file that the user named, from a dialog, the command line or the recent files. Only a
// regular file is read: a named pipe would block the program until something wrote to it, and a device
// such as /dev/zero never ends. Neither is ever opened.
#include <QByteArray>
#include <optional>
#include <string>

namespace ostrel::files {

// The cause given when the bytes, or what is made of them, find no room.
inline constexpr char kNotEnoughMemory[] = "Not enough memory to open it";

// Reads the whole regular file at the path into `bytes`, refusing it unread when it holds more than
// maxSize bytes. Returns nothing on success, otherwise what went wrong, in words.
std::optional<std::string> readRegularFile(const std::string& path, qint64 maxSize, QByteArray& bytes);

}  // namespace ostrel::files
