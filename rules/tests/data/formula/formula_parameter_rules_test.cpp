#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <vector>

#include "base/scene/OnlineServerScenes.h"
#include "base/scene/SceneAttrib.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_Room.h"
#include "testing/local_date.h"
#include "testing/rules/rand_seed.h"
#include "win32/clock.h"

using ::testing::ElementsAre;

namespace
{
// Tests that change gFormulaParaSet get it back as it was.
class FormulaRulesTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = gFormulaParaSet; }
    void TearDown() override { gFormulaParaSet = m_saved; }

    SFormulaParameter m_saved;
};

using kvtest::LocalDate;

// The msvc_rand draw that makes RandomInRange(0, 99) give v.
int DrawFor(int v)
{
    return kvtest::DrawFor(0, 99, v);
}
}  // namespace

TEST(FormulaParameterRecord, TheConstructorHoldsTheValuesOfARunWithoutTheFile)
{
    SFormulaParameter p;
    EXPECT_EQ(p.g_CustomVersion, 2147483647);
    EXPECT_THAT(p.KVF_Attrib_Calc_BaseAttackPointP.P1, ElementsAre(1.f, 1.3f, 1.f, 1.f, 1.f, 1.f));
    const auto& dp = p.KVF_Fight_Calc_DamageP;
    EXPECT_THAT(std::vector<float>({dp.C1, dp.C2, dp.C3, dp.C4, dp.C5, dp.C6, dp.C7}),
                ElementsAre(200.f, 290.f, 0.2f, 0.26f, 220.f, 0.5f, 300.f));
    const auto& dm = p.KVF_Fight_Calc_DamageM;
    EXPECT_THAT(std::vector<float>({dm.C1, dm.C2, dm.C3, dm.C4, dm.C5, dm.C6, dm.C7}),
                ElementsAre(555.f, 14.f, 0.2f, 0.26f, 200.f, 0.5f, 300.f));
    EXPECT_EQ(p.GhostKillNPCTime, 0u);
    EXPECT_EQ(p.GhostKillNPCNumber, 0u);
    EXPECT_EQ(p.GhostFreeTime, 0u);
    EXPECT_EQ(p.GhostPunishTime, 0u);
    EXPECT_EQ(p.SummonLevelLimit, 200u);
    EXPECT_EQ(p.ClientReportInterval, 1800.f);
    EXPECT_EQ(p.EnableChatLog, 1);
    EXPECT_EQ(p.PerChatLogTime, 3600);
    EXPECT_EQ(p.FineDayTimeMin, 72000.f);
    EXPECT_EQ(p.fSomberDayChangeTimeMax, 18000.f);
    EXPECT_EQ(p.KV_Attrib_Housecral_Hit.C3, 0.4f);
    EXPECT_EQ(p.GetSpecialPickaxeCount(), 0);
    EXPECT_EQ(p.KV_PKLimit_SceneCount.SceneCount, 3);
    EXPECT_EQ(p.KV_PKLimit_SceneID.SceneID[0], 0);
    EXPECT_EQ(p.KV_PKLimit_PlayerLevel.PlayerLevel, 80);
    EXPECT_EQ(p.GetBirthSceneCount(), 0u);
    // Elsewhere the values a missing key gives.
    EXPECT_EQ(p.AttackSwitch, 0.5f);
    EXPECT_EQ(p.KVF_Attrib_Calc_HPMax.C1, 2890.f);
    EXPECT_EQ(p.KVF_Attrib_Calc_TurnSpeed.CMax, 4.f * 6.2831855f);
    EXPECT_EQ(p.PlayerLevelLimit, 250u);
    EXPECT_STREQ(p.CLPrefix, "ChatLog");
    EXPECT_EQ(p.IS_OPEN_WORLDSERVER, 0);
    EXPECT_EQ(p.OpenNewCheck, 1);
    EXPECT_EQ(p.REDUCEEQUIPWEAR.ReduceEquipWear, 65);
    EXPECT_EQ(p.POINTNUM.UnBestBOOKID, -1);
    // Arrays of the optional keys start from their initial values.
    EXPECT_EQ(std::count(std::begin(p.m_n16Team), std::end(p.m_n16Team), -1), 16);
    EXPECT_EQ(std::count(std::begin(p.XingHunCreatePro_5), std::end(p.XingHunCreatePro_5), -1), 20);
    EXPECT_EQ(std::count(std::begin(p.WhiteRandItem), std::end(p.WhiteRandItem), 0), 25);
    EXPECT_EQ(std::count(std::begin(p.Optimize.ActivationMap), std::end(p.Optimize.ActivationMap), 0), 40);
    // Values the file never sets.
    EXPECT_THAT(p.m_dwNoAutoSceneID, ElementsAre(170u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_EQ(p.FreeMemberNum, 8);
    EXPECT_EQ(p.m_nServerValidSceneID[19], -1);
    EXPECT_EQ(p.m_WeeklyBonusDay.m_dwWeekDay, 5u);
    EXPECT_EQ(p.m_WeeklyBonusDay.m_nMinLevel, 25);
    EXPECT_TRUE(p.m_ServerExpMultBands.empty());
    EXPECT_EQ(p.m_ServerVersion.dwFileVersionMS, 0u);

    EXPECT_EQ(sFormulaParamenter_FootBall_SubSpeed, 15);
    EXPECT_EQ(sFormulaParamenter_ATA_SearchEnemyDis, 0.6f);
    EXPECT_TRUE(sFormulaParamenter_PKLimitVesion1.empty());
    EXPECT_EQ(sFormulaParamenter_HCEducate_Rein4, 12800000);
    EXPECT_EQ(sFormulaParamenter_SSK_Rider, 1080041);

    // The record keeps natural alignment: its containers are never misaligned.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&p.BirthScene) % alignof(std::vector<DWORD>), 0u);
    p.SetKVF_Attrib_Calc_TurnSpeed_CMinCMaxByRound(0.5f, 1.f);
    EXPECT_EQ(p.KVF_Attrib_Calc_TurnSpeed.CMin, 3.1415927f);
    EXPECT_EQ(p.KVF_Attrib_Calc_TurnSpeed.CMax, 6.2831855f);
}

TEST_F(FormulaRulesTest, BirthScenesAndMainCities)
{
    gFormulaParaSet.BirthScene.clear();
    EXPECT_EQ(IsNewPlayerBirthScene(5), 0);
    gFormulaParaSet.BirthScene = {5, 0xFFFFFFFFu, 7};
    EXPECT_EQ(IsNewPlayerBirthScene(5), 1);
    EXPECT_EQ(IsNewPlayerBirthScene(7), 1);
    EXPECT_EQ(IsNewPlayerBirthScene(6), 0);
    EXPECT_EQ(IsNewPlayerBirthScene(0xFFFFFFFFu), 0);  // even when listed

    for (DWORD pk : {237u, 249u, 253u}) EXPECT_FALSE(IsCanReliveToMainCity(pk)) << pk;
    EXPECT_TRUE(IsCanReliveToMainCity(0xFFFFFFFFu));
    EXPECT_FALSE(IsCanReliveToMainCity(5));
    EXPECT_TRUE(IsCanReliveToMainCity(6));
}

TEST_F(FormulaRulesTest, HomelandSceneIsABirthSceneOfTheSameCountryOnThisServer)
{
    gFormulaParaSet.BirthScene = {30, 31, 32};
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(40), 0xFFFFFFFFu);  // no table, no host

    COnlineServerScenes scenes;
    scenes.InserServerScenes(0, 40);
    scenes.InserServerScenes(0, 31);
    scenes.InserServerScenes(0, 32);
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(40), 40u);  // on this server

    kvtest::RecordingHost host;
    SSceneAttrib wu, shu, any;
    wu.m_nDefaultCountry = 1;
    shu.m_nDefaultCountry = 2;
    any.m_nDefaultCountry = -1;
    std::map<DWORD, SSceneAttrib*> attribs = {{50, &shu}, {51, &wu}, {30, &shu}, {31, &wu}, {32, &shu}};
    host.answers[KV_MSG_GET_SCENE_ATTRIB] = [&](const std::vector<int>& w)
    {
        auto it = attribs.find(static_cast<DWORD>(w[0]));
        if (it != attribs.end()) *kvtest::RecordingHost::Address<SSceneAttrib*>(w, 1) = it->second;
    };
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(50), 32u);  // 30 is of Shu but not on this server
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(51), 31u);
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(52), 0xFFFFFFFFu);  // no country
    attribs[31] = &any;
    attribs[53] = &wu;
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(53), 31u);  // a birth scene of no country serves all
    attribs.erase(31);
    attribs.erase(32);
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(53), 31u);
    gFormulaParaSet.BirthScene = {32};
    EXPECT_EQ(GetHomelandOtherSceneBySceneID(53), 32u);
}

