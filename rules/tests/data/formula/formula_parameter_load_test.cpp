#include "rules/data/formula/FormulaParameter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/log/ProcessFlags.h"
#include "base/time/ServerBase.h"
#include "brelix/WinIniFile.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaKeyTable.h"
#include "rules/data/formula/FormulaParameterFile.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"

using ::testing::Contains;
using ::testing::ElementsAre;

namespace
{
using Changes = std::vector<SFormulaFileChange>;

// Loads a generated file into a record of its own; keeps the process flags the loader
// sets as they were.
class FormulaLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_voved = g_bVovedLoseItemLog;
        m_itemInfo = g_bSaveItemInfoLog;
        m_tries = CServerAsyncTaskManager::m_nMaxThreadTryTimes;
    }
    void TearDown() override
    {
        g_bVovedLoseItemLog = m_voved;
        g_bSaveItemInfoLog = m_itemInfo;
        CServerAsyncTaskManager::m_nMaxThreadTryTimes = m_tries;
    }

    std::string Write(const Changes& changes, bool withOptional = false)
    {
        const std::string path = m_dir.File("FormulaParameter.cfg");
        EXPECT_TRUE(WriteDefaultFormulaParameterFile(path.c_str(), changes, withOptional));
        return path;
    }
    LONG Load(const Changes& changes = {}, bool withOptional = false)
    {
        return m_para.Load(Write(changes, withOptional).c_str());
    }

    kvtest::TempDir m_dir;
    SFormulaParameter m_para;
    int m_voved = 0;
    int m_itemInfo = 0;
    int32_t m_tries = 8;
};

std::vector<int> Ints(const int32_t* p, size_t n)
{
    return std::vector<int>(p, p + n);
}

const char* GLB = "GLB";
}  // namespace

