/*
 * Estimates whether the process can take a given number of more bytes. It checks the address-space
 * and data limits from getrlimit against usage read from /proc/self/statm, then checks
 * MemAvailable from /proc/meminfo. An unlimited limit or an unreadable source counts as room.
 */
#include "platform/memory_room.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

namespace ostrel::memory {

namespace {

// The pages of /proc/self/statm's field (0: the whole address space, 5: data and stack).
std::optional<qint64> pagesInUse(int field) {
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0;
    // Reads fields 0 through field and keeps only the last one read.
    for (int i = 0; i <= field; ++i)
        if (!(statm >> pages))
            return std::nullopt;
    return pages;
}

bool withinLimit(int resource, int statmField, qint64 bytes) {
    struct rlimit limit {};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    const std::optional<qint64> pages = pagesInUse(statmField);
    if (!pages)
        return true;
    const qint64 used = *pages * ::sysconf(_SC_PAGESIZE);
    // With 4096-byte pages, 1000 pages in use and a limit of 5,000,000 bytes, up to 904,000 more
    // bytes fit.
    return used + bytes <= qint64(limit.rlim_cur);
}

// MemAvailable of /proc/meminfo, in bytes.
std::optional<qint64> availableOnTheMachine() {
    std::ifstream meminfo("/proc/meminfo");
    std::string name, unit;
    qint64 kilobytes = 0;
    while (meminfo >> name >> kilobytes) {
        // Discards the rest of the line, such as the kB unit.
        std::getline(meminfo, unit);
        if (name == "MemAvailable:")
            return kilobytes * 1024;
    }
    return std::nullopt;
}

}  // namespace

bool roomFor(qint64 bytes) {
    if (!withinLimit(RLIMIT_AS, 0, bytes) || !withinLimit(RLIMIT_DATA, 5, bytes))
        return false;
    const std::optional<qint64> available = availableOnTheMachine();
    return !available || bytes <= *available;
}

}  // namespace ostrel::memory
