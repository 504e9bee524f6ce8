#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "base/scene/SceneAttrib.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/trade/KVStall.h"
#include "rules/items/KVItem.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/DuplicateSceneMng.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
// A room counting its room timers.
class RoomTimerCounter : public CKVRoom
{
public:
    void OnRoomTimer(DWORD id) override { fired.push_back(id); }
    std::vector<DWORD> fired;
};

struct RoomMove
{
    int player;
    DWORD scene;
    float x;
    float y;
};
std::vector<RoomMove> g_RoomMoves;

const char* RoomTestRoomOfScene(DWORD)
{
    return "room";
}

HRESULT RoomTestChangeRoom(CKVPlayer* player, const char*, int, int, const int32_t* block, int, int, int scene)
{
    g_RoomMoves.push_back(
        {player->ID(), static_cast<DWORD>(scene), std::bit_cast<float>(block[0]), std::bit_cast<float>(block[1])});
    return 0;
}

class RoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = USER_Steps();
        USER_Steps().pfnRoomOfScene = RoomTestRoomOfScene;
        USER_Steps().pfnChangeRoom = RoomTestChangeRoom;
        g_RoomMoves.clear();
        m_clock.SetTime(1700000000);
    }
    void TearDown() override { USER_Steps() = m_saved; }

    plat::TestClock m_clock;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    SUserLogonSteps m_saved;
};

TEST_F(RoomTest, StartsAsATypeHundredObjectWithItsTimes)
{
    CKVRoom room;
    EXPECT_EQ(room.GetType(), KV_TYPE_ROOM);
    EXPECT_EQ(room.GetCreateTime(), 1700000000);
    EXPECT_EQ(room.GetCopySceneStartTime(), 1700000000);
    EXPECT_EQ(room.GetCopySceneEndTime(), 0);
    EXPECT_EQ(room.GetEmptyTime(), 0);
    EXPECT_EQ(room.GetRoleCount(), 0);
    EXPECT_EQ(room.IsHomeLand(), 0);
    EXPECT_EQ(room.GetLockPKType(), ROOM_LOCK_PK_NONE);
    EXPECT_FLOAT_EQ(room.GetRoomClearanceLimit(), -1.0f);
    EXPECT_EQ(room.GetInt(0), 0);
    EXPECT_EQ(room.GetInt(2), 0);
}

TEST_F(RoomTest, ADuplicateRoomJoinsThePoolOfItsIndexOnce)
{
    kvtest::ErrorLogCapture capture;
    CKVAllDuplicateSceneMng& all = CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng();
    all.Clear();
    CKVRoom* room = m_world.Room(6001);
    EXPECT_EQ(room->AddToDuplicateSceneMng(4), 1);
    EXPECT_EQ(room->AddToDuplicateSceneMng(4), 1);  // already there: reported, kept once
    ASSERT_NE(all.GetDuplicateSceneMng(4), nullptr);
    EXPECT_TRUE(all.GetDuplicateSceneMng(4)->HasScene(6001));
    EXPECT_EQ(all.GetDuplicateSceneMng(4)->GetScenes().size(), 1u);
    EXPECT_EQ(all.GetDuplicateSceneMng(5), nullptr);
    EXPECT_EQ(capture.Texts().size(), 1u);
    all.Clear();
}

TEST_F(RoomTest, FramesKeepTheEmptySinceTimeAndTheRoleCount)
{
    CKVRoom* room = m_world.Room(7);
    room->OnRoleLevel(nullptr);
    EXPECT_EQ(room->GetRoleCount(), 0);
    room->LogicFrame(1);
    EXPECT_EQ(room->GetEmptyTime(), 1700000000);
    m_clock.Advance(5000);
    room->LogicFrame(1);
    EXPECT_EQ(room->GetEmptyTime(), 1700000000);  // still the first empty moment
    room->OnRoleEnter(nullptr);
    room->LogicFrame(1);
    EXPECT_EQ(room->GetEmptyTime(), 0);
    room->OnRoleLevel(nullptr);
    room->LogicFrame(1);
    EXPECT_EQ(room->GetEmptyTime(), 1700000005);
}

