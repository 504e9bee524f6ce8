// The operator manager's core: its life, its lookups, the host queries with their words and
// presets, the scene states and on-demand creation, player states, the base character
// record, messages to other servers and the title change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/records/CharacterRecords.h"
#include "base/records/TeamRecords.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/database/OptLogDBMng.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
using kvtest::RecordingHost;
using testing::ElementsAre;

// A room that counts its initialisations in a shared order list.
class CountingRoom : public CKVRoom
{
public:
    explicit CountingRoom(std::vector<int>* order = nullptr) : m_pOrder(order) {}
    void InitKvRoom() override
    {
        ++inits;
        if (m_pOrder) m_pOrder->push_back(GetInt(1));
    }
    int inits = 0;

private:
    std::vector<int>* m_pOrder;
};

std::vector<std::string> g_destroyed;

struct TrackedSortMng : CSortMissionDBMng
{
    TrackedSortMng() : CSortMissionDBMng(nullptr, 0, 0) {}
    ~TrackedSortMng() override
    {
        g_destroyed.push_back(
            CKVOperatorMng::m_pKVOperatorMng || CCompetitionMng::GetCompetitionMng() ? "sort too early" : "sort");
    }
};
struct TrackedOptLogMng : COptLogDBMng
{
    TrackedOptLogMng() : COptLogDBMng("opt", nullptr, 0) {}
    ~TrackedOptLogMng() override { g_destroyed.push_back("optlog"); }
};
struct TrackedCityBattle : CCityBattleMng
{
    ~TrackedCityBattle() override { g_destroyed.push_back("city"); }
};

TEST(OperatorMngLife, FirstInstanceRegistersAndDestructionRunsInOrder)
{
    ASSERT_EQ(CKVOperatorMng::m_pKVOperatorMng, nullptr);
    {
        CKVOperatorMng first;
        EXPECT_EQ(CKVOperatorMng::m_pKVOperatorMng, &first);
        CKVOperatorMng* second = new CKVOperatorMng;
        EXPECT_EQ(CKVOperatorMng::m_pKVOperatorMng, &first);
        EXPECT_EQ(second->GetAllPanelNumber(), CKVOperatorMng::ALL_PANEL_COUNT);
        struct Panel
        {
            int i, panel;
        };
        for (const Panel& p : {Panel{0, 0}, Panel{4, 9}, Panel{13, 21}, Panel{20, 33}, Panel{21, 32}, Panel{25, 31},
                               Panel{40, 51}, Panel{41, -1}, Panel{-1, -1}})
            EXPECT_EQ(first.GetCurPanelNum(p.i), p.panel) << p.i;
        EXPECT_EQ(first.GetNationSceneID(), 0xFFFFFFFFu);
        EXPECT_EQ(first.IsMainGS(), 0);
        delete second;
        CKVOperatorMng::m_pKVOperatorMng = &first;

        g_destroyed.clear();
        first.m_pSortMissionDBMng = new TrackedSortMng;
        first.m_pOptLogDBMng = new TrackedOptLogMng;
        EXPECT_EQ(CCityBattleMng::SetNewCityBattleMng(new TrackedCityBattle), nullptr);
        first.InitAllRoom();
        ASSERT_NE(CCompetitionMng::GetCompetitionMng(), nullptr);
        EXPECT_EQ(CCompetitionMng::GetCompetitionMng()->GetState(), 0);
    }
    EXPECT_THAT(g_destroyed, ElementsAre("sort", "optlog", "city"));
    EXPECT_EQ(CKVOperatorMng::m_pKVOperatorMng, nullptr);
    EXPECT_EQ(CCompetitionMng::GetCompetitionMng(), nullptr);
    EXPECT_EQ(CCityBattleMng::GetCityBattleMng(), nullptr);
}

class OperatorMngTest : public testing::Test
{
protected:
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
};

