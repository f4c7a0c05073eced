#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/tests/file_bytes.h"

namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string path(const char* name) const { return (folder_.path() + "/" + name).toStdString(); }

    QStringList entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

    QTemporaryDir folder_;
};

TEST_F(FileReplaceTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheMask) {
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    WriteFileBytes(path("old.txt"), "old");
    fs::permissions(path("old.txt"), mode);
    EXPECT_EQ(ostrel::files::replaceFile(path("old.txt"), "new"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(path("old.txt")), "new");
    EXPECT_EQ(fs::status(path("old.txt")).permissions(), mode);

    const mode_t mask = ::umask(027);
    EXPECT_EQ(ostrel::files::replaceFile(path("new.txt"), "made"), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(fs::status(path("new.txt")).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(entries(), (QStringList{"new.txt", "old.txt"}));
}

TEST_F(FileReplaceTest, ALinkIsFollowedToTheFileItNames) {
    WriteFileBytes(path("target.txt"), "old");
    ASSERT_TRUE(QFile::link(QString::fromStdString(path("target.txt")), QString::fromStdString(path("link.txt"))));
    EXPECT_EQ(ostrel::files::replaceFile(path("link.txt"), "new"), std::nullopt);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("link.txt"))).isSymLink());
    EXPECT_EQ(ReadFileBytes(path("target.txt")), "new");
}

TEST_F(FileReplaceTest, WhatCannotBeReplacedIsLeftAsItWasAndNothingBesideIt) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("folder"))));
    EXPECT_EQ(ostrel::files::replaceFile(path("folder"), "text"), "Is a directory");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("folder"))).isDir());
    EXPECT_EQ(ostrel::files::replaceFile(path("missing/x.txt"), "text"),
              "no temporary file can be made in its folder (No such file or directory)");
    EXPECT_EQ(entries(), QStringList{"folder"});
}

TEST_F(FileReplaceTest, AReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    WriteFileBytes(path("locked.txt"), "old");
    fs::permissions(path("locked.txt"), fs::perms::owner_read);
    EXPECT_EQ(ostrel::files::replaceFile(path("locked.txt"), "new"), "Permission denied");
    EXPECT_EQ(ReadFileBytes(path("locked.txt")), "old");
}

}  // namespace