TEST_F(RoomTest, DeadObjectsAreKilledOnceTheirFramesRunOut)
{
    CKVRoom* room = m_world.Room(7);
    CKVPerson* person = m_world.Person(room);
    CKVItem* item = m_world.Item(3);
    CKVPerson* gone = m_world.Person(room);
    EXPECT_EQ(room->AddDeadObj(nullptr, 3), 0);
    EXPECT_EQ(room->AddDeadObj(person, 0), 0);
    EXPECT_EQ(room->AddDeadObj(person, 1), 1);
    EXPECT_EQ(room->AddDeadObj(item, 1), 1);
    EXPECT_EQ(room->AddDeadObj(gone, 1), 1);
    m_world.Objects().Remove(gone->ID());  // its ID no longer names a person

    room->LogicFrame(1);
    EXPECT_EQ(person->IsHaveKill(), 0);
    EXPECT_EQ(room->GetDeadObjs().size(), 3u);
    const int personID = person->ID();
    room->LogicFrame(1);
    // Killed for good: destroyed and no longer listed.
    EXPECT_EQ(m_world.Objects().GetByID(personID), nullptr);
    EXPECT_EQ(gone->IsHaveKill(), 0);
    EXPECT_TRUE(room->GetDeadObjs().empty());
    delete gone;
}

TEST_F(RoomTest, ATimerNamedByTheSceneFiresOnce)
{
    RoomTimerCounter* room = m_world.List(new RoomTimerCounter);
    room->SetInt(1, 44);
    room->SetTimer(44, 1, static_cast<ENUM_TIMER_TYPE>(0));
    room->SetTimer(9, 1, static_cast<ENUM_TIMER_TYPE>(0));
    for (int i = 0; i < 3; ++i)
    {
        m_clock.Advance(1000);
        room->LogicFrame(1);
    }
    EXPECT_EQ(std::count(room->fired.begin(), room->fired.end(), 44u), 1);
    EXPECT_EQ(std::count(room->fired.begin(), room->fired.end(), 9u), 3);
}

TEST_F(RoomTest, AllPlayersTakeTheRunningMinimumHP)
{
    CKVRoom* room = m_world.Room(7);
    CKVPlayer* weak = m_world.Player(1, 11, room);
    CKVPlayer* strong = m_world.Player(2, 12, room);
    m_world.Person(room)->SetFloat(4, 5.0f);  // persons are not players
    weak->SetFloat(4, 800.0f);
    strong->SetFloat(4, 1200.0f);
    room->SetAllPlayerHP(1000);
    EXPECT_FLOAT_EQ(weak->GetFloat(4), 800.0f);
    EXPECT_FLOAT_EQ(strong->GetFloat(4), 800.0f);
    EXPECT_EQ(m_host.SentWords(1011).size(), 2u);
    EXPECT_EQ(room->IsHavePlayer(), 1);
    EXPECT_EQ(m_world.Room(8)->IsHavePlayer(), 0);
}

TEST_F(RoomTest, PKLocksMapToSwitchesAndPacks)
{
    CKVRoom* room = m_world.Room(7);
    CKVPlayer* player = m_world.Player(4, 14, room);
    struct Case
    {
        int lock;
        int single;  // -1: no switch
        int all;
    };
    const Case cases[] = {{0, -1, -1}, {1, 1, 1}, {2, 0, 2}, {3, 2, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lock);
        room->SetLockPKType(static_cast<ENUM_ROOM_LOCK_PK_TYPE>(c.lock));
        m_host.clientPacks.clear();
        player->SetInt(203, 9);
        room->ChangePlayerPKSwitch(player);
        EXPECT_EQ(player->GetInt(203), c.single == -1 ? 9 : c.single);
        EXPECT_EQ(m_host.PacksOf(13372).size(), c.lock == 0 ? 0u : 1u);
        player->SetInt(203, 9);
        room->ChangeAllPlayerPKSwitch();
        EXPECT_EQ(player->GetInt(203), c.all == -1 ? 9 : c.all);
        const auto packs = m_host.PacksOf(13372);
        ASSERT_FALSE(packs.empty());
        EXPECT_EQ(std::vector<int>({packs.back().p1, packs.back().p2, packs.back().p3}),
                  (std::vector<int>{19, 7, 0xFFFF}));
        int32_t lock = -1;
        ASSERT_EQ(packs.back().body.size(), 4u);
        std::memcpy(&lock, packs.back().body.data(), 4);
        EXPECT_EQ(lock, c.lock);
        player->SetInt(203, 9);
        ChangePKStateAll(room, static_cast<ENUM_ROOM_LOCK_PK_TYPE>(c.lock));
        EXPECT_EQ(player->GetInt(203), c.single == -1 ? 9 : c.single);
    }
}

