/*
 * Starts a private Xvfb and watches it through one Xlib connection. The constructor subscribes to
 * structure changes among the root window's children. ReadEvents drains the connection into two
 * pieces of shared state: a queue of newly mapped top-level windows and, per damage object, the
 * time of its latest unseen report. WaitForMappedWindow consumes that queue. WaitForImage creates
 * a damage object and, after each report, grabs the window through one reusable shared-memory
 * image and compares it with the expected picture. Click, Key and Close send synthetic input and
 * flush it at once, without waiting for the server.
 */
#include "bench/x11/x_observer.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

// A text cursor is a line of a pixel or two across one line of text; more than this is a different picture.
constexpr int kCursorPixels = 100;

// A window that goes away while it is looked at makes requests fail; they then count as seeing nothing.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Gives a timeout for poll. It rounds up by one so that truncation never wakes poll just before
// the deadline: 2.7 ms left gives a count of 2, returned as 3. A deadline already past gives 0, so
// poll returns at once.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left) + 1;
}

}  // namespace

void InitXThreads() { XInitThreads(); }

PrivateXServer::PrivateXServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    // A failed fork leaves m_pid at -1, which the read loop and the clean-up below both check.
    m_pid = fork();
    if (m_pid == 0) {
        // The server writes its display number to descriptor 3 once it accepts connections.
        dup2(pipeEnds[1], 3);
        // The server's own output is discarded so that it does not mix with the benchmark's.
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // -noreset keeps the server alive when its last client disconnects. -nolisten tcp leaves
        // only local connections.
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when exec fails. The pipe then closes with nothing written, and the parent
        // throws.
        _exit(127);
    }
    // The parent closes its write end, so that the child's exit ends the read below with
    // end-of-file instead of waiting out the deadline.
    close(pipeEnds[1]);
    std::string number;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    char c = 0;
    // Reads the number one byte at a time until a newline, end-of-file, an error or the 10-second
    // deadline. Whatever digits arrived before then make the display number.
    while (m_pid > 0 && poll(&readable, 1, MillisecondsUntil(deadline)) > 0 && read(pipeEnds[0], &c, 1) == 1 &&
           c != '\n')
        number += c;
    close(pipeEnds[0]);
    // An empty number means fork or exec failed, or the server was not ready in time. A started
    // child is killed and reaped before throwing, so no process outlives the failed constructor.
    if (number.empty()) {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        throw std::runtime_error("Xvfb did not start");
    }
    // A written "99" gives ":99".
    m_name = ":" + number;
}

PrivateXServer::~PrivateXServer() {
    // Reaching the destructor means the constructor did not throw, so m_pid is a real child.
    // Waiting reaps it, so no zombie is left.
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

bool WindowImage::Matches(const WindowImage& other) const {
    // A failed or empty grab never matches, so WaitForImage keeps waiting instead of accepting a
    // blank picture.
    if (width != other.width || height != other.height || pixels.empty())
        return false;
    int differing = 0;
    // Stops as soon as the count passes kCursorPixels: 100 differing pixels still match, but the
    // 101st fails at once.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != other.pixels[i] && ++differing > kCursorPixels)
            return false;
    return true;
}

struct XObserver::SharedImage {
    Display* display;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;

    // XShmCreateImage with no data gives the image header first. Its bytes_per_line then sizes the
    // segment, which may be more than width times the pixel size.
    SharedImage(Display* display, Visual* visual, int depth, int width, int height) : display(display) {
        segment.shmid = -1;
        image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &segment, width, height);
        if (!image)
            throw std::runtime_error("no shared image");
        segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        // Marked for removal at once: it goes when both this and the server have let go of it.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        // shmat signals failure with (char*)-1. data is cleared before XDestroyImage because that
        // call frees data, and this memory was never allocated by Xlib.
        if (segment.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display, &segment)) {
            image->data = nullptr;
            XDestroyImage(image);
            throw std::runtime_error("no shared memory for images");
        }
        // The sync makes the server attach now, so an attach error is reported before the first
        // grab.
        XSync(display, False);
    }
    ~SharedImage() {
        // The server lets go first, and the sync waits for that, before the local mapping is
        // detached.
        XShmDetach(display, &segment);
        XSync(display, False);
        image->data = nullptr;
        XDestroyImage(image);
        shmdt(segment.shmaddr);
    }
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;
};

