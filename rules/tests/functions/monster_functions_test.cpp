// Rule functions that drive monsters: the NPCs of one kind in a scene, the players a
// monster sees, and the skill-slot forwarders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "recording_host.h"
#include "rules/functions/KVFunc_Monster.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"

namespace
{
TEST(MonsterFunctions, NPCsOfOneIndexUpToTheCapacity)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    CKVRoom* room = world.Room(12);
    std::vector<CKVPerson*> wolves;
    for (int i = 0; i < 3; ++i)
    {
        CKVPerson* wolf = world.Person(room);
        wolf->SetIndex("kv/wolf");
        wolves.push_back(wolf);
    }
    world.Person(room)->SetIndex("kv/bear");
    world.Person(room)->SetIndex("KV/WOLF");

    CKVPerson* out[4] = {};
    int count = 2;
    EXPECT_EQ(GetOneTypeNPCInfo(12, "kv/wolf", out, count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out[0], wolves[0]);
    EXPECT_EQ(out[1], wolves[1]);
    EXPECT_EQ(out[2], nullptr);
    count = 4;
    EXPECT_EQ(GetOneTypeNPCInfo(12, "kv/wolf", out, count), 1);
    EXPECT_EQ(count, 3);
    count = 0;
    EXPECT_EQ(GetOneTypeNPCInfo(12, "kv/wolf", out, count), 1);
    EXPECT_EQ(count, 0);
    count = 4;
    EXPECT_EQ(GetOneTypeNPCInfo(13, "kv/wolf", out, count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(capture.Texts().empty());
    count = -1;
    EXPECT_EQ(GetOneTypeNPCInfo(12, "kv/wolf", out, count), 0);
    count = 2;
    EXPECT_EQ(GetOneTypeNPCInfo(0xFFFFFFFFu, "kv/wolf", out, count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(capture.Texts().size(), 2u);
}

TEST(MonsterFunctions, PlayersSeenAreWhatTheHostWrites)
{
    kvtest::TestWorld world;
    CKVPerson* wolf = world.Person(world.Room(12));
    wolf->SetActorCRID(444);
    EXPECT_EQ(GetMonsterSeePlayerNum(wolf), 0);  // no host
    kvtest::RecordingHost host;
    host.answers[KV_MSG_MONSTER_SEE_PLAYER_NUM] = [](const std::vector<int>& w)
    {
        if (w[0] == 444) *kvtest::RecordingHost::Address<int>(w, 1) = 6;
    };
    EXPECT_EQ(GetMonsterSeePlayerNum(wolf), 6);
    EXPECT_EQ(GetMonsterSeePlayerNum(nullptr), 0);
    EXPECT_EQ(GetMonsterSeePlayerNum(world.Item(3)), 0);
    ASSERT_EQ(host.Sent(KV_MSG_MONSTER_SEE_PLAYER_NUM).size(), 1u);
    EXPECT_EQ(host.Sent(KV_MSG_MONSTER_SEE_PLAYER_NUM)[0].words.size(), 3u);
}

TEST(MonsterFunctions, SkillSlotForwardersRefuseWhatIsNoPerson)
{
    kvtest::TestWorld world;
    CKVItem* item = world.Item(3);
    EXPECT_EQ(GetMonsterDefaultSkillIndexLgc(nullptr), -1);
    EXPECT_EQ(GetMonsterCurrentSkillIndexLgc(item), -1);
    EXPECT_EQ(SetMonsterDefaultSkillIndexLgc(item, 1), 0);
    EXPECT_EQ(SetMonsterCurrentSkillIndexLgc(nullptr, 1, 0, 1, 0, nullptr), 0);
    EXPECT_EQ(SetMonsterNextAttackerPlayer(item, nullptr), 0);
    CKVPerson* wolf = world.Person();
    wolf->SetActorCRID(55);
    EXPECT_EQ(SetMonsterNextAttackerPlayer(wolf, wolf), 1);
    EXPECT_EQ(GetMonsterDefaultSkillIndexLgc(wolf), wolf->GetMonsterDefaultSkillIndex());
}
}  // namespace