TEST_F(RoomTest, MonsterSettingsCheckFactorAndClearance)
{
    kvtest::ErrorLogCapture capture;
    CKVRoom* room = m_world.Room(7);
    EXPECT_EQ(room->AdjustMonsterMasterSettings(0.0f), E_FAIL);
    EXPECT_EQ(room->AdjustMonsterMasterSettings(-2.0f), E_FAIL);
    EXPECT_EQ(room->AdjustMonsterMasterSettings(1.0f), 1);  // no master asked
    EXPECT_EQ(room->AdjustMonsterMasterSettings(1.5f), E_FAIL);
    CKvRoomMonsterMaster master(room);
    room->SetRoomMonsterMaster(&master);
    EXPECT_EQ(room->AdjustMonsterMasterSettings(1.5f), 0);  // the master stores it
    EXPECT_FLOAT_EQ(master.GetNumberAdjust(), 1.5f);

    // The host places the point masters and answers success.
    m_host.answers[1049] = [](const std::vector<int>& w) { *kvtest::RecordingHost::Address<HRESULT>(w, 7) = S_OK; };
    gFormulaParaSet.NPCMinClearance = 11.9f;
    room->SetRoomClearanceLimit(20.0f);
    room->AddMonsterMasterSettingsByClearance("wolf", 0, 10.0f, 0, 0, 0, 0, 0, 0);
    room->AddMonsterMasterSettingsByClearance("wolf", 0, 25.0f, 0, 0, 0, 0, 0, 0);
    room->SetRoomClearanceLimit(-1.0f);
    room->AddMonsterMasterSettingsByClearance("bear", 0, 5.0f, 0, 0, 0, 0, 0, 0);
    room->SetRoomMonsterMaster(nullptr);
    EXPECT_THAT(capture.Texts(),
                ::testing::ElementsAre("Warning： 怪物种的间距太密！怪物名称<wolf>间距<10.000000>场景限制<20.000000>",
                                       "Warning： 怪物种的间距太密！怪物名称<bear>间距<5.000000>全局限制<11.900000>"));
}

// A master recording the settings the room forwards.
class RoomTestMaster : public CKvRoomMonsterMaster
{
public:
    using CKvRoomMonsterMaster::CKvRoomMonsterMaster;
    HRESULT AddSpecialMasterSettings(const char* name, float a, float, float, float, int, int, float, int h) override
    {
        calls.push_back(std::string("special ") + name + " " + std::to_string(static_cast<int>(a)) + " " +
                        std::to_string(h));
        return 5;
    }
    HRESULT ResetSpecialMaster(const char* name, float, float, float, float, int, int, float, int) override
    {
        calls.push_back(std::string("reset ") + name);
        return 6;
    }
    HRESULT AddMonsterMasterSettings(const CKVString& name, int a, int, float, int, int, float, float, int,
                                     int i) override
    {
        calls.push_back("add " + std::string(name.c_str()) + " " + std::to_string(a) + " " + std::to_string(i));
        return 7;
    }
    HRESULT DefineMonsterMasterSettingMacro(int macro, const char* name, int, float, int, int, float, float, int,
                                            int) override
    {
        calls.push_back("macro " + std::to_string(macro) + " " + name);
        return 8;
    }
    HRESULT AddMonsterMasterSettingsByMacro(int macro, int a) override
    {
        calls.push_back("by macro " + std::to_string(macro) + " " + std::to_string(a));
        return 9;
    }
    std::vector<std::string> calls;
};

TEST_F(RoomTest, MonsterSettingsAreForwardedToTheMaster)
{
    CKVRoom* room = m_world.Room(7);
    EXPECT_EQ(room->AddSpecialMasterSettings("boss", 1, 2, 3, 4, 5, 6, 7, 8), E_FAIL);
    EXPECT_EQ(room->ResetSpecialMaster("boss", 1, 2, 3, 4, 5, 6, 7, 8), E_FAIL);
    EXPECT_EQ(room->AddMonsterMasterSettings("wolf", 1, 2, 3, 4, 5, 6, 7, 8, 9), E_FAIL);
    EXPECT_EQ(room->DefineMonsterMasterSettingMacro(3, "wolf", 1, 2, 3, 4, 5, 6, 7, 8), E_FAIL);
    EXPECT_EQ(room->AddMonsterMasterSettingsByMacro(3, 4), E_FAIL);
    RoomTestMaster master(room);
    room->SetRoomMonsterMaster(&master);
    EXPECT_EQ(room->AddSpecialMasterSettings("boss", 1, 2, 3, 4, 5, 6, 7, 8), 5);
    EXPECT_EQ(room->ResetSpecialMaster("boss", 1, 2, 3, 4, 5, 6, 7, 8), 6);
    EXPECT_EQ(room->AddMonsterMasterSettings("wolf", 1, 2, 3, 4, 5, 6, 7, 8, 9), 7);
    EXPECT_EQ(room->AddMonsterMasterSettings(nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9), 7);
    EXPECT_EQ(room->DefineMonsterMasterSettingMacro(3, "wolf", 1, 2, 3, 4, 5, 6, 7, 8), 8);
    EXPECT_EQ(room->AddMonsterMasterSettingsByMacro(3, 4), 9);
    room->SetRoomMonsterMaster(nullptr);
    EXPECT_THAT(master.calls, ::testing::ElementsAre("special boss 1 8", "reset boss", "add wolf 1 9", "add  1 9",
                                                     "macro 3 wolf", "by macro 3 4"));
}

