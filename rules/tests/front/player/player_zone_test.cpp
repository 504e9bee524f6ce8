// Zones and entering the game: zone values applied and taken back, the ready room change,
// the chat channel and PK switches, the work after entering and the post-load step list
// (what it restores on the player, what it tells the host, in which order).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "base/records/CharacterRecords.h"
#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/KVCore.h"
#include "rules/front/social/KVFriend.h"
#include "rules/operators/HostMessages.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVRefreshMng.h"
#include "rules/records/SkillRows.h"
#include "rules/records/TeamMng.h"
#include "rules/services/PlayerEntrySteps.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "testing/temp_dir.h"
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

namespace
{
constexpr int kEntryWorn = 290001;    // worn before the entry, effects on
constexpr int kEntryNewlyOn = 10001;  // worn in the main hand, effects not yet on
constexpr int kEntryTooHigh = 80001;  // worn, level requirement above the player's
constexpr int kEntryRune = 10002;
constexpr int kEntryMount = 450100;
constexpr int kEntryEquipEffect = 501;
constexpr int kEntryStateSkillUnit = 700;

// The entry steps over a small world: free item rows, one equipment effect, a state-skill
// chain (unit 700 -> attack 800 -> damage 600 -> effect 901) in a skill manager of the test's
// own, a level curve where level L begins at 100 x (L - 1), and the standard step list.
class PlayerEntryTest : public PlayerZoneTest
{
protected:
    void SetUp() override
    {
        m_savedSkills = CKVSkillNewMng::m_pKVSkillNewMng;
        CKVSkillNewMng::m_pKVSkillNewMng = &m_skills;
        kvtest::ReadRowsThroughBinary(m_skills.GetSkillUnitTable(), m_dir,
                                      kvtest::TableRow(20, {{0, "700"}, {9, "800"}}));
        kvtest::ReadRowsThroughBinary(m_skills.GetSkillAttackTable(), m_dir,
                                      kvtest::TableRow(97, {{0, "800"}, {33, "600"}}));
        kvtest::ReadRowsThroughBinary(m_skills.GetSkillDamageTable(), m_dir,
                                      kvtest::TableRow(47, {{0, "600"}, {17, "4"}, {23, "901"}, {24, "50"}}));
        std::copy(std::begin(g_PlayerLevelExp), std::end(g_PlayerLevelExp), m_savedCurve.begin());
        std::copy(std::begin(g_PlayerLevelMinTime), std::end(g_PlayerLevelMinTime), m_savedTimes.begin());
        for (int i = 0; i < KV_MAX_LEVEL; ++i) g_PlayerLevelExp[i] = 100 * int64_t{i};
        std::fill(std::begin(g_PlayerLevelMinTime), std::end(g_PlayerLevelMinTime), 0);
        gFormulaParaSet.PlayerLevelLimit = 250;
        gFormulaParaSet.PlayerLevelLimit_ProLevel1 = 250;
        m_host.answers[KV_MSG_PERSON_CAN_RIDE] = [](const std::vector<int>& w)
        { *kvtest::RecordingHost::Address<int>(w, 1) = 1; };
        InstallPlayerEntrySteps();
    }
    void TearDown() override
    {
        CKVSkillNewMng::m_pKVSkillNewMng = m_savedSkills;
        std::copy(m_savedCurve.begin(), m_savedCurve.end(), g_PlayerLevelExp);
        std::copy(m_savedTimes.begin(), m_savedTimes.end(), g_PlayerLevelMinTime);
    }

