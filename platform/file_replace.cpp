#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/write_all.h"

namespace ostrel::files {

namespace {

bool writeAll(int fd, const QByteArray& bytes) {
    if (failsFromSeam(FileReplaceFailure::Step::Write))
        return false;
    return ostrel::io::writeAll(fd, bytes, ostrel::io::Descriptor::File);
}

// The permissions a new file gets: read and write for all, less what the user's mask takes away.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// So that the new name survives a crash as well as the new bytes do.
void syncFolderOf(const std::string& path) {
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string cause(int error) { return std::strerror(error); }

}  // namespace

bool failsFromSeam(FileReplaceFailure::Step step) {
    const FileReplaceFailure* failure = FileReplaceFailure::Active();
    if (!failure || failure->m_step != step)
        return false;
    errno = failure->m_error;
    return true;
}

std::optional<std::string> replaceFile(const std::string& requested, const QByteArray& bytes) {
    std::string path = requested;
    if (char* resolved = ::realpath(requested.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return cause(errno);

    std::string temporary = path + ".XXXXXX";
    const int fd =
        failsFromSeam(FileReplaceFailure::Step::MakeTemporary) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return "no temporary file can be made in its folder (" + cause(errno) + ")";
    ::fchmod(fd, exists ? old.st_mode & 07777 : newFileMode());
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return cause(error);
    }
    syncFolderOf(path);
    return std::nullopt;
}

}  // namespace ostrel::files
