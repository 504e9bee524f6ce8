#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/records/RewardTaskRecords.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/records/TeamMng.h"
#include "testing/base/table_load.h"
#include "trade_world.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kRwdMonster = 777;

// Row cells: 0 ID, 1 kind, 2 ring flag, 3 kill factor, 7 members, 8 time, 10 monster, 12 target,
// 26 money.
std::string RwdRow(int id, int kind, int rings, const char* factor, int members, int time, int target, int money)
{
    return kvtest::TableRow(35, {{0, std::to_string(id)},
                                 {1, std::to_string(kind)},
                                 {2, std::to_string(rings)},
                                 {3, factor},
                                 {7, std::to_string(members)},
                                 {8, std::to_string(time)},
                                 {10, std::to_string(kRwdMonster)},
                                 {12, std::to_string(target)},
                                 {25, factor},
                                 {26, std::to_string(money)}});
}

class RewardMissionTest : public testing::Test
{
protected:
    RewardMissionTest()
        : load(g_RewardTaskTable, RwdRow(50, 13, 1, "0.5", 0, 0, 10, 100) + RwdRow(51, 13, 0, "0", 0, 2, 5, 0) +
                                      RwdRow(60, 11, 0, "0", 2, 0, 2, 0) + RwdRow(61, 11, 0, "0", 3, 0, 2, 0) +
                                      RwdRow(62, 11, 0, "0", 2, 0, 1, 100))
    {
        gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay = 5;
        gFormulaParaSet.CanGetTeamRewardTaskMaxNumberDuringOneDay = 5;
        gFormulaParaSet.TaskGuerdonMultiple_Money = 1;
        monster = w.world.Person(w.room, kRwdMonster);
    }
    int Send(CKVPlayer* from, WORD id, uint32_t mission)
    {
        uint8_t pack[14] = {14, 0, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
        std::memcpy(pack + 10, &mission, 4);
        return w.mng.ExplainClientMsg(pack, sizeof(pack), from);
    }
    void Kill(CKVPlayer* killer, int times)
    {
        for (int i = 0; i < times; ++i)
        {
            int err = 0;
            w.mng.DoChangeTeamRewardMissionByKillNPC(killer, monster, err);
            w.mng.DoChangeIdioRewardMissionByKillNPC(killer, monster, err);
        }
    }
    SSTOCRewardTaskUpdate Held(CKVPlayer* player, ENUM_MISSION_TYPE type)
    {
        const SKVPlayerRewardTaskData* data = player->GetNowRewardTask(type);
        return data ? data->Update : SSTOCRewardTaskUpdate();
    }

    kvtest::TradeWorld w;
    kvtest::ScopedTableLoad<CRewardTaskTable> load;
    // The process's team manager, emptied before and after the test.
    struct TeamsEmptied
    {
        TeamsEmptied() { CTeamMng::m_pTeamMng->Release(); }
        ~TeamsEmptied() { CTeamMng::m_pTeamMng->Release(); }
    } emptied;
    CTeamMng& teams = *CTeamMng::m_pTeamMng;
    CKVPerson* monster = nullptr;
};

TEST_F(RewardMissionTest, RingTargetsGrowAndRingsMayBeTakenAgain)
{
    const int targets[] = {10, 15, 20};
    ASSERT_EQ(Send(w.a, 4381, 50), 1);
    for (int ring = 0; ring < 3; ++ring)
    {
        Kill(w.a, targets[ring] - 1);
        EXPECT_EQ(Held(w.a, MISSION_TYPE_13).nValue6, targets[ring] - 1) << ring;
        EXPECT_EQ(Held(w.a, MISSION_TYPE_13).nValue10, 1) << ring;
        Kill(w.a, 1);
        const SSTOCRewardTaskUpdate u = Held(w.a, MISSION_TYPE_13);
        EXPECT_EQ(u.nValue10, 4) << ring;
        EXPECT_EQ(u.nValue2, ring + 1) << ring;
        EXPECT_EQ(u.nValue6, 0) << ring;
        // The completed ring may be taken again (err 3).
        int err = 0;
        int32_t values[29];
        int count = 29;
        EXPECT_EQ(w.mng.IsCanAddRewardMission(w.a, 50, err, values, count), 1);
        EXPECT_EQ(err, 3);
        ASSERT_EQ(Send(w.a, 4381, 50), 1);
        EXPECT_EQ(Held(w.a, MISSION_TYPE_13).nValue2, ring + 1);
    }
    // Giving up while three rings wait is refused with err 1.
    int err = 0;
    EXPECT_EQ(w.mng.DoDelRewardMission(w.a, 1, err, 1, MISSION_TYPE_13), 0);
    EXPECT_EQ(err, 1);
    // Finishing pays ring by ring: 100, 150, 200.
    w.a->SetInt(156, 0);
    EXPECT_EQ(w.mng.DoFinishRewardMission(w.a, err), 1);
    EXPECT_EQ(w.a->GetInt(156), 450);
    EXPECT_EQ(Held(w.a, MISSION_TYPE_13).nValue13, 3);
    EXPECT_EQ(w.mng.DoDelRewardMission(w.a, 1, err, 1, MISSION_TYPE_13), 1);
    auto removed = w.Packs(13529, w.a);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].p1, 1);
    EXPECT_EQ(w.a->GetNowRewardTask(MISSION_TYPE_13), nullptr);
}