XObserver::XObserver(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    if (!m_display)
        throw std::runtime_error("cannot connect to X display " + display);
    // Xlib's error handler is process-wide, so requests on any display in this process are ignored
    // rather than aborting when they fail.
    XSetErrorHandler(IgnoreError);
    int damageError = 0, testEvent = 0, testError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(m_display, &m_damageEvent, &damageError) ||
        !XTestQueryExtension(m_display, &testEvent, &testError, &major, &minor) || !XShmQueryExtension(m_display))
        throw std::runtime_error("the X server lacks the DAMAGE, XTEST or MIT-SHM extension");
    m_root = DefaultRootWindow(m_display);
    m_wmPid = XInternAtom(m_display, "_NET_WM_PID", False);
    m_wmProtocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_wmDeleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    // SubstructureNotifyMask on the root reports mapping of the root's children, that is,
    // top-level windows. The sync puts the subscription in place before the caller starts a
    // program.
    XSelectInput(m_display, m_root, SubstructureNotifyMask);
    XSync(m_display, False);
}

XObserver::~XObserver() {
    // The shared image is released first because its destructor still needs the open display.
    m_shared.reset();
    XCloseDisplay(m_display);
}

bool XObserver::ReadEvents(Clock::time_point deadline) {
    // Events Xlib has already queued are not visible to poll on the socket, so they are checked
    // first. Returns false only when nothing arrives by the deadline.
    if (XPending(m_display) == 0) {
        pollfd readable{ConnectionNumber(m_display), POLLIN, 0};
        // Readable data may still make up no complete event, which also counts as nothing read.
        if (poll(&readable, 1, MillisecondsUntil(deadline)) <= 0 || XPending(m_display) == 0)
            return false;
    }
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // An event whose event field is the root comes from the root subscription.
        // Override-redirect windows such as menus and tooltips are skipped.
        if (event.type == MapNotify && event.xmap.event == m_root && !event.xmap.override_redirect)
            m_mapped.push_back(event.xmap.window);
        else if (event.type == m_damageEvent + XDamageNotify)
            m_damaged.emplace(reinterpret_cast<XDamageNotifyEvent&>(event).damage, Clock::now());
    }
    return true;
}

void XObserver::Pump(Clock::time_point deadline) {
    // Each call returns at the latest around the deadline, so the loop ends shortly after it.
    while (Clock::now() < deadline)
        ReadEvents(deadline);
}

void XObserver::ForgetMappedWindows() {
    // The deadline is now, so each read waits about a millisecond at most. Maps the server already
    // sent are read before the queue is cleared, while damage reports read in passing are kept.
    while (ReadEvents(Clock::now())) {
    }
    m_mapped.clear();
}