    // A live player of profession 1 at level 10 with that level's experience, on foot.
    CKVPlayer* Entrant(int netID)
    {
        CKVPlayer* player = m_world.Player(netID, 900 + netID);
        player->SetPersonType(1);
        player->SetInt(137, 1);
        player->SetInt(3, 10);
        player->SetExpEx(900);
        player->SetFloat(4, 50.0f);
        player->SetInt(200, 0);
        return player;
    }
    CKVItem* Wear(CKVPlayer* player, int excelID, int panel, int cell, int on)
    {
        CKVItem* item = m_world.ItemAt(player, excelID, panel, cell, 0);
        item->SetInt(25, 100);
        item->SetInt(99, on);
        return item;
    }
    // A state skill (kind 5 unless given) in the slot at level 0, laying effect 901.
    CKVNewSkill* LearnSkill(CKVPlayer* player, int slot, int kind, int onHorse)
    {
        auto* skill = m_world.List(new CKVNewSkill);
        skill->GetData().nID = 7400 + slot;
        skill->GetData().byKind = static_cast<uint8_t>(kind);
        skill->GetData().byOnHorse = static_cast<uint8_t>(onHorse);
        skill->GetData().Levels[0].dwUnitID = kEntryStateSkillUnit;
        player->GetSkillData().SetSkillID(static_cast<DWORD>(slot), skill->ID());
        player->GetSkillData().SetSkillLv(static_cast<DWORD>(slot), 0);
        return skill;
    }
    // Live sub-effect records the caster laid on the person.
    static int LiveRecordsOf(const CKVPerson* person, int caster, int source)
    {
        int n = 0;
        for (const SKVPersonSubEffect& r : const_cast<CKVPerson*>(person)->GetPersonSubEffectList())
            if (r.IsActive() && r.nSource == source && (source == 4 ? r.nID[0] : r.nCasterID) == caster) ++n;
        return n;
    }
    static void GiveEquipEffect(CKVItem* item)
    {
        SKVSubEffect effect;
        effect.nEffectID = kEntryEquipEffect;
        effect.nParam = 1;
        effect.nValueKind = 2;
        effect.nEffectType = 95;
        item->SetItemEffect(0, &effect);
        item->SetSubEffectFlags(0, 1);
    }
    bool PropSent(int property, const CKVPlayer* player) const
    {
        for (const auto& w : m_host.SentWords(KV_MSG_PROP_CHANGE))
            if (w == std::vector<int>{property, player->GetActorCRID()}) return true;
        return false;
    }

    kvtest::TempDir m_dir;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equipRows{
        g_EquipTable, kvtest::FreeItemRows({kEntryWorn, kEntryNewlyOn, kEntryTooHigh, kEntryRune, kEntryMount})};
    kvtest::ScopedTableLoad<CRideItemExtraAttribTable> m_rideRows{
        g_RideItemExtraAttribTable, kvtest::TableRow(27, {{0, "450100"}, {21, "7"}, {22, "9"}, {23, "11"}})};
    kvtest::ScopedSubEffectTable m_effects{"501\t2\t\t1\t0\t95\n901\t-1\t0\t5\t0\t999\n"};
    CKVSkillNewMng m_skills;
    CKVSkillNewMng* m_savedSkills = nullptr;
    std::array<int64_t, KV_MAX_LEVEL> m_savedCurve{};
    std::array<int32_t, KV_MAX_LEVEL> m_savedTimes{};
};
}  // namespace

TEST_F(PlayerEntryTest, ExtraInformationAndLifeDecideTheStepsThatRun)
{
    const SEnterGameExtraInfo extra;
    struct Case
    {
        bool extra;
        float hp;
    };
    int netID = 30;
    for (const Case& c : {Case{false, 50.0f}, Case{true, 50.0f}, Case{false, 1.0f}, Case{true, 1.005f}})
    {
        SCOPED_TRACE(testing::Message() << "extra " << c.extra << " hp " << c.hp);
        CKVPlayer* player = Entrant(++netID);
        player->SetFloat(4, c.hp);
        player->SetInt(172, 99);  // the skill points left: level 10, no skills -> 10
        player->SetTradeResume(1);
        player->SetForbReduceWearValue(120, 0);
        m_host.messages.clear();
        m_host.clientPacks.clear();
        RunPlayerEntrySteps(player, c.extra ? &extra : nullptr);

        EXPECT_EQ(player->IsHaveKill(), c.hp < 1.01f ? 1 : 0);
        EXPECT_EQ(player->IsOpenLogic(), 1);
        EXPECT_EQ(player->GetInt(201), c.extra ? 30 : 0);  // running only
        EXPECT_EQ(player->GetShortcutDataList().GetNumber(), c.extra ? 1u : 0u);
        EXPECT_EQ(player->GetInt(172), c.extra ? 10 : 99);
        EXPECT_EQ(player->GetTradeResume(), c.extra ? 0 : 1);
        EXPECT_EQ(PropSent(168, player), c.extra);  // the hireling refresh
        std::vector<int> wearCallbacks;
        for (const auto& pack : m_host.PacksOf(13391)) wearCallbacks.push_back(pack.p2);
        EXPECT_EQ(wearCallbacks, c.extra ? std::vector<int>{120} : std::vector<int>{});
    }
}