TEST_F(FormulaRulesTest, NpcDiceDrawZeroToNinetyNine)
{
    gFormulaParaSet.NpcTurnBackPropDefault = 20;
    kvtest::SeedNextRand(DrawFor(20));
    EXPECT_EQ(gFormulaParaSet.DiceNpcTurnBack(-1), 1);
    kvtest::SeedNextRand(DrawFor(21));
    EXPECT_EQ(gFormulaParaSet.DiceNpcTurnBack(-1), 0);
    kvtest::SeedNextRand(DrawFor(0));
    EXPECT_EQ(gFormulaParaSet.DiceNpcTurnBack(0), 0);  // whatever the default
    kvtest::SeedNextRand(DrawFor(99));
    EXPECT_EQ(gFormulaParaSet.DiceNpcTurnBack(100), 1);

    gFormulaParaSet.BemusementTime_Min = 8.f;
    gFormulaParaSet.BemusementTime_Max = 16.f;
    kvtest::SeedNextRand(32767);
    EXPECT_EQ(gFormulaParaSet.CalcNpcBemusementTime(150), 16.f);
    kvtest::SeedNextRand(0);
    EXPECT_EQ(gFormulaParaSet.CalcNpcBemusementTime(150), 8.f);
    for (int i = 0; i < 50; ++i)
    {
        const float t = gFormulaParaSet.CalcNpcBemusementTime(150);
        EXPECT_GE(t, 8.f);
        EXPECT_LE(t, 16.f);
    }
    kvtest::SeedNextRand(DrawFor(51));
    EXPECT_EQ(gFormulaParaSet.CalcNpcBemusementTime(50), -1.f);
    kvtest::SeedNextRand(DrawFor(50));
    EXPECT_GE(gFormulaParaSet.CalcNpcBemusementTime(50), 8.f);
    EXPECT_EQ(gFormulaParaSet.CalcNpcBemusementTime(0), -1.f);
    gFormulaParaSet.BemusementPropDefault = 100;
    EXPECT_GE(gFormulaParaSet.CalcNpcBemusementTime(-3), 8.f);
}

