#include "system/game/RadarMap.h"

#include <gtest/gtest.h>

#include <deque>

#include "../sceneobj/test_scene_obj.h"
#include "brelix/PointerArray.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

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
}  // namespace
