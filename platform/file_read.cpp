#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace ostrel::files {

namespace {

std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return "This is a folder, not a file";
    if (S_ISFIFO(mode))
        return "This is a named pipe, not a file";
    if (S_ISSOCK(mode))
        return "This is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "This is a device, not a file";
    return "This is not a file";
}

constexpr qint64 kMegabyte = 1024 * 1024;

// In tenths of a megabyte, the size rounded up and the limit down, so that a file just past the limit
// never reads as within it.
std::string tooLarge(qint64 size, qint64 maxSize) {
    const qint64 sizeTenths = (size * 10 + kMegabyte - 1) / kMegabyte, limitTenths = maxSize * 10 / kMegabyte;
    auto text = [](qint64 tenths) {
        return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
    };
    return "The file is too large (" + text(sizeTenths) + " MB); files of up to " + text(limitTenths) +
           " MB can be opened";
}

// What a regular file's status says against reading it, if anything.
std::optional<std::string> refusal(const struct stat& status, qint64 maxSize) {
    if (!S_ISREG(status.st_mode))
        return notAFile(status.st_mode);
    if (status.st_size > maxSize)
        return tooLarge(status.st_size, maxSize);
    return std::nullopt;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads to the end, but never more than maxSize + 1 bytes: a file that grows while it is read is refused
// as soon as it passes the limit, rather than read for ever.
std::optional<std::string> readToEnd(int fd, qint64 sizeHint, qint64 maxSize, QByteArray& bytes) {
    QByteArray read;
    qint64 done = 0;
    try {
        read.resize(qsizetype(std::min(sizeHint, maxSize) + 1));
        for (;;) {
            if (done == read.size()) {
                if (done > maxSize)
                    return tooLarge(done, maxSize);
                read.resize(qsizetype(std::min(qint64(read.size()) * 2, maxSize + 1)));
            }
            const ssize_t n = ::read(fd, read.data() + done, size_t(read.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return std::strerror(errno);
            if (n == 0)
                break;
            done += n;
        }
    } catch (const std::bad_alloc&) {
        return kNotEnoughMemory;
    }
    read.truncate(qsizetype(done));
    bytes = std::move(read);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, qint64 maxSize, QByteArray& bytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::strerror(errno);
    if (auto refused = refusal(status, maxSize))
        return refused;
    // Should a named pipe have taken the file's place since, the open does not wait for a writer, and the
    // descriptor's own status refuses it.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return std::strerror(errno);
    if (::fstat(file.get(), &status) != 0)
        return std::strerror(errno);
    if (auto refused = refusal(status, maxSize))
        return refused;
    return readToEnd(file.get(), status.st_size, maxSize, bytes);
}

}  // namespace ostrel::files
