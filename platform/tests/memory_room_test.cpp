// Whether memory can still be taken: within the process's own limits and what the machine has.
#include "platform/memory_room.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>

namespace {

TEST(MemoryRoomTest, RoomEndsAtTheAddressSpaceLimitAndWhatTheMachineHas) {
    EXPECT_TRUE(ostrel::memory::roomFor(1 << 20));
    EXPECT_FALSE(ostrel::memory::roomFor(qint64(1) << 62)) << "more than any machine has";
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
    QFile statm("/proc/self/statm");
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const qint64 inUse = statm.readAll().split(' ').at(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
    rlimit lowered = before;
    lowered.rlim_cur = rlim_t(inUse + (256 << 20));
    if (before.rlim_max != RLIM_INFINITY && lowered.rlim_cur > before.rlim_max)
        GTEST_SKIP() << "the hard limit leaves no room to lower";
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &lowered), 0);
    const bool small = ostrel::memory::roomFor(64 << 20);
    const bool large = ostrel::memory::roomFor(qint64(512) << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &before), 0);
    EXPECT_TRUE(small);
    EXPECT_FALSE(large);
}

}  // namespace
