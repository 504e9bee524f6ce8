// Rule functions that drive monsters: the NPCs of one kind in a scene, the players a
// monster sees, and the skill-slot forwarders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/functions/KVFunc_Monster.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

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

TEST(MonsterFunctions, SubEffectsArePutOnAndTakenOff)
{
    kvtest::TypeTablesGuard types;
    CORE_Init();
    kvtest::ScopedSubEffectTable effects{"55\t2\t\t1\t0\t95\n"};
    kvtest::TestWorld world;
    kvtest::RecordingHost host;
    CKVPerson* wolf = world.Person(world.Room(12));
    EXPECT_EQ(SetMonsterSubEffect(nullptr, 55, 3, 7, 1, 1, -1.0f, 1), 0);
    EXPECT_EQ(SetMonsterSubEffect(wolf, 56, 3, 7, 1, 1, -1.0f, 1), 0);  // no such effect
    EXPECT_TRUE(host.SentWords(1011).empty());

    EXPECT_EQ(SetMonsterSubEffect(wolf, 55, 3, 7, 1, 1, -1.0f, 1), 1);
    const auto live = [wolf]
    {
        std::vector<std::vector<int>> out;
        for (const SKVPersonSubEffect& r : wolf->GetPersonSubEffectList())
            if (r.nMode != -1)
                out.push_back(
                    {r.nSource, r.nCasterID, r.nID[0], r.nID[1], r.sEffect.nEffectID, r.sEffect.nParam, r.nMode});
        return out;
    };
    EXPECT_EQ(live(), (std::vector<std::vector<int>>{{2, wolf->ID(), 7, 7, 55, 3, 1}}));
    EXPECT_FLOAT_EQ(wolf->GetPersonSubEffectList().front().fRemainTime, -1.0f);
    EXPECT_EQ(host.SentWords(1011), (std::vector<std::vector<int>>{{117, wolf->ID()}}));

    // Taking off another level or source finds nothing and still answers 1; then the match.
    EXPECT_EQ(SetMonsterSubEffect(wolf, 55, 4, 7, 0, 1, -1.0f, 0), 1);
    EXPECT_EQ(SetMonsterSubEffect(wolf, 55, 3, 8, 0, 1, -1.0f, 0), 1);
    EXPECT_EQ(live().size(), 1u);
    EXPECT_EQ(SetMonsterSubEffect(wolf, 55, 3, 7, 0, 1, -1.0f, 1), 1);
    EXPECT_TRUE(live().empty());
    EXPECT_EQ(host.SentWords(1011).size(), 2u);
}
}  // namespace
