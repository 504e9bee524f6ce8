// A player's frame logic: the closed logic, the counters of each class, the timers, the scene
// moves of the minute pass and the clean-up of enchantments in weak equipment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "formula_para_guard.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/KVCore.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
// Records the timers the host receives and who was the current player then.
class FrameTimerProbe : public CKVPlayer
{
public:
    void OnPlayerTimer(DWORD id) override
    {
        fired.push_back(id);
        current.push_back(ThisPlayer());
    }
    std::vector<DWORD> fired;
    std::vector<CKVPlayer*> current;
};

struct RoomChange
{
    CKVPlayer* player;
    int scene;
    float x, z;
};
std::vector<RoomChange> g_roomChanges;

// The room change of the logon steps: records the move and puts the player into the scene.
HRESULT RecordRoomChange(CKVPlayer* player, const char*, int, int mode, const int32_t* block, int, int, int scene)
{
    EXPECT_EQ(mode, 3);
    g_roomChanges.push_back({player, scene, std::bit_cast<float>(block[0]), std::bit_cast<float>(block[3])});
    player->SetInt(1, scene);
    return 0;
}

const char* AnyRoom(DWORD)
{
    return "room";
}

class PlayerFrameTest : public testing::Test
{
protected:
    PlayerFrameTest() : m_savedSteps(USER_Steps())
    {
        CORE_Init();
        m_clock.SetTime(1700000000);
        USER_Steps().pfnRoomOfScene = AnyRoom;
        USER_Steps().pfnChangeRoom = RecordRoomChange;
        g_roomChanges.clear();
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
    }
    ~PlayerFrameTest() override
    {
        USER_Steps() = m_savedSteps;
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
    }