TEST_F(PlayerEntryTest, WornEquipmentIsRecordedQuietlyThenItsUseRecomputed)
{
    CKVPlayer* player = Entrant(40);
    CKVItem* worn = Wear(player, kEntryWorn, 3, 0, 1);
    CKVItem* newlyOn = Wear(player, kEntryNewlyOn, 3, 5, 0);
    GiveEquipEffect(newlyOn);
    CKVItem* tooHigh = Wear(player, kEntryTooHigh, 3, 2, 0);
    tooHigh->SetInt(14, 11);  // level 11 needed
    CKVItem* rune = Wear(player, kEntryRune, 34, 0, 0);

    for (int entry = 1; entry <= 2; ++entry)
    {
        SCOPED_TRACE(entry);
        m_host.messages.clear();
        RunPlayerEntrySteps(player, nullptr);
        EXPECT_EQ(worn->GetInt(99), 1);
        EXPECT_EQ(newlyOn->GetInt(99), 1);
        EXPECT_EQ(tooHigh->GetInt(99), 0);
        EXPECT_EQ(rune->GetInt(99), 1);
        EXPECT_EQ(LiveRecordsOf(player, newlyOn->ID(), 5), 1);  // on once, also after the second entry
        // What was worn before the entry is never reported as a change; what the entry put on
        // is, once.
        m_host.messages.clear();
        player->ChangeGSEquipItem();
        std::vector<std::vector<int>> expected;
        if (entry == 1) expected.push_back({player->ID(), 3, 5, newlyOn->ID(), 1});
        EXPECT_EQ(m_host.SentWords(1017), expected);
    }

    // Without an operator manager the usability is left as it is.
    CKVPlayer* alone = Entrant(41);
    CKVItem* off = Wear(alone, kEntryNewlyOn, 3, 5, 0);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    RunPlayerEntrySteps(alone, nullptr);
    CKVOperatorMng::m_pKVOperatorMng = &m_mng;
    EXPECT_EQ(off->GetInt(99), 0);
    EXPECT_EQ(alone->IsOpenLogic(), 1);
}

TEST_F(PlayerEntryTest, StateSkillsAreOnOnceAfterEachEntry)
{
    struct Case
    {
        const char* name;
        int kind, onHorse, riding;
        int records;
    };
    const Case cases[] = {
        {"state skill", 5, 0, 0, 1},
        {"not a state skill", 4, 0, 0, 0},
        {"horse-only on foot", 5, 1, 0, 0},
        {"horse-only while riding", 5, 1, 1, 1},
    };
    int netID = 50;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVPlayer* player = Entrant(++netID);
        if (c.riding)
        {
            Wear(player, kEntryMount, 3, 9, 0);
            player->SetInt(200, 1);
        }
        player->GetSkillData().SetSkillID(2, -1);  // an empty slot before the skill
        const CKVNewSkill* skill = LearnSkill(player, 3, c.kind, c.onHorse);
        for (int entry = 1; entry <= 2; ++entry)
        {
            RunPlayerEntrySteps(player, nullptr);
            EXPECT_EQ(LiveRecordsOf(player, skill->ID(), 4), c.records) << "entry " << entry;
        }
    }

    // Without a skill manager nothing is laid and the rest of the entry runs.
    CKVPlayer* player = Entrant(60);
    const CKVNewSkill* skill = LearnSkill(player, 0, 5, 0);
    CKVSkillNewMng::m_pKVSkillNewMng = nullptr;
    RunPlayerEntrySteps(player, nullptr);
    CKVSkillNewMng::m_pKVSkillNewMng = &m_skills;
    EXPECT_EQ(LiveRecordsOf(player, skill->ID(), 4), 0);
    EXPECT_EQ(player->IsOpenLogic(), 1);
}

