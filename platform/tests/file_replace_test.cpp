/*
 * Tests replaceFile, which puts new bytes under a file's name and reports a failure as a
 * ReplaceError with a cause and, where the old bytes were kept aside, the path of that copy. The
 * fixture gives each test a temporary folder, with helpers that list its entries, stat a path and
 * make a file with a chosen owner, group and mode. Checks that must change the process, either by
 * switching to another user or by lowering the file-size limit, run in a forked child through
 * runInChild. The child hands its text back over a pipe and reports whether it ran, so the change
 * ends with the child. A test is skipped when the child cannot be set up or, for the user checks,
 * when the suite is not run as root.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/tests/file_bytes.h"
#include "platform/write_all.h"

namespace ostrel::files {

// gtest looks up PrintTo in the type's namespace, so failures show a ReplaceError as its cause and
// its copy's path.
void PrintTo(const ReplaceError& error, std::ostream* out) { *out << '"' << error.cause << "\" " << error.oldCopy; }

}  // namespace ostrel::files

namespace {

namespace fs = std::filesystem;
using ostrel::files::FileReplaceFailure;
using ostrel::files::ReplaceError;
using ostrel::files::replaceFile;

// Users and groups for the checks run as another user: nobody saves; nobody is in the shared group and
// not in the foreign one; the other user is nobody else.
constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 4243;
constexpr gid_t kSharedGroup = 4242;
constexpr gid_t kForeignGroup = 4244;

// A save's outcome as a child process can hand it back.
std::string describe(const std::optional<ReplaceError>& error) {
    // The cause and the copy's path are joined by a newline, so a failure with no copy ends in a
    // bare newline, as the permission checks expect.
    return error ? error->cause + "\n" + error->oldCopy : "saved";
}

// What a check run in a child process gave back: its text, or why it could not run.
struct ChildRun {
    // Set only when the child set itself up and exited with 0; otherwise text holds the reason it
    // could not run.
    bool ran;
    std::string text;
};

// Runs `check` in a child process once `prepare` has set the child up (or said why it cannot), so that
// what it changes (the user, a limit) ends with the child.
ChildRun runInChild(const std::function<std::optional<std::string>()>& prepare,
                    const std::function<std::string()>& check) {
    // The exit code that tells a refused setup apart from success (0) and from any other ending.
    constexpr int kCouldNotRun = 77;
    int channel[2];
    // O_CLOEXEC keeps both ends of the pipe out of any program started by exec.
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return {false, "no pipe"};
    const pid_t child = ::fork();
    // The child closes its read end, sets up, writes either the refusal or the check's text, and
    // leaves through _exit, so the parent's atexit handlers and gtest teardown do not run in it.
    if (child == 0) {
        ::close(channel[0]);
        const std::optional<std::string> refusal = prepare();
        const std::string text = refusal ? *refusal : check();
        ostrel::io::writeAll(channel[1], QByteArray::fromStdString(text), ostrel::io::Descriptor::File);
        ::_exit(refusal ? kCouldNotRun : 0);
    }
    ::close(channel[1]);
    QByteArray text;
    char buffer[4096];
    // The loop reads to end of file: EINTR retries the read, and any other error stops it with
    // what has been gathered.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            text.append(buffer, n);
        else if (errno != EINTR)
            break;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only a normal exit with 0 or kCouldNotRun counts; a signal or any other code fails the test.
    const bool ended = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kCouldNotRun);
    EXPECT_TRUE(ended) << "the child ended with status " << status;
    // ran is true only for exit code 0, so a refusal's text becomes the reason for the skip.
    return {ended && WEXITSTATUS(status) == 0, text.toStdString()};
}

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string path(const QString& name) const { return (folder_.path() + "/" + name).toStdString(); }

    QStringList entries() const {
        // Hidden and system entries are listed as well, so a leftover temporary file or old copy
        // would show.
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

    static struct stat statOf(const std::string& path) {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        return status;
    }

    // Runs `check` as nobody, with the shared group among its groups, in a folder that is nobody's.
    ChildRun runAsNobody(const std::function<std::string()>& check) const {
        const std::string folder = folder_.path().toStdString();
        // The parent, still root, gives the folder to nobody so the child, once nobody, can create
        // files in it.
        if (::chown(folder.c_str(), kNobody, kNobody) != 0)
            return {false, "the test folder cannot be given to nobody"};
        return runInChild(
            [&]() -> std::optional<std::string> {
                const gid_t groups[] = {kSharedGroup};
                // Groups and the gid must be set while still root, because after setuid the
                // process may no longer change them.
                if (::setgroups(1, groups) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    return std::string("no other user can be switched to: ") + std::strerror(errno);
                // If the folder cannot be reached as nobody, for example because a parent folder
                // is closed, the test is skipped rather than failed.
                if (::access(folder.c_str(), W_OK | X_OK) != 0)
                    return "the test folder is out of nobody's reach: " + folder;
                return std::nullopt;
            },
            check);
    }

    // The file with the bytes, the owner, the group and the mode.
    void makeFile(const std::string& path, const QByteArray& bytes, uid_t owner, gid_t group, mode_t mode) {
        WriteFileBytes(path, bytes);
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0) << path;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }

    QTemporaryDir folder_;
};

TEST_F(FileReplaceTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheMask) {
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    WriteFileBytes(path("old.txt"), "old");
    fs::permissions(path("old.txt"), mode);
    // An empty result means the file was saved.
    EXPECT_EQ(replaceFile(path("old.txt"), "new"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(path("old.txt")), "new");
    EXPECT_EQ(fs::status(path("old.txt")).permissions(), mode);

    // With mask 027, a new file comes out as 0640, which is 0666 with 027 cleared, so new files
    // start from 0666 and follow the mask.
    const mode_t mask = ::umask(027);
    EXPECT_EQ(replaceFile(path("new.txt"), "made"), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(fs::status(path("new.txt")).permissions() & fs::perms::all, fs::perms(0640));
    // Only the two files remain: no temporary file or copy is left behind.
    EXPECT_EQ(entries(), (QStringList{"new.txt", "old.txt"}));
}

TEST_F(FileReplaceTest, ALinkIsFollowedToTheFileItNames) {
    WriteFileBytes(path("target.txt"), "old");
    ASSERT_TRUE(QFile::link(QString::fromStdString(path("target.txt")), QString::fromStdString(path("link.txt"))));
    EXPECT_EQ(replaceFile(path("link.txt"), "new"), std::nullopt);
    // The link stays a link, and the bytes go to the file it names.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("link.txt"))).isSymLink());
    EXPECT_EQ(ReadFileBytes(path("target.txt")), "new");
}

TEST_F(FileReplaceTest, EveryNameOfAFileWithSeveralGetsTheNewBytes) {
    // The old text is longer than the new, so a write in place must also cut the file short.
    WriteFileBytes(path("first.txt"), "the old text, longer than the new");
    ASSERT_EQ(::link(path("first.txt").c_str(), path("second.txt").c_str()), 0);
    const ino_t inode = statOf(path("first.txt")).st_ino;
    EXPECT_EQ(replaceFile(path("second.txt"), "new"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(path("first.txt")), "new");
    EXPECT_EQ(ReadFileBytes(path("second.txt")), "new");
    // Same inode and still two links: the bytes were written into the file itself, since a new
    // file would have split the two names.
    EXPECT_EQ(statOf(path("first.txt")).st_ino, inode);
    EXPECT_EQ(statOf(path("first.txt")).st_nlink, 2u);
    EXPECT_EQ(entries(), (QStringList{"first.txt", "second.txt"})) << "the copy of the old bytes is gone";
}

TEST_F(FileReplaceTest, WhatCannotBeReplacedIsLeftAsItWasAndNothingBesideIt) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("folder"))));
    // A folder fails with the system's error text and no copy named.
    EXPECT_EQ(replaceFile(path("folder"), "text"), ReplaceError{"Is a directory"});
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("folder"))).isDir());
    // In a missing folder the save fails at its first step, making the temporary file.
    EXPECT_EQ(replaceFile(path("missing/x.txt"), "text"),
              ReplaceError{"no temporary file can be made in its folder (No such file or directory)"});
    EXPECT_EQ(entries(), QStringList{"folder"});
}

// The folder takes names of 255 bytes; the temporary file and the copy of the old bytes need longer ones.
TEST_F(FileReplaceTest, AFileWithTheLongestNameItsFolderTakesIsSaved) {
    // "x" and 127 two-byte characters make 255 bytes in UTF-8, like the 251 n's plus ".txt"; the
    // 250 n's give 254.
    QString twoByteCharacters = "x";
    for (int i = 0; i < 127; ++i)
        twoByteCharacters += QChar(0xE9);
    for (const QString& name : {QString(250, 'n') + ".txt", QString(251, 'n') + ".txt", twoByteCharacters}) {
        SCOPED_TRACE(name.toUtf8().size());
        const std::string file = path(name);
        EXPECT_EQ(replaceFile(file, "made"), std::nullopt);
        // The first call creates the file, and the second replaces it.
        EXPECT_EQ(replaceFile(file, "replaced"), std::nullopt);
        EXPECT_EQ(ReadFileBytes(file), "replaced");

        // A second name makes the next save write in place, which is checked through that other
        // name.
        ASSERT_EQ(::link(file.c_str(), path("link").c_str()), 0);
        EXPECT_EQ(replaceFile(file, "in place"), std::nullopt);
        EXPECT_EQ(ReadFileBytes(path("link")), "in place");
        EXPECT_EQ(entries(), (QStringList{"link", name}));

        std::optional<ReplaceError> failed;
        {
            // While fullDisk exists, the write step fails with ENOSPC, so the save fails and its
            // old bytes stay in the copy it names.
            FileReplaceFailure fullDisk(FileReplaceFailure::Step::Write, ENOSPC);
            failed = replaceFile(file, "lost");
        }
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->cause, "No space left on device");
        EXPECT_EQ(ReadFileBytes(failed->oldCopy), "in place");
        // Round-tripping through UTF-8 leaves the copy's name unchanged, even for the name made of
        // two-byte characters.
        EXPECT_EQ(QString::fromUtf8(failed->oldCopy).toStdString(), failed->oldCopy) << "a name a message can show";
        // Removing the copy, the file and the link leaves the folder empty for the next name.
        ASSERT_TRUE(QFile::remove(QString::fromStdString(failed->oldCopy)));
        ASSERT_TRUE(QFile::remove(QString::fromStdString(file)));
        ASSERT_TRUE(QFile::remove(QString::fromStdString(path("link"))));
    }
}

// The file system's limit on a file's size stops the writing over the file part way.
TEST_F(FileReplaceTest, AWriteInPlaceThatFailsKeepsTheOldBytesBesideTheFileAndNamesThem) {
    WriteFileBytes(path("cheat.txt"), "the old text");
    fs::permissions(path("cheat.txt"), fs::perms(0640));
    ASSERT_EQ(::link(path("cheat.txt").c_str(), path("other name.txt").c_str()), 0);
    const ChildRun run = runInChild(
        []() -> std::optional<std::string> {
            // A limit of 1000 bytes; with SIGXFSZ ignored, a write past it fails with EFBIG ("File
            // too large") instead of killing the child.
            const rlimit limit{1000, 1000};
            std::signal(SIGXFSZ, SIG_IGN);
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return std::string("no limit on a file's size can be set: ") + std::strerror(errno);
            return std::nullopt;
        },
        [&] { return describe(replaceFile(path("cheat.txt"), QByteArray(5000, 'n'))); });
    if (!run.ran)
        GTEST_SKIP() << run.text;
    // A copy of the old bytes is found by its name, the file's name followed by ".old." and more.
    const QStringList copies = QDir(folder_.path()).entryList({"cheat.txt.old.*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(copies.size(), 1) << entries().join(", ").toStdString();
    const std::string copy = path(copies[0]);
    EXPECT_EQ(run.text, "File too large\n" + copy);
    EXPECT_EQ(ReadFileBytes(copy), "the old text");
    // The copy keeps the file's 0640 mode.
    EXPECT_EQ(statOf(copy).st_mode & 0777, 0640u);
    // The other name shows the first 1000 new bytes, written before the limit stopped the write.
    EXPECT_EQ(ReadFileBytes(path("other name.txt")), QByteArray(1000, 'n')) << "as far as the limit let it go";
}

TEST_F(FileReplaceTest, RootSavingAnotherUsersFileLeavesItTheirs) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    // The second case also carries set-user-id and set-group-id bits, which the saved file must
    // keep.
    const Case cases[] = {{kNobody, kNobody, 0640}, {kOtherUser, kSharedGroup, 06750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        makeFile(path("theirs.txt"), "old", c.owner, c.group, c.mode);
        const ino_t inode = statOf(path("theirs.txt")).st_ino;
        EXPECT_EQ(replaceFile(path("theirs.txt"), "new"), std::nullopt);
        const struct stat saved = statOf(path("theirs.txt"));
        EXPECT_EQ(saved.st_uid, c.owner);
        EXPECT_EQ(saved.st_gid, c.group);
        // All twelve mode bits are compared, the set-id and sticky bits included.
        EXPECT_EQ(saved.st_mode & 07777, c.mode);
        EXPECT_NE(saved.st_ino, inode) << "replaced, as it keeps everything";
        EXPECT_EQ(ReadFileBytes(path("theirs.txt")), "new");
        EXPECT_EQ(entries(), QStringList{"theirs.txt"});
    }
}

TEST_F(FileReplaceTest, AUserSavingAFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may become another user to run this check";
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool inPlace;  // where a replacing save cannot give the temporary file the owner or the group
    };
    const Case cases[] = {
        {"another user's file that the saver's group may write", kOtherUser, kSharedGroup, 0664, true},
        {"another user's file that everyone may write", kOtherUser, kForeignGroup, 0646, true},
        {"the saver's own file in a group the saver is in", kNobody, kSharedGroup, 02640, false},
        {"the saver's own file in a group the saver is not in", kNobody, kForeignGroup, 0604, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile(path("shared.txt"), "the old text", c.owner, c.group, c.mode);
        const ino_t inode = statOf(path("shared.txt")).st_ino;
        // The child is nobody, with the shared group among its groups, saving in a folder that
        // nobody owns.
        const ChildRun run = runAsNobody([&] { return describe(replaceFile(path("shared.txt"), "new")); });
        if (!run.ran)
            GTEST_SKIP() << run.text;
        EXPECT_EQ(run.text, "saved");
        const struct stat saved = statOf(path("shared.txt"));
        EXPECT_EQ(saved.st_uid, c.owner);
        EXPECT_EQ(saved.st_gid, c.group);
        EXPECT_EQ(saved.st_mode & 07777, c.mode);
        // Whether the inode stayed the same shows whether the save wrote in place or replaced the
        // file, as the case expects.
        EXPECT_EQ(saved.st_ino == inode, c.inPlace);
        EXPECT_EQ(ReadFileBytes(path("shared.txt")), "new");
        EXPECT_EQ(entries(), QStringList{"shared.txt"});
    }
}

TEST_F(FileReplaceTest, AFileTheUserMayNotWriteIsLeftAsItWas) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may become another user to run this check";
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    const Case cases[] = {
        {"the saver's own read-only file", kNobody, kNobody, 0444},
        {"a file that the saver's group may only read", kOtherUser, kSharedGroup, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile(path("locked.txt"), "old", c.owner, c.group, c.mode);
        const ChildRun run = runAsNobody([&] { return describe(replaceFile(path("locked.txt"), "new")); });
        if (!run.ran)
            GTEST_SKIP() << run.text;
        // The cause and then a bare newline: the save failed before any copy of the old bytes was
        // made.
        EXPECT_EQ(run.text, "Permission denied\n");
        EXPECT_EQ(ReadFileBytes(path("locked.txt")), "old");
        // Nothing is left beside the file, neither a temporary file nor a copy.
        EXPECT_EQ(entries(), QStringList{"locked.txt"});
    }
}

}  // namespace