    CKVPlayer* OpenPlayer(int scene = 0)
    {
        ++m_players;
        CKVPlayer* player = m_world.Player(m_players, 100 + m_players);
        player->SetInt(1, scene);
        player->SetLogic(1);
        return player;
    }
    void Mission(CKVPlayer* player, int id, int value)
    {
        player->GetMissionList(0).RemoveAll();
        player->NewMission(id, value, 0, 0, 0);
    }
    std::vector<int> Scenes() const
    {
        std::vector<int> scenes;
        for (const RoomChange& c : g_roomChanges) scenes.push_back(c.scene);
        return scenes;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    CKVOperatorMng m_mng;
    SUserLogonSteps m_savedSteps;
    int m_players = 0;
};

TEST_F(PlayerFrameTest, ClosedLogicChangesNothingOpenLogicCountsItsClasses)
{
    gFormulaParaSet.SCROLLSYS.COOLTIME = 4;
    gFormulaParaSet.Strength.OnlineTime = 1000;
    for (int open : {0, 1})
    {
        CKVPlayer* player = m_world.Player(10 + open, 110 + open);
        player->SetLogic(open);
        player->SetInt(3, 10);
        player->SetFloat(5, 100.0f);
        player->SetFloat(4, 50.0f);  // the person's frame would regenerate it
        for (int frameClass : {0, 1, 2, 3, 5}) player->LogicFrame(frameClass);
        EXPECT_EQ(player->GetInt(216), open) << open;
        EXPECT_EQ(player->GetInt(175), open);
        EXPECT_EQ(player->GetCoolTimeItemCountdown(), open ? 3 : 4);
        EXPECT_EQ(player->GetStrengthMinutes(), open);
        EXPECT_EQ(player->GetLevelTime(10), static_cast<DWORD>(open));
        if (!open)
        {
            EXPECT_EQ(player->GetFloat(4), 50.0f);
        }
    }
}

TEST_F(PlayerFrameTest, MoneyRefreshTakesTheTokenAtMostOnceInTenSeconds)
{
    CKVPlayer* player = OpenPlayer();
    orlan::CTimeToken& token = player->GetExtension()->MoneyRefreshToken;
    player->LogicFrame(1);
    EXPECT_EQ(token(), 1.0f);  // no request, nothing taken
    player->SetReflushRemnantMoneyState(1);
    player->LogicFrame(1);
    EXPECT_EQ(token(), 0.0f);
    m_clock.Advance(5000);
    player->SetReflushRemnantMoneyState(1);
    player->LogicFrame(1);  // refused, and the request is dropped
    EXPECT_EQ(token(), 0.5f);
    m_clock.Advance(5000);
    player->LogicFrame(1);
    EXPECT_EQ(token(), 1.0f);
}

TEST_F(PlayerFrameTest, CoolTimeCountdownAndStrengthMinutesWrap)
{
    gFormulaParaSet.SCROLLSYS.COOLTIME = 2;
    gFormulaParaSet.Strength.OnlineTime = 3;
    CKVPlayer* player = OpenPlayer();
    std::vector<int> countdown, strength;
    for (int i = 0; i < 5; ++i)
    {
        player->LogicFrame(5);
        countdown.push_back(player->GetCoolTimeItemCountdown());
        strength.push_back(player->GetStrengthMinutes());
    }
    EXPECT_THAT(countdown, testing::ElementsAre(3, 2, 1, 2, 1));
    EXPECT_THAT(strength, testing::ElementsAre(1, 2, 0, 1, 2));
}

TEST_F(PlayerFrameTest, TimersArePeriodicUntilKilledAndTheHostHearsEveryPass)
{
    auto* player = m_world.List(new FrameTimerProbe);
    EXPECT_EQ(player->SetPlayerTimer(7, 0, KV_TIMER_DUE_TIME), 0);
    EXPECT_TRUE(player->GetPlayerTimerList().empty());
    EXPECT_EQ(player->SetPlayerTimer(7, 2, KV_TIMER_DUE_TIME), 1);
    EXPECT_EQ(player->SetPlayerTimer(7, 1, KV_TIMER_REMAIN), 1);  // the same record again
    EXPECT_EQ(player->SetPlayerTimer(88888, 1, KV_TIMER_DUE_TIME), 1);
    ASSERT_EQ(player->GetPlayerTimerList().size(), 2u);
    EXPECT_EQ(player->GetPlayerTimerList().front().nInterval, 60);
    EXPECT_EQ(player->GetPlayerTimerList().front().eType, KV_TIMER_REMAIN);

    struct Pass
    {
        int seconds;  // since the timers were armed
        std::vector<DWORD> fired;
    };
    const Pass passes[] = {{59, {88888}}, {60, {7, 88888}}, {119, {88888}}, {120, {7, 88888}}};
    int at = 0;
    for (const Pass& pass : passes)
    {
        m_clock.Advance(static_cast<uint64_t>(pass.seconds - at) * 1000);
        at = pass.seconds;
        player->fired.clear();
        player->LogicTimer();
        EXPECT_EQ(player->fired, pass.fired) << pass.seconds;
        EXPECT_EQ(player->GetPlayerTimerList().size(), 1u);  // 88888 left at the first pass
    }
    for (CKVPlayer* current : player->current) EXPECT_EQ(current, player);
    EXPECT_EQ(ThisPlayer(), nullptr);

    EXPECT_EQ(player->KillPlayerTimer(7), 1);
    EXPECT_EQ(player->KillPlayerTimer(7), 0);
    EXPECT_EQ(player->GetPlayerTimerLastTime(7), -1);
    m_clock.Advance(600000);
    player->fired.clear();
    player->LogicTimer();
    EXPECT_THAT(player->fired, testing::ElementsAre(88888u));
    EXPECT_TRUE(player->GetPlayerTimerList().empty());
}

TEST_F(PlayerFrameTest, MinutesLeftRoundUpAndSplitsUseYearsAndDays)
{
    CKVPlayer* player = m_world.Player(1, 101);
    player->SetPlayerTimer(3, 1, KV_TIMER_DUE_TIME);
    const int64_t now = static_cast<int64_t>(plat::Time());
    struct Left
    {
        int64_t dueIn;
        int minutes;
    };
    for (const Left& l : {Left{61, 2}, Left{60, 1}, Left{1, 1}, Left{0, 1}, Left{-59, 0}, Left{-120, -1}})
    {
        player->GetPlayerTimerList().front().tmDue = now + l.dueIn;
        EXPECT_EQ(player->GetPlayerTimerLastTime(3), l.minutes) << l.dueIn;
    }
    EXPECT_EQ(player->GetPlayerTimerLastTime(4), -1);
    // A due time from a damaged record is held to what an int of minutes can say.
    player->GetPlayerTimerList().front().tmDue = INT64_MIN;
    EXPECT_EQ(player->GetPlayerTimerLastTime(3), -INT32_MAX + 1);
    player->GetPlayerTimerList().front().tmDue = INT64_MAX;
    EXPECT_EQ(player->GetPlayerTimerLastTime(3), INT32_MAX);

    struct Split
    {
        DWORD number;
        int years, days, hours, minutes;
    };
    for (const Split& s : {Split{0, 0, 0, 0, 0}, Split{1439, 0, 0, 23, 59}, Split{1440, 0, 1, 0, 0},
                           Split{525600 + 2 * 1440 + 3 * 60 + 4, 1, 2, 3, 4}, Split{525599, 0, 364, 23, 59}})
    {
        int y = -1, d = -1, h = -1, m = -1;
        CKVPlayer::IsDayByNumber(s.number, y, d, h, m);
        EXPECT_EQ(std::vector<int>({y, d, h, m}), std::vector<int>({s.years, s.days, s.hours, s.minutes})) << s.number;
    }
}

TEST_F(PlayerFrameTest, LevelTimeCountsOnlyLevelsBelow250AndTheAgeFollowsEachHour)
{
    CKVPlayer* player = m_world.Player(1, 101);
    struct Level
    {
        int level;
        size_t size;
        DWORD time;
    };
    for (const Level& l :
         {Level{5, 6, 1}, Level{5, 6, 2}, Level{2, 6, 1}, Level{249, 250, 1}, Level{250, 250, 0}, Level{-1, 250, 0}})
    {
        player->SetInt(3, l.level);
        player->LogicAge();
        EXPECT_EQ(player->GetLevelTimeList().size(), l.size) << l.level;
        EXPECT_EQ(player->GetLevelTime(l.level), l.time) << l.level;
    }
    EXPECT_EQ(player->GetLevelTime(3), 0u);
    EXPECT_EQ(player->GetInt(175), 6);

    player->SetInt(175, 60);
    player->SetInt(163, -5);
    player->LogicAge();  // minute 61
    EXPECT_EQ(player->GetInt(163), KVF_Attrib_Calc_Age(61.0));
    player->SetInt(163, -5);
    player->LogicAge();
    EXPECT_EQ(player->GetInt(163), -5);
}

TEST_F(PlayerFrameTest, SceneMissionMovesBetweenItsThreeScenes)
{
    struct Case
    {
        int scene, value, target;  // 0: stays
    };
    const Case cases[] = {{281, -3, 0},   {281, 19, 0},   {281, 20, 283},  {281, 49, 283},
                          {281, 50, 282}, {281, 99, 282}, {281, 100, 283}, {282, 9, 281},
                          {282, 10, 0},   {282, 19, 0},   {282, 20, 283},  {283, 9, 281},
                          {283, 10, 282}, {283, 19, 282}, {283, 20, 0},    {280, 60, 0}};
    for (const Case& c : cases)
    {
        CKVPlayer* player = OpenPlayer(c.scene);
        Mission(player, 20000, c.value);
        g_roomChanges.clear();
        player->AutoChangeScene();
        EXPECT_EQ(player->GetSceneID(), c.target ? c.target : c.scene) << c.scene << " " << c.value;
        if (c.target)
        {
            ASSERT_EQ(g_roomChanges.size(), 1u);
            EXPECT_EQ(g_roomChanges[0].x, 141.0f);
            EXPECT_EQ(g_roomChanges[0].z, 4.0f);
        }
    }

    CKVPlayer* player = OpenPlayer(281);
    g_roomChanges.clear();
    player->AutoChangeScene();  // without the mission
    Mission(player, 20000, 60);
    player->LogicFrame(5);
    player->LogicFrame(5);
    EXPECT_THAT(Scenes(), testing::ElementsAre(282, 283));
}

TEST_F(PlayerFrameTest, PayScenesSendAwayAPlayerWithoutItsTicket)
{
    struct Case
    {
        int scene, ticket;  // 0: no ticket held
        bool expelled;
    };
    const Case cases[] = {{162, 0, true},       {163, 444011, false}, {263, 444074, true}, {265, 444011, false},
                          {254, 0, true},       {258, 444074, false}, {256, 444075, true}, {284, 0, true},
                          {293, 444075, false}, {290, 444011, true},  {259, 0, false},     {19, 0, false}};
    for (const Case& c : cases)
    {
        CKVPlayer* player = OpenPlayer(c.scene);
        if (c.ticket) m_world.ItemAt(player, c.ticket, 1, 0, 0)->SetInt(97, 1);
        g_roomChanges.clear();
        player->ExpelFromPayScene();
        EXPECT_EQ(player->GetSceneID(), c.expelled ? 19 : c.scene) << c.scene << " " << c.ticket;
        if (c.expelled)
        {
            ASSERT_EQ(g_roomChanges.size(), 1u);
            EXPECT_EQ(g_roomChanges[0].x, 55.0f);
        }
    }
}

TEST_F(PlayerFrameTest, WeakEquipmentLosesItsEnchantmentsOnlyWhileTheSwitchIsOn)
{
    constexpr int kEnchant = 431551;
    constexpr int kGem = 430001;
    for (int fmd : {0, 1})
    {
        gFormulaParaSet.MarrowBoatFestival.FMD = fmd;
        CKVPlayer* player = OpenPlayer();  // the second is global ID 102
        auto equip = [&](int sockets, int panel, int x)
        {
            CKVItem* item = m_world.ItemAt(player, 100001, panel, x, 0);
            item->SetInt(23, sockets);
            item->SetInt(96, 1);
            for (int excel : {kEnchant, kGem})
            {
                CKVItem* gem = m_world.Item(excel);
                gem->SetParent(item->ID());
                item->AddChild(gem->ID());
            }
            return item;
        };
        CKVItem* weak = equip(3, 3, 0);
        CKVItem* strong = equip(4, 3, 1);
        CKVItem* bagged = equip(1, 1, 0);
        player->GetItemPanel(1)->AddChild(9999);          // names no item
        player->GetItemPanel(1)->AddChild(player->ID());  // an object, not an item: passed over quietly
        player->DeleteLawLessFM();
        EXPECT_EQ(weak->ChildCount(), fmd ? 1 : 2);
        EXPECT_EQ(bagged->ChildCount(), fmd ? 1 : 2);
        EXPECT_EQ(strong->ChildCount(), 2);
        for (CKVItem* item : {weak, bagged})
            for (POSITION pos = item->GetHeadPosChild(); fmd && pos;)
                EXPECT_EQ(CKVOperatorMng::GetItemByID(item->GetNextChild(pos))->GetInt(3), kGem);
    }
    const auto entries = kvtest::ReportEntries(m_log);
    ASSERT_EQ(entries.size(), 1u) << testing::PrintToString(entries);
    EXPECT_THAT(entries[0], testing::HasSubstr("为什么崩溃啊````` GlobleID = 102  IDUser = -1  nP = 1"));
}
}  // namespace

