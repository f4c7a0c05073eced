// The real viewer (its test build, which records its message boxes: tests/viewer_for_tests.cpp) started
// by hand with a file that it cannot open as a text: it says so and ends by itself, without blocking,
// reading for ever or running out of memory.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/tests/file_bytes.h"
#include "platform/tests/named_pipe.h"

namespace {

// Under the address sanitizer a process needs terabytes of address space: no limit on it can be set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

class OpenProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        qputenv("OSTREL_TEST_MESSAGE_BOXES", boxes().toUtf8());
    }
    void TearDown() override { qunsetenv("OSTREL_TEST_MESSAGE_BOXES"); }

    QString path(const char* name) const { return home_.path() + "/" + name; }
    QString boxes() const { return path("boxes"); }

    // Starts the viewer by hand with the file, within the address space given (in kilobytes, as ulimit -v
    // takes it) if any; it must end by itself, normally. Returns its message boxes, caption and text.
    std::string startWith(const QString& file, int addressSpaceKilobytes = 0) const {
        QProcess viewer;
        if (addressSpaceKilobytes)
            viewer.start("/bin/sh",
                         {"-c", "ulimit -v " + QString::number(addressSpaceKilobytes) + R"( && exec "$0" "$@")",
                          VIEWER_FOR_TESTS_PATH, file});
        else
            viewer.start(VIEWER_FOR_TESTS_PATH, {file});
        // Only a guard against a hang: the viewer ends at once.
        if (!viewer.waitForFinished(30000)) {
            viewer.kill();
            viewer.waitForFinished();
            ADD_FAILURE() << "the viewer did not end by itself";
        }
        EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit) << viewer.readAllStandardError().toStdString();
        EXPECT_EQ(viewer.exitCode(), 0);
        const std::string shown = ReadFileBytes(boxes()).toStdString();
        QFile::remove(boxes());
        return shown;
    }

    static std::string refusal(const QString& path, const char* cause) {
        return "Varnel1 Show How It Was Done\nFailed to open document.\n" + path.toStdString() + ": " + cause + "\n";
    }

    QTemporaryDir home_;
};

TEST_F(OpenProcessTest, ANamedPipeOrADeviceOnTheCommandLineIsRefusedUnread) {
    NamedPipe pipe(path("some.fifo").toStdString());
    ASSERT_TRUE(pipe.Made());
    EXPECT_EQ(startWith(path("some.fifo")), refusal(path("some.fifo"), "This is a named pipe, not a file"));
    EXPECT_FALSE(pipe.OpenedForReading());
    EXPECT_EQ(startWith("/dev/zero"), refusal("/dev/zero", "This is a device, not a file"));
}

TEST_F(OpenProcessTest, WithinThreeGigabytesOfAddressSpaceAFileTooLargeForItIsRefused) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer takes more address space than any limit leaves";
    // A gibibyte, sparse: it costs no disk.
    {
        QFile huge(path("huge.txt"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(1) << 30));
    }
    // Within the size the viewer opens, but as lines in its editor gigabytes.
    WriteFileBytes(path("lines.txt"), QByteArray(8 << 20, '\n'));
    const int threeGigabytes = 3 * 1024 * 1024;
    EXPECT_EQ(startWith(path("huge.txt"), threeGigabytes),
              refusal(path("huge.txt"), "The file is too large (1024 MB); files of up to 16 MB can be opened"));
    EXPECT_EQ(startWith(path("lines.txt"), threeGigabytes), refusal(path("lines.txt"), "Not enough memory to open it"));
}

}  // namespace