TEST_F(FormulaRulesTest, UpdateRangeGrowsFromTheMinimumWithTheDistance)
{
    SFormulaParameter& p = gFormulaParaSet;
    p.UpdateChaRange = 48.f;
    p.UpdateChaRangeMin = 24.f;
    p.UpdateChaRangeVisibleRange = 120.f;
    EXPECT_EQ(p.CalcUpdateChaRange(130.f, 0.f), 48.f);  // beyond the visible range
    EXPECT_EQ(p.CalcUpdateChaRange(119.995f, 0.f), 48.f);
    EXPECT_EQ(p.CalcUpdateChaRange(50.f, 121.f), 48.f);  // offset past the visible range
    EXPECT_EQ(p.CalcUpdateChaRange(10.f, 10.f), 24.f);
    EXPECT_EQ(p.CalcUpdateChaRange(60.f, 0.005f), 24.f + 60.f * 24.f / 120.f);  // a tiny offset counts as 0
    EXPECT_FLOAT_EQ(p.CalcUpdateChaRange(70.f, 20.f), 24.f + 50.f * 24.f / 100.f);
    p.UpdateChaRangeMin = -1.f;
    for (float d : {0.f, 10.f, 500.f}) EXPECT_EQ(p.CalcUpdateChaRange(d, 1.f), 48.f);
}

TEST(FormulaRules, AgentWindowMayCrossMidnight)
{
    plat::TestClock clock;
    const int saved[3] = {sFormulaParamenter_ATA_EnableAgentForPlayer, sFormulaParamenter_ATA_EnableAgentBeginTime,
                          sFormulaParamenter_ATA_EnableAgentEndTime};
    sFormulaParamenter_ATA_EnableAgentForPlayer = 1;
    sFormulaParamenter_ATA_EnableAgentBeginTime = 1320;
    sFormulaParamenter_ATA_EnableAgentEndTime = 120;
    clock.SetTime(LocalDate(2024, 1, 4, 23, 30));
    EXPECT_TRUE(IfCanUseAngent());
    clock.SetTime(LocalDate(2024, 1, 5, 2, 0));
    EXPECT_TRUE(IfCanUseAngent());
    clock.SetTime(LocalDate(2024, 1, 5, 2, 1));
    EXPECT_FALSE(IfCanUseAngent());
    clock.SetTime(LocalDate(2024, 1, 5, 12, 0));
    EXPECT_FALSE(IfCanUseAngent());

    sFormulaParamenter_ATA_EnableAgentBeginTime = 600;
    sFormulaParamenter_ATA_EnableAgentEndTime = 720;
    EXPECT_FALSE(IfCanUseAngent());  // 12:00 is the end, not inside
    clock.SetTime(LocalDate(2024, 1, 5, 10, 0));
    EXPECT_TRUE(IfCanUseAngent());
    sFormulaParamenter_ATA_EnableAgentForPlayer = 0;
    EXPECT_FALSE(IfCanUseAngent());

    sFormulaParamenter_ATA_EnableAgentForPlayer = saved[0];
    sFormulaParamenter_ATA_EnableAgentBeginTime = saved[1];
    sFormulaParamenter_ATA_EnableAgentEndTime = saved[2];
}