std::optional<Window> XObserver::WaitForMappedWindow(const std::function<bool(Window)>& matches,
                                                     Clock::time_point deadline) {
    while (true) {
        // Windows are tried in order of mapping. Those that do not match are dropped for good, and
        // a queued match is returned even after the deadline.
        while (!m_mapped.empty()) {
            const Window window = m_mapped.front();
            m_mapped.pop_front();
            if (matches(window))
                return window;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        ReadEvents(deadline);
    }
}

pid_t XObserver::WindowPid(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    // Xlib returns format-32 property data as an array of long, hence the unsigned long read. A
    // missing or malformed _NET_WM_PID leaves pid at 0.
    if (XGetWindowProperty(m_display, window, m_wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

WindowImage XObserver::Grab(Window window) {
    WindowImage image;
    XWindowAttributes attributes;
    // A window that is gone or not viewable gives an empty image, which never matches.
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return image;
    // One segment is kept and rebuilt only when the size or depth changes. The old one is released
    // before the new one is made.
    if (!m_shared || m_shared->image->width != attributes.width || m_shared->image->height != attributes.height ||
        m_shared->image->depth != attributes.depth) {
        m_shared.reset();
        m_shared = std::make_unique<SharedImage>(m_display, attributes.visual, attributes.depth, attributes.width,
                                                 attributes.height);
    }
    const XImage* pixels = m_shared->image;
    if (!XShmGetImage(m_display, window, m_shared->image, 0, 0, AllPlanes))
        return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        // At 32 bits per pixel, rows are copied one by one because bytes_per_line may exceed the
        // row width. The top byte is masked off, so 0xFF336699 becomes 0x336699 and padding never
        // counts as a difference. Other layouts go pixel by pixel through XGetPixel.
        if (pixels->bits_per_pixel == 32) {
            std::memcpy(row, pixels->data + static_cast<std::size_t>(y) * pixels->bytes_per_line,
                        sizeof(std::uint32_t) * image.width);
            for (int x = 0; x < image.width; ++x)
                row[x] &= 0xFFFFFF;
        } else {
            for (int x = 0; x < image.width; ++x)
                row[x] = static_cast<std::uint32_t>(XGetPixel(m_shared->image, x, y));
        }
    }
    return image;
}

std::optional<Clock::time_point> XObserver::WaitForImage(Window window, const WindowImage& expected,
                                                         Clock::time_point deadline) {
    // XDamageReportNonEmpty reports only when the damage region turns non-empty. The sync creates
    // the object before the first grab, so any drawing after that grab is reported.
    const Damage damage = XDamageCreate(m_display, window, XDamageReportNonEmpty);
    XSync(m_display, False);
    std::optional<Clock::time_point> shown;
    Clock::time_point drawnAt = Clock::now();
    bool drawnSinceWatching = false;
    while (!shown) {
        // Grabs before waiting. A picture already shown returns now, because no drawing was seen
        // yet.
        if (Grab(window).Matches(expected)) {
            // Otherwise the result is the time of the report that preceded the matching grab, not
            // the time of the grab itself.
            shown = drawnSinceWatching ? drawnAt : Clock::now();
            break;
        }
        while (!m_damaged.count(damage) && Clock::now() < deadline)
            ReadEvents(deadline);
        // No report by the deadline ends the wait with no time.
        if (!m_damaged.count(damage))
            break;
        drawnAt = m_damaged[damage];
        drawnSinceWatching = true;
        m_damaged.erase(damage);
        // Emptying the region makes the next drawing produce a new report.
        XDamageSubtract(m_display, damage, None, None);
    }
    XDamageDestroy(m_display, damage);
    XSync(m_display, False);
    // Erasing again leaves no entry for this damage object in m_damaged.
    m_damaged.erase(damage);
    return shown;
}

void XObserver::Click(Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    // XTest moves the pointer in root coordinates, so the window point is translated first. Screen
    // -1 means the current screen.
    XTranslateCoordinates(m_display, window, m_root, x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

void XObserver::Key(Window focus, const char* keyName) {
    // The keyboard goes to focus first, so the key reaches that window regardless of where the
    // pointer is.
    XSetInputFocus(m_display, focus, RevertToPointerRoot, CurrentTime);
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keyName));
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
}

void XObserver::Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_wmProtocols;
    event.xclient.format = 32;
    // data.l[0] names the WM_DELETE_WINDOW protocol inside a WM_PROTOCOLS message, which is the
    // form window managers use for the close button.
    event.xclient.data.l[0] = static_cast<long>(m_wmDeleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

}  // namespace bench
