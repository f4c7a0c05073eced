/*
 * Checks how CCmdTarget routes commands through message maps. Each class builds a CMessageMap
 * once, holding a pointer to its base's map and its own rows. OnCmdMsg looks at the class's rows
 * before the base's, so a derived row for an id hides the base's row, while ids that only the base
 * handles still reach it. Rows match on both id and notification code, and range rows hand the id
 * to their handler. Window-message rows are found with FindMessageEntry and called with a
 * MessageArgs.
 */
#include "platform/cmd_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BaseTarget : public CCmdTarget {
    DECLARE_MESSAGE_MAP()

public:
    // Each handler appends a line here, so the tests check both which handler ran and in what
    // order.
    std::vector<std::string> calls;
    void OnBaseCommand() { calls.push_back("base 100"); }
    void OnShared() { calls.push_back("base shared"); }
};

class DerivedTarget : public BaseTarget {
    DECLARE_MESSAGE_MAP()

public:
    void OnClicked() { calls.push_back("clicked 7"); }
    void OnKillFocus() { calls.push_back("kill focus 7"); }
    void OnShared2() { calls.push_back("derived shared"); }
    void OnRecent(UINT id) { calls.push_back("recent " + std::to_string(id)); }
    void OnTick(UINT_PTR id) { calls.push_back("tick " + std::to_string(id)); }
};

const CMessageMap& BaseTarget::ClassMessageMap() {
    static const CMessageMap map{&CCmdTarget::ClassMessageMap(),
                                 {
                                     OnCommand(100, &BaseTarget::OnBaseCommand),
                                     OnCommand(200, &BaseTarget::OnShared),
                                 }};
    return map;
}

// Command 200 appears both here and in BaseTarget's map, and this row wins. Control 7 has two
// rows, told apart by notification code.
const CMessageMap& DerivedTarget::ClassMessageMap() {
    static const CMessageMap map{&BaseTarget::ClassMessageMap(),
                                 {
                                     OnBnClicked(7, &DerivedTarget::OnClicked),
                                     OnEnKillFocus(7, &DerivedTarget::OnKillFocus),
                                     OnCommand(200, &DerivedTarget::OnShared2),
                                     OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &DerivedTarget::OnRecent),
                                     OnWmTimer(&DerivedTarget::OnTick),
                                 }};
    return map;
}

}  // namespace

TEST(CmdTargetTest, RowsOfTheClassComeBeforeItsBaseAndTheBaseIsStillReached) {
    DerivedTarget target;
    // Only the derived row answers: calls never holds "base shared".
    EXPECT_TRUE(target.OnCmdMsg(200, CN_COMMAND));
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"derived shared", "base 100"}));
}

TEST(CmdTargetTest, NotificationCodesOfOneControlReachTheirOwnHandlers) {
    DerivedTarget target;
    EXPECT_TRUE(target.OnCmdMsg(7, int(EN_KILLFOCUS)));
    EXPECT_TRUE(target.OnCmdMsg(7, int(BN_CLICKED)));
    EXPECT_FALSE(target.OnCmdMsg(7, int(EN_CHANGE)));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"kill focus 7", "clicked 7"}));
}

TEST(CmdTargetTest, RangeRowsPassTheIdAndUnknownCommandsAreNotTaken) {
    DerivedTarget target;
    EXPECT_TRUE(target.OnCmdMsg(ID_FILE_MRU_FILE3, CN_COMMAND));
    // One past the range's last id finds no row, so nothing is called and false comes back.
    EXPECT_FALSE(target.OnCmdMsg(ID_FILE_MRU_FILE4 + 1, CN_COMMAND));
    EXPECT_FALSE(target.OnCmdMsg(999, CN_COMMAND));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"recent " + std::to_string(ID_FILE_MRU_FILE3)}));
}

TEST(CmdTargetTest, WindowMessageRowsUnpackTheirArguments) {
    DerivedTarget target;
    const MessageMapEntry* entry = target.FindMessageEntry(WM_TIMER);
    ASSERT_NE(entry, nullptr);
    // The second field carries the timer id: 9 here reaches OnTick as "tick 9".
    entry->call(target, MessageArgs{0, 9, 0, nullptr});
    EXPECT_EQ(target.calls, (std::vector<std::string>{"tick 9"}));
    EXPECT_EQ(target.FindMessageEntry(WM_PAINT), nullptr);
}
