// Whether memory can still be taken: within the process's own limits and what the machine has.
#include "platform/memory_room.h"

#include <gtest/gtest.h>

#include "platform/tests/address_space_limit.h"

namespace {

TEST(MemoryRoomTest, RoomEndsAtTheAddressSpaceLimitAndWhatTheMachineHas) {
    EXPECT_TRUE(ostrel::memory::roomFor(1 << 20));
    EXPECT_FALSE(ostrel::memory::roomFor(qint64(1) << 62)) << "more than any machine has";
    AddressSpaceLimit limit(256 << 20);
    if (!limit.HardLimitLeavesRoom())
        GTEST_SKIP() << "the hard limit leaves no room to lower";
    ASSERT_TRUE(limit.Lowered());
    const bool small = ostrel::memory::roomFor(64 << 20);
    const bool large = ostrel::memory::roomFor(qint64(512) << 20);
    ASSERT_TRUE(limit.Lift());
    EXPECT_TRUE(small);
    EXPECT_FALSE(large);
}

}  // namespace
