// Zones and entering the game: zone values applied and taken back, the ready room change,
// the chat channel and PK switches, the work after entering and the post-load step list.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVRefreshMng.h"
#include "rules/records/TeamRecords.h"
#include "rules/services/PlayerEntrySteps.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
constexpr int64_t kZoneNow = 1700000000;

SSceneZone Zone(DWORD flags, int index, int value)
{
    SSceneZone zone;
    zone.dwZoneFlags = flags;
    std::memcpy(zone.byReserved + 4 * index, &value, sizeof(value));
    return zone;
}

std::vector<CKVPlayer*> g_entryOrder;

class PlayerZoneTest : public testing::Test
{
protected:
    PlayerZoneTest() : m_savedSteps(USER_Steps())
    {
        CORE_Init();
        m_clock.SetTime(kZoneNow);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
        m_player->SetActorCRID(4321);
        g_entryOrder.clear();
    }
    ~PlayerZoneTest() override
    {
        USER_Steps() = m_savedSteps;
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
    }
    void Enter(const SSceneZone& zone)
    {
        m_player->GetSceneZone() = zone;
        m_player->ChangeAttForZone();
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    SUserLogonSteps m_savedSteps;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerZoneTest, ZoneValuesAreAppliedAndTakenBack)
{
    m_player->SetInt(79, 100);
    m_player->SetInt(80, 50);
    m_player->SetInt(83, 10);
    struct Step
    {
        SSceneZone zone;
        int run, walk, attack;
        std::vector<int> notices;
    };
    const Step steps[] = {
        {Zone(0x400000, 6, 7), 107, 53, 10, {24, 26}},
        {Zone(0x400000, 6, 7), 107, 53, 10, {}},  // the same value: no change
        {Zone(0x400000, 6, -3), 97, 48, 10, {24, 26}},
        // Leaving takes back 3 and adds 1 (half of 3): the halves of changes do not add up.
        {Zone(0x800000, 7, 4), 100, 49, 14, {24, 26, 44}},
        {Zone(0x200000, 5, 9), 100, 49, 10, {44}},  // bit 21 is not applied to players
    };
    for (const Step& s : steps)
    {
        m_host.messages.clear();
        Enter(s.zone);
        EXPECT_EQ(m_player->GetInt(79), s.run);
        EXPECT_EQ(m_player->GetInt(80), s.walk);
        EXPECT_EQ(m_player->GetInt(83), s.attack);
        std::vector<int> notices;
        for (const auto& words : m_host.SentWords(1011)) notices.push_back(words[0]);
        EXPECT_EQ(notices, s.notices);
        EXPECT_EQ(m_player->GetAppliedZone().dwZoneFlags, s.zone.dwZoneFlags);
    }
}

TEST_F(PlayerZoneTest, ExpiredReadyRoomChangeQueuesNothing)
{
    CKVRefreshMng refresh;
    SPlayerReadyChangeRoom ready;
    ready.dwSceneID = 19;
    ready.nExpireTime = static_cast<int32_t>(kZoneNow);
    m_player->SetReadyChangeRoom(ready);
    m_player->DoChangeRoomFromReadyData();  // expiring now: still offered
    EXPECT_EQ(refresh.GetLogicTaskCount(), 1u);
    m_clock.Advance(1000);
    SPlayerReadyChangeRoom out;
    m_player->GetReadyChangeRoom(out);
    EXPECT_EQ(out.dwSceneID, 0xFFFFFFFFu);
    m_player->DoChangeRoomFromReadyData();
    EXPECT_EQ(refresh.GetLogicTaskCount(), 1u);
}

TEST_F(PlayerZoneTest, PKSwitchInPostureOneAndAttackerLists)
{
    CKVPlayer* other = m_world.Player(4, 901);
    other->GetBeAttackData().AddAttacker(900, 1.0f, 1);
    m_player->GetBeAttackData().AddAttacker(901, 1.0f, 1);
    m_player->GetBeAttackData().AddAttacker(77, 1.0f, 0);
    m_player->SetInt(58, 1);
    m_player->SetInt(203, 2);
    EXPECT_EQ(m_player->ChangePKSwitch(0, 0), 0);
    EXPECT_EQ(m_player->GetInt(203), 2);
    EXPECT_EQ(m_player->ChangePKSwitch(2, 0), 1);
    m_player->SetHaveKill(1);  // a killed player switches freely
    EXPECT_EQ(m_player->ChangePKSwitch(0, 0), 1);
    EXPECT_EQ(m_player->GetInt(203), 0);
    EXPECT_TRUE(m_player->GetBeAttackData().PlayerList.empty());
    EXPECT_TRUE(m_player->GetBeAttackData().OtherList.empty());
    EXPECT_EQ(other->GetBeAttackData().IsHaveAttacker(900, 1), 0);
    EXPECT_EQ(m_host.SentWords(1011), (std::vector<std::vector<int>>{{102, 4321}, {102, 4321}}));
}

TEST_F(PlayerZoneTest, ChannelSwitchesUseTheChannelModuloThirtyTwo)
{
    m_player->SetInt(189, 0);
    m_player->SetChannelState(33, 1);
    EXPECT_EQ(m_player->GetInt(189), 2);
    EXPECT_NE(m_player->GetChannelState(1), 0);
    EXPECT_EQ(m_player->GetChannelState(2), 0);
    m_player->SetChannelState(31, 1);
    m_player->SetChannelState(1, 0);
    EXPECT_EQ(static_cast<unsigned>(m_player->GetInt(189)), 0x80000000u);
}

TEST_F(PlayerZoneTest, EnteringTheGameSendsTheShopInformation)
{
    gFormulaParaSet.SHOPITEMDISCOUNT.Shop_Item_Discount = 8;
    gFormulaParaSet.SHOPPINGMIN.Shopping_Item_Min = 30;
    std::tm local{};
    ASSERT_TRUE(plat::LocalTime(plat::Time(), &local));
    const int today = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    struct Case
    {
        int from, to, discount;
    };
    for (const Case& c : {Case{-1, -1, 10}, Case{today, today, 8}, Case{today + 1, today + 90, 10}})
    {
        gFormulaParaSet.ShoppingInfo_Time[0] = c.from;
        gFormulaParaSet.ShoppingInfo_Time[1] = c.to;
        m_host.clientPacks.clear();
        m_player->OnAfterEnterGame();
        const auto packs = m_host.PacksOf(13819);
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ((std::vector<int>{packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{c.discount, 30, 0}));
    }
}

TEST_F(PlayerZoneTest, EntryStepsRunInOrderAndTakeAddedSteps)
{
    InstallPlayerEntrySteps();
    ASSERT_EQ(USER_Steps().pfnAfterEnterRoom, &RunPlayerEntrySteps);
    AddPlayerEntryStep([](CKVPlayer* player, const SEnterGameExtraInfo*) { g_entryOrder.push_back(player); });
    m_player->SetFloat(4, 50.0f);
    m_player->SetGhostOnMe(60, 3001, GHOST_ON_ME_GHOST);
    RunPlayerEntrySteps(m_player, nullptr);
    EXPECT_EQ(g_entryOrder, (std::vector<CKVPlayer*>{m_player}));
    EXPECT_EQ(m_host.PacksOf(13510).size(), 1u);
    EXPECT_EQ(m_host.SentWords(1043).size(), 1u);  // the portrait ID asked for
    EXPECT_EQ(m_player->GetInt(30), -1);
    EXPECT_EQ(m_player->IsHaveKill(), 0);
    EXPECT_EQ(m_player->IsPlayerOnlyRun(), 0);  // no extra information

    m_player->SetFloat(4, 1.0f);
    RunPlayerEntrySteps(m_player, nullptr);
    EXPECT_EQ(m_player->IsHaveKill(), 1);
    RunPlayerEntrySteps(nullptr, nullptr);
    EXPECT_EQ(g_entryOrder.size(), 2u);
    InstallPlayerEntrySteps();  // back to the standard list
    RunPlayerEntrySteps(m_player, nullptr);
    EXPECT_EQ(g_entryOrder.size(), 2u);
}

// An entry whose third word counts n values (bits 13-17), its bytes numbered.
CSortMissionDBMng::CompetitionEntry WeekEntry(uint32_t n)
{
    CSortMissionDBMng::CompetitionEntry entry{};
    for (size_t i = 0; i < entry.size(); ++i) entry[i] = static_cast<uint8_t>(i);
    const uint32_t third = n << 13;
    std::memcpy(entry.data() + 8, &third, sizeof(third));
    return entry;
}

TEST_F(PlayerZoneTest, CompetitionWeekGoesWholeOnceThenTodayAtMostOnceAMinute)
{
    m_player->SendCompetitionWeekInfo();  // no database manager: nothing
    EXPECT_TRUE(m_host.PacksOf(13580).empty());
    CSortMissionDBMng db(nullptr, 0, 0);
    m_mng.m_pSortMissionDBMng = &db;
    CSortMissionDBMng::CompetitionWeek week;
    week[0] = {WeekEntry(2), WeekEntry(0)};
    week[2] = std::vector<CSortMissionDBMng::CompetitionEntry>(10, WeekEntry(31));  // 31 values claimed
    week[3] = std::vector<CSortMissionDBMng::CompetitionEntry>(12, WeekEntry(0));
    db.SetCompetitionWeekInfo(week);
    m_clock.Advance(61000);
    m_player->SendCompetitionWeekInfo();
    auto packs = m_host.PacksOf(13580);
    ASSERT_EQ(packs.size(), 7u);
    for (int d = 0; d < 7; ++d) EXPECT_EQ(packs[d].p1, d);
    EXPECT_EQ((std::vector<int>{packs[0].p2, packs[0].p3}), (std::vector<int>{2, 2}));
    ASSERT_EQ(packs[0].body.size(), 16u + 12u);
    EXPECT_EQ(packs[0].body[15], 15);  // the first entry's two values: bytes 12 to 15
    EXPECT_EQ(packs[0].body[16], 0);   // the second entry begins
    // 31 values claimed are bounded to the 20 an entry holds: ten entries of 52 bytes, not 740
    // bytes past the 524 of the buffer.
    EXPECT_EQ(packs[2].p2, 10);
    EXPECT_EQ(packs[2].body.size(), 10u * 52u);
    EXPECT_EQ(packs[3].p2, 10);  // at most ten entries
    EXPECT_TRUE(packs[1].body.empty());

    m_host.clientPacks.clear();
    m_clock.Advance(60000);  // not more than a minute
    m_player->SendCompetitionWeekInfo();
    EXPECT_TRUE(m_host.PacksOf(13580).empty());
    m_clock.Advance(1000);
    m_player->SendCompetitionWeekInfo();
    packs = m_host.PacksOf(13580);
    ASSERT_EQ(packs.size(), 1u);
    std::tm local{};
    ASSERT_TRUE(plat::LocalTime(plat::Time(), &local));
    EXPECT_EQ(packs[0].p1, local.tm_wday);
    m_mng.m_pSortMissionDBMng = nullptr;
}

TEST_F(PlayerZoneTest, DataFromAnotherServerIsAppliedOnceAndReset)
{
    SPlayerOtherServerTakeInfo& info = m_player->GetOtherServerTakeInfo();
    const auto expectReset = [&info](const char* when)
    {
        EXPECT_EQ(info.bTakenOver, 0) << when;
        EXPECT_EQ(info.nChangeScene, -1) << when;
        EXPECT_EQ(info.nResurrectScene, -1) << when;
        EXPECT_EQ(info.nResurrectValue, -1) << when;
        EXPECT_EQ(info.nPendingFee, 0) << when;
        EXPECT_EQ(info.byShow, 0) << when;
        EXPECT_EQ(info.wFeeScene, 65535) << when;
    };
    // Not taken over: only the reset.
    info.nChangeScene = 12;
    info.nPendingFee = 40;
    m_player->UpdatePlayerDataAfterChangeServer();
    expectReset("not taken over");
    EXPECT_TRUE(m_host.clientPacks.empty());

    // Taken over into a team that exists here: the player joins it and its panels go out.
    CTeamMng own;
    CTeam* team = CTeamMng::m_pTeamMng->AddTeam(0, 0);
    ASSERT_NE(team, nullptr);
    m_player->SetInt(168, static_cast<int>(team->GetTeamID()));
    m_world.ItemAt(m_player, 20001, 3, 0, 0);
    info.bTakenOver = 1;
    info.nPendingFee = 40;
    info.wFeeScene = 7;
    m_player->UpdatePlayerDataAfterChangeServer();
    expectReset("taken over");
    EXPECT_EQ(team->IsMember(static_cast<DWORD>(m_player->IDGlobal())), 1);
    const size_t panelPacks = m_host.PacksOf(13324).size();  // whole panels, the equipment among them
    EXPECT_GT(panelPacks, 0u);
    EXPECT_TRUE(m_log.Texts().empty());

    // A team that is gone is logged and the rest still runs.
    m_player->SetInt(168, 777);
    info.bTakenOver = 1;
    m_player->UpdatePlayerDataAfterChangeServer();
    expectReset("team gone");
    EXPECT_EQ(m_log.Texts(), (std::vector<std::string>{"Error： 跨服务器组队出问题了！GID<900> NID<3>队伍ID<777>"}));
    EXPECT_EQ(m_host.PacksOf(13324).size(), 2 * panelPacks);
}

TEST_F(PlayerZoneTest, EntryStepsApplyTheDataFromAnotherServer)
{
    InstallPlayerEntrySteps();
    m_player->SetFloat(4, 50.0f);
    m_world.ItemAt(m_player, 20001, 3, 0, 0);
    m_player->GetOtherServerTakeInfo().bTakenOver = 1;
    RunPlayerEntrySteps(m_player, nullptr);
    EXPECT_EQ(m_player->GetOtherServerTakeInfo().bTakenOver, 0);
    EXPECT_FALSE(m_host.PacksOf(13324).empty());
}

TEST_F(PlayerZoneTest, WeaponStateComesFromTheWornPositions)
{
    struct Worn
    {
        int excelID, position, present;
    };
    // Positions 0 and 4 count (bits 1 and 2); position 1 is not read; a piece without its
    // present flag adds nothing.
    for (const Worn& w : {Worn{20001, 0, 1}, Worn{60001, 4, 1}, Worn{80001, 1, 1}, Worn{280001, 3, 0}})
    {
        CKVItem* item = m_world.ItemAt(m_player, w.excelID, 3, w.position, 0);
        item->SetInt(39, w.position);
        item->SetInt(99, w.present);
    }
    m_player->SetInt(174, -1);
    EXPECT_EQ(m_player->SetWeaponState(), 1);
    EXPECT_EQ(m_player->GetInt(174), 3);
}

TEST_F(PlayerZoneTest, RoomSceneAndCallboardUnits)
{
    CKVRoom* room = m_world.Room(81);
    CKVPlayer* inRoom = m_world.Player(5, 901, room);
    EXPECT_EQ(inRoom->ThisRoom(), room);
    EXPECT_EQ(inRoom->GetRoomSceneID(), 81);
    EXPECT_EQ(m_player->GetRoomSceneID(), -1);

    const int32_t unit[3] = {1, 2, 3};
    m_player->SetInt(98, 0);
    EXPECT_EQ(m_player->UpdateUnit(unit, sizeof(unit)), 1);  // not reading a callboard
    m_player->SetInt(98, 5);
    EXPECT_EQ(m_player->UpdateUnit(unit, 8), -1);
    EXPECT_EQ(m_player->UpdateUnit(nullptr, 12), -1);
    EXPECT_EQ(m_player->UpdateUnit(unit, sizeof(unit)), -1);  // no board in the room
    EXPECT_TRUE(m_host.clientPacks.empty());
}
}  // namespace
