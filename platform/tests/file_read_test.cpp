// Reading a whole file the user named: only a regular file is read, never past the limit, and nothing
// else is even opened.
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/tests/file_bytes.h"
#include "platform/tests/named_pipe.h"

namespace {

using ostrel::files::readRegularFile;

// One mebibyte, the default limit in these tests; the failure texts below print it as 1 MB.
constexpr qint64 kLimit = 1024 * 1024;

class FileReadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    std::string path(const char* name) const { return (folder_.path() + "/" + name).toStdString(); }

    // What reading the path gives: the bytes, or the failure in words.
    static std::string read(const std::string& path, qint64 limit = kLimit) {
        // The seed lets a failing read be shown to leave the output untouched.
        QByteArray bytes = "untouched";
        // The result is empty on success and holds the failure text otherwise; that text gets the
        // "failed: " prefix for comparison.
        const auto failure = readRegularFile(path, limit, bytes);
        if (failure) {
            EXPECT_EQ(bytes, "untouched") << path;
            return "failed: " + *failure;
        }
        return bytes.toStdString();
    }

    QTemporaryDir folder_;
};

TEST_F(FileReadTest, ARegularFileIsReadWholeUpToTheLimit) {
    WriteFileBytes(path("empty.txt"), "");
    // Nine bytes with CR LF and a NUL inside; the explicit length keeps the NUL and everything
    // after it, so the read is seen to keep every byte as it is.
    WriteFileBytes(path("text.txt"), QByteArray("one\r\n\0two", 9));
    // A file of exactly kLimit bytes is still read, so the limit is inclusive.
    WriteFileBytes(path("at the limit.txt"), QByteArray(kLimit, 'x'));
    ASSERT_TRUE(QFile::link(QString::fromStdString(path("text.txt")), QString::fromStdString(path("link.txt"))));
    EXPECT_EQ(read(path("empty.txt")), "");
    EXPECT_EQ(read(path("text.txt")), std::string("one\r\n\0two", 9));
    EXPECT_EQ(read(path("link.txt")), std::string("one\r\n\0two", 9)) << "a link is followed";
    EXPECT_EQ(read(path("at the limit.txt")), std::string(kLimit, 'x'));
}

TEST_F(FileReadTest, AFileThatSaysItIsEmptyIsStillReadToItsEnd) {
    // The system's own files give their size as 0 and their text when read.
    const std::string status = read("/proc/self/status", 1 << 20);
    EXPECT_NE(status.find("VmSize:"), std::string::npos) << status;
    // rfind with position 0 tests that the text starts with the refusal; with a limit of 100 bytes
    // the status file goes past it.
    EXPECT_EQ(read("/proc/self/status", 100).rfind("failed: The file is too large", 0), 0u)
        << "and refused once it passes the limit";
}

TEST_F(FileReadTest, WhatIsNotARegularFileIsRefusedUnopened) {
    // A named pipe; at the end the test checks that nothing opened it for reading, so the refusal
    // is decided from the file's type alone.
    NamedPipe pipe(path("some.fifo"));
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(QFile::link(QString::fromStdString(pipe.Path()), QString::fromStdString(path("pipe link"))));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("folder.txt"))));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = path("socket");
    // Strictly less leaves room for the terminating zero, which the zeroed address already holds.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding creates the socket's entry at socketPath in the folder.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct Case {
        std::string path, expected;
    };
    const Case cases[] = {
        {pipe.Path(), "failed: This is a named pipe, not a file"},
        {path("pipe link"), "failed: This is a named pipe, not a file"},
        {"/dev/zero", "failed: This is a device, not a file"},
        {path("folder.txt"), "failed: This is a folder, not a file"},
        {socketPath, "failed: This is a socket, not a file"},
        {path("missing.txt"), "failed: No such file or directory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.path), c.expected) << c.path;
    EXPECT_FALSE(pipe.OpenedForReading());
    ::close(listener);
}

TEST_F(FileReadTest, AFileLargerThanTheLimitIsRefusedUnread) {
    // Sparse: a gibibyte that costs no disk.
    QFile huge(QString::fromStdString(path("huge.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing the empty file makes a sparse one of 1 GiB, so its size can be refused without
    // reading.
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    WriteFileBytes(path("one more.txt"), QByteArray(kLimit + 1, 'x'));
    // With a limit of 16 MiB, the gibibyte's size shows as 1024 MB.
    EXPECT_EQ(read(path("huge.txt"), 16 * kLimit),
              "failed: The file is too large (1024 MB); files of up to 16 MB can be opened");
    // kLimit plus one is 1048577 bytes, printed as 1.1 MB rather than 1.0.
    EXPECT_EQ(read(path("one more.txt")), "failed: The file is too large (1.1 MB); files of up to 1 MB can be opened")
        << "a byte more reads as more";
}

}  // namespace