// The saved ride state is entered: attribute 200 ends 0 or 1, never -1.
TEST_F(PlayerEntryTest, TheSavedRideStateIsEnteredAndTold)
{
    struct Case
    {
        const char* name;
        int saved, profession;
        bool mount;
        int state;
        std::vector<int> told;  // words 1 and 2 of the ride message
    };
    const Case cases[] = {
        {"on foot", 0, 1, true, 0, {0, -1}},
        {"riding", 1, 1, true, 1, {1, kEntryMount}},
        {"riding, profession 3", 1, 3, true, 0, {0, -1}},
        {"riding without a mount", 1, 1, false, 0, {}},
        {"no state", -1, 1, true, 0, {0, -1}},
    };
    int netID = 70;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVPlayer* player = Entrant(++netID);
        player->SetInt(137, c.profession);
        if (c.mount) Wear(player, kEntryMount, 3, 9, 0);
        player->SetInt(200, c.saved);
        m_host.messages.clear();
        RunPlayerEntrySteps(player, nullptr);
        EXPECT_EQ(player->GetInt(200), c.state);
        std::vector<int> told;
        for (const auto& w : m_host.SentWords(1056))
        {
            EXPECT_EQ(w[0], player->GetActorCRID());
            told.insert(told.end(), w.begin() + 1, w.end());
        }
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(PlayerEntryTest, StoredExperienceIsReappliedWithItsLevel)
{
    struct Case
    {
        int64_t exp;
        int level;
        int levelUps;
    };
    int netID = 80;
    for (const Case& c : {Case{900, 10, 0}, Case{999, 10, 0}, Case{1000, 11, 1}, Case{1250, 13, 1}})
    {
        SCOPED_TRACE(c.exp);
        CKVPlayer* player = Entrant(++netID);
        player->SetExpEx(c.exp);
        m_host.messages.clear();
        RunPlayerEntrySteps(player, nullptr);
        EXPECT_EQ(player->GetInt(3), c.level);
        EXPECT_EQ(player->GetExp(), c.exp);
        EXPECT_EQ(m_host.SentWords(1077).size(), static_cast<size_t>(c.levelUps));
    }
}

namespace
{
// A host that also keeps one sequence of what reached it: "P<n>" for a change of property n,
// "M<id>" for another host message, "C<id>" for a pack to a client.
class EntryOrderHost : public kvtest::RecordingHost
{
public:
    int SendMessageA(CKVMsgItem* item) override
    {
        const size_t before = messages.size();
        const int result = RecordingHost::SendMessageA(item);
        if (messages.size() > before)
        {
            const Message& m = messages.back();
            sequence.push_back(m.id == KV_MSG_PROP_CHANGE && !m.words.empty() ? "P" + std::to_string(m.words[0])
                                                                              : "M" + std::to_string(m.id));
        }
        return result;
    }
    using RecordingHost::SendMessageA;
    int SendPackToClient(const void* pack, int length, int netID, int flag) override
    {
        const int result = RecordingHost::SendPackToClient(pack, length, netID, flag);
        const std::vector<uint8_t>& bytes = clientPacks.back().bytes;
        if (bytes.size() >= 4) sequence.push_back("C" + std::to_string(bytes[2] | bytes[3] << 8));
        return result;
    }
    // Where each name first shows in the sequence (-1: never).
    std::vector<int> FirstPlaces(const std::vector<std::string>& names) const
    {
        std::vector<int> places;
        for (const std::string& name : names)
        {
            const auto it = std::find(sequence.begin(), sequence.end(), name);
            places.push_back(it == sequence.end() ? -1 : static_cast<int>(it - sequence.begin()));
        }
        return places;
    }
    std::vector<std::string> sequence;
};
}  // namespace

TEST_F(PlayerEntryTest, TheHostHearsTheStepsInTheirOrder)
{
    EntryOrderHost host;
    host.answers = m_host.answers;
    CKVPlayer* player = Entrant(90);
    Wear(player, kEntryMount, 3, 9, 0);
    player->SetInt(200, 1);
    player->GetFriendGroup().GetFriendList().push_back(SKVFriendInfo(0, 1234, 5, 0, 1, 0.0f));
    player->SetGhostOnMe(60, 3001, GHOST_ON_ME_GHOST);
    player->SetExpEx(1000);  // reaches level 11
    player->SetForbReduceWearValue(120, 0);
    const SEnterGameExtraInfo extra;
    RunPlayerEntrySteps(player, &extra);

    // Running only, the ride, the portrait, the friend lists, the ghost, the level, the
    // hireling refresh and the wear callback.
    const std::vector<int> places =
        host.FirstPlaces({"P133", "M1056", "M1043", "C13347", "C13510", "M1077", "P168", "C13391"});
    for (size_t i = 0; i < places.size(); ++i)
    {
        EXPECT_GE(places[i], 0) << i;
        if (i > 0)
        {
            EXPECT_LT(places[i - 1], places[i]) << i;
        }
    }
}