TEST_F(OperatorMngTest, LookupsNeedNoInstanceAndCheckIDAndType)
{
    ASSERT_EQ(CKVOperatorMng::m_pKVOperatorMng, nullptr);
    CKVRoom* room = m_world.Room(30);
    CKVPerson* wolf = m_world.Person(room, 7001);
    CKVPerson* bear = m_world.Person(nullptr, 7001);
    CKVPlayer* player = m_world.Player(7, 1007, room);
    CKVItem* item = m_world.Item(440001);
    CKVItem* stale = m_world.Item(440002);
    CKVNewSkill* skill = m_world.List(new CKVNewSkill);

    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(player->ID()), player);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(wolf->ID()), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPersonByCRID(player->ID()), player);
    EXPECT_EQ(CKVOperatorMng::GetPersonByCRID(wolf->ID()), wolf);
    EXPECT_EQ(CKVOperatorMng::GetPersonByCRID(item->ID()), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(item->ID()), item);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(room->ID()), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetRoomByID(room->ID()), room);
    EXPECT_EQ(CKVOperatorMng::GetNewSkillByID(skill->ID()), skill);
    EXPECT_EQ(CKVOperatorMng::GetNewSkillByID(item->ID()), nullptr);
    for (int id : {-1, -5, 0xFFF00, 0x7FFFFFFF, 200})
    {
        EXPECT_EQ(CKVOperatorMng::GetRoomByID(id), nullptr) << id;
        EXPECT_EQ(CKVOperatorMng::GetPersonByCRID(id), nullptr) << id;
        EXPECT_EQ(CKVOperatorMng::GetItemByID(id), nullptr) << id;
    }
    // A slot whose object carries another ID is stale.
    const int staleID = stale->ID();
    stale->SetID(staleID + 50);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(staleID), nullptr);
    stale->SetID(staleID);

    EXPECT_EQ(CKVOperatorMng::GetPlayerByIDNet(7), player);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByIDNet(8), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByGlobalID(1007), player);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByGlobleID(1007), player);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByGlobalID(1008), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByGlobalID(-1), nullptr);
    player->SetIDNet(9);  // the user record and the player disagree
    EXPECT_EQ(CKVOperatorMng::GetPlayerByIDNet(7), nullptr);

    EXPECT_EQ(CKVOperatorMng::GetPersonByExcelID(7001), wolf);
    EXPECT_EQ(CKVOperatorMng::GetPersonByExcelID(-1), nullptr);
    bear->SetInt(0, -1);
    EXPECT_EQ(CKVOperatorMng::GetPersonByExcelID(-1), nullptr);

    EXPECT_EQ(CKVOperatorMng::GetRoomBySceneID(30), room);
    EXPECT_EQ(CKVOperatorMng::GetRoomBySceneID(31), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetRoomBySceneID(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPersonSceneID(wolf), 30);
    EXPECT_EQ(CKVOperatorMng::GetPersonSceneID(bear), -1);
    EXPECT_EQ(CKVOperatorMng::GetPersonSceneID(nullptr), -1);
}