TEST_F(RewardMissionTest, TimeRunsOutAndRemovesTheMission)
{
    ASSERT_EQ(Send(w.a, 4381, 51), 1);
    int err = 0;
    // No time counts before the first kill.
    EXPECT_EQ(w.mng.DoChangeIdioRewardMissionByTime(w.a, err), 1);
    EXPECT_EQ(Held(w.a, MISSION_TYPE_13).nValue3, -1);
    // The first kill starts the clock: the limit plus one.
    Kill(w.a, 1);
    EXPECT_EQ(Held(w.a, MISSION_TYPE_13).nValue3, 3);
    EXPECT_EQ(w.mng.DoChangeIdioRewardMissionByTime(w.a, err), 1);
    EXPECT_EQ(w.mng.DoChangeIdioRewardMissionByTime(w.a, err), 1);
    EXPECT_EQ(Held(w.a, MISSION_TYPE_13).nValue3, 1);
    EXPECT_EQ(w.mng.DoChangeIdioRewardMissionByTime(w.a, err), 1);
    EXPECT_EQ(w.a->GetNowRewardTask(MISSION_TYPE_13), nullptr);
    auto removed = w.Packs(13529, w.a);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].p1, 2);
}

TEST_F(RewardMissionTest, TakingCodes)
{
    struct Case
    {
        CKVPlayer* player;
        uint32_t mission;
        int code;
        std::vector<int> values;
    };
    // b leads a team of b and c; a has none.
    CTeam* team = teams.AddTeam(0, 0xFFFFFFFFu);
    team->AddMember(902, 12, 0);
    team->AddMember(903, 13, 0);
    team->SetLeaderGlobleID(902);
    const Case cases[] = {
        {w.a, 99, 2, {}},
        {w.a, 60, 5, {}},
        {w.c, 60, 6, {}},
        {w.b, 61, 9, {3}},
    };
    for (const Case& c : cases)
    {
        int err = 0;
        int32_t values[29] = {};
        int count = 29;
        EXPECT_EQ(w.mng.IsCanAddRewardMission(c.player, c.mission, err, values, count), 0) << c.mission;
        EXPECT_EQ(err, c.code) << c.mission;
        EXPECT_EQ(std::vector<int>(values, values + count), c.values) << c.mission;
    }
    // Daily limit: code 11 with the limit; the refusal goes out as 13527 {0, 11, 2}.
    gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay = 0;
    EXPECT_EQ(Send(w.a, 4381, 50), 1);
    auto refused = w.Packs(13527, w.a);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].p1, 0);
    EXPECT_EQ(refused[0].p2, 11);
    EXPECT_EQ(refused[0].p3, 2);
    EXPECT_EQ(refused[0].body.size(), 8u);
}

TEST_F(RewardMissionTest, TeamKillsKeepTheCopiesInStep)
{
    CTeam* team = teams.AddTeam(0, 0xFFFFFFFFu);
    team->AddMember(901, 11, 0);
    team->AddMember(902, 12, 0);
    team->SetLeaderGlobleID(901);
    ASSERT_EQ(Send(w.a, 4381, 60), 1);
    ASSERT_NE(team->GetRewardTaskData(), nullptr);
    EXPECT_EQ(team->GetRewardTaskMemberNumber(), 2);
    EXPECT_EQ(team->IsHaveLogic(), 1);
    auto taken = w.Packs(13527, w.b);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].p2, 11);
    EXPECT_EQ(taken[0].p3, 3);
    // A personal mission counts nothing while the team holds one.
    ASSERT_EQ(Send(w.b, 4381, 50), 1);
    Kill(w.b, 1);
    EXPECT_EQ(Held(w.b, MISSION_TYPE_13).nValue6, 0);
    EXPECT_EQ(Held(w.a, MISSION_TYPE_11).nValue6, 1);
    EXPECT_EQ(Held(w.b, MISSION_TYPE_11).nValue6, 1);
    Kill(w.a, 1);
    EXPECT_EQ(Held(w.b, MISSION_TYPE_11).nValue10, 2);
    EXPECT_EQ(team->GetRewardTaskData()->Update.nValue10, 2);
    // Ending the team's mission removes every copy.
    int err = 0;
    EXPECT_EQ(w.mng.DoDelRewardMission(team, err, 2), 1);
    EXPECT_EQ(team->GetRewardTaskData(), nullptr);
    EXPECT_EQ(team->IsHaveLogic(), 0);
}
TEST_F(RewardMissionTest, TeamPrizesDoubleUnderActivityFive)
{
    CTeam* team = teams.AddTeam(0, 0xFFFFFFFFu);
    team->AddMember(901, 11, 0);
    team->AddMember(902, 12, 0);
    team->SetLeaderGlobleID(901);
    struct Case
    {
        int activity;
        int money;
    };
    const Case cases[] = {{0, 100}, {5, 200}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(Send(w.a, 4381, 62), 1);
        Kill(w.b, 1);
        ASSERT_EQ(team->GetRewardTaskData()->Update.nValue10, 2);
        w.a->SetInt(156, 0);
        w.b->SetInt(156, 0);
        const ENUM_RAND_ACTIVITY_TYPE saved = OptRandActivity(static_cast<ENUM_RAND_ACTIVITY_TYPE>(c.activity));
        int err = 0;
        w.mng.DoFinishRewardMission(w.a, err);
        OptRandActivity(saved);
        EXPECT_EQ(w.a->GetInt(156), c.money) << c.activity;
        EXPECT_EQ(w.b->GetInt(156), c.money) << c.activity;
        EXPECT_EQ(team->GetRewardTaskData()->Update.nValue10, 3);
        team->ClearRewardTaskData();
    }
}

// A record from another server may carry any ring counters: only rings from 0 on, and at most
// the most that may wait, are paid; other counters pay nothing and are logged.
TEST_F(RewardMissionTest, RingCountersOutsideTheirRangePayNothing)
{
    constexpr int kMost = CKVOperatorMng::MAX_UNPAID_REWARD_RINGS;
    struct Case
    {
        int paid, rings;
        int result, err;
        int money;  // -1: not checked
    };
    const Case cases[] = {
        {1, 3, 1, 0, 350},  // rings 1 and 2: 150 + 200
        {INT32_MIN, 3, 0, -3, 0},
        {-1, 3, 0, -3, 0},
        {0, INT32_MAX, 0, -3, 0},
        {INT32_MIN, INT32_MAX, 0, -3, 0},
        {5, 5 + kMost + 1, 0, -3, 0},
        {5, 5 + kMost, 1, 0, -1},
    };
    ASSERT_EQ(Send(w.a, 4381, 50), 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.paid << ".." << c.rings);
        SSTOCRewardTaskUpdate& u = w.a->GetNowRewardTask(MISSION_TYPE_13)->Update;
        u.nValue10 = 1;
        u.nValue13 = c.paid;
        u.nValue2 = c.rings;
        w.a->SetInt(156, 0);
        w.NewLogTexts();
        int err = 0;
        EXPECT_EQ(w.mng.DoRewardMissionPrize(w.a, err, MISSION_TYPE_13), c.result);
        EXPECT_EQ(err, c.err);
        if (c.money >= 0)
        {
            EXPECT_EQ(w.a->GetInt(156), c.money);
        }
        const std::vector<std::string> log = w.NewLogTexts();
        if (c.result == 1)
        {
            EXPECT_EQ(u.nValue13, c.rings);
            EXPECT_THAT(log, IsEmpty());
        }
        else
        {
            EXPECT_EQ(u.nValue13, c.paid);
            EXPECT_EQ(u.nValue2, c.rings);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_THAT(log[0], testing::HasSubstr("悬赏任务(50)的环数有误"));
        }
    }
}

}  // namespace
