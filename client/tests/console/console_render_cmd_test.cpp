#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/console/ConsoleRenderCmd.h"
#include "client/tests/console/console_fixture.h"
#include "system/config/SystemConfig.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"

namespace
{
using Lines = std::vector<std::u16string>;

class ConsoleRenderCmd : public consoletest::ConsoleFixture
{
protected:
    ConsoleRenderCmd() : m_savedGfx(g_CfgMirvane.m_Graphic), m_savedVantor(g_CfgMirvane.m_VantorCfg) {}
    ~ConsoleRenderCmd() override
    {
        g_CfgMirvane.m_Graphic = m_savedGfx;
        g_CfgMirvane.m_VantorCfg = m_savedVantor;
    }
    SConfigGraphic m_savedGfx;
    VANTOR_CONFIG m_savedVantor;
};

class BuiltClientScene : public CClientScene
{
public:
    BuiltClientScene() { SetBuilt(1, 1); }
};

class ConsoleRenderCmdInScene : public ConsoleRenderCmd
{
protected:
    ConsoleRenderCmdInScene()
    {
        // The slots only: the sky, water and effects need a device.
        EXPECT_EQ(m_scenes.CSceneMng::Build(1), S_OK);
        m_scenes.SetScene(0, &m_scene);
        m_scenes.SetCurrentSceneIndex(0);
    }
    ~ConsoleRenderCmdInScene() override { m_scenes.SetScene(0, nullptr); }
    SFogPara& Fog() { return *m_scene.GetFogPara(); }

