// The PK match: its weekly window (also across the week's end), the start with its holders,
// the finish with result and flags, the overtime, and the entry and leave rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/rooms/PKMatchMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
constexpr int kPKItemA = 440553;
constexpr int kPKItemB = 440554;

class PKMatchTest : public testing::Test
{
protected:
    PKMatchTest() { CORE_Init(); }
    // A player of the arena with the match mission (value) holding `count` of the item.
    CKVPlayer* Holder(int net, int item, int count, int value = 0)
    {
        CKVPlayer* player = m_world.Player(net, 1000 + net, m_arena);
        player->NewMission(CPKMatch::PK_MISSION, value, 0, 0, 0);
        if (count > 0) m_world.ItemAt(player, item, 1, net % 10, net / 10)->SetInt(97, count);
        return player;
    }
    // The match packs of that kind: (p2, p3) each.
    std::vector<std::vector<int>> Kind(int kind) const
    {
        std::vector<std::vector<int>> out;
        for (const auto& pack : m_host.PacksOf(CPKMatch::PACK_PK_MATCH))
            if (pack.p1 == kind) out.push_back({pack.netID, pack.p2, pack.p3});
        return out;
    }
    // Moves the wall clock to minute m of the week.
    void AtWeekMinute(int m)
    {
        const int now = PKMatchWeekMinute();
        m_clock.SetTime(m_base + static_cast<time_t>(((m - now) % 10080 + 10080) % 10080) * 60);
        m_base = plat::Time();
        ASSERT_EQ(PKMatchWeekMinute(), m);
    }

    plat::TestClock m_clock;
    time_t m_base = [this]
    {
        m_clock.SetTime(1'700'000'000);
        return plat::Time();
    }();
    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_arena = m_world.Room(253);
    CPKMatch m_match{253, kPKItemA, kPKItemB};
};
}  // namespace

TEST_F(PKMatchTest, WindowInsideTheWeekAndAcrossItsEnd)
{
    m_match.SetState(9810);
    m_match.SetTeamA(60);
    const struct
    {
        int m;
        bool in, past;
    } inside[] = {
        {9809, false, false}, {9810, true, false}, {9869, true, false}, {9870, false, false}, {9871, false, true}};
    for (const auto& c : inside)
    {
        EXPECT_EQ(m_match.IsInWindow(c.m), c.in) << c.m;
        EXPECT_EQ(m_match.IsPastWindow(c.m), c.past) << c.m;
    }
    // Past the week's end the window is measured from its opening.
    m_match.SetState(10050);
    const struct
    {
        int m;
        bool in, past;
    } across[] = {{10050, true, false}, {10079, true, false}, {0, true, false},   {29, true, false},
                  {30, false, false},   {31, false, true},    {5000, false, true}};
    for (const auto& c : across)
    {
        EXPECT_EQ(m_match.IsInWindow(c.m), c.in) << c.m;
        EXPECT_EQ(m_match.IsPastWindow(c.m), c.past) << c.m;
    }
}

TEST_F(PKMatchTest, EmptyMatchEndsAtOnceAndWaitsForTheWindowToPass)
{
    m_match.SetState(10050);
    m_match.SetTeamA(60);
    AtWeekMinute(10060);
    m_match.Logic();  // nobody: both sides -1, a draw with flags 3
    EXPECT_EQ(m_match.GetState(), 1);
    EXPECT_EQ(m_match.GetTeamKillNum(0), -1);
    EXPECT_EQ(m_match.GetTeamKillNum(1), -1);
    EXPECT_THAT(m_log.Texts(), testing::Contains("Error： PK争霸赛结果(-1:-1)：未分胜负"));
    AtWeekMinute(20);
    m_match.Logic();
    EXPECT_EQ(m_match.GetState(), 1);
    AtWeekMinute(31);  // 61 minutes after it opened
    m_match.Logic();
    EXPECT_EQ(m_match.GetState(), 0);

    // A new begin while the state is 1 returns it to 0.
    m_match.Start();
    EXPECT_EQ(m_match.GetState(), 1);
    m_match.SetState(10050);
    EXPECT_EQ(m_match.GetState(), 1);
    m_match.SetState(9810);
    EXPECT_EQ(m_match.GetState(), 0);
}

TEST_F(PKMatchTest, StartPlacesAtMostFiveHoldersASide)
{
    std::vector<CKVPlayer*> a;
    for (int i = 1; i <= 6; ++i) a.push_back(Holder(i, kPKItemA, 1));
    Holder(7, kPKItemB, 1);
    CKVPlayer* none = Holder(9, 0, 0);
    m_world.Player(10, 1010, m_arena);  // no mission
    m_match.Start();
    EXPECT_EQ(m_match.GetState(), 2);
    EXPECT_EQ(m_arena->GetLockPKType(), ROOM_LOCK_PK_1);
    EXPECT_EQ(m_match.GetTeamPlayerNum(0), 5);
    EXPECT_EQ(m_match.GetTeamPlayerNum(1), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[static_cast<size_t>(i)]->GetMissionValue(CPKMatch::PK_MISSION, 0), 1);
    EXPECT_EQ(a[5]->GetMissionValue(CPKMatch::PK_MISSION, 0), 0);  // the sixth is left as he is
    EXPECT_FALSE(none->FindMission(CPKMatch::PK_MISSION, 0));      // a mission without a marker goes
    const auto names = Kind(0);
    ASSERT_EQ(names.size(), 9u);  // names to everybody, with the state
    EXPECT_EQ(names[0], (std::vector<int>{1, 2, 0xFFFF}));
    EXPECT_EQ(m_match.GetTeamKillNum(0), 0);
}

