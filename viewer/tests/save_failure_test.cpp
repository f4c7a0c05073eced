// Save As never destroys the file it replaces: on a full disk, or in a folder that takes no new file, the
// old file stays whole, nothing is left beside it, and the message names the cause. Where the save writes
// over the file itself and fails, the copy of its old text stays beside it and the message names it.
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "platform/file_dialog.h"
#include "platform/file_replace.h"
#include "platform/tests/file_bytes.h"
#include "viewer/tests/viewer_fixture.h"

namespace {

using ostrel::files::FileReplaceFailure;

class SaveFailureTest : public ViewerFixture {
protected:
    // Save As of `text` onto the existing file at `path`, replacing it when asked; returns the messages.
    std::vector<std::string> saveAsOnto(const QString& path, const std::string& text) {
        MessageBoxRecorder replace([](const MessageBoxRecorder::Box& box) {
            return box.text.find("already exists") != std::string::npos ? IDYES : IDOK;
        });
        FileDialogSeam dialogs(
            [&](const FileDialogSeam::Request&) { return std::optional<std::string>(path.toStdString()); });
        showCheat(text.c_str(), [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
        std::vector<std::string> messages;
        for (const auto& box : replace.Boxes())
            if (box.text.find("already exists") == std::string::npos)
                messages.push_back(box.text);
        return messages;
    }
};

TEST_F(SaveFailureTest, TheOldFileStaysWholeAndTheMessageNamesTheCause) {
    struct Case {
        FileReplaceFailure::Step step;
        int error;
        std::string cause;
    };
    const Case cases[] = {
        {FileReplaceFailure::Step::MakeTemporary, EACCES,
         "no temporary file can be made in its folder (Permission denied)"},
        {FileReplaceFailure::Step::MakeTemporary, ENOSPC,
         "no temporary file can be made in its folder (No space left on device)"},
        {FileReplaceFailure::Step::Write, ENOSPC, "No space left on device"},
    };
    const QString folder = home_.path() + "/Maths";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/VarnelCheat.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        WriteFileBytes(path, "the old cheat\r\n");
        FileReplaceFailure failure(c.step, c.error);
        const auto messages = saveAsOnto(path, "the new cheat\r\n");
        EXPECT_EQ(messages, std::vector<std::string>{"Failed to save document.\n" + path.toStdString() + ": " +
                                                     c.cause + "\nThe file on disk was left as it was."});
        EXPECT_EQ(ReadFileBytes(path), "the old cheat\r\n");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"VarnelCheat.txt"})
            << "nothing left beside it";
    }
}

TEST_F(SaveFailureTest, ANewFileThatCannotBeWrittenLeavesNothing) {
    const QString path = home_.path() + "/new.txt";
    FileReplaceFailure failure(FileReplaceFailure::Step::Write, ENOSPC);
    EXPECT_EQ(saveAsOnto(path, "text"), std::vector<std::string>{"Failed to save document.\n" + path.toStdString() +
                                                                 ": No space left on device"});
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(home_.path()).entryList({"new.txt*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SaveFailureTest, AFailedWriteOverAFileWithTwoNamesNamesTheCopyOfItsOldText) {
    const QString folder = home_.path() + "/Maths";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/VarnelCheat.txt";
    WriteFileBytes(path, "the old cheat\r\n");
    ASSERT_EQ(::link(path.toUtf8(), (folder + "/Kept.txt").toUtf8()), 0);
    FileReplaceFailure failure(FileReplaceFailure::Step::Write, ENOSPC);
    const auto messages = saveAsOnto(path, "the new cheat\r\n");
    const QStringList copies = QDir(folder).entryList({"VarnelCheat.txt.old.*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = folder + "/" + copies[0];
    EXPECT_EQ(messages, std::vector<std::string>{"Failed to save document.\n" + path.toStdString() +
                                                 ": No space left on device\nThe file on disk may hold only part of "
                                                 "the new text; its old text is kept in " +
                                                 copy.toStdString() + "."});
    EXPECT_EQ(ReadFileBytes(copy), "the old cheat\r\n");
}

// Run as a child in a mount namespace of its own by the next case: a real, small file system, full.
TEST_F(SaveFailureTest, FullDiskChild) {
    if (qEnvironmentVariableIsEmpty("OSTREL_FULL_DISK_CHILD"))
        GTEST_SKIP() << "runs only as a child of OnARealFullDisk";
    struct Case {
        const char* options;  // of the small file system
        QByteArray filler;    // written beside the old file first, to leave too little space
        std::string cause;
    };
    const Case cases[] = {
        // Room for the folder and the old file only: no temporary file can be made.
        {"size=64k,nr_inodes=2", {}, "no temporary file can be made in its folder (No space left on device)"},
        {"size=64k", QByteArray(40 * 1024, 'f'), "No space left on device"},
    };
    const QString disk = home_.path() + "/disk";
    ASSERT_TRUE(QDir().mkpath(disk));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        if (::mount("ostrel-test", disk.toUtf8().constData(), "tmpfs", 0, c.options) != 0)
            GTEST_SKIP() << "no file system can be mounted here: " << std::strerror(errno);
        const QString path = disk + "/VarnelCheat.txt";
        WriteFileBytes(path, "the old cheat\r\n");
        if (!c.filler.isEmpty())
            WriteFileBytes(disk + "/filler", c.filler);
        const std::string longCheat(64 * 1024, 'x');
        const auto messages = saveAsOnto(path, longCheat);
        EXPECT_EQ(messages, std::vector<std::string>{"Failed to save document.\n" + path.toStdString() + ": " +
                                                     c.cause + "\nThe file on disk was left as it was."});
        EXPECT_EQ(ReadFileBytes(path), "the old cheat\r\n");
        EXPECT_TRUE(QDir(disk).entryList({"VarnelCheat.txt.*"}, QDir::Files | QDir::Hidden).isEmpty());
        ASSERT_EQ(::umount(disk.toUtf8().constData()), 0);
    }
}

TEST_F(SaveFailureTest, OnARealFullDisk) {
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty())
        GTEST_SKIP() << "unshare is not installed";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OSTREL_FULL_DISK_CHILD", "1");
    child.setProcessEnvironment(environment);
    const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
    // A user namespace too, so that a user who is not root may mount there.
    child.start(unshare,
                {"--user", "--map-root-user", "--mount", self, "--gtest_filter=SaveFailureTest.FullDiskChild"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
    if (output.contains("[  SKIPPED ]") || !output.contains("[ RUN      ]"))
        GTEST_SKIP() << "no mount namespace here: " << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace
