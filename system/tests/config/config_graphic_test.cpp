#include "system/config/ConfigGraphic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "tress/TressEffectLib.h"

namespace
{
TEST(ConfigGraphic, VisibleDistanceLevelsFollowTheRange)
{
    struct Case
    {
        float range;
        int levels[4];
    };
    const Case cases[] = {
        {100.0f, {7, 4, 2, 1}},
        {160.0f, {11, 6, 3, 1}},
        {0.0f, {1, 0, 0, 0}},
        {84.0f, {6, 3, 1, 0}},
    };
    SConfigGraphic graphic;
    EXPECT_THAT(graphic.m_nVisibleDistSq, testing::ElementsAre(7, 4, 2, 1));
    for (const Case& c : cases)
    {
        graphic.UpdateVisibleDistSq(c.range);
        EXPECT_THAT(graphic.m_nVisibleDistSq, testing::ElementsAreArray(c.levels)) << c.range;
    }
}
}  // namespace

namespace
{
TEST(ConfigGraphic, RenderSwitchesFollowTheObjectTypeRanges)
{
    SConfigGraphic graphic;
    graphic.r_RenderSurface = 0;
    graphic.r_RenderGroundSpot = 0;
    graphic.r_RenderShatter = 0;
    graphic.r_RenderLoudSpeaker = 1;
    graphic.r_RenderBuilding = 0;
    graphic.r_RenderCha = 0;
    graphic.r_RenderTree = 1;
    struct Case
    {
        int type;
        BOOL allowed;
    };
    const Case cases[] = {{2000, 0}, {2011, 0}, {2013, 0}, {2015, 1}, {2012, 1}, {-1, 1},  {0, 0},
                          {999, 0},  {1000, 1}, {1099, 1}, {1100, 0}, {1999, 0}, {2999, 1}};
    for (const Case& c : cases) EXPECT_EQ(graphic.IsAllowedToRenderObjType(c.type), c.allowed) << c.type;
}

TEST(ConfigGraphic, DefaultsAndPlayerLight)
{
    SConfigGraphic graphic;
    EXPECT_EQ(graphic.r_ShadowDayDiffuse, 0xFF969090u);
    EXPECT_EQ(graphic.r_ShadowNightDiffuse, 0xFFA1ACB4u);
    EXPECT_EQ(graphic.r_TRESSEffect_DieBlood_Red, 0xFFFFFFFFu);
    EXPECT_EQ(graphic.r_TRESSEffect_LevelUp_Summon, -1);
    EXPECT_EQ(graphic.GetVDLRange(CHA_VISIBLERANGE_MIDDLE), 2);
    EXPECT_EQ(GameEffectKeys().size(), 55u + 14u);
    EXPECT_FALSE(graphic.IsPlayerLightEnabled());
    graphic.r_PlayerLightRange = 0.001f;
    EXPECT_FALSE(graphic.IsPlayerLightEnabled());
    graphic.r_PlayerLightRange = 0.0011f;
    EXPECT_TRUE(graphic.IsPlayerLightEnabled());
}

class GameEffectPass : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string lib = m_capture.Dir().File("Effect.idx");
        CTressEffectLib builder;
        DWORD id = 0;
        ASSERT_EQ(builder.Create(lib.c_str(), "", 1), S_OK);
        ASSERT_EQ(builder.Import(m_capture.Dir().WriteFile("in/drop.eft", "a").c_str(), &id, 7), S_OK);
        ASSERT_EQ(builder.Import(m_capture.Dir().WriteFile("in/LevelUp.eft", "b").c_str(), &id, 9), S_OK);
        ASSERT_EQ(m_lib.Load(lib.c_str(), 0, 1, 1, 1), S_OK);
        m_saved = g_SysGobals.pTressEffectLib;
        g_SysGobals.pTressEffectLib = &m_lib;
    }
    void TearDown() override { g_SysGobals.pTressEffectLib = m_saved; }

    std::vector<std::string> Errors()
    {
        std::vector<std::string> errors;
        for (const std::string& entry : kvtest::ReportEntries(m_capture))
            if (entry.rfind("Error", 0) == 0) errors.push_back(entry);
        return errors;
    }

    kvtest::ErrorLogCapture m_capture;
    CTressEffectLib m_lib;
    CTressEffectLib* m_saved = nullptr;
};

TEST_F(GameEffectPass, NamesBecomeIdsOfTheEffectLibrary)
{
    const std::string file = m_capture.Dir().WriteFile(
        "System.cfg",
        "[Graphic]\nr_TRESSEffect_Drop=Drop.EFT\nr_TRESSEffect_LevelUp=LevelUp.eft\nr_TRESSEffect_Die=-1\n"
        "r_TRESSEffect_Dust=-1abc\nr_TRESSEffect_Revive=\nr_TRESSEffect_OutPort=nothing.eft\n"
        "r_TRESSEffect_MaxColonyMoraleNum=4\nr_PhysicsHighDamageHPBourn=300\n");
    SConfigGraphic graphic;
    graphic.r_TRESSEffect_Die = 5;
    graphic.r_MagicHighDamageHPBourn = 12;
    graphic.LoadGamEffectConfigFromFile(file.c_str());
    EXPECT_EQ(graphic.r_TRESSEffect_Drop, 7u);
    EXPECT_EQ(graphic.r_TRESSEffect_LevelUp, 9u);  // found ignoring case only
    EXPECT_EQ(graphic.r_TRESSEffect_Die, 0xFFFFFFFFu);
    EXPECT_EQ(graphic.r_TRESSEffect_Dust, 0xFFFFFFFFu);
    EXPECT_EQ(graphic.r_TRESSEffect_Revive, 0xFFFFFFFFu);
    EXPECT_EQ(graphic.r_TRESSEffect_OutPort, 0xFFFFFFFFu);
    EXPECT_EQ(graphic.r_TRESSEffect_MaxColonyMoraleNum, 4);
    EXPECT_EQ(graphic.r_PhysicsHighDamageHPBourn, 300);
    EXPECT_EQ(graphic.r_MagicHighDamageHPBourn, 12);

    // One report per name without an effect: of the 62 names two are found, two are "-1",
    // one is unknown and 57 are empty.
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 57u + 1u);
    EXPECT_THAT(errors, testing::Each(testing::HasSubstr("|SystemConfig|")));
    EXPECT_THAT(errors, testing::Contains(testing::StartsWith("Error： 没有给出文件名|0x0|")));
    EXPECT_THAT(errors, testing::Contains(testing::StartsWith("Error：  没有找到指定的文件:nothing.eft|0x0|")));
}

TEST_F(GameEffectPass, LookupWithoutLibraryOrNameReports)
{
    EXPECT_EQ(FindIndexItemIDByItemName("SystemConfig", 1, nullptr, "-1"), 0xFFFFFFFFu);
    EXPECT_EQ(FindIndexItemIDByItemName("SystemConfig", 2, &m_lib, nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(FindIndexItemIDByItemName("SystemConfig", 3, &m_lib, "-1"), 0xFFFFFFFFu);
    EXPECT_EQ(FindIndexItemIDByItemName("SystemConfig", 4, &m_lib, "drop.eft"), 7u);
    EXPECT_THAT(Errors(), testing::ElementsAre(testing::StartsWith("Error：  没有找到指定的文件:-1|0x0|"),
                                               testing::StartsWith("Error： 没有给出文件名|0x0|")));
}
}  // namespace