TEST_F(PKMatchTest, EmptySideLosesAtOnce)
{
    Holder(1, kPKItemA, 2);
    m_match.Start();
    EXPECT_EQ(m_match.GetTeamKillNum(1), -1);
    EXPECT_EQ(Kind(1), (std::vector<std::vector<int>>{{1, 2, 2}}));
    EXPECT_EQ(m_match.GetState(), 1);
    EXPECT_EQ(m_arena->GetLockPKType(), ROOM_LOCK_PK_NONE);
    EXPECT_THAT(m_log.Texts(), testing::Contains("Error： PK争霸赛结果(0:-1)：白队获胜"));
}

TEST_F(PKMatchTest, EqualScoresGoToOvertimeWhichEndsAtTheWinLead)
{
    Holder(1, kPKItemA, 1);
    Holder(2, kPKItemB, 2);
    m_match.SetState(9810);
    m_match.SetTeamA(60);
    AtWeekMinute(9810);
    m_match.Logic();
    ASSERT_EQ(m_match.GetState(), 2);
    EXPECT_EQ(m_arena->GetLockPKType(), ROOM_LOCK_PK_1);
    m_match.SetTeamKillNum(0, 2);
    m_match.SetTeamKillNum(1, 2);
    AtWeekMinute(9870);
    m_match.Logic();
    EXPECT_EQ(m_match.GetState(), 2);  // judged only after minute 9870
    AtWeekMinute(9871);
    m_match.Logic();
    EXPECT_EQ(m_match.GetState(), 3);
    EXPECT_EQ(Kind(4), (std::vector<std::vector<int>>{{1, 3, 0xFFFF}, {2, 3, 0xFFFF}}));
    EXPECT_THAT(m_log.Texts(), testing::Contains("Error： PK争霸赛(队伍人数，得分)[白队(1, 2)][黑队(1, 2)]"));
    m_match.SetTeamKillNum(0, 4);
    m_match.SetTeamKillNum(1, 3);
    EXPECT_EQ(m_match.GetState(), 3);  // lead 2 - 1 = 1
    m_match.SetTeamKillNum(0, 6);
    EXPECT_EQ(m_match.GetState(), 0);  // lead 4 - 1 = 3
    EXPECT_EQ(Kind(1).back(), (std::vector<int>{2, 2, 0}));
}

TEST_F(PKMatchTest, NamesRecordAndTheEntryAndLeaveRules)
{
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 0x7D, 0x76, 0x1F, 0x96, 2, 0, 0, 0, 0xD1, 0x9E, 0x1F, 0x96};
    EXPECT_EQ(m_match.TeamNamesRecord(), expected);

    Holder(1, kPKItemA, 1);
    Holder(2, kPKItemB, 1);
    m_match.Start();
    ASSERT_EQ(m_match.GetState(), 2);
    CKVPlayer* late = Holder(3, kPKItemA, 1, 1);
    bool hadMission = true;
    m_host.clientPacks.clear();
    m_match.OnPlayerEnter(late, hadMission);
    EXPECT_FALSE(hadMission);
    EXPECT_EQ(m_match.GetTeamPlayerNum(0), 2);
    EXPECT_EQ(Kind(0).size(), 1u);
    EXPECT_EQ(Kind(2).size(), 1u);
    m_match.OnPlayerLeave(late);
    EXPECT_EQ(m_match.GetTeamPlayerNum(0), 1);
    EXPECT_EQ(Kind(3), (std::vector<std::vector<int>>{{3, 0xFFFF, 0xFFFF}}));
}

TEST_F(PKMatchTest, OutsideTheMatchHoldersGoHomeAndStrayMissionsGo)
{
    CKVPlayer* holder = Holder(1, kPKItemB, 2, 1);
    bool hadMission = true;
    m_match.OnPlayerEnter(holder, hadMission);  // state 0
    EXPECT_TRUE(hadMission);                    // kept for the caller's end step
    EXPECT_EQ(GetItemNumByExcelID(kPKItemB, holder, 0), 0);
    EXPECT_EQ(m_match.GetTeamPlayerNum(1), 0);

    // Both library matches are waiting: a player who still carries the mission loses it.
    CKVPlayer* stray = Holder(2, 0, 0, 0);
    PKMatchOnEnterRoom(stray);
    EXPECT_FALSE(stray->FindMission(CPKMatch::PK_MISSION, 0));
}
