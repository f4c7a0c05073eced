#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "platform/write_all.h"

namespace ostrel::files {

namespace {

// mkostemp fills in the six X. A copy of the old bytes is named apart, so that one left by a crash is not
// taken for a temporary file, which holds new bytes.
constexpr const char* kTemporarySuffix = ".XXXXXX";
constexpr const char* kOldCopySuffix = ".old.XXXXXX";

bool writeAll(int fd, const QByteArray& bytes) {
    if (failsFromSeam(FileReplaceFailure::Step::Write))
        return false;
    return ostrel::io::writeAll(fd, bytes, ostrel::io::Descriptor::File);
}

std::string cause(int error) { return std::strerror(error); }

std::string noFileBeside(int error) { return "no temporary file can be made in its folder (" + cause(error) + ")"; }

// The path's folder with its trailing slash, or empty for the current one.
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The longest name the folder takes.
size_t longestName(const std::string& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? size_t(longest) : NAME_MAX;
}

// A template for mkostemp beside the file: its own name and the suffix, the name shortened where the
// folder would not take both. The cut falls at the start of a character, so that the name, when a message
// shows it, is still the one on disk.
std::string nameBeside(const std::string& path, const char* suffix) {
    const std::string folder = folderOf(path);
    std::string name = path.substr(folder.size());
    const size_t longest = longestName(folder);
    const size_t room = longest > std::strlen(suffix) ? longest - std::strlen(suffix) : 0;
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return folder + name + suffix;
}

struct FileBeside {
    int fd;
    std::string path;
};

std::optional<FileBeside> makeFileBeside(const std::string& path, const char* suffix) {
    std::string name = nameBeside(path, suffix);
    const int fd = failsFromSeam(FileReplaceFailure::Step::MakeTemporary) ? -1 : ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    return FileBeside{fd, name};
}

void discard(const FileBeside& file) {
    ::close(file.fd);
    ::unlink(file.path.c_str());
}

// The permissions a new file gets: read and write for all, less what the user's mask takes away.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives a file made by the saver the old file's owner, group and mode; false where the saver may not.
// The owner goes first, as a change of owner clears the set-user and set-group bits. What the file got is
// read back, as some file systems (FAT, some network ones) take a change of owner they do not make.
bool takeOwnership(int fd, const struct stat& old) {
    struct stat made {};
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 || ::fchmod(fd, old.st_mode & 07777) != 0 || ::fstat(fd, &made) != 0)
        return false;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid && (made.st_mode & 07777) == (old.st_mode & 07777);
}

// So that a new name survives a crash as well as the new bytes do.
void syncFolderOf(const std::string& path) {
    const std::string folder = folderOf(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the file through to the disk and closes it; false, with errno saying why, where either fails.
bool syncAndClose(int fd) {
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced)
        errno = error;
    return synced && closed;
}

// Copies every byte of one open file into another.
bool copyBytes(int from, int to) {
    char buffer[64 * 1024];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        if (!ostrel::io::writeAll(to, QByteArray::fromRawData(buffer, n), ostrel::io::Descriptor::File))
            return false;
        offset += n;
    }
}

// A copy of the open file's bytes beside it, written through to the disk under a name that is too. The
// copy is the owner's, with the file's own permissions, where the saver may give it them; otherwise it is
// the saver's alone.
std::variant<FileBeside, ReplaceError> copyOldBytes(const std::string& path, int fd, const struct stat& old) {
    auto copy = makeFileBeside(path, kOldCopySuffix);
    if (!copy)
        return ReplaceError{noFileBeside(errno)};
    if (::fchown(copy->fd, old.st_uid, old.st_gid) == 0)
        ::fchmod(copy->fd, old.st_mode & 0777);
    if (!copyBytes(fd, copy->fd) || ::fsync(copy->fd) != 0) {
        const int error = errno;
        discard(*copy);
        return ReplaceError{cause(error)};
    }
    ::close(copy->fd);
    syncFolderOf(path);
    return *copy;
}

// Writes the bytes over the file itself, once a copy of its old bytes is safe beside it. The copy goes
// after success; where the writing fails, the file may hold part of the new bytes and the copy is kept.
std::optional<ReplaceError> writeInPlace(const std::string& path, const struct stat& old, const QByteArray& bytes) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return ReplaceError{cause(errno)};
    const auto copied = copyOldBytes(path, fd, old);
    if (const auto* error = std::get_if<ReplaceError>(&copied)) {
        ::close(fd);
        return *error;
    }
    const std::string oldCopy = std::get<FileBeside>(copied).path;
    const bool written = writeAll(fd, bytes) && ::ftruncate(fd, bytes.size()) == 0;
    const int error = errno;
    const bool kept = syncAndClose(fd);
    if (!written || !kept)
        return ReplaceError{cause(written ? errno : error), oldCopy};
    ::unlink(oldCopy.c_str());
    syncFolderOf(path);
    return std::nullopt;
}

}  // namespace

bool failsFromSeam(FileReplaceFailure::Step step) {
    const FileReplaceFailure* failure = FileReplaceFailure::Active();
    if (!failure || failure->m_step != step)
        return false;
    errno = failure->m_error;
    return true;
}

std::optional<ReplaceError> replaceFile(const std::string& requested, const QByteArray& bytes) {
    std::string path = requested;
    if (char* resolved = ::realpath(requested.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return ReplaceError{cause(errno)};
    // A replaced file's other names would go on naming the old bytes.
    const bool regular = exists && S_ISREG(old.st_mode);
    if (regular && old.st_nlink > 1)
        return writeInPlace(path, old, bytes);

    const auto temporary = makeFileBeside(path, kTemporarySuffix);
    if (!temporary)
        return ReplaceError{noFileBeside(errno)};
    if (regular && !takeOwnership(temporary->fd, old)) {
        discard(*temporary);
        return writeInPlace(path, old, bytes);
    }
    if (!regular)
        ::fchmod(temporary->fd, exists ? old.st_mode & 07777 : newFileMode());
    bool written = writeAll(temporary->fd, bytes);
    int error = errno;
    if (!syncAndClose(temporary->fd) && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary->path.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary->path.c_str());
        return ReplaceError{cause(error)};
    }
    syncFolderOf(path);
    return std::nullopt;
}

}  // namespace ostrel::files
