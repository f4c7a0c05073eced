#pragma once
// The private channel between an automation client and the server process it started: one end of a socket
// pair each, the server's end inherited at start-up and named by its descriptor number in
// OSTREL_AUTOMATION_FD. No other process can reach it.
//
// A frame is a 4-byte big-endian payload length, a 1-byte kind and the payload. Strings inside a payload
// are a 4-byte big-endian length and the bytes.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QProcess;

namespace ostrel::automation {

inline constexpr char kChannelVariable[] = "OSTREL_AUTOMATION_FD";
inline constexpr uint32_t kMaxPayload = 16u * 1024 * 1024;

enum class Kind : uint8_t {
    Create = 1,    // client: the class identifier of the object wanted
    Invoke = 2,    // client: dispatch id, flags, arguments
    Release = 3,   // client: the last reference has gone
    Reply = 0x81,  // server: status and its description
    Window = 0x82  // server, during a call: the window the call shows (its native id, 8 bytes)
};

struct Frame {
    Kind kind = Kind::Reply;
    QByteArray payload;
};

// Payload building and reading; a Reader fails (ok() false) on anything short or oversized.
class Writer {
public:
    Writer& u8(uint8_t v);
    Writer& u16(uint16_t v);
    Writer& u32(uint32_t v);
    Writer& u64(uint64_t v);
    Writer& bytes(const QByteArray& b);
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
};

class Reader {
public:
    explicit Reader(const QByteArray& in) : in_(in) {}
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    QByteArray bytes();
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == in_.size(); }

private:
    bool need(qsizetype n);
    const QByteArray& in_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// One end of the socket pair. Writes block until done; reads take what has arrived.
class Channel {
public:
    explicit Channel(int fd);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    int fd() const { return fd_; }
    bool send(Kind kind, const QByteArray& payload);

    enum class Status { Frame, NeedMore, Closed, Invalid };
    // Reads what has arrived without waiting and gives the next whole frame when there is one.
    Status receive(Frame& frame);

private:
    Status takeFrame(Frame& frame);
    int fd_;
    QByteArray pending_;
    bool closed_ = false;
};

// Starts the server executable (no shell involved) with the given arguments and a fresh channel to it.
// Returns the client's end, or nothing when the pair or the process could not be made.
struct StartedServer {
    std::unique_ptr<QProcess> process;
    std::unique_ptr<Channel> channel;
};
std::optional<StartedServer> startServer(const QString& program, const QStringList& arguments);

// The server's end, taken from the environment once; nothing when this process was not given one.
std::unique_ptr<Channel> takeInheritedChannel();

}  // namespace ostrel::automation
