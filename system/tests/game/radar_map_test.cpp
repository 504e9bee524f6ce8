#include "system/game/RadarMap.h"

#include <gtest/gtest.h>

#include <deque>

#include "../sceneobj/test_scene_obj.h"
#include "brelix/PointerArray.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
class RadarMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = Vantor_GetCfg()->eResolution;
        Vantor_GetCfg()->eResolution = VANTOR_RES_800X600X32;
        ASSERT_EQ(m_Units.Build(8, 1, 8, 0, 0), S_OK);
    }
    void TearDown() override { Vantor_GetCfg()->eResolution = m_Saved; }

    void AddUnit(int16_t type, float x, float z)
    {
        m_Objs.emplace_back(type);
        m_Objs.back().SetPos(x, 0.0f, z, 0);
        m_Units.InsertPointerGrow(&m_Objs.back(), 1);
    }

    ENUM_VANTOR_RESOLUTION m_Saved{};
    CPointerArray m_Units;
    std::deque<systest::TestSceneObj> m_Objs;
};

TEST_F(RadarMapTest, LaidOutFromTheVirtualScreen)
{
    CRadarMap radar;
    EXPECT_EQ(radar.IsBuilt(), 0);
    ASSERT_EQ(radar.Build(), S_OK);
    EXPECT_EQ(radar.IsHideRadarMap(), 0);
    EXPECT_EQ(radar.GetLeft(), 665u);
    EXPECT_EQ(radar.GetTop(), 17u);
    EXPECT_EQ(radar.GetWidth(), 128u);
    EXPECT_EQ(radar.GetHeight(), 128u);
    EXPECT_EQ(radar.GetGroup(2)->color, 0xFF0000FFu);
    Vantor_GetCfg()->eResolution = VANTOR_RES_1024X768X32;
    EXPECT_EQ(radar.ReceiveMessage(1, 0, 0), 1);
    EXPECT_EQ(radar.GetLeft(), 665u);
    EXPECT_EQ(radar.ReceiveMessage(1225, 0, 0), 1);
    EXPECT_EQ(radar.GetLeft(), 851u);
    EXPECT_EQ(radar.GetTop(), 21u);
    EXPECT_EQ(radar.GetWidth(), 163u);
    radar.Release();
    EXPECT_EQ(radar.IsBuilt(), 0);
    EXPECT_EQ(radar.IsHideRadarMap(), 1);
    EXPECT_EQ(radar.GetGroup(0), nullptr);
}

TEST_F(RadarMapTest, MarksUnitsInViewAndClampsAtTheEdge)
{
    CRadarMap radar;
    radar.Build();
    radar.SetSceneInfo(256, 256);
    radar.SetCurrentPos(16, 100);  // the view runs 16 units past the left edge
    // Before the view size is set the quad is laid but nothing is marked.
    AddUnit(1100, 10.0f, 100.0f);
    radar.RefreshData(nullptr, &m_Units, D3DXVECTOR3(0, 0, 0), 0, 0, 0);
    EXPECT_TRUE(radar.GetGroup(0)->rects.empty());
    radar.SetBaseInfo(64, 64);  // 2 pixels a unit
    AddUnit(1399, 40.0f, 120.0f);
    AddUnit(1400, 10.0f, 100.0f);  // not a battle unit
    AddUnit(1100, 60.0f, 100.0f);  // outside the view
    radar.RefreshData(nullptr, &m_Units, D3DXVECTOR3(0, 0, 0), 0, 0, 0);
    const SRadarVec* q = radar.GetQuad();
    EXPECT_FLOAT_EQ(q[1].u, 0.0f);
    EXPECT_FLOAT_EQ(q[2].u, 0.25f);
    EXPECT_FLOAT_EQ(q[1].v, 1.0f - 132.0f / 256.0f);
    EXPECT_FLOAT_EQ(q[0].v, 1.0f - 68.0f / 256.0f);
    const auto& rects = radar.GetGroup(0)->rects;
    ASSERT_EQ(rects.size(), 2u);
    // x = 665 + (32 − 16 + 10) × 2 − 16 × 2 = 685; y = 17 + (32 − 100 + 100) × 2 = 81.
    EXPECT_EQ(rects[0].x1, 683);
    EXPECT_EQ(rects[0].x2, 687);
    EXPECT_EQ(rects[0].y1, 79);
    EXPECT_EQ(rects[1].x1, 743);
    EXPECT_EQ(rects[1].y1, 39);
}