TEST_F(OperatorMngTest, HostQueriesPassAddressesAsTwoWordsAndKeepTheirPresets)
{
    CKVPlayer* player = m_world.Player(7, 1007);
    CKVPlayer* other = m_world.Player(8, 1008);
    const int crid = player->GetActorCRID();
    RecordingHost host;

    // A host that answers nothing: every preset stays.
    float x = 5, y = 6, z = 7, dist = 0;
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByName(u"hero", 1), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(1007, 1), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByNetID(7, 0), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoBegin(), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoNext(), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetMaxCharacterID(), 0);
    EXPECT_EQ(CKVOperatorMng::GetPersonPos(crid, x, y), 0);
    EXPECT_EQ(CKVOperatorMng::GetPersonPosEx(crid, x, y, z), 0);
    EXPECT_EQ(CKVOperatorMng::IsPersonCanRide(crid), 0);
    EXPECT_EQ(CKVOperatorMng::GetP2PDistSq(player, other, dist), 0);
    EXPECT_FLOAT_EQ(dist, 10000000.0f);
    struct Words
    {
        WORD id;
        size_t count;
    };
    std::vector<Words> sent;
    for (const auto& m : host.messages)
    {
        EXPECT_EQ(m.scope, MSG_SCOPE_HOST);
        EXPECT_EQ(m.target, -1);
        sent.push_back({m.id, m.words.size()});
    }
    const std::vector<std::pair<WORD, size_t>> expected = {{1057, 5}, {1058, 4}, {1059, 4}, {1101, 2}, {1102, 2},
                                                           {1060, 2}, {1069, 7}, {1089, 9}, {1097, 3}, {1070, 6}};
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].id, expected[i].first) << i;
        EXPECT_EQ(sent[i].count, expected[i].second) << sent[i].id;
    }

    // Answers written through the addresses.
    SOnlineUserInfo online;
    online.strName = u"hero";
    host.answers[1057] = [&](const std::vector<int>& w)
    {
        const char16_t* name = RecordingHost::Address<const char16_t>(w, 0);
        EXPECT_EQ(w[4], 1);
        if (std::u16string(name) == u"hero") *RecordingHost::Address<SOnlineUserInfo*>(w, 2) = &online;
    };
    host.answers[1058] = [&](const std::vector<int>& w)
    {
        EXPECT_EQ(w[3], 1);
        if (w[0] == 2000) *RecordingHost::Address<SOnlineUserInfo*>(w, 1) = &online;
    };
    host.answers[1060] = [](const std::vector<int>& w) { *RecordingHost::Address<int>(w, 0) = 42; };
    host.answers[1069] = [&](const std::vector<int>& w)
    {
        if (w[0] != crid) return;
        *RecordingHost::Address<int>(w, 1) = 1;
        *RecordingHost::Address<float>(w, 3) = 10.5f;
        *RecordingHost::Address<float>(w, 5) = 20.25f;
    };
    host.answers[1089] = [&](const std::vector<int>& w)
    {
        *RecordingHost::Address<int>(w, 1) = 1;
        *RecordingHost::Address<float>(w, 7) = 3.5f;
    };
    host.answers[1097] = [&](const std::vector<int>& w) { *RecordingHost::Address<int>(w, 1) = w[0] == crid; };
    host.answers[1070] = [&](const std::vector<int>& w)
    {
        EXPECT_EQ(w[1], other->GetActorCRID());
        *RecordingHost::Address<int>(w, 2) = 1;
        *RecordingHost::Address<float>(w, 4) = 4096.0f;
    };
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByName(u"hero", 1), &online);
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByName(u"other", 1), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetMaxCharacterID(), 42);
    EXPECT_EQ(CKVOperatorMng::GetPersonPos(player, x, y), 1);
    EXPECT_EQ(std::vector<float>({x, y}), (std::vector<float>{10.5f, 20.25f}));
    EXPECT_EQ(CKVOperatorMng::GetPersonPosEx(player, x, y, z), 1);
    EXPECT_FLOAT_EQ(z, 3.5f);
    EXPECT_EQ(CKVOperatorMng::IsPersonCanRide(crid), 1);
    EXPECT_EQ(CKVOperatorMng::GetP2PDistSq(player, other, dist), 1);
    EXPECT_FLOAT_EQ(dist, 4096.0f);

    // Refused at once, no message.
    host.messages.clear();
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByName(nullptr, 1), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(-1, 1), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByNetID(-1, 1), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPersonPos(-1, x, y), 0);
    EXPECT_EQ(CKVOperatorMng::GetPersonPos(static_cast<CKVPerson*>(nullptr), x, y), 0);
    EXPECT_EQ(CKVOperatorMng::GetPersonPosEx(-1, x, y, z), 0);
    EXPECT_EQ(CKVOperatorMng::IsPersonCanRide(-1), 0);
    EXPECT_EQ(CKVOperatorMng::GetP2PDistSq(player, nullptr, dist), 0);
    EXPECT_FLOAT_EQ(dist, 10000000.0f);
    EXPECT_TRUE(host.messages.empty());

    // The name without a query when the object ID names the player, else from the host.
    player->SetName(u"Hero");
    EXPECT_EQ(std::u16string(CKVOperatorMng::GetPlayerNameOptimize(1007, player->ID())), u"Hero");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(std::u16string(CKVOperatorMng::GetPlayerNameOptimize(2000, player->ID())), u"hero");
    EXPECT_EQ(CKVOperatorMng::GetPlayerNameOptimize(1007, 0xFFFFFFFFu), nullptr);  // the host has no 1007
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(OperatorMngTest, SceneStatesActOnTheFirstEntry)
{
    CKVOperatorMng mng;
    EXPECT_EQ(mng.GetSceneState(40), -1);
    EXPECT_EQ(mng.UpdateSceneState(40, 2), 1);  // unlisted: nothing
    EXPECT_EQ(mng.GetSceneState(40), -1);
    EXPECT_EQ(mng.LoadScene(40), 1);
    EXPECT_EQ(mng.LoadScene(40), 1);
    EXPECT_EQ(mng.LoadScene(41), 1);
    ASSERT_EQ(mng.GetSceneStateList().size(), 3u);
    EXPECT_EQ(mng.GetSceneState(40), 1);
    EXPECT_EQ(mng.UpdateSceneState(40, 2), 1);
    EXPECT_EQ(mng.UpdateSceneEnterCount(40), 1);
    EXPECT_EQ(mng.UpdateSceneEnterCount(40), 1);
    std::vector<std::vector<int>> entries;
    for (const SSceneState& e : mng.GetSceneStateList())
        entries.push_back({static_cast<int>(e.dwSceneID), e.nState, static_cast<int>(e.dwEnterCount)});
    EXPECT_THAT(entries,
                ElementsAre(std::vector<int>{40, 2, 2}, std::vector<int>{40, 1, 0}, std::vector<int>{41, 1, 0}));

    EXPECT_EQ(mng.IsLoadScene(41), 1);
    EXPECT_EQ(mng.IsLoadScene(77), 0);
    gFormulaParaSet.Optimize.AdvanceLoadMap[19] = 77;
    EXPECT_EQ(mng.IsLoadScene(77), 1);
}

TEST_F(OperatorMngTest, EnterCountsAreLoggedAfterThreeHours)
{
    kvtest::ErrorLogCapture capture;
    plat::TestClock clock;
    clock.SetTime(1700000000);
    CKVOperatorMng mng;
    mng.LoadScene(40);
    mng.LoadScene(41);
    mng.UpdateSceneEnterCount(41);
    mng.SceneEnterCount();  // starts the clock
    clock.SetTime(1700000000 + CKVOperatorMng::SCENE_ENTER_LOG_INTERVAL);
    mng.SceneEnterCount();
    EXPECT_TRUE(capture.Texts().empty());
    clock.SetTime(1700000000 + CKVOperatorMng::SCENE_ENTER_LOG_INTERVAL + 1);
    mng.SceneEnterCount();
    mng.SceneEnterCount();  // the clock starts again
    EXPECT_THAT(capture.Texts(),
                ElementsAre("Info： 场景ID = 40, 场景进入人数 = 0", "Info： 场景ID = 41, 场景进入人数 = 1"));
}

TEST_F(OperatorMngTest, SceneCreatedOnDemandWhenTheSwitchIsOnAndTheSceneListed)
{
    kvtest::ErrorLogCapture capture;
    plat::TestClock clock;
    RecordingHost host;
    CKVOperatorMng* mng = host.GetKVOperatorMng();
    ASSERT_EQ(CKVOperatorMng::m_pKVOperatorMng, mng);
    std::vector<int> inits;
    bool makeRoom = true;
    gFormulaParaSet.PVP_Link = {{40, 3}, {20000, 4}};  // applying a scene's parameters pushes its links
    DWORD answered = 40;
    host.answers[KV_MSG_USER_CREATE_SCENE] = [&](const std::vector<int>& w)
    {
        EXPECT_EQ(*RecordingHost::Address<DWORD>(w, 1), 0u);  // preset
        *RecordingHost::Address<DWORD>(w, 1) = answered;
        if (makeRoom) m_world.List(new CountingRoom(&inits))->SetInt(1, static_cast<int>(answered));
    };

    // Switch off, or a scene not listed in state 1: nothing is created.
    mng->LoadScene(40);
    EXPECT_EQ(CKVOperatorMng::GetRoomBySceneID(40), nullptr);
    gFormulaParaSet.Optimize.OptimizeSwitch = 1;
    EXPECT_EQ(CKVOperatorMng::GetRoomBySceneID(41), nullptr);
    EXPECT_TRUE(host.Sent(KV_MSG_USER_CREATE_SCENE).empty());

    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(40);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetInt(1), 40);
    EXPECT_THAT(inits, ElementsAre(40));
    EXPECT_EQ(mng->GetSceneState(40), 2);
    const auto created = host.Sent(KV_MSG_USER_CREATE_SCENE);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].words.size(), 4u);
    EXPECT_EQ(created[0].words[0], 40);
    EXPECT_EQ(created[0].words[3], 0);
    const auto links = host.Sent(1083);
    ASSERT_EQ(links.size(), 1u);  // the formula parameters of scene 40 applied
    EXPECT_EQ(links[0].words[0], 40);
    EXPECT_EQ(CKVOperatorMng::GetRoomBySceneID(40), room);  // no second creation
    EXPECT_THAT(capture.Texts(), ElementsAre("Error：  开始创建场景,SceneID =  40"));

    // An answer of 10000 or more changes no state; a host that makes no room logs the end.
    mng->LoadScene(50);
    answered = 20000;
    makeRoom = false;
    EXPECT_EQ(CKVOperatorMng::GetRoomBySceneID(50), nullptr);
    EXPECT_EQ(mng->GetSceneState(50), 1);
    EXPECT_EQ(host.Sent(1083).size(), 1u);
    EXPECT_THAT(inits, ElementsAre(40));
    const std::vector<std::string> texts = capture.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "Error：  创建场景结束,SceneID =  20000， 创建时间 = 0");
}

