// The team-PK contests of scenes 249 and 253: made once, their kill numbers and the scores
// sent to the players of the contest's scene.
#include <gtest/gtest.h>

#include <cstring>

#include "recording_host.h"
#include "rules/functions/KVFunc_PKMatch.h"
#include "rules/rooms/PKMatchMng.h"
#include "testing/rules/test_world.h"

namespace
{
TEST(PKMatchFunctions, TheTwoContestsAreMadeOnceWithTheirItems)
{
    CPKMatch* first = GetPKMatchBySceneID(249);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetPKMatchBySceneID(249), first);
    EXPECT_EQ(first->GetItemA(), 440540);
    EXPECT_EQ(first->GetItemB(), 440541);
    CPKMatch* second = GetPKMatchBySceneID(253);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetItemA(), 440553);
    EXPECT_EQ(second->GetItemB(), 440554);
    for (DWORD other : {0u, 248u, 250u, 252u, 0xFFFFFFFFu}) EXPECT_EQ(GetPKMatchBySceneID(other), nullptr) << other;
    EXPECT_EQ(GetPKTeamKillNum(250, 0), -1);
    SetPKTeamKillNum(250, 0, 5);  // no contest: nothing
}

TEST(PKMatchFunctions, KillNumbersGoToEveryPlayerOfTheScene)
{
    kvtest::TestWorld world;
    kvtest::RecordingHost host;
    CKVRoom* arena = world.Room(253);
    CKVPlayer* a = world.Player(1, 10, arena);
    CKVPlayer* b = world.Player(2, 20, arena);
    world.Player(3, 30, world.Room(19));
    world.Person(arena);

    SetPKTeamKillNum(253, 0, 4);
    SetPKTeamKillNum(253, 1, 2);
    EXPECT_EQ(GetPKTeamKillNum(253, 0), 4);
    EXPECT_EQ(GetPKTeamKillNum(253, 1), 2);
    EXPECT_EQ(GetPKTeamKillNum(253, 2), -1);
    EXPECT_EQ(GetPKTeamKillNum(249, 0), 0);  // the other contest keeps its own
    host.clientPacks.clear();
    SetPKTeamKillNum(253, 2, 9);  // no side changes, the scores still go out
    const auto packs = host.PacksOf(CPKMatch::PACK_PK_MATCH);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].netID, a->IDNet());
    EXPECT_EQ(packs[1].netID, b->IDNet());
    for (const auto& pack : packs)
    {
        EXPECT_EQ((std::vector<int>{pack.p1, pack.p2, pack.p3}), (std::vector<int>{2, 0xFFFF, 0xFFFF}));
        ASSERT_EQ(pack.body.size(), 8u);
        int32_t scores[2] = {};
        std::memcpy(scores, pack.body.data(), sizeof(scores));
        EXPECT_EQ(scores[0], 4);
        EXPECT_EQ(scores[1], 2);
    }
    EXPECT_EQ(GetPKMatchBySceneID(253)->GetOvertimeKillNum(0), 0);  // no overtime outside state 3
    SetPKTeamKillNum(253, 0, 0);
    SetPKTeamKillNum(253, 1, 0);
}
}  // namespace