TEST_F(RoomTest, ArrivalResendsStatusesAndStalls)
{
    CKVRoom* room = m_world.Room(40);
    CKVPlayer* player = m_world.Player(4, 44, room);
    SSubeffectStatus& statuses = player->GetSubEffectStatusInfo();
    statuses.SetFlag(5, 1, 0, 1, 7.9f, 0, 0);
    statuses.SetFlag(6, 1, 0, 1, 5.0f, 0, 0);  // not above 5 s
    for (int i = 0; i < 10; ++i)
    {
        SKVPersonSubEffect record;
        record.nMode = 1;
        record.nStatusFlag = i == 3 ? 6 : 5;
        record.sEffect.nEffectID = 100 + i;
        record.sEffect.nParam = i;
        record.sEffect.cSeed = static_cast<int8_t>(-i);
        player->GetPersonSubEffectList().push_back(record);
    }
    CKVStallMng::Get().GetOrCreate(40, 2);
    {
        CPersonStack current(player);
        room->OnAfterEnterThisRoom(40, ENTER_ROOM_CHANGE);
    }
    const auto packs = m_host.PacksOf(CKVRoom::PACK_STATUS);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ((std::vector<int>{packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{5, 7, 1}));
    ASSERT_EQ(packs[0].body.size(), 96u);
    int32_t entries[8][3];
    std::memcpy(entries, packs[0].body.data(), sizeof(entries));
    // The first eight sub-effects of status 5 in list order (the fourth is of status 6).
    EXPECT_EQ((std::vector<int>{entries[0][0], entries[0][1], entries[0][2]}), (std::vector<int>{100, 0, 0}));
    EXPECT_EQ((std::vector<int>{entries[3][0], entries[3][1], entries[3][2]}), (std::vector<int>{104, 4, -4}));
    EXPECT_EQ(entries[7][0], 108);
    EXPECT_THAT(m_host.SentWords(1011), ::testing::Contains(std::vector<int>{117, player->ID()}));
    EXPECT_EQ(m_host.PacksOf(13179).size(), 5u);  // the scene's two stall places

    // Into the game: no statuses again, the stalls again.
    m_host.clientPacks.clear();
    m_host.messages.clear();
    {
        CPersonStack current(player);
        room->OnAfterEnterThisRoom(40, ENTER_ROOM_GAME);
    }
    EXPECT_TRUE(m_host.PacksOf(CKVRoom::PACK_STATUS).empty());
    EXPECT_THAT(m_host.SentWords(1011), ::testing::Not(::testing::Contains(std::vector<int>{117, player->ID()})));
    EXPECT_EQ(m_host.PacksOf(13179).size(), 5u);
    CKVStallMng::Get().Clear();
}

TEST_F(RoomTest, LeavingWithdrawsASummonedHireling)
{
    kvtest::TypeTablesGuard types;
    CORE_Init();
    CKVRoom* room = m_world.Room(40);
    CKVPlayer* player = m_world.Player(4, 44, room);
    CKVItem* item = m_world.ItemAt(player, 200003, 22, 0, 0);
    SKVItemHirelInfo record;
    record.level = 5;
    record.state = 1;
    item->SetItemHirelInfo(&record);
    item->SetHirelingEffectFlag(1);
    CKVPerson* hireling = m_world.Person(room);
    hireling->SetBirthItemKVID(static_cast<DWORD>(item->ID()));
    player->AddHireling(static_cast<DWORD>(hireling->ID()), static_cast<DWORD>(item->ID()), 0, 0, 0);
    room->OnRoleEnter(player);
    room->OnBeforeLeaveRoom(40, ENUM_LEAVE_ROOM_TYPE{});  // no current player: nothing
    EXPECT_EQ(room->GetRoleCount(), 1);
    {
        CPersonStack current(player);
        room->OnBeforeLeaveRoom(40, ENUM_LEAVE_ROOM_TYPE{});
    }
    EXPECT_EQ(room->GetRoleCount(), 0);
    EXPECT_EQ(item->GetItemHirelInfo()->state, 0);
    EXPECT_EQ(item->GetHirelingEffectFlag(), 0);
}

TEST_F(RoomTest, SceneNumbersAndTowns)
{
    for (int scene = 0; scene < 300; ++scene)
    {
        const bool town =
            scene == 90 || scene == 91 || (scene >= 103 && scene <= 106) || (scene >= 116 && scene <= 118);
        EXPECT_EQ(IsOldNewPlayerTownSP(scene), town) << scene;
    }
    EXPECT_EQ(CKVRoom::GetCopySceneBaseID(20005), 5);
    EXPECT_EQ(CKVRoom::GetCopySceneBaseID(11000), 1000);
    EXPECT_EQ(CKVRoom::GetCopySceneBaseID(13002), 2);

    // A dungeon room without the team-system table has no attributes and asks nothing.
    CKVRoom* dungeon = m_world.Room(3001);
    EXPECT_EQ(dungeon->GetSceneAttrib(), nullptr);
    EXPECT_TRUE(m_host.Sent(1098).empty());
}

TEST_F(RoomTest, EntryGuardsTheNationAndSendsTheSteps)
{
    kvtest::ErrorLogCapture capture;
    SSceneAttrib attrib;
    attrib.m_nDefaultCountry = 1;
    m_host.answers[1098] = [&attrib](const std::vector<int>& words)
    { *kvtest::RecordingHost::Address<SSceneAttrib*>(words, 1) = &attrib; };
    CKVRoom* room = m_world.Room(50);
    room->SetLockPKType(static_cast<ENUM_ROOM_LOCK_PK_TYPE>(3));
    CKVPlayer* foreign = m_world.Player(5, 55, room);
    foreign->SetInt(135, 2);
    CKVPlayer* gm = m_world.Player(6, 66, room);
    gm->SetInt(135, 2);
    gm->SetRights(3, 0);
    for (CKVPlayer* player : {foreign, gm})
    {
        CPersonStack current(player);
        room->OnAfterEnterThisRoom(50, ENTER_ROOM_GAME);
    }
    ASSERT_EQ(g_RoomMoves.size(), 1u);
    EXPECT_EQ(g_RoomMoves[0].player, foreign->ID());
    EXPECT_EQ(g_RoomMoves[0].scene, 19u);
    EXPECT_FLOAT_EQ(g_RoomMoves[0].x, 64.0f);
    EXPECT_FLOAT_EQ(g_RoomMoves[0].y, 26.0f);
    EXPECT_THAT(capture.Texts(), ::testing::Contains("Error： 2国玩家<55>在1国的场景(-1)登陆,强制送回三国市场"));
    EXPECT_THAT(capture.Texts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("<66>"))));
    // The remaining steps still ran for both: the PK lock and the host notice.
    EXPECT_EQ(foreign->GetInt(203), 2);
    EXPECT_EQ(gm->GetInt(203), 2);
    EXPECT_EQ(m_host.SentWords(1091),
              (std::vector<std::vector<int>>{{50, foreign->GetActorCRID(), 0}, {50, gm->GetActorCRID(), 0}}));
}