namespace
{
class PlayerCursorTest : public PlayerFrameTest
{
protected:
    CKVItem* OnCursor(CKVPlayer* player, int excelID) { return m_world.ItemAt(player, excelID, 0, 0, 0); }
    static CKVItem* Worn(CKVPlayer* player, int slot) { return CKVOperatorMng::GetItemByPanelPos(player, 3, slot, 0); }
    static CKVItem* Cursor(CKVPlayer* player) { return CKVOperatorMng::GetItemByPanelPos(player, 0, 0, 0); }
};

TEST_F(PlayerCursorTest, EquipmentGoesToItsFreeSlot)
{
    // Excel ID of each UI type, its slot and the slot taken when that one is held (-1 none).
    const struct
    {
        int excelID, uiType, slot, alternative;
    } cases[] = {
        {290000, 9, 0, -1},    {300000, 10, 1, -1},   {280000, 11, 2, -1},   {330000, 12, 3, -1},  {20000, 13, 4, 11},
        {40000, 14, 5, 12},    {310000, 15, 6, 7},    {320000, 16, 8, -1},   {490000, 18, 10, -1}, {590000, 20, 13, -1},
        {7200000, 21, 14, -1}, {7300000, 22, 15, -1}, {8000000, 23, 16, -1},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(GetUIItemTypeByID(c.excelID), c.uiType);
        CKVPlayer* player = OpenPlayer();
        CKVItem* item = OnCursor(player, c.excelID);
        player->SafeMouseMove();
        EXPECT_EQ(Worn(player, c.slot), item) << c.uiType;
        EXPECT_EQ(item->GetInt(108), 3) << c.uiType;
        EXPECT_EQ(Cursor(player), nullptr) << c.uiType;

        // The slot taken: the alternative when there is one and it is free, else it stays.
        CKVItem* next = OnCursor(player, c.excelID);
        player->SafeMouseMove();
        if (c.alternative < 0)
        {
            EXPECT_EQ(Cursor(player), next) << c.uiType;
            continue;
        }
        EXPECT_EQ(Worn(player, c.alternative), next) << c.uiType;
        CKVItem* third = OnCursor(player, c.excelID);
        player->SafeMouseMove();
        EXPECT_EQ(Cursor(player), third) << c.uiType;
    }

    // Types without a slot stay where they are: a ring (17), a gem (3), a plain item (0).
    for (int excelID : {450000, 430001, 440001})
    {
        CKVPlayer* player = OpenPlayer();
        CKVItem* item = OnCursor(player, excelID);
        player->SafeMouseMove();
        EXPECT_EQ(Cursor(player), item) << excelID;
    }
}

TEST_F(PlayerCursorTest, AStackThatMergesWhollyGoesIntoTheBag)
{
    CKVPlayer* player = OpenPlayer();
    const auto stack = [](CKVItem* item, int units)
    {
        item->SetInt(97, units);
        item->SetInt(38, 20);
        item->SetInt(27, 8);
        return item;
    };
    CKVItem* held = stack(m_world.ItemAt(player, 440001, 1, 0, 0), 13);
    stack(OnCursor(player, 440001), 7);
    const int objects = m_world.Objects().Count();
    player->SafeMouseMove();
    EXPECT_EQ(held->GetInt(97), 20);
    EXPECT_EQ(Cursor(player), nullptr);
    EXPECT_EQ(m_world.Objects().Count(), objects - 1);  // the emptied object went

    // A stack that would only take a cell of the bag is not a put-back: it stays.
    CKVItem* more = stack(OnCursor(player, 440001), 7);
    player->SafeMouseMove();
    EXPECT_EQ(Cursor(player), more);
    EXPECT_EQ(held->GetInt(97), 20);
}

TEST_F(PlayerCursorTest, NothingOrNoItemOnTheCursorChangesNothing)
{
    CKVPlayer* player = OpenPlayer();
    player->SafeMouseMove();                          // nothing on the cursor
    player->GetItemPanel(0)->AddChild(player->ID());  // an object that is not an item
    player->SafeMouseMove();
    EXPECT_EQ(Worn(player, 0), nullptr);
    EXPECT_EQ(player->GetItemPanel(0)->ChildCount(), 1);

    // Without the operator manager equipment stays on the cursor.
    CKVPlayer* other = OpenPlayer();
    CKVItem* item = OnCursor(other, 290000);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    other->SafeMouseMove();
    CKVOperatorMng::m_pKVOperatorMng = &m_mng;
    EXPECT_EQ(Cursor(other), item);
}

TEST_F(PlayerFrameTest, StoreBoxTimeOnlyWithBoxesOpenedToday)
{
    CKVPlayer* player = OpenPlayer();
    player->ClearTodayStoreBoxNum(525600 + 2 * 1440 + 3 * 60 + 4);
    int out[5] = {-7, -7, -7, -7, -7};
    player->GetPreTime(out[0], out[1], out[2], out[3], out[4]);
    EXPECT_EQ(std::vector<int>(out, out + 5), std::vector<int>(5, -7));  // none opened today

    for (const auto& [count, rounds] : {std::pair{1, 0}, std::pair{0, 1}})
    {
        player->GetStoreBoxCounters().nCountToday = count;
        player->GetStoreBoxCounters().nRoundsToday = rounds;
        int got[5] = {-7, -7, -7, -7, -7};
        player->GetPreTime(got[0], got[1], got[2], got[3], got[4]);
        EXPECT_EQ(std::vector<int>(got, got + 5),
                  (std::vector<int>{1, 2, 3, 4, static_cast<int>(CKVPlayer::GetTodayDay())}))
            << count << " " << rounds;
    }
    // A negative sum (a damaged record) counts as none.
    player->GetStoreBoxCounters().nCountToday = -600;
    player->GetStoreBoxCounters().nRoundsToday = 1;
    player->GetPreTime(out[0], out[1], out[2], out[3], out[4]);
    EXPECT_EQ(out[0], -7);
}
}  // namespace
