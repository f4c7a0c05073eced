#pragma once
// The process's address space held, for a scope, to what it uses now and a given room more: how a test
// meets memory running out without taking the machine's.
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QtGlobal>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 room) {
        QFile statm("/proc/self/statm");
        if (::getrlimit(RLIMIT_AS, &m_before) != 0 || !statm.open(QIODevice::ReadOnly))
            return;
        const qint64 inUse = statm.readAll().split(' ').at(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
        rlimit lowered = m_before;
        lowered.rlim_cur = rlim_t(inUse + room);
        m_hardLimitLeavesRoom = m_before.rlim_max == RLIM_INFINITY || lowered.rlim_cur <= m_before.rlim_max;
        m_lowered = m_hardLimitLeavesRoom && ::setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    ~AddressSpaceLimit() { Lift(); }

    bool HardLimitLeavesRoom() const { return m_hardLimitLeavesRoom; }
    bool Lowered() const { return m_lowered; }

    // Gives the limit back as it was, before the test's own checks need memory; false when it cannot.
    bool Lift() {
        if (!m_lowered)
            return true;
        m_lowered = false;
        return ::setrlimit(RLIMIT_AS, &m_before) == 0;
    }

private:
    rlimit m_before{};
    bool m_hardLimitLeavesRoom = false;
    bool m_lowered = false;
};
