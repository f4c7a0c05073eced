#pragma once
// Writing a whole buffer to a file descriptor: a short write or an interruption is only a pause.
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>

namespace ostrel::io {

enum class Descriptor { File, Socket };

// Writes every byte; false on any failure other than an interruption. A socket is written with
// MSG_NOSIGNAL, so that a peer that has gone gives an error here rather than a SIGPIPE.
inline bool writeAll(int fd, const QByteArray& bytes, Descriptor descriptor) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const char* from = bytes.constData() + done;
        const size_t left = size_t(bytes.size() - done);
        const ssize_t n =
            descriptor == Descriptor::Socket ? ::send(fd, from, left, MSG_NOSIGNAL) : ::write(fd, from, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

}  // namespace ostrel::io