TEST_F(FormulaLoadTest, TheGeneratedFileHasEveryKeyAndLoadsCleanly)
{
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(Load({}, true), 0);
    EXPECT_THAT(capture.Lines(), ElementsAre());

    const std::string text = MakeDefaultFormulaParameterText({}, true);
    size_t glb = 0;
    for (size_t at = text.find("[GLB]"); at != std::string::npos; at = text.find("[GLB]", at + 1)) ++glb;
    EXPECT_EQ(glb, 1u);  // a later block of a section would not be seen

    // Missing-key defaults, as held after their adjustments.
    EXPECT_EQ(m_para.AttackSwitch, 0.5f);
    EXPECT_EQ(m_para.KVF_Attrib_Calc_TurnSpeed.CMin, 0.0625f * 6.2831855f);
    EXPECT_EQ(m_para.KVF_Attrib_Calc_HPMax.C2, 1156000.0f);
    EXPECT_EQ(m_para.KVF_Attrib_Calc_BaseExperienceOfLevel.C1, 800);
    EXPECT_EQ(m_para.KVF_Attrib_Calc_Age.C4, 60000.0);
    EXPECT_THAT(m_para.KVF_Attrib_GetSortMissionGlobalPrize.C_1, ElementsAre(2.f, 2.f, 2.f));
    EXPECT_THAT(m_para.KVF_Attrib_GetSortMissionGlobalPrize.C_2, ElementsAre(0.08f, 0.08f, 0.08f));
    EXPECT_THAT(m_para.KVF_Fight_Calc_AttackEffectTime.Max, ElementsAre(10.f, 10.f));
    EXPECT_EQ(Ints(m_para.SceneCallCoolDown, 4), (std::vector<int>{300, 240, 180, 120}));
    EXPECT_EQ(Ints(m_para.WorldCallPraisePrestigeLevel, 4), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(m_para.MaxMoneyInPlayer, 0xFFFFFFFFu);
    EXPECT_EQ(m_para.PlayerLevelLimit, 250u);
    EXPECT_EQ(m_para.GhostKillNPCTime, 3600u);
    EXPECT_EQ(m_para.MaxTradeDistance, 49.f);
    EXPECT_EQ(m_para.CalcPrestigeByFriendTime, 300);
    EXPECT_EQ(m_para.ServerStartTime, 300000);
    EXPECT_EQ(m_para.ClientReportInterval, 1800.f);
    EXPECT_EQ(m_para.IS_OPEN_FACTION, 1);
    EXPECT_STREQ(m_para.CLPrefix, "ChatLog");
    EXPECT_EQ(m_para.KV_Score_Housecral_Pow.C4, 0.5f);
    EXPECT_EQ(m_para.SummonGetExpScale, 0.5f);
    EXPECT_EQ(m_para.SCROLLSYS.End, 443507u);
    EXPECT_EQ(m_para.GetBirthSceneCount(), 0u);
    EXPECT_EQ(m_para.GetPvPLinkCount(), 0u);
    EXPECT_EQ(m_para.GetSpecialPickaxeCount(), 0);
    EXPECT_EQ(CServerAsyncTaskManager::m_nMaxThreadTryTimes, 8);
}

TEST_F(FormulaLoadTest, AMissingFileChangesNothing)
{
    m_para.AttackSwitch = 0.25f;
    m_para.BirthScene = {7};
    EXPECT_LT(m_para.Load(m_dir.File("none.cfg").c_str()), 0);
    EXPECT_EQ(m_para.AttackSwitch, 0.25f);
    EXPECT_THAT(m_para.BirthScene, ElementsAre(7u));
}

TEST_F(FormulaLoadTest, ValuesAreAdjustedAsTheyAreRead)
{
    kvtest::ErrorLogCapture capture;
    ASSERT_EQ(Load({{GLB, "AttackSwitch", "1.5"},
                    {GLB, "AttackSwitchEx", "0.3"},
                    {"KVF_Attrib_Calc_TurnSpeed", "CMin", "0.5"},
                    {"KVF_Attrib_Calc_TurnSpeed", "CMax", "1"},
                    {GLB, "UpdateChaRange", "2000"},
                    {GLB, "UpdateChaRangeMin", "3000"},
                    {GLB, "PlayerLevelLimit", "0"},
                    {GLB, "SummonLevelLimit", "500"},
                    {GLB, "MaxHirelingLevel", "100"},
                    {GLB, "ServerStartTime", "2"},
                    {GLB, "MonstDropItemMult", "31"},
                    {GLB, "BirthNPCSpeed", "0"},
                    {GLB, "NPCGhostSkillTime", "3000000"},
                    {GLB, "IS_OPEN_WORLDSERVER", "257"},
                    {GLB, "MinNpcRepairIntensityRate", "1"},
                    {GLB, "MaxActionDistance", "3"},
                    {GLB, "GhostFreeTime", "2"},
                    {GLB, "WorldType", "2"},
                    {GLB, "BaseRateUpItemID", "5"},
                    {GLB, "ConsumeAddEnemy", "0.01"},
                    {GLB, "NpcAIThinkInterval_Max", "0.5"},
                    {GLB, "SceneCallCoolDown2", "77"}},
                   true),
              0);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(m_para.AttackSwitch, 1.f);
    EXPECT_EQ(m_para.AttackSwitchEx, 1.f);
    EXPECT_EQ(m_para.KVF_Attrib_Calc_TurnSpeed.CMin, 3.1415927f);
    EXPECT_EQ(m_para.KVF_Attrib_Calc_TurnSpeed.CMax, 6.2831855f);
    EXPECT_EQ(m_para.UpdateChaRange, 1024.f);
    EXPECT_EQ(m_para.UpdateChaRangeMin, 1024.f);
    EXPECT_EQ(m_para.PlayerLevelLimit, 250u);
    EXPECT_EQ(m_para.SummonLevelLimit, 200u);
    EXPECT_EQ(m_para.MaxHirelingLevel, 300);
    EXPECT_EQ(m_para.ServerStartTime, 300000);
    EXPECT_EQ(m_para.MonstDropItemMult, 1);
    EXPECT_EQ(m_para.BirthNPCSpeed, 1u);
    EXPECT_EQ(m_para.NPCGhostSkillTime, INT32_MAX);  // saturates instead of overflowing
    EXPECT_EQ(m_para.IS_OPEN_WORLDSERVER, 1);        // the low byte
    EXPECT_EQ(m_para.MinNpcRepairIntensityRate, 0.1f);
    EXPECT_EQ(m_para.MaxActionDistance, 9.f);
    EXPECT_EQ(m_para.GhostFreeTime, 120u);
    EXPECT_EQ(m_para.WorldType, 0);
    EXPECT_EQ(m_para.BaseRateUpItemID, 5u);  // the key is looked up as "BaseRateUpItemID "
    EXPECT_EQ(m_para.ConsumeAddEnemy, 0.1f);
    EXPECT_EQ(m_para.NpcAIThinkInterval_Max, m_para.NpcAIThinkInterval_Min);
    EXPECT_EQ(m_para.SceneCallCoolDown[2], 77);

    ASSERT_EQ(Load({{GLB, "UpdateChaRangeMin", "0"}, {GLB, "WorldType", "1"}, {GLB, "MaxThreadTryTimes", "3"}}), 0);
    EXPECT_EQ(m_para.UpdateChaRangeMin, -1.f);
    EXPECT_EQ(m_para.WorldType, 1);
    EXPECT_EQ(CServerAsyncTaskManager::m_nMaxThreadTryTimes, 3);
}

TEST_F(FormulaLoadTest, AMissingRequiredKeyKeepsWhatWasReadAndStopsAtTheCheckpoint)
{
    kvtest::ErrorLogCapture capture;
    Changes changes;
    for (const char* prof : {"BARBARIAN", "WARRIOR", "ARCHER", "DARTER", "ADVISER"})
        changes.push_back({"KVF_Attrib_Calc_HPMax", std::string("P1_") + prof, "2"});
    changes.push_back({"KVF_Attrib_Calc_HPMax", "P1_WARLOCK", std::nullopt});
    changes.push_back({GLB, "AttackSwitch", "0.25"});
    changes.push_back({GLB, "SummonLevelLimit", "500"});
    changes.push_back({"REDUCEEQUIPWEAR", "ReduceEquipWear", "5"});
    m_para.REDUCEEQUIPWEAR.ReduceEquipWear = 42;

    EXPECT_EQ(Load(changes), -33);
    EXPECT_THAT(m_para.KVF_Attrib_Calc_HPMax.P1, ElementsAre(2.f, 2.f, 2.f, 2.f, 1.f, 2.f));
    EXPECT_EQ(m_para.AttackSwitch, 0.25f);                  // read after the missing key
    EXPECT_EQ(m_para.SummonLevelLimit, 200u);               // batch adjustments still run
    EXPECT_EQ(m_para.REDUCEEQUIPWEAR.ReduceEquipWear, 42);  // optional keys are not read
    EXPECT_THAT(capture.Texts(),
                ElementsAre("Error： LoadProfileFloat配置文件里找不到这一项<KVF_Attrib_Calc_HPMax><P1_WARLOCK>!"));

    // A value of exactly -888888 is missing too.
    EXPECT_EQ(Load({{GLB, "DefaultSinValue", "-888888"}}), -33);
    EXPECT_EQ(m_para.DefaultSinValue, 1000);
    EXPECT_EQ(Load({{GLB, "MaxMoneyInPlayer", "-888888"}}), -33);
    EXPECT_EQ(m_para.MaxMoneyInPlayer, 0xFFFFFFFFu);
    // A string key silently takes its default.
    EXPECT_EQ(Load({{GLB, "CLPrefix", std::nullopt}}), 0);
    EXPECT_STREQ(m_para.CLPrefix, "ChatLog");
    EXPECT_EQ(Load({{GLB, "CLPrefix", "LongPrefix"}}), 0);
    EXPECT_STREQ(m_para.CLPrefix, "LongPre");
}

TEST_F(FormulaLoadTest, OptionalKeysAreLoggedButNeverFailTheLoad)
{
    m_para.WhiteRandItem[0] = 77;
    m_para.m_n16Team[3] = 5;
    {
        kvtest::ErrorLogCapture capture;
        EXPECT_EQ(Load(), 0);
        const auto texts = capture.Texts();
        size_t scalars = 0;
        for (const SFormulaKey& k : GetFormulaKeys(EFormulaKeyGroup::Optional))
            if (k.type != EFormulaKeyType::IntArray && k.type != EFormulaKeyType::FloatArray) ++scalars;
        EXPECT_EQ(texts.size(), scalars);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), "Error： LoadProfileInt配置文件里找不到这一项<GLB><OpenDepotGlobalID>!");
        EXPECT_THAT(texts,
                    Contains("Error： LoadProfileInt配置文件里找不到这一项<SHOPITEMDISCOUNT>< Shop_Item_Discount>!"));
        EXPECT_THAT(texts, Contains("Error： LoadProfileFloat配置文件里找不到这一项<GLB><AuguryNumPerDay>!"));
        EXPECT_EQ(texts.back(), "Error： LoadProfileInt配置文件里找不到这一项<ShowLevelPic><ShowLevel>!");
    }
    EXPECT_EQ(m_para.WhiteRandItem[0], 77);  // arrays keep their content
    EXPECT_EQ(m_para.m_n16Team[3], 5);
    EXPECT_EQ(m_para.REDUCEEQUIPWEAR.ReduceEquipWear, 65);  // scalars take their default
    EXPECT_EQ(m_para.AuguryNumPerDay, 10);
    EXPECT_EQ(m_para.OpenNewCheck, 1);

    m_para.XingHunCreatePro_1[10] = -1;
    ASSERT_EQ(Load({{"POINTNUM", "NewPointNum", "9"},
                    {GLB, "AuguryNumPerDay", "2.9"},
                    {"Optimize", "OptimizeSwitch", "-0.5"},
                    {GLB, "WhiteRandItem", "1,2,3"},
                    {GLB, "XingHunCreatePro_1", "1;2"},
                    {GLB, "UpdateFailureZeroProbability", "0.5 0.25"},
                    {GLB, "OpenNewCheck", "7"},
                    {"VovedLoseItemLog", "VovedLoseItemLog", "5"},
                    {"SaveItemInfo", "SaveItemInfo", "0"},
                    {"SHOPITEMDISCOUNT", "Shop_Item_Discount", "8"},
                    {"FUBEN", "IsOpenFuBen", "1"},
                    {"SceneActivity", "254SceneBeginTime", "4,5"},
                    {"FUWEN", "FuWenShengJi14", "3"}},
                   true),
              0);
    EXPECT_EQ(m_para.POINTNUM.NewPointNum, 6);
    EXPECT_EQ(m_para.AuguryNumPerDay, 2);
    EXPECT_EQ(m_para.Optimize.OptimizeSwitch, 0);
    std::vector<int> white(25, 0);
    white[0] = 1, white[1] = 2, white[2] = 3;
    EXPECT_EQ(Ints(m_para.WhiteRandItem, 25), white);
    EXPECT_EQ(Ints(m_para.XingHunCreatePro_1, 7), (std::vector<int>{1, 2, 0, 0, 0, 0, -1}));
    EXPECT_EQ(m_para.XingHunCreatePro_1[10], -1);  // only six of the twenty are read
    EXPECT_THAT(m_para.UpdateFailureZeroProbability, ElementsAre(0.5f, 0.25f, 0.f, 0.f));
    EXPECT_EQ(m_para.OpenNewCheck, 1);
    EXPECT_EQ(g_bVovedLoseItemLog, 1);
    EXPECT_EQ(g_bSaveItemInfoLog, 0);
    EXPECT_EQ(m_para.SHOPITEMDISCOUNT.Shop_Item_Discount, 8);
    EXPECT_EQ(m_para.FUBEN.IsOpenFuBen, 1);
    EXPECT_EQ(Ints(m_para.SceneActivity._254SceneBeginTime, 3), (std::vector<int>{4, 5, 0}));
    EXPECT_EQ(m_para.FUWEN.FuWenShengJi[14], 3);
}