TEST(FormulaRules, StimulationStepsTakeTheHighestThresholdReached)
{
    const SLevelStepTable table;
    EXPECT_EQ(table.GetValueA(39), 0.f);
    EXPECT_EQ(table.GetValueA(40), 0.f);
    EXPECT_EQ(table.GetValueA(80), 0.04f);
    EXPECT_EQ(table.GetValueA(700), 0.28f);
    EXPECT_EQ(table.GetValueA(5000), 0.28f);
    EXPECT_EQ(table.GetValueA(0xFFFFFFFFu), 0.28f);
    EXPECT_EQ(table.GetValueB(80), -0.04f);
    EXPECT_EQ(table.GetValueB(699), -0.27f);
    EXPECT_EQ(table.GetValueB(0), 0.f);
}

TEST_F(FormulaRulesTest, WeeklyBonusDayAndTheDayAfter)
{
    plat::TestClock clock;
    SWeeklyBonusDay& bonus = gFormulaParaSet.m_WeeklyBonusDay;
    bonus.m_Scenes = {12};
    // 2024-01-03 is a Wednesday.
    clock.SetTime(LocalDate(2024, 1, 4, 10, 0));  // Thursday
    EXPECT_EQ(GetWeeklyBonusDayKind(12), 1);
    EXPECT_EQ(GetWeeklyBonusDayKind(13), 0);       // not a bonus scene
    clock.SetTime(LocalDate(2024, 1, 5, 23, 59));  // Friday
    EXPECT_EQ(GetWeeklyBonusDayKind(12), 2);
    clock.SetTime(LocalDate(2024, 1, 3, 12, 0));
    EXPECT_EQ(GetWeeklyBonusDayKind(12), 0);

    bonus.m_dwWeekDay = 6;
    clock.SetTime(LocalDate(2024, 1, 5, 12, 0));
    EXPECT_EQ(GetWeeklyBonusDayKind(12), 1);
    for (int day = 6; day <= 12; ++day)
    {
        clock.SetTime(LocalDate(2024, 1, day, 12, 0));
        EXPECT_NE(GetWeeklyBonusDayKind(12), 2) << day;  // (6 + 1) mod 7 names no weekday
    }
    bonus.m_dwWeekDay = 5;
    bonus.m_nEnable = 0;
    clock.SetTime(LocalDate(2024, 1, 4, 10, 0));
    EXPECT_EQ(GetWeeklyBonusDayKind(12), 0);
}

TEST(FormulaRules, LevelBandsSortAndMatchByLevel)
{
    SServerExpMultBand low, high;
    low.m_byLowLevel = 0;
    low.m_byHighLevel = 30;
    high.m_byLowLevel = 31;
    high.m_byHighLevel = 60;
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(high < low);
    SServerExpMultBand touching = high;
    touching.m_byLowLevel = 30;
    EXPECT_FALSE(low < touching);  // only a band that ends below the other's start comes first
    std::vector<SServerExpMultBand> bands = {high, low};
    std::sort(bands.begin(), bands.end());
    EXPECT_EQ(bands.front().m_byHighLevel, 30);

    SDWordPair level;
    EXPECT_EQ(std::find_if(bands.begin(), bands.end(), level.SetFirst(30))->m_byHighLevel, 30);
    EXPECT_EQ(std::find_if(bands.begin(), bands.end(), level.SetFirst(31)), bands.end());
    EXPECT_EQ(std::find_if(bands.begin(), bands.end(), level.SetFirst(32))->m_byHighLevel, 60);
    EXPECT_EQ(std::find_if(bands.begin(), bands.end(), level.SetFirst(0)), bands.end());  // lower bound exclusive
    EXPECT_EQ(std::find_if(bands.begin(), bands.end(), level.SetFirst(61)), bands.end());
}
