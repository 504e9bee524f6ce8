// Nation values: per-nation tables, assistance and joinable nations, population order,
// battle weights and the city information of another server.
#include <gtest/gtest.h>

#include <string>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVPaths.h"
#include "rules/front/person/PersonStack.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CityBattleMng.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/temp_dir.h"

namespace
{
class NationValuesTest : public testing::Test
{
protected:
    ~NationValuesTest() override
    {
        GetNationConfig() = {};
        SetCountryPlayerCount({});
        for (int i = 0; i < 3; ++i)
        {
            SetNationalPowerValue(i, 0);
            SetNationalKillValue(i, 0);
        }
    }
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
};

TEST_F(NationValuesTest, IndexesOutsideTheNationsAreIgnored)
{
    gFormulaParaSet.m_fNationPricePara[1] = 0.8f;
    EXPECT_EQ(GetNationPricePara(1), 0.8f);
    for (int outside : {-1, 3})
    {
        SCOPED_TRACE(outside);
        EXPECT_EQ(GetNationPricePara(outside), 1.0f);
        SetNationalPowerValue(outside, 9);
        SetNationalKillValue(outside, 9);
        EXPECT_EQ(GetNationalPowerValue(outside), 0);
        EXPECT_EQ(GetNationKillValue(outside), 0);
    }
    SetNationalPowerValue(2, -7);
    SetNationalKillValue(0, 11);
    EXPECT_EQ(GetNationalPowerValue(2), -7);
    EXPECT_EQ(GetNationKillValue(0), 11);
    EXPECT_EQ(GetNationalPowerValue(0), 0);
}

TEST_F(NationValuesTest, AssistanceAndJoinableNations)
{
    SetCountryListConfig("012");
    for (DWORD n : {0u, 1u, 2u}) EXPECT_NE(IsCanChangeCountryTo(n), 0u) << n;
    EXPECT_EQ(IsCanChangeCountryTo(3), 0u);
    EXPECT_NE(IsCanChangeCountryTo(32), 0u);  // modulo 32
    SetCountryListConfig("2");
    EXPECT_EQ(IsCanChangeCountryTo(0), 0u);

    GetNationConfig().nAssist[1] = 5;
    CKVPlayer* player = m_world.Player(1, 100);
    player->SetInt(135, 1);
    EXPECT_EQ(IsNeedCountryAssist(player), 5);
    player->SetInt(135, 3);
    EXPECT_EQ(IsNeedCountryAssist(player), 0);
    EXPECT_EQ(IsNeedCountryAssist(nullptr), 0);
}

TEST_F(NationValuesTest, PopulationOrder)
{
    const struct
    {
        int counts[3];
        int most, middle, least;
    } cases[] = {{{5, 9, 7}, 1, 2, 0}, {{4, 4, 1}, 0, 1, 2}, {{3, 3, 3}, 0, 3, 0}};
    for (const auto& c : cases)
    {
        SCountryPlayerCount counts;
        for (int i = 0; i < 3; ++i) counts.nCount[i] = c.counts[i];
        SetCountryPlayerCount(counts);
        int most = -1, middle = -1, least = -1;
        GetPopulationCompare(&most, &middle, &least);
        EXPECT_EQ(most, c.most);
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(least, c.least);
    }
    SCountryPlayerCount copy;
    GetCountryPlayerCount(&copy);
    EXPECT_EQ(copy.nCount[2], 3);
}

TEST_F(NationValuesTest, BattleWeightAndCityInformation)
{
    CKVPerson* person = m_world.Person();
    const struct
    {
        int level;
        float weight;
    } cases[] = {{60, 60.0f}, {100, 100.0f}, {110, 220.0f}};
    for (const auto& c : cases)
    {
        person->SetInt(3, c.level);
        EXPECT_FLOAT_EQ(GetPlayerBattlePre(person), c.weight) << c.level;
    }
    EXPECT_EQ(GetPlayerBattlePre(nullptr), 1.0f);
    EXPECT_EQ(GetPlayerBattlePre(m_world.Item(3)), 1.0f);

    const DWORD info[4] = {7, 0xFFFFFFFEu, 9, 0x1FF};
    ApplyOtherServerGlobals(info, 12);  // not 16 bytes: nothing stored
    int a = -1;
    LONG b = -1;
    LONG c = -1;
    unsigned char d = 1;
    KVFUNC_GetCityInfo(&a, &b, &c, &d);
    EXPECT_EQ(a, 0);
    ApplyOtherServerGlobals(info, 16);
    KVFUNC_GetCityInfo(&a, &b, &c, &d);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(d, 0xFF);
    const DWORD zero[4] = {};
    ApplyOtherServerGlobals(zero, 16);
}

TEST_F(NationValuesTest, SidePointsBySideAndKind)
{
    CKVPlayer* player = m_world.Player(1, 100);
    const struct
    {
        int side;
        int kind;
        float point[3];
    } cases[] = {{0, 1, {4, 595, 600}},  {1, 1, {86, 608, 298}}, {2, 2, {34, 330, 214}}, {3, 2, {19, 61, 64}},
                 {1, 3, {21, 654, 392}}, {0, 4, {61, 232, 192}}, {2, 4, {77, 223, 260}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.side << "/" << c.kind);
        player->SetInt(135, c.side);
        float out[4] = {};
        ASSERT_TRUE(CCityBattleMng::GetSidePoint(player, out, c.kind));
        EXPECT_EQ(out[0], c.point[0]);
        EXPECT_EQ(out[1], c.point[1]);
        EXPECT_EQ(out[2], c.point[2]);
        EXPECT_EQ(out[3], 3.0f);
    }
    float out[4] = {-1, -1, -1, -1};
    for (const auto& [side, kind] : {std::pair{4, 1}, std::pair{-1, 1}, std::pair{0, 0}, std::pair{0, 5}})
    {
        player->SetInt(135, side);
        EXPECT_FALSE(CCityBattleMng::GetSidePoint(player, out, kind)) << side << "/" << kind;
    }
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_FALSE(CCityBattleMng::GetSidePoint(nullptr, out, 1));
}

TEST_F(NationValuesTest, CityFlagGoesToTheCurrentPlayerOfTheCity)
{
    kvtest::TempDir dir;
    const std::string exec = dir.Path() + "/";
    KV_SetExecPath(exec.c_str());
    dir.WriteFile("KVData/CityBattle.cfg",
                  "[System]\r\nNewFile=0\r\n[Ward]\r\nFactionID=10\r\nCountry=1\r\n[Challenger]\r\nCount=1\r\n"
                  "[Challenger0]\r\nFactionID=20\r\nCountry=2\r\n");
    CCityBattleMng manager;
    ASSERT_TRUE(manager.Load(nullptr));
    KV_SetExecPath("");
    kvtest::RecordingHost host;
    CKVPlayer* member = m_world.Player(1, 100);
    member->SetInt(136, 10);
    CKVPlayer* stranger = m_world.Player(2, 200);
    stranger->SetInt(136, 30);

    UpdateCityFlag(235, member);  // no manager installed
    EXPECT_TRUE(host.clientPacks.empty());
    CCityBattleMng* previous = CCityBattleMng::SetNewCityBattleMng(&manager);
    UpdateCityFlag(235, member);  // no current player
    EXPECT_TRUE(host.clientPacks.empty());
    const struct
    {
        CKVPlayer* current;
        DWORD scene;
        int trueFaction;
        const char* state;  // the building state word
        bool praised;
    } cases[] = {
        {member, 235, 10, "02 00 00 00", true},     // the ward's country 1
        {stranger, 235, 20, "03 00 00 00", false},  // the challenger's country 2
        {member, 235, 99, "01 00 00 00", true},     // neither holds the flag: -1
    };
    for (const auto& c : cases)
    {
        host.clientPacks.clear();
        manager.SetTrueFactionID(static_cast<unsigned>(c.trueFaction));
        CPersonStack current(c.current);
        UpdateCityFlag(c.scene, nullptr);
        const auto packs = host.PacksOf(KV_PACK_BUILDING_STATE);
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs[0].netID, c.current->IDNet());
        EXPECT_EQ((std::vector<int>{packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{0, 0xFFFF, 0xFFFF}));
        ASSERT_EQ(packs[0].body.size(), 32u);
        EXPECT_EQ(kvtest::Hex(packs[0].body.data(), 13), std::string("04 00 00 00 00 ") + c.state + " 01 00 00 00");
        EXPECT_EQ(c.current->GetMainPraiseIndex() == 52, c.praised);
    }
    {
        host.clientPacks.clear();
        CPersonStack current(member);
        UpdateCityFlag(236, member);  // another scene
        EXPECT_TRUE(host.clientPacks.empty());
    }
    EXPECT_EQ(CCityBattleMng::SetNewCityBattleMng(previous), &manager);
}

// The scene task goes to this server's room of the scene as (scene, value, extra).
TEST_F(NationValuesTest, SceneTaskValueReachesTheRoomOfTheScene)
{
    CKVRoom* room = m_world.Room(77);
    m_world.Room(78);
    EXPECT_EQ(SetNationSceneTaskValue(31, 77, 5), 0);  // no operator manager
    EXPECT_EQ(room->GetNationLog().dwNationSceneID, 0xFFFFFFFFu);
    CKVOperatorMng mng;
    EXPECT_EQ(SetNationSceneTaskValue(31, 79, 5), 0);  // no room of that scene
    EXPECT_EQ(mng.GetNationSceneID(), 0xFFFFFFFFu);
    EXPECT_EQ(SetNationSceneTaskValue(31, 77, 5), 1);
    EXPECT_EQ(room->GetNationLog().dwNationSceneID, 77u);
    EXPECT_EQ(room->GetNationLog().dwNationMissionID, 31u);
    EXPECT_EQ(room->GetNationLog().nPeriod, 5);
    EXPECT_EQ(mng.GetNationSceneID(), 77u);
}

}  // namespace