TEST_F(RoomTest, KicksSendPlayersToTheirInitialAreas)
{
    CKVRoom* room = m_world.Room(30);
    CKVPlayer* arena = m_world.Player(1, 11, room);
    arena->GetGSSaveInfo().nSceneID = 281;
    CKVPlayer* local = m_world.Player(2, 12, room);
    local->GetGSSaveInfo().nSceneID = 20;
    local->GetGSSaveInfo().fX = 7.0f;
    local->GetGSSaveInfo().fY = 8.0f;
    room->KickAllThisRoomPlayerToInitArea();
    ASSERT_EQ(g_RoomMoves.size(), 2u);
    EXPECT_EQ(g_RoomMoves[0].scene, 19u);
    EXPECT_FLOAT_EQ(g_RoomMoves[0].x, 65.0f);
    EXPECT_FLOAT_EQ(g_RoomMoves[0].y, 16.0f);
    EXPECT_EQ(g_RoomMoves[1].scene, 20u);
    EXPECT_FLOAT_EQ(g_RoomMoves[1].x, 7.0f);

    g_RoomMoves.clear();
    const int owners[] = {12, 99};
    room->KickOwnerPlayerToInitArea(owners, 2);
    room->KickOwnerPlayerToInitArea(nullptr, 2);
    ASSERT_EQ(g_RoomMoves.size(), 1u);
    EXPECT_EQ(g_RoomMoves[0].player, local->ID());
}
}  // namespace
