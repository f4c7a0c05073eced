/*
 * Carries automation frames over a Unix socket pair between a client and the server process it
 * starts. Writer and Reader encode integers big-endian, and strings as a length followed by their
 * bytes. Channel::send writes a 5-byte header and the payload. receive drains the socket without
 * blocking into pending_, from which takeFrame cuts whole frames one at a time. startServer passes
 * the child's end through an environment variable, and takeInheritedChannel reclaims it in the
 * child.
 */
#include "platform/automation_channel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <cerrno>
#include <cstdlib>

#include "platform/write_all.h"

namespace ostrel::automation {

Writer& Writer::u8(uint8_t v) {
    out_.append(static_cast<char>(v));
    return *this;
}

// The high half goes first; u16(0x1234) appends 0x12, then 0x34.
Writer& Writer::u16(uint16_t v) { return u8(static_cast<uint8_t>(v >> 8)).u8(static_cast<uint8_t>(v)); }

Writer& Writer::u32(uint32_t v) { return u16(static_cast<uint16_t>(v >> 16)).u16(static_cast<uint16_t>(v)); }

Writer& Writer::u64(uint64_t v) { return u32(static_cast<uint32_t>(v >> 32)).u32(static_cast<uint32_t>(v)); }

Writer& Writer::bytes(const QByteArray& b) {
    // The string "ab" becomes 00 00 00 02 61 62.
    u32(static_cast<uint32_t>(b.size()));
    out_.append(b);
    return *this;
}

bool Reader::need(qsizetype n) {
    // Once failed, the reader stays failed, so every later read yields 0 without moving pos_.
    if (!ok_ || in_.size() - pos_ < n)
        ok_ = false;
    return ok_;
}

uint8_t Reader::u8() { return need(1) ? static_cast<uint8_t>(in_[pos_++]) : 0; }

uint16_t Reader::u16() {
    // The high byte is read in its own statement because the order in which a single expression's
    // operands are evaluated is unspecified.
    uint16_t hi = u8();
    return static_cast<uint16_t>((hi << 8) | u8());
}

uint32_t Reader::u32() {
    uint32_t hi = u16();
    return (hi << 16) | u16();
}

uint64_t Reader::u64() {
    uint64_t hi = u32();
    return (hi << 32) | u32();
}

QByteArray Reader::bytes() {
    uint32_t n = u32();
    // A length larger than what remains gives an empty array and leaves ok() false.
    if (!need(static_cast<qsizetype>(n)))
        return {};
    QByteArray b = in_.mid(pos_, n);
    pos_ += n;
    return b;
}

Channel::Channel(int fd) : fd_(fd) {}

Channel::~Channel() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool Channel::send(Kind kind, const QByteArray& payload) {
    // An oversized payload is refused before anything is written, so the peer never sees part of a
    // frame.
    if (static_cast<uint32_t>(payload.size()) > kMaxPayload)
        return false;
    // For a 3-byte Reply the header is 00 00 00 03 81.
    QByteArray frame = Writer().u32(static_cast<uint32_t>(payload.size())).u8(static_cast<uint8_t>(kind)).take();
    frame.append(payload);
    return ostrel::io::writeAll(fd_, frame, ostrel::io::Descriptor::Socket);
}

Channel::Status Channel::takeFrame(Frame& frame) {
    if (pending_.size() < 5)
        return Status::NeedMore;
    Reader header(pending_);
    uint32_t length = header.u32();
    uint8_t kind = header.u8();
    // A header claiming more than kMaxPayload is rejected at once instead of being waited for.
    if (length > kMaxPayload)
        return Status::Invalid;
    // Any other kind byte is Invalid; the bytes stay in pending_.
    if (kind != static_cast<uint8_t>(Kind::Create) && kind != static_cast<uint8_t>(Kind::Invoke) &&
        kind != static_cast<uint8_t>(Kind::Release) && kind != static_cast<uint8_t>(Kind::Reply) &&
        kind != static_cast<uint8_t>(Kind::Window))
        return Status::Invalid;
    // After the length check, 5 + length stays far below the uint32 limit.
    if (static_cast<uint64_t>(pending_.size()) < 5u + length)
        return Status::NeedMore;
    frame.kind = static_cast<Kind>(kind);
    frame.payload = pending_.mid(5, length);
    // Only this frame is removed, and later frames stay for the next call.
    pending_.remove(0, 5 + length);
    return Status::Frame;
}

Channel::Status Channel::receive(Frame& frame) {
    // Frames already buffered come out before any read, one per call.
    Status status = takeFrame(frame);
    if (status != Status::NeedMore)
        return status;
    char buffer[65536];
    while (!closed_) {
        // MSG_DONTWAIT keeps the loop from blocking; it ends at EAGAIN with NeedMore.
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            pending_.append(buffer, n);
            status = takeFrame(frame);
            if (status != Status::NeedMore)
                return status;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Status::NeedMore;
        // A zero return or any other error ends reading, though frames still in pending_ are
        // handed out by later calls.
        closed_ = true;  // end of file, or the connection broke
    }
    return Status::Closed;
}

std::optional<StartedServer> startServer(const QString& program, const QStringList& arguments) {
    int pair[2];
    // SOCK_CLOEXEC keeps both ends out of every started process; the child modifier clears it for
    // the child's end alone.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return std::nullopt;
    const int childEnd = pair[1];

    StartedServer started;
    started.channel = std::make_unique<Channel>(pair[0]);
    started.process = std::make_unique<QProcess>();
    QProcess& process = *started.process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChannelVariable, QString::number(childEnd));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Only the child keeps its end open across exec; every other process started here must not get it.
    process.setChildProcessModifier([childEnd] { ::fcntl(childEnd, F_SETFD, 0); });
    process.start(program, arguments);
    bool running = process.waitForStarted();
    // Without closing our copy at once, a server that dies would never give us an end of file.
    ::close(childEnd);
    // On failure, started's members close the parent's end and destroy the process object.
    if (!running)
        return std::nullopt;
    return started;
}

std::unique_ptr<Channel> takeInheritedChannel() {
    const char* text = std::getenv(kChannelVariable);
    if (!text)
        return nullptr;
    char* end = nullptr;
    long fd = std::strtol(text, &end, 10);
    ::unsetenv(kChannelVariable);  // nothing this process starts may take the channel for its own
    struct stat info;
    // The text must be all digits, the descriptor above standard error, at most 65535, open and a
    // socket.
    if (*text == '\0' || *end != '\0' || fd < 3 || fd > 65535 || ::fstat(static_cast<int>(fd), &info) != 0 ||
        !S_ISSOCK(info.st_mode))
        return nullptr;
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return std::make_unique<Channel>(static_cast<int>(fd));
}

}  // namespace ostrel::automation
