// A player's missions: the list limits, replacement and counts, reward and ranking missions
// with their day counters, the value mission and the item-mission reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/functions/KVFunc_Object.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
struct ItemReport
{
    int mission, value;
    DWORD item;
    int need, have;
    CKVPlayer* current;
    bool operator==(const ItemReport&) const = default;
};

class ItemTaskProbe : public CKVPlayer
{
public:
    void OnAfterItemTaskGetItem(int mission, int value, DWORD item, int need, int have) override
    {
        reports.push_back({mission, value, item, need, have, ThisPlayer()});
    }
    std::vector<ItemReport> reports;
};

class PlayerMissionTest : public testing::Test
{
protected:
    PlayerMissionTest() { CORE_Init(); }

    static std::vector<int> Ids(CKVPlayer& player, int list)
    {
        std::vector<int> ids;
        for (POSITION pos = player.GetHeadPosMission(list); pos;)
            ids.push_back(player.GetNextMission(pos, list).GetID());
        return ids;
    }
    static SKVPlayerRewardTaskData Reward(int id, int type, int state = 1)
    {
        SKVPlayerRewardTaskData data;
        data.Update.nTaskID = id;
        data.Update.nValue10 = state;
        data.TableData.nValue1 = type;
        return data;
    }
    static SKVPlayerSortTaskData Sort(int id, int state = 1)
    {
        SKVPlayerSortTaskData data;
        data.Update.nTaskID = id;
        data.Update.nValue4 = state;
        return data;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
};

TEST_F(PlayerMissionTest, NewMissionReplacesAtTheTailAndKeepsTheListLimits)
{
    CKVPlayer& player = *m_world.Player(1, 101);
    player.NewMission(1, 10, 100, 200, 0);
    player.NewMission(2, 20, 100, 200, 0);
    EXPECT_EQ(player.NewMission(1, 11, 101, 201, 0), 1);
    EXPECT_THAT(Ids(player, 0), testing::ElementsAre(2, 1));
    EXPECT_EQ(player.GetMissionValue(1, 0), 11);
    EXPECT_EQ(player.GetMissionInfoID(1, 0), 201u);
    EXPECT_EQ(player.GetAttributeMission(player.FindMission(1, 0), 0).GetNameID(), 101u);
    EXPECT_EQ(player.GetMissionValue(3, 0), -1);
    EXPECT_EQ(player.GetMissionInfoID(3, 0), 0xFFFFFFFFu);

    struct Limit
    {
        int list, limit;
        const char* warning;
    };
    for (const Limit& l :
         {Limit{0, 200, "任务数量超过最大值<200:200>!"}, Limit{1, 2048, "已经完成的任务数量超过最大值<2048:2048>!"}})
    {
        player.DeleteMissionAll(l.list);
        for (int id = 1; id <= l.limit; ++id) ASSERT_EQ(player.NewMission(id, 0, 0, 0, l.list), 1);
        const size_t before = kvtest::ReportEntries(m_log).size();
        EXPECT_EQ(player.NewMission(l.limit + 1, 0, 0, 0, l.list), 0);
        EXPECT_EQ(player.GetMissionList(l.list).GetCount(), l.limit);
        const auto entries = kvtest::ReportEntries(m_log);
        ASSERT_EQ(entries.size(), before + 1);
        EXPECT_THAT(entries.back(), testing::HasSubstr(l.warning));
        // A held ID goes first, so its replacement fits.
        EXPECT_EQ(player.NewMission(5, 7, 0, 0, l.list), 1);
        EXPECT_EQ(Ids(player, l.list).back(), 5);
        EXPECT_EQ(player.GetMissionList(l.list).GetCount(), l.limit);
    }
    EXPECT_EQ(player.GetAllMissionCount(), 2248);
    // Moving to the finished list ignores its limit.
    EXPECT_EQ(player.MoveMissionToFinishList(7), 1);
    EXPECT_EQ(player.MoveMissionToFinishList(7), 0);
    EXPECT_EQ(player.MoveMissionToFinishList(static_cast<POSITION>(nullptr)), 0);
    EXPECT_EQ(player.GetMissionCount(2), 2049);
    EXPECT_EQ(player.GetMissionCount(1), 199);
    EXPECT_EQ(player.GetMissionCount(3), 0);
}

TEST_F(PlayerMissionTest, OnlyNamedMissionsFillThePlayer)
{
    CKVPlayer& player = *m_world.Player(1, 101);
    for (int id = 1; id <= 30; ++id) player.NewMission(id, 0, 0xFFFFFFFFu, 0, 0);
    for (int id = 31; id <= 59; ++id) player.NewMission(id, 0, 7, 0, 0);
    EXPECT_EQ(player.GetMissionCount(0), 29);
    EXPECT_EQ(player.IsMissionFull(), 0);
    player.NewMission(60, 0, 7, 0, 0);
    EXPECT_EQ(player.IsMissionFull(), 1);
    player.DeleteMission(60, 0);
    EXPECT_EQ(player.IsMissionFull(), 0);
}

TEST_F(PlayerMissionTest, RewardMissionsOnePerTypeTwoAtMostCountedPerDay)
{
    m_clock.SetTime(1700000000);  // some day at noon or so; the next day is 86400 s on
    CKVPlayer& player = *m_world.Player(1, 101);
    EXPECT_EQ(player.AddRewardMission(Reward(-1, 10)), 0);
    EXPECT_EQ(player.AddRewardMission(Reward(500, 10)), 1);
    EXPECT_EQ(player.AddRewardMission(Reward(501, 10)), 0);     // same type, count 1
    EXPECT_EQ(player.AddRewardMission(Reward(600, 11)), 1);     // to the head
    EXPECT_EQ(player.AddRewardMission(Reward(700, 12)), 0);     // full
    EXPECT_EQ(player.AddRewardMission(Reward(500, 10, 3)), 1);  // overwrites even when full
    EXPECT_EQ(player.GetRewardMissionNumber(), 2);
    EXPECT_EQ(player.GetNowRewardTask(MISSION_TYPE_ANY)->Update.nTaskID, 600);
    EXPECT_EQ(player.GetNowRewardTask(MISSION_TYPE_10)->Update.nValue10, 3);
    EXPECT_EQ(player.GetNowRewardTask(MISSION_TYPE_13), nullptr);

    struct Have
    {
        int all;
        ENUM_MISSION_TYPE type;
        int result;
    };
    for (const Have& h : {Have{0, MISSION_TYPE_ANY, 1}, Have{1, MISSION_TYPE_ANY, 1}, Have{0, MISSION_TYPE_10, 0},
                          Have{1, MISSION_TYPE_10, 1}, Have{0, MISSION_TYPE_11, 1}, Have{1, MISSION_TYPE_13, 0}})
        EXPECT_EQ(player.IsHaveRewardMission(h.all, h.type), h.result) << h.all << " " << h.type;

    DWORD c0 = 0, c1 = 0;
    player.DoHowManyRewardTask(&c0, &c1);
    EXPECT_EQ(c0, 1u);
    EXPECT_EQ(c1, 1u);
    EXPECT_EQ(player.DelRewardMission(0xFFFFFFFFu), 0);
    EXPECT_EQ(player.DelRewardMission(600), 1);
    EXPECT_EQ(player.DelNowRewardMission(MISSION_TYPE_11), 0);
    EXPECT_EQ(player.DelNowRewardMission(MISSION_TYPE_ANY), 1);
    EXPECT_EQ(player.DelNowRewardMission(MISSION_TYPE_ANY), 0);
    EXPECT_EQ(player.AddRewardMission(Reward(502, 10)), 1);
    player.DoHowManyRewardTask(&c0, nullptr);
    EXPECT_EQ(c0, 2u);

    m_clock.Advance(86400ull * 1000);
    player.DelNowRewardMission(MISSION_TYPE_ANY);
    EXPECT_EQ(player.AddRewardMission(Reward(503, 13)), 1);
    player.DoHowManyRewardTask(&c0, &c1);
    EXPECT_EQ(c0, 1u);
    EXPECT_EQ(c1, 0u);
}

TEST_F(PlayerMissionTest, OneSortMissionAtATime)
{
    CKVPlayer& player = *m_world.Player(1, 101);
    EXPECT_EQ(player.AddSortMission(Sort(-1)), 0);
    EXPECT_EQ(player.IsHaveSortMission(1), 0);
    EXPECT_EQ(player.AddSortMission(Sort(40)), 1);
    EXPECT_EQ(player.AddSortMission(Sort(41)), 0);
    EXPECT_EQ(player.AddSortMission(Sort(40, 2)), 1);
    EXPECT_EQ(player.GetSortMissionNumber(), 1);
    EXPECT_EQ(player.IsHaveSortMission(1), 1);
    EXPECT_EQ(player.IsHaveSortMission(0), 0);  // finished
    EXPECT_EQ(player.DelSortMission(41), 0);
    EXPECT_EQ(player.DelSortMission(40), 1);
    EXPECT_EQ(player.GetNowSortTask(), nullptr);
    EXPECT_EQ(player.DelNowSortMission(), 0);
}

TEST_F(PlayerMissionTest, ValueMissionNeverDropsBelowZero)
{
    CKVPlayer& player = *m_world.Player(1, 101);
    EXPECT_EQ(player.DoGetMissionValue(5, 0, 0), 0);  // without the mission
    EXPECT_EQ(player.FindMission(14000, 0), nullptr);
    player.NewMission(14000, 20, 0, 0, 0);
    EXPECT_EQ(player.DoGetMissionValue(-50, 0, 0), 0);
    EXPECT_EQ(player.GetMissionValue(14000, 0), 0);
    EXPECT_EQ(player.DoGetMissionValue(12, 0, 0), 12);
    EXPECT_EQ(player.GetMissionValue(14000, 0), 12);
}

// Five missions of eight required items each; the third is complete, so 32 items remain.
TEST_F(PlayerMissionTest, ItemMissionsReportAtMostThirtyItemsWithThePlayerCurrent)
{
    auto* player = m_world.List(new ItemTaskProbe);
    for (int m = 0; m < 5; ++m)
    {
        player->NewMission(100 + m, m, 0, 0, 0);
        CKVAttributeMission& mission = player->GetAttributeMission(player->FindMission(100 + m, 0), 0);
        for (int i = 0; i < 8; ++i) mission.AddItemType(static_cast<DWORD>(300000 + m * 10 + i), i + 1);
        if (m == 2) mission.SetComplete(1);
    }
    player->NewMission(99, 0, 0, 0, 0);  // no items
    m_world.ItemAt(player, 300001, 1, 0, 0)->SetInt(97, 4);
    player->CheckItemMissionEnterGame();
    ASSERT_EQ(player->reports.size(), 30u);
    EXPECT_EQ(player->reports[0], (ItemReport{100, 0, 300000, 1, 0, player}));
    EXPECT_EQ(player->reports[1], (ItemReport{100, 0, 300001, 2, 4, player}));
    EXPECT_EQ(player->reports[16], (ItemReport{103, 3, 300030, 1, 0, player}));
    EXPECT_EQ(player->reports[29], (ItemReport{104, 4, 300045, 6, 0, player}));
    EXPECT_EQ(ThisPlayer(), nullptr);

    player->reports.clear();
    player->MsgInfoMissionGetItem(300021);  // only the complete mission wants it
    player->MsgInfoMissionGetItem(0xFFFFFFFFu);
    EXPECT_TRUE(player->reports.empty());
    player->MsgInfoMissionGetItem(300001);
    EXPECT_THAT(player->reports, testing::ElementsAre(ItemReport{100, 0, 300001, 2, 4, player}));
}

// A wash-point item tells the wash panel before any mission is asked, whether or not a
// mission wants it.
TEST_F(PlayerMissionTest, WashPointItemRefreshesTheWashPanel)
{
    constexpr DWORD kWashItem = 440999;
    kvtest::FormulaParaGuard para;
    kvtest::RecordingHost host;
    gFormulaParaSet.ItemWashPointExcelID = kWashItem;
    auto* player = m_world.List(new ItemTaskProbe);
    player->SetIDNet(44);
    player->NewMission(100, 3, 0, 0, 0);
    player->GetAttributeMission(player->FindMission(100, 0), 0).AddItemType(300001, 2);
    struct Case
    {
        const char* what;
        DWORD item;
        size_t notices;
        size_t reports;
    };
    const Case cases[] = {
        {"a wash item no mission wants", kWashItem, 1, 0},
        {"another item a mission wants", 300001, 0, 1},
        {"another item", 300002, 0, 0},
        {"no item", 0xFFFFFFFFu, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        host.clientPacks.clear();
        player->reports.clear();
        player->MsgInfoMissionGetItem(c.item);
        const auto notices = host.PacksOf(13579);
        ASSERT_EQ(notices.size(), c.notices);
        if (!notices.empty())
        {
            EXPECT_EQ(notices[0].netID, 44);
            EXPECT_EQ(notices[0].body.size(), 20u);
        }
        EXPECT_EQ(player->reports.size(), c.reports);
    }
    // A mission that wants the wash item hears of it after the notice.
    player->GetAttributeMission(player->FindMission(100, 0), 0).AddItemType(kWashItem, 1);
    host.clientPacks.clear();
    player->MsgInfoMissionGetItem(kWashItem);
    EXPECT_EQ(host.PacksOf(13579).size(), 1u);
    EXPECT_THAT(player->reports, testing::ElementsAre(ItemReport{100, 3, kWashItem, 1, 0, player}));
}

}  // namespace