TEST_F(OperatorMngTest, RunAndLieStatesPostTheirProperties)
{
    RecordingHost host;
    CKVOperatorMng* mng = host.GetKVOperatorMng();
    CKVPlayer* player = m_world.Player(7, 1007);
    const int crid = player->GetActorCRID();
    auto props = [&]
    {
        std::vector<std::vector<int>> out = host.SentWords(KV_MSG_PROP_CHANGE);
        host.messages.clear();
        return out;
    };

    EXPECT_EQ(mng->DoChangePlayerRunState(nullptr, 1), -1);
    EXPECT_EQ(mng->DoChangePlayerRunState(player, 5), 1);
    EXPECT_EQ(player->GetInt(50), 1);
    EXPECT_THAT(props(), ElementsAre(std::vector<int>{37, crid}, std::vector<int>{34, crid}));
    EXPECT_EQ(mng->DoChangePlayerRunState(player, 0), 1);
    EXPECT_EQ(player->GetInt(50), 0);
    props();

    EXPECT_EQ(mng->DoChangePlayerFightState(nullptr, 1), -1);
    EXPECT_EQ(mng->DoChangePlayerFightState(player, 1), 1);

    player->SetInt(58, 6);
    EXPECT_EQ(mng->DoChangePlayerLieState(player, 0), 1);  // standing already
    EXPECT_TRUE(props().empty());
    EXPECT_EQ(mng->DoChangePlayerLieState(player, 1), 1);
    EXPECT_EQ(std::vector<int>({player->GetInt(58), player->GetInt(162)}), (std::vector<int>{2, 6}));
    EXPECT_THAT(props(), ElementsAre(std::vector<int>{118, crid}));
    EXPECT_EQ(mng->DoChangePlayerLieState(player, 1), 1);  // lying already
    EXPECT_TRUE(props().empty());
    EXPECT_EQ(mng->DoChangePlayerLieState(player, 0), 1);
    EXPECT_EQ(player->GetInt(58), 6);
    EXPECT_THAT(props(), ElementsAre(std::vector<int>{118, crid}));
    player->SetHaveKill(1);
    EXPECT_EQ(mng->DoChangePlayerLieState(player, 1), -1);
    EXPECT_EQ(mng->DoChangePlayerLieState(nullptr, 1), -1);
}

