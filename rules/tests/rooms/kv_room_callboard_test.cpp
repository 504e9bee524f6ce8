#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_store.h"
#include "rules/boards/Callboard.h"
#include "rules/rooms/KVRoom.h"
#include "testing/bytes.h"
#include "win32/clock.h"

namespace
{
std::vector<uint8_t> RoomBoardIndex(uint32_t board, uint32_t next, const std::vector<uint32_t>& ids)
{
    kvtest::Bytes bytes;
    bytes.u32(0).u32(board).u32(next).u32(static_cast<uint32_t>(ids.size()));
    for (uint32_t id : ids) bytes.u32(id);
    return bytes.vec();
}

std::vector<uint8_t> RoomBulletinFile(uint32_t id, char16_t info)
{
    return kvtest::Bytes().u32(1000).u32(id).u32(1).u16(info).u32(1000).u32(0).u32(0).vec();
}
}  // namespace

TEST(RoomCallboard, LoadedOnFirstUseFromTheRoomsFolders)
{
    kvtest::BoardStore store;
    store.Put("SceneCallboard/town/Callboard_3/Index.use", RoomBoardIndex(3, 2, {0, 1}));
    store.Put("SceneCallboard/town/Callboard_3/Bulletin_0", RoomBulletinFile(0, u'a'));
    store.Put("SceneCallboard/town/Callboard_3/Bulletin_1", RoomBulletinFile(1, u'b'));
    store.Put("SceneCallboard/town/Rewardboard_3/Index.use", RoomBoardIndex(77, 0, {}));
    CKVRoom room;
    room.SetAlias("town");
    EXPECT_EQ(room.GetCallboard(101), nullptr);
    CCallboard* board = room.GetCallboard(3);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetBulletinCount(), 2);
    EXPECT_EQ(std::u16string(board->GetBulletinByIndex(1)->GetInfo()), u"b");
    EXPECT_EQ(board->GetCallboardFileName(), "SceneCallboard\\town\\Callboard_3");
    CRewardBoard* rewards = board->GetRewardBoard();
    EXPECT_EQ(rewards->GetCallboardFileName(), "SceneCallboard\\town\\Rewardboard_3");
    EXPECT_EQ(rewards->GetChangeCount(), 0);
    EXPECT_EQ(room.GetCallboard(5), board) << "the one board, whatever the ID";
    EXPECT_EQ(room.GetCallboard(101), nullptr);
    room.Destroy();
    CKVRoom empty;
    empty.SetAlias("nowhere");
    CCallboard* fresh = empty.GetCallboard(100);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetID(), 100u);
    EXPECT_EQ(fresh->GetRewardBoard()->GetID(), 100u);
}

TEST(RoomCallboard, FrameDeletesRewardsFinishedBeforeTheCurrentHour)
{
    kvtest::BoardStore store;
    plat::TestClock clock;
    const int64_t now = 1800001800;  // 30 minutes into an hour
    clock.SetTime(static_cast<time_t>(now));
    CKVRoom room;
    room.SetAlias("r");
    CRewardBoard* rewards = room.GetCallboard(1)->GetRewardBoard();
    const int64_t finishes[] = {0, now - 3600, now - 1800, now + 7200, now - 1801};
    for (int64_t finish : finishes)
    {
        CReward reward;
        reward.SetRealFinishTime(finish);
        rewards->AddReward(reward, 2);
    }
    room.LogicFrame(1);
    ASSERT_EQ(rewards->GetBulletinCount(), 2);
    EXPECT_EQ(rewards->GetBulletinByIndex(0)->GetID(), 2u) << "finished within the current hour";
    EXPECT_EQ(rewards->GetBulletinByIndex(1)->GetID(), 3u);
    EXPECT_EQ(rewards->GetChangeCount(), 3);
    EXPECT_FALSE(store.Has("SceneCallboard/r/Rewardboard_1/Bulletin_0"));
    EXPECT_TRUE(store.Has("SceneCallboard/r/Rewardboard_1/Bulletin_2"));
    room.LogicFrame(1);
    EXPECT_EQ(rewards->GetChangeCount(), 3);
}
