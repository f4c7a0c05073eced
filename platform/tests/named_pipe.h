#pragma once
// A named pipe that turns being opened for reading into a result instead of a hang: a writer waits on it
// from the start, so a reader's opening (which would otherwise block for ever) completes, the reader
// meets an immediate end, and OpenedForReading() says it happened.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

class NamedPipe {
public:
    explicit NamedPipe(std::string path) : m_path(std::move(path)) {
        // The pipe itself is held, and reached through /proc, even once its name is gone or names
        // something else.
        if (::mkfifo(m_path.c_str(), 0600) == 0)
            m_pipe = ::open(m_path.c_str(), O_PATH | O_CLOEXEC);
        if (m_pipe >= 0)
            m_writer = std::thread([this] {
                const int fd = ::open(held().c_str(), O_WRONLY | O_CLOEXEC);
                if (fd >= 0) {
                    if (!m_releasing)
                        m_opened = true;
                    ::close(fd);
                }
            });
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;
    ~NamedPipe() {
        if (m_pipe < 0)
            return;
        m_releasing = true;
        // The pipe's own reader, so that the writer's opening returns.
        const int fd = ::open(held().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_writer.join();
        if (fd >= 0)
            ::close(fd);
        ::close(m_pipe);
    }

    bool Made() const { return m_pipe >= 0; }
    bool OpenedForReading() const { return m_opened; }
    const std::string& Path() const { return m_path; }

private:
    std::string held() const { return "/proc/self/fd/" + std::to_string(m_pipe); }

    std::string m_path;
    int m_pipe = -1;
    std::atomic<bool> m_releasing = false, m_opened = false;
    std::thread m_writer;
};