TEST_F(OperatorMngTest, BaseCharacterRecordAtItsOffsets)
{
    CKVPlayer* player = m_world.Player(7, 1007);
    const int attrs[][2] = {{137, 3},  {1, 1200}, {3, 77},   {173, 1},   {156, 123456}, {157, 11},
                            {158, 12}, {160, 14}, {159, 13}, {163, 200}, {135, 2}};
    for (const auto& a : attrs) player->SetInt(a[0], a[1]);
    player->SetExpEx(0x100000005LL);
    player->SetPrestige(12.5);
    player->GetPKData().fPKValue = 15.0f;

    SEnterGameCoreInfo record;
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    std::memset(bytes, 0x55, sizeof(record));
    record.nNetID = 7;
    std::vector<unsigned char> expected(bytes, bytes + sizeof(record));
    auto put = [&](size_t offset, kvtest::Bytes value) { std::memcpy(&expected[offset], value.data(), value.size()); };
    put(79, kvtest::Bytes().u8(3));
    put(80, kvtest::Bytes().u16(19));  // scene 1000 or more
    put(82, kvtest::Bytes().u16(77));
    put(84, kvtest::Bytes().u8(1));
    put(85, kvtest::Bytes().u32(123456));
    put(89, kvtest::Bytes().u32(5));
    put(155, kvtest::Bytes().u32(0x55555556u));  // bit 0 cleared, bit 1 for the red name
    put(159, kvtest::Bytes().u16(11).u16(12).u16(14).u16(13));
    put(169, kvtest::Bytes().u8(200).i32(-1).i32(-1).i32(-1).i32(-1).i32(-1));  // no items worn
    put(194, kvtest::Bytes().f32(12.5f));
    put(206, kvtest::Bytes().u32(2));

    EXPECT_EQ(CKVOperatorMng::FillBaseCharacterInfo(&record), S_OK);
    EXPECT_EQ(kvtest::Hex(bytes, sizeof(record)), kvtest::Hex(expected));

    // No player of the net ID: only bit 0 of the flags changes.
    std::memset(bytes, 0x57, sizeof(record));
    record.nNetID = 8;
    expected.assign(bytes, bytes + sizeof(record));
    expected[155] = 0x56;
    EXPECT_EQ(CKVOperatorMng::FillBaseCharacterInfo(&record), E_FAIL);
    EXPECT_EQ(kvtest::Hex(bytes, sizeof(record)), kvtest::Hex(expected));
    EXPECT_EQ(CKVOperatorMng::FillBaseCharacterInfo(nullptr), E_FAIL);
}