TEST_F(RadarMapTest, GroupsHoldAtMost1024Marks)
{
    CRadarMap radar;
    radar.Build();
    radar.SetSceneInfo(64, 64);
    radar.SetBaseInfo(64, 64);
    radar.SetCurrentPos(32, 32);
    for (int i = 0; i < 3 * 1024 + 5; ++i) AddUnit(1200, static_cast<float>(i % 64), 10.0f);
    radar.RefreshData(nullptr, &m_Units, D3DXVECTOR3(0, 0, 0), 0, 0, 0);
    for (int g = 0; g < CRadarMap::kNumGroups; ++g) EXPECT_EQ(radar.GetGroup(g)->rects.size(), 1024u) << g;
}

// On the 640 x 480 headless screen: the radar at (532, 13), 102 pixels a side, a green map
// texture and the unit marks cleared in their group colour.
TEST_F(RadarMapTest, DrawsTheMapAndClearsTheMarksUnlessTheControlPanelIsHidden)
{
    kvtest::HeadlessVantor vantor;
    Vantor_GetCfg()->eResolution = VANTOR_RES_640X480X32;
    kvtest::TempDir dir;
    constexpr DWORD kMapTex = 3;
    constexpr uint32_t kGreen = 0xFF20C040u;
    const vfix::Bytes index =
        vfix::IndexLibFile({{kMapTex, "Map.png", vfix::PngOf(8, 8, std::vector<uint32_t>(64, kGreen))}});
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "Radar.idx", index));
    CTextureMng textures;
    ASSERT_EQ(textures.Load(dir.File("Radar.idx").c_str(), 0, 1, 1, 1), S_OK);
    CTextureMng* savedMng = g_SysGobals.pRadarTexMng;
    g_SysGobals.pRadarTexMng = &textures;
    const int savedHide = g_CfgMirvane.m_UI.ui_HideControlPanel;
    const int savedFog = g_CfgMirvane.m_Graphic.r_Fog;
    g_CfgMirvane.m_Graphic.r_Fog = 0;

    CRadarMap radar;
    ASSERT_EQ(radar.Build(), S_OK);
    ASSERT_EQ(radar.GetLeft(), 532u);
    ASSERT_EQ(radar.GetTop(), 13u);
    ASSERT_EQ(radar.SetTexture(kMapTex), 1);
    radar.SetSceneInfo(256, 256);
    radar.SetBaseInfo(64, 64);
    radar.SetCurrentPos(128, 128);
    AddUnit(1100, 128.0f, 128.0f);
    radar.RefreshData(nullptr, &m_Units, D3DXVECTOR3(0, 0, 0), 0, 0, 0);
    ASSERT_EQ(radar.GetGroup(0)->rects.size(), 1u);
    const D3DRECT mark = radar.GetGroup(0)->rects[0];
    const D3DCOLOR markColour = radar.GetGroup(0)->color;

    IDirect3DDevice8* dev = vantor.Device();
    auto draw = [&]
    {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        dev->BeginScene();
        EXPECT_EQ(radar.Render(dev), S_OK);
        dev->EndScene();
        return kvtest::ReadBackBuffer(dev);
    };
    auto at = [](const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * 640 + size_t(x)]; };
    const int mx = (mark.x1 + mark.x2) / 2, my = (mark.y1 + mark.y2) / 2;

    std::vector<uint32_t> px = draw();
    EXPECT_TRUE(kvtest::ColorNear(at(px, 540, 20), kGreen, 8));  // the map, away from the mark
    EXPECT_TRUE(kvtest::ColorNear(at(px, 630, 110), kGreen, 8));
    EXPECT_TRUE(kvtest::ColorNear(at(px, mx, my), markColour, 2));
    EXPECT_TRUE(kvtest::ColorNear(at(px, mark.x2 + 2, my), kGreen, 8));  // the mark stays its size
    EXPECT_TRUE(kvtest::ColorNear(at(px, 520, 20), 0xFF000000u, 2));     // left of the radar

    g_CfgMirvane.m_UI.ui_HideControlPanel = 1;
    px = draw();
    EXPECT_TRUE(kvtest::ColorNear(at(px, 540, 20), 0xFF000000u, 2));
    EXPECT_TRUE(kvtest::ColorNear(at(px, mx, my), 0xFF000000u, 2));
    g_CfgMirvane.m_UI.ui_HideControlPanel = 0;
    radar.HideRadarMap(1);
    px = draw();
    EXPECT_TRUE(kvtest::ColorNear(at(px, mx, my), 0xFF000000u, 2));

    radar.Release();
    g_CfgMirvane.m_UI.ui_HideControlPanel = savedHide;
    g_CfgMirvane.m_Graphic.r_Fog = savedFog;
    g_SysGobals.pRadarTexMng = savedMng;
    textures.CleanUp();
}
}  // namespace