    CClientSceneMng m_scenes;
    BuiltClientScene m_scene;
};

TEST_F(ConsoleRenderCmd, WithoutASceneOrSkyTheCommonRepliesAndNothingChanges)
{
    ASSERT_EQ(CSkyPlane::m_pInstance, nullptr);
    for (const char16_t* line : {u"r_FogStart 0.5", u"r_FogEnd", u"r_FogColor 1 2 3", u"r_FogType 1", u"r_FogMode",
                                 u"r_RangeFog 1", u"r_FogDensity 2", u"r_ChaLightSoftCoeff 1", u"r_SceneClipRange 3"})
        EXPECT_EQ(Run(line), Lines{u"There are not any scene !"}) << std::string(line, line + 3);
    EXPECT_FLOAT_EQ(g_CfgMirvane.m_Graphic.r_FogDensity, m_savedGfx.r_FogDensity);
    for (const char16_t* line : {u"r_ReloadSkyLightMap", u"r_SetSkyFogHeight", u"r_SetSkyFogAltitude 2 5"})
        EXPECT_EQ(Run(line), Lines{u"天空还没创建出来，无法执行此项功能"});
    EXPECT_EQ(Run(u"r_RenderCloud 0"), Lines{u"天空没有初始化成功"});
    EXPECT_EQ(GetSkyFogHeight(0), 0.0f);
    EXPECT_EQ(SetSkyFogAltitude(0, 1.0f), 0);
    // Commands without a scene manager stay silent.
    for (const char16_t* line : {u"r_UpdateTime 12 1", u"r_FakeHDRRenderLevel", u"r_DayNightChangeSpeed 5",
                                 u"r_SetCloudSize 3", u"r_PlayerLightColor 1"})
        EXPECT_TRUE(Run(line).empty());
}

TEST_F(ConsoleRenderCmdInScene, FogStartEndAndColourClampAndReply)
{
    Fog().fFogStart = 0.3f;
    Fog().fFogEnd = 0.8f;
    EXPECT_TRUE(Run(u"r_FogStart 2").empty());
    EXPECT_FLOAT_EQ(Fog().fFogStart, 0.8f);
    Run(u"r_FogStart -1");
    EXPECT_FLOAT_EQ(Fog().fFogStart, 0.0f);
    Fog().fFogStart = 0.3f;
    Run(u"r_FogEnd 3");
    EXPECT_FLOAT_EQ(Fog().fFogEnd, 1.0f);
    Run(u"r_FogEnd 0.1");
    EXPECT_FLOAT_EQ(Fog().fFogEnd, 0.3f);
    EXPECT_EQ(Run(u"r_FogStart"), Lines{u"r_FogStart = 0.30"});
    EXPECT_EQ(Run(u"r_FogEnd abc"), Lines{u"r_FogEnd = 0.30"});

    EXPECT_EQ(Run(u"r_FogColor 300 1 2"), Lines{u"welldone !"});
    EXPECT_EQ(Fog().dwFogColor, 0xFF2C0102u);
    EXPECT_EQ(Run(u"r_FogColor"), Lines{u"Current scene fog color= R:44 G:1 B:2"});
    // A colour with a missing or malformed word changes nothing.
    EXPECT_EQ(Run(u"r_FogColor 1 x 3"), Lines{u"Current scene fog color= R:44 G:1 B:2"});
}

TEST_F(ConsoleRenderCmdInScene, FogTypeModeDensityAndRangeTexts)
{
    struct Case
    {
        const char16_t* line;
        Lines printed;
    };
    Fog().nFogType = 0;
    Fog().nFogMode = 3;
    const Case cases[] = {
        {u"r_FogType 1", {u"Current scene fog Type=1 (FT_PIXEL)"}},
        {u"r_FogType 5", {u"Current scene fog Type=1 (Invalid value !!!)"}},
        {u"r_FogType 0", {u"Current scene fog Type=0 (FT_VERTEX)"}},
        {u"r_FogMode 1", {u"Current scene fog mode=1 (D3DFOG_EXP)"}},
        {u"r_FogMode 2", {u"Current scene fog mode=2 (D3DFOG_EXP2)"}},
        {u"r_FogMode 9", {u"Current scene fog mode=2 (Invalid value !!!)"}},
        {u"r_FogMode 0", {u"Current scene fog mode=0 (D3DFOG_NONE)"}},
        {u"r_FogMode 3", {u"Current scene fog mode=3 (D3DFOG_LINEAR)"}},
        {u"r_FogDensity 0.5", {u"Current scene fog density=0.500000"}},
        {u"r_FogDensity", {u"Current scene fog density=0.500000"}},
        // No device: the capability check cannot refuse.
        {u"r_RangeFog 0", {u"Current scene use RangeFog=0"}},
        {u"r_RangeFog", {u"Current scene use RangeFog=0"}},
        {u"r_ChaLightSoftCoeff 0.75", {u"Current scene Cha Light Soft Coeff=0.750000"}},
        {u"r_SceneClipRange 0", {u"Current scene clip range is -1.000000"}},
        {u"r_SceneClipRange 40", {u"Current scene clip range is 40.000000"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.printed) << (&c - cases);
    EXPECT_EQ(g_CfgMirvane.m_Graphic.r_FogMode, 3);
    EXPECT_EQ(g_CfgMirvane.m_Graphic.r_RangeFog, 0);
    EXPECT_EQ(gbForceUpdateShadowLight, 0);
}

TEST_F(ConsoleRenderCmdInScene, FogSwitchAndLightLimits)
{
    SConfigGraphic& gfx = g_CfgMirvane.m_Graphic;
    EXPECT_TRUE(Run(u"r_Fog 7").empty());
    EXPECT_EQ(gfx.r_Fog, 1);
    EXPECT_TRUE(Run(u"r_Fog 0").empty());
    EXPECT_EQ(Run(u"r_Fog"), Lines{u"r_Fog = 0"});
    gfx.r_MaxLightVerticesNumPerFrame = 1500;
    Run(u"r_MaxLightVerticesNumPerFrame 500");
    EXPECT_EQ(gfx.r_MaxLightVerticesNumPerFrame, 1500);
    Run(u"r_MaxLightVerticesNumPerFrame 2000");
    EXPECT_EQ(gfx.r_MaxLightVerticesNumPerFrame, 2000);
    Run(u"r_UnitLightChange 0");
    EXPECT_EQ(gfx.r_UnitLightChange, 0);
}

TEST_F(ConsoleRenderCmdInScene, UpdateTimeRangesAndUsage)
{
    const std::u16string usage =
        u"格式：r_UpdateTime 时间（小时 0.0 - 24.0） 天气（0 - 阴天，1 - 晴天） [速度（1 - 1880）]";
    EXPECT_EQ(Run(u"r_UpdateTime 25 1"), (Lines{u"传入的时间参数错误，超出允许范围(0.f - 24.f)", usage}));
    EXPECT_EQ(Run(u"r_UpdateTime 12 2"), (Lines{u"传入的天气参数错误，数值只可为0或1", usage}));
    float time = 0, speed = 0;
    int weather = 0;
    // Without shadows or with a scene's fixed light the clock stands still.
    m_scenes.SetScene(0, nullptr);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    EXPECT_TRUE(Run(u"r_UpdateTime 12 1 1900").empty());
    m_scenes.GetTime(time, speed, weather);
    EXPECT_FLOAT_EQ(speed, 1900.0f);
    EXPECT_TRUE(Run(u"r_UpdateTime 12 1 2000").empty());
    m_scenes.GetTime(time, speed, weather);
    EXPECT_FLOAT_EQ(speed, 1900.0f);
    const Lines shown = Run(u"r_UpdateTime");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find(u"当前速度 1900.00"), std::u16string::npos);
    EXPECT_EQ(shown[1], usage);
}

TEST_F(ConsoleRenderCmdInScene, SkyFogLayersAndLightMap)
{
    ASSERT_EQ(CSkyPlane::m_pInstance, &m_scenes.GetSkyPlane());
    EXPECT_EQ(Run(u"r_SetSkyFogHeight 6 10"), Lines{u"参数错误；格式：R_SetSkyFogHeight Fog索引号(0 - 5) [高度]"});
    EXPECT_EQ(Run(u"r_SetSkyFogAltitude -1"), Lines{u"参数错误；格式：R_SetSkyFogAltitude Fog索引号(0 - 5) [海拔]"});
    EXPECT_EQ(Run(u"r_SetSkyFogAltitude 2 12.5"), Lines{u"SkyFog(2)的当前海拔为12.50"});
    EXPECT_FLOAT_EQ(GetSkyFogAltitude(2), 12.5f);
    EXPECT_EQ(Run(u"r_SetSkyFogHeight 4 3"), Lines{u"SkyFog(4)的当前高度为3.00"});
    EXPECT_FLOAT_EQ(GetSkyFogHeight(4), 3.0f);
    const Lines all = Run(u"r_SetSkyFogHeight");
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[4], u"SkyFog(4)的当前高度为3.00");
    EXPECT_EQ(all[6], u"格式：R_SetSkyFogHeight Fog索引号(0 - 5) [高度]");
    EXPECT_EQ(SetSkyFogHeight(6, 1.0f), 0);
    EXPECT_EQ(GetSkyFogHeight(-1), 0.0f);

    EXPECT_TRUE(Run(u"r_RenderCloud 0").empty());
    // No device: the texture cannot load.
    EXPECT_EQ(Run(u"r_ReloadSkyLightMap 7"), Lines{u"加载光照图失败，可能是ID号不正确"});
}

TEST_F(ConsoleRenderCmd, DisplaySwitchesFiltersAndUnitKinds)
{
    SConfigGraphic& gfx = g_CfgMirvane.m_Graphic;
    gfx.r_MouseInfoZone = 1;
    gfx.r_RenderShatter = 1;
    struct Case
    {
        const char16_t* line;
        Lines printed;
    };
    const Case cases[] = {
        {u"r_TerrainLod 0", {}},
        {u"r_TerrainLod", {u"r_TerrianLOD = 0"}},
        {u"r_TerrainQuadtree 3", {}},
        {u"r_TerrainQuadtree", {u"r_TerrianQuadtree = 1"}},
        {u"r_MagFilter 2", {u"r_MagFilter = 2(D3DTEXF_LINEAR)"}},
        {u"r_MipFilter -1",
         {u"r_MipFilter = 2(D3DTEXF_LINEAR)", u"Filter can be :", u"0 -- D3DTEXF_NONE", u"1 -- D3DTEXF_POINT",
          u"2 -- D3DTEXF_LINEAR", u"3 -- D3DTEXF_ANISOTROPIC", u"4 -- Unknown", u"5 -- Unknown"}},
        {u"r_MinFilter 3", {u"r_MinFilter = 3(D3DTEXF_ANISOTROPIC)"}},
        {u"r_MouseInfo pos 1", {u"MouseInfo Pos = 1"}},
        {u"r_MouseInfo ZONE", {u"MouseInfo Zone = 0"}},
        {u"r_MouseInfo what", {u"Invalid parameter 1 (WHAT) !", u"Valid parameter 1 can be 'MU','MB' or 'Pos' !"}},
        {u"r_renderUnit s", {}},
        {u"r_renderUnit sh 0", {u"Ok! Set RenderUnit Shatter = 0 Done!"}},
        {u"r_renderUnit Sh", {u"RenderUnit Shatter = 0"}},
        {u"r_renderUnit x", {u"Unknown Type!"}},
        {u"r_renderUnit tree 5", {u"Ok! Set RenderUnit Tree = 1 Done!"}},
        {u"r_HeaderNameDefaultHeight 2.5", {}},
        {u"r_HeaderNameDefaultHeight", {u"R_HeaderNameDefaultHeight 2.500000 (高度)"}},
        {u"r_AutoAdjustChaFrameNumMinFPS", {u"r_AutoAdjustChaNumMinFPS 4.00"}},
        {u"r_OutlyingEnable 0.5", {u"r_OutlyingEnable = 1"}},
        {u"r_VisibleDistNear 0.2", {u"r_VisibleDistNear = 0.200000"}},
        {u"r_TerrainInfo", {u"Can not print terrain info"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.printed) << (&c - cases);
    EXPECT_EQ(gfx.r_MagFilter, 2);
    EXPECT_EQ(gfx.r_MipFilter, m_savedGfx.r_MipFilter);
    EXPECT_EQ(gfx.r_MouseInfoPos, 1);
    EXPECT_EQ(gfx.r_MouseInfoZone, 0);
    EXPECT_EQ(gfx.r_RenderShatter, 0);
    EXPECT_EQ(Run(u"r_MouseInfo zone 1"), Lines{u"MouseInfo Zone = 1"});
    EXPECT_EQ(gfx.r_MouseInfoPos, 0);
    const Lines all = Run(u"r_renderUnit");
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[8], u"    Shatter    = 0");
}

TEST_F(ConsoleRenderCmd, ResolutionAndWindowMode)
{
    VANTOR_CONFIG& cfg = g_CfgMirvane.m_VantorCfg;
    cfg.eResolution = VANTOR_RES_800X600X16;
    EXPECT_EQ(Run(u"r_Resolution"), Lines{u"r_Resulotion = 800x600x16"});
    EXPECT_EQ(Run(u"r_Resolution 800x600"), Lines{u"It is current resulotion!"});
    EXPECT_TRUE(Run(u"r_Resolution 800X600X24").empty());
    EXPECT_TRUE(Run(u"r_Resolution 1024x768x32").empty());

    cfg.bWindowed = 1;
    EXPECT_EQ(Run(u"r_Windowed 1"), Lines{u"It is current window mode!"});
    EXPECT_EQ(Run(u"r_Windowed"), Lines{u"r_Windowed = 1"});
    EXPECT_TRUE(Run(u"r_Windowed 0").empty());
    EXPECT_EQ(cfg.bWindowed, 0);
    EXPECT_EQ(cfg.dwWindowStyle, WS_POPUP | WS_SYSMENU);
    EXPECT_EQ(cfg.dwWindowExStyle, 0u);
    EXPECT_TRUE(Run(u"r_Windowed 1").empty());
    EXPECT_EQ(cfg.dwWindowStyle, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX);
}
}  // namespace