TEST_F(FormulaLoadTest, ListsAreRebuiltByEveryLoad)
{
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(Load({{GLB, "NumBirthScenes", "3"}, {GLB, "BirthScene0", "101"}}), -33);
    EXPECT_THAT(m_para.BirthScene, ElementsAre(101u, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_THAT(capture.Texts(), ElementsAre("Error： LoadProfileDWord配置文件里找不到这一项<GLB><BirthScene1>!",
                                             "Error： LoadProfileDWord配置文件里找不到这一项<GLB><BirthScene2>!"));
    EXPECT_EQ(Load({{GLB, "NumBirthScenes", "0"}}), 0);
    EXPECT_TRUE(m_para.BirthScene.empty());

    // Special pickaxes.
    ASSERT_EQ(Load({{"KV_Mining_SpecialPickaxeCount", "COUNT", "2"},
                    {"KV_Mining_PickaxeForMining0", "SPECIALPICKAXE_ID", "580003"},
                    {"KV_Mining_PickaxeForMining1", "SPECIALPICKAXE_ID", "580004"},
                    {"KV_Mining_NoDropCount0", "COUNT", "2"},
                    {"KV_Mining_NoDropID0", "MINING_ID0", "11"},
                    {"KV_Mining_NoDropID0", "MINING_ID1", "12"},
                    {"KV_Mining_NoDropCount1", "COUNT", "-4"}}),
              0);
    ASSERT_EQ(m_para.GetSpecialPickaxeCount(), 2);
    EXPECT_EQ(m_para.SpecialPickaxe[0].nItemID, 580003);
    EXPECT_THAT(m_para.SpecialPickaxe[0].NoDropMiningID, ElementsAre(11, 12));
    EXPECT_EQ(m_para.SpecialPickaxe[1].nItemID, 580004);
    EXPECT_TRUE(m_para.SpecialPickaxe[1].NoDropMiningID.empty());
    EXPECT_EQ(Load(), 0);  // COUNT 0: no pickaxe section is read
    EXPECT_EQ(m_para.GetSpecialPickaxeCount(), 0);
    EXPECT_EQ(Load({{"KV_Mining_SpecialPickaxeCount", "COUNT", std::nullopt}}), -33);  // default 1
    EXPECT_EQ(m_para.GetSpecialPickaxeCount(), 1);

    // PvP links: only pairs whose scene and pin both differ from their defaults.
    ASSERT_EQ(Load({{GLB, "PVP_NumLinks", "4"},
                    {GLB, "PVP_SceneID_0", "10"},
                    {GLB, "PVP_PinID_0", "1"},
                    {GLB, "PVP_SceneID_1", "11"},
                    {GLB, "PVP_PinID_1", "-1"},
                    {GLB, "PVP_SceneID_2", "4294967295"},
                    {GLB, "PVP_PinID_2", "2"},
                    {GLB, "PVP_SceneID_3", "12"},
                    {GLB, "PVP_PinID_3", "0"}}),
              0);
    ASSERT_EQ(m_para.GetPvPLinkCount(), 2u);
    EXPECT_EQ(m_para.PVP_Link.front().dwSceneID, 10u);
    EXPECT_EQ(m_para.PVP_Link.back().nPinID, 0);
    EXPECT_EQ(Load({{GLB, "PVP_NumLinks", "2"},
                    {GLB, "PVP_SceneID_0", "10"},
                    {GLB, "PVP_PinID_0", "1"},
                    {GLB, "PVP_PinID_1", "3"}}),
              -33);
    EXPECT_EQ(m_para.GetPvPLinkCount(), 1u);

    // PK-limit scenes: at most 8.
    Changes pk = {{"KV_PKLimit_SceneCount", "SceneCount", "9"}, {"KV_PKLimit_PlayerLevel", "PlayerLevel", "40"}};
    for (int i = 0; i < 9; ++i)
        pk.push_back({"KV_PKLimit_SceneID", "SceneID" + std::to_string(i), std::to_string(200 + i)});
    ASSERT_EQ(Load(pk), 0);
    EXPECT_EQ(m_para.KV_PKLimit_SceneCount.SceneCount, 8);
    EXPECT_EQ(m_para.KV_PKLimit_SceneID.SceneID[7], 207);
    EXPECT_EQ(m_para.KV_PKLimit_PlayerLevel.PlayerLevel, 40);
}

TEST_F(FormulaLoadTest, CountsAreBoundedBeforeAnythingIsRead)
{
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(Load({{GLB, "NumBirthScenes", "4000000000"}}), -33);
    EXPECT_EQ(m_para.GetBirthSceneCount(), SFormulaParameter::kMaxBirthScenes);
    EXPECT_EQ(capture.Texts().front(),
              "Error： <GLB><NumBirthScenes> count 4000000000 is above 1024: only 1024 are read");
}

TEST_F(FormulaLoadTest, ServerStepsSetThePacingAndTheProgramVersion)
{
    struct Server final : IServerBase
    {
        void FastLogic() override {}
        void SlowLogic() override {}
    };
    kvtest::ErrorLogCapture capture;  // the program folder is <tmp>/bin
    kvtest::Bytes exe;
    exe.u32(0).u32(0xFEEF04BD).u32(0x00010000).u32(0x00010002).u32(0x00030004);
    capture.Dir().WriteFile("bin/MirvaneServerEx2.exe", std::string(exe.vec().begin(), exe.vec().end()));
    {
        Server server;
        ASSERT_EQ(Load({{GLB, "ServerFastLogicFpsLimit", "500"}, {GLB, "ServerSlowLogicFpsLimit", "4"}}), 0);
        EXPECT_EQ(m_para.ServerFastLogicFpsLimit, 100.f);  // read back from the pacing
        EXPECT_EQ(m_para.ServerSlowLogicFpsLimit, server.GetSlowLogicFpsLimit());
        EXPECT_EQ(m_para.m_ServerVersion.dwFileVersionMS, 0x00010002u);
        EXPECT_EQ(m_para.m_ServerVersion.dwFileVersionLS, 0x00030004u);
    }
    ASSERT_EQ(Load({{GLB, "ServerFastLogicFpsLimit", "500"}}), 0);
    EXPECT_EQ(m_para.ServerFastLogicFpsLimit, 500.f);
    EXPECT_EQ(m_para.m_ServerVersion.dwFileVersionMS, 0u);
    EXPECT_EQ(m_para.m_ServerVersion.dwFileVersionLS, 0u);
}

TEST_F(FormulaLoadTest, WorldTypeIsPushedToEveryLinkInListOrder)
{
    const Changes links = {{GLB, "PVP_NumLinks", "3"},   {GLB, "PVP_SceneID_0", "10"}, {GLB, "PVP_PinID_0", "1"},
                           {GLB, "PVP_SceneID_1", "20"}, {GLB, "PVP_PinID_1", "2"},    {GLB, "PVP_SceneID_2", "10"},
                           {GLB, "PVP_PinID_2", "3"},    {GLB, "WorldType", "1"}};
    ASSERT_EQ(Load(links), 0);
    EXPECT_EQ(m_para.ApplyWorldType(), 0);  // no host: nothing sent
    kvtest::RecordingHost host;
    std::vector<std::vector<unsigned char>> blocks;  // the data block of each scene command
    host.answers[1083] = [&](const std::vector<int>& w)
    {
        const auto* block = kvtest::RecordingHost::Address<const unsigned char>(w, 2);
        blocks.emplace_back(block, block + w[4]);
    };
    EXPECT_EQ(m_para.ApplyWorldType(), 0);
    ASSERT_EQ(host.messages.size(), 3u);
    std::vector<std::vector<int>> sent;
    for (size_t i = 0; i < host.messages.size(); ++i)
    {
        const auto& s = host.messages[i];
        EXPECT_EQ(s.id, 1083);
        EXPECT_EQ(s.words[1], 1);
        ASSERT_EQ(blocks[i].size(), 19u);
        int link = 0, state = 0;
        std::memcpy(&link, &blocks[i][9], 4);
        std::memcpy(&state, &blocks[i][13], 4);
        sent.push_back({s.words[0], link, state});
    }
    EXPECT_THAT(sent, ElementsAre(std::vector<int>{10, 1, 1}, std::vector<int>{20, 2, 1}, std::vector<int>{10, 3, 1}));

    host.messages.clear();
    blocks.clear();
    m_para.WorldType = 0;
    EXPECT_EQ(m_para.NewApplyWorldType(10), 0);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].words[0], 10);
    EXPECT_EQ(blocks[1][13], 0);  // state 0

    host.messages.clear();
    SFormulaParameter empty;
    EXPECT_EQ(empty.ApplyWorldType(), 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FormulaLoadTest, SaveWritesTheHeldValuesIntoAnExistingFile)
{
    ASSERT_EQ(Load({{"KVF_Attrib_Calc_TurnSpeed", "CMin", "0.5"},
                    {GLB, "PreciousItemCoefficient", "2.5"},
                    {GLB, "FashionUpItemID", "443451"},
                    {GLB, "NumBirthScenes", "2"},
                    {GLB, "BirthScene0", "101"},
                    {GLB, "BirthScene1", "102"},
                    {GLB, "PVP_NumLinks", "1"},
                    {GLB, "PVP_SceneID_0", "10"},
                    {GLB, "PVP_PinID_0", "4"},
                    {"SCROLLSYS", "C3", "2.5"}},
                   true),
              0);
    m_para.CheckGUIDTime = 30;
    EXPECT_LT(m_para.Save(m_dir.File("absent.cfg").c_str()), 0);
    const std::string path = m_dir.WriteFile("saved.cfg", "");
    ASSERT_EQ(m_para.Save(path.c_str()), 0);

    CWinIniFile saved;
    ASSERT_EQ(saved.Init(path.c_str()), S_OK);
    EXPECT_EQ(saved.LoadProfileFloat("KVF_Attrib_Calc_TurnSpeed", "CMin", 0), 0.5f);  // in turns again
    EXPECT_EQ(saved.LoadProfileFloat(GLB, "PriciousItemCoefficient", 0), 2.5f);
    EXPECT_EQ(saved.LoadProfileInt(GLB, "PreciousItemCoefficient", -1), -1);
    EXPECT_EQ(saved.LoadProfileFloat(GLB, "SomberDayChangeTimeMax", 0), 1200.f);
    EXPECT_EQ(saved.LoadProfileInt(GLB, "GhostKillNPCTime", 0), 3600);  // as held
    EXPECT_EQ(saved.LoadProfileInt(GLB, "CopyItemKick", -1), 0);
    EXPECT_EQ(saved.LoadProfileFloat(GLB, "CheckGUIDTime", 0), 30.f);
    EXPECT_EQ(saved.LoadProfileInt(GLB, "FashionUpItemID", 0), 443451);
    EXPECT_EQ(saved.LoadProfileDWord(GLB, "MaxMoneyInPlayer", 0), 0xFFFFFFFFu);
    EXPECT_EQ(saved.LoadProfileInt64("KVF_Attrib_Calc_BaseExperienceOfLevel", "P2_ADVISER", 0), 1);
    EXPECT_STREQ(saved.LoadProfileString(GLB, "CLPrefix", ""), "ChatLog");
    EXPECT_EQ(saved.LoadProfileInt(GLB, "NumBirthScenes", 0), 2);
    EXPECT_EQ(saved.LoadProfileDWord(GLB, "BirthScene1", 0), 102u);
    EXPECT_EQ(saved.LoadProfileInt(GLB, "PVP_NumLinks", 0), 1);
    EXPECT_EQ(saved.LoadProfileInt(GLB, "PVP_PinID_0", 0), 4);
    EXPECT_EQ(saved.LoadProfileFloat("SCROLLSYS", "C3", 0), 2.5f);
    EXPECT_EQ(saved.LoadProfileInt("SCROLLSYS", "ClearConsolidateNP9", 0), 10);
    EXPECT_EQ(saved.LoadProfileInt("REDUCEEQUIPWEAR", "ReduceEquipWear", 0), 65);
    for (auto [section, key] : std::vector<std::pair<const char*, const char*>>{{"KVF_Fight_Dice_BeatDown", "C2"},
                                                                                {GLB, "ExitGameCountdown"},
                                                                                {GLB, "RepairIntensityLessA"},
                                                                                {GLB, "UpdateChaRange"},
                                                                                {GLB, "MaxNPCNotifyListLength"},
                                                                                {GLB, "BemusementTime_Min"},
                                                                                {GLB, "ClientReportInterval"},
                                                                                {GLB, "MaxWorkingAmuletNumber"},
                                                                                {GLB, "MaxThreadTryTimes"},
                                                                                {"NATION_EDITION", "NationEdit"},
                                                                                {"KV_PKLimit_SceneCount", "SceneCount"},
                                                                                {"CHRISTMAS", "ChristmasOpen"},
                                                                                {GLB, "OpenDepotGlobalID"}})
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(saved.LoadProfileInt(section, key, -7), -7);
    }
}