TEST_F(OperatorMngTest, MessagesToOtherServersRouteByKind)
{
    kvtest::ErrorLogCapture capture;
    RecordingHost host;
    std::vector<unsigned char> record;
    host.answers[KV_MSG_TO_OTHER_SERVER] = [&](const std::vector<int>& w)
    {
        ASSERT_EQ(w.size(), 2u);
        const auto* p = RecordingHost::Address<const unsigned char>(w, 0);
        record.assign(p, p + sizeof(SCommandToGSInfo));
    };
    struct Case
    {
        ENUM_MSG_TO_OTHER_SERVER_TYPE kind;
        WORD target;
        int32_t character;
    };
    const std::string data = "abc";
    for (const Case& c : {Case{MSG_TO_OTHER_SERVER_ONE, 0x0011, -1}, Case{MSG_TO_OTHER_SERVER_KIND2, 0x0022, -1},
                          Case{MSG_TO_OTHER_SERVER_ALL, 0xFFFF, -1}, Case{MSG_TO_OTHER_SERVER_PLAYER, 0xFFFF, 1007},
                          Case{MSG_TO_OTHER_SERVER_KIND5, 0x0011, -1}})
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(CKVOperatorMng::SendMsgToOtherServer(4904, c.kind, 0x10011, 0x20022, 1007, 0x30033, data.data(), 3),
                  1);
        kvtest::Bytes expected;
        expected.u16(static_cast<uint16_t>(c.kind)).u16(0x0033).u16(c.target);
        expected.i32(c.character).u32(11).u32(4904).str(data).fill(0, 447);
        EXPECT_EQ(kvtest::Hex(record), kvtest::Hex(expected.vec()));
    }
    // Data beyond 450 bytes or none: the record goes out with length 8 and no data.
    const std::string big(451, 'x');
    for (int length : {451, 0, -3})
    {
        EXPECT_EQ(CKVOperatorMng::SendMsgToOtherServer(4908, MSG_TO_OTHER_SERVER_ALL, 0, 0, 0, 1, big.data(), length),
                  1);
        kvtest::Bytes expected;
        expected.u16(3).u16(1).u16(0xFFFF).i32(-1).u32(8).u32(4908).fill(0, 450);
        EXPECT_EQ(kvtest::Hex(record), kvtest::Hex(expected.vec())) << length;
    }
    host.messages.clear();
    for (int kind : {0, 6})
        EXPECT_EQ(CKVOperatorMng::SendMsgToOtherServer(4904, static_cast<ENUM_MSG_TO_OTHER_SERVER_TYPE>(kind), 0, 0, 0,
                                                       0, data.data(), 3),
                  0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_THAT(capture.Texts(), ElementsAre("Error： 服务器间传输消息异常<0>！", "Error： 服务器间传输消息异常<0>！"));
}

TEST_F(OperatorMngTest, TitleGoesIntoThePlayerAndTheConnectionRecord)
{
    RecordingHost host;
    CKVOperatorMng* mng = host.GetKVOperatorMng();
    CKVPlayer* player = m_world.Player(7, 1007);
    SNetUserRecord& connection = host.connections[7];
    std::fill(std::begin(connection.wszTitle), std::end(connection.wszTitle), u'z');

    mng->Modi_Name_And_Monicker(player, 4, u"ABCDEFGHIJ");
    EXPECT_EQ(std::u16string(player->GetMonicker()), u"ABCDEFGH");
    EXPECT_EQ(player->GetMonickerType(), 4);
    EXPECT_EQ(std::u16string(connection.wszTitle, 9), std::u16string(u"ABCDEFGH\0", 9));
    EXPECT_EQ(connection.byTitleKind, 4);
    EXPECT_EQ(connection.byChangeMarker, 2);
    const auto props = host.Sent(KV_MSG_PROP_CHANGE);
    ASSERT_EQ(props.size(), 2u);
    EXPECT_THAT(props[0].words, ElementsAre(162, player->GetActorCRID()));
    EXPECT_THAT(props[1].words, ElementsAre(163, player->GetActorCRID()));

    // Without a connection record only the player changes.
    host.messages.clear();
    player->SetIDNet(8);
    mng->Modi_Name_And_Monicker(player, 1, u"Z");
    EXPECT_EQ(std::u16string(player->GetMonicker()), u"Z");
    EXPECT_TRUE(host.messages.empty());
    mng->Modi_Name_And_Monicker(player, 2, nullptr);
    EXPECT_EQ(player->GetMonickerType(), 1);
    EXPECT_EQ(mng->SortDBRefreshFrame(3), 1);
}
}  // namespace
