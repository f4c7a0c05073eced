#pragma once
// What the benchmarks that time windows need of a real X server: one of their own, and a connection of
// their own to it that sees windows being mapped and what they show, and acts as the user does (pointer,
// keys, a window's close button). The benchmarked programs are not told anything: a window counts as
// painted once the pixels the server holds for it are what it finally shows.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Xlib's own header defines names such as KeyPress as macros, which would clash with Qt's: users of this
// header see neither it nor its types.
struct _XDisplay;

namespace bench {

using Clock = std::chrono::steady_clock;
using Window = unsigned long;  // an X window's id

// Called before any connection to an X server is opened, when connections are used from more than one thread.
void InitXThreads();

// Xvfb on a display it picks itself, so runs side by side never share one; ended with the object.
class PrivateXServer {
public:
    PrivateXServer();  // throws std::runtime_error when the server does not start
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& Name() const { return m_name; }  // ":N", for DISPLAY

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// A window's pixels as the server holds them.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Whether this shows the same as `other`, up to a few pixels: a text cursor blinks.
    bool Matches(const WindowImage& other) const;
};

class XObserver {
public:
    explicit XObserver(const std::string& display);  // throws std::runtime_error
    ~XObserver();
    XObserver(const XObserver&) = delete;
    XObserver& operator=(const XObserver&) = delete;

    // The first top-level window mapped from now on for which `matches` holds; none by the deadline.
    std::optional<Window> WaitForMappedWindow(const std::function<bool(Window)>& matches, Clock::time_point deadline);
    // Forgets the windows mapped so far, so that the next wait sees only windows mapped after this.
    void ForgetMappedWindows();
    pid_t WindowPid(Window window);
    // What the window shows now. Read through shared memory: read through the connection, a large window
    // keeps the server busy long enough to hold up the program being watched, and the watching with it.
    WindowImage Grab(Window window);
    // When the window first showed `expected`, watching what is drawn into it: the moment the server
    // reported the drawing that made it so, or, when it already showed it, now. None by the deadline.
    std::optional<Clock::time_point> WaitForImage(Window window, const WindowImage& expected,
                                                  Clock::time_point deadline);
    // The user's actions, each sent at once.
    void Click(Window window, int x, int y);      // left button, at a point of the window
    void Key(Window focus, const char* keyName);  // gives `focus` the keyboard first, as a click on it would
    void Close(Window window);                    // what a window manager sends for the close button
    // Processes what the server has sent until the deadline.
    void Pump(Clock::time_point deadline);

private:
    struct SharedImage;  // an image in memory shared with the server, of one size

    bool ReadEvents(Clock::time_point deadline);

    _XDisplay* m_display = nullptr;
    Window m_root = 0;
    int m_damageEvent = 0;
    unsigned long m_wmPid = 0;  // atoms
    unsigned long m_wmProtocols = 0;
    unsigned long m_wmDeleteWindow = 0;
    std::deque<Window> m_mapped;
    std::map<unsigned long, Clock::time_point> m_damaged;  // by damage object: the last report, unseen
    std::unique_ptr<SharedImage> m_shared;                 // of the last size grabbed
};

}  // namespace bench
