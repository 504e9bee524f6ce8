#include "system/env/UnitRoundLight.h"

#include <gtest/gtest.h>

#include "../scene/player_at_origin_fixture.h"
#include "system/core/SysGlobals.h"

namespace
{
D3DXVECTOR3 RoundLightMapped(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR3 in(x, y, z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &in, &m);
    return out;
}

using UnitRoundLight = scenetest::PlayerAtOrigin;

TEST_F(UnitRoundLight, FollowsTheUnitFromAboveAQuarterOfItsSizeAway)
{
    CUnitRoundLight light;
    player.SetPos(100.0f, 7.0f, 50.0f, 0);
    light.UpdateLight(checker.GetCurrentPlayerCRID());
    EXPECT_EQ(light.GetPosition().x, 100.0f);
    struct Case
    {
        D3DXVECTOR3 world;
        D3DXVECTOR3 view;
    };
    // The eye at (96, 20, 46) looks down with +z up the picture.
    const Case cases[] = {
        {{96.0f, 20.0f, 46.0f}, {0.0f, 0.0f, 0.0f}},
        {{96.0f, 19.0f, 46.0f}, {0.0f, 0.0f, 1.0f}},
        {{104.0f, 20.0f, 54.0f}, {8.0f, 8.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        const D3DXVECTOR3 v = RoundLightMapped(light.GetView(), c.world.x, c.world.y, c.world.z);
        EXPECT_NEAR(v.x, c.view.x, 1e-4f) << c.world.x;
        EXPECT_NEAR(v.y, c.view.y, 1e-4f) << c.world.x;
        EXPECT_NEAR(v.z, c.view.z, 1e-4f) << c.world.x;
    }
    // The 16 x 16 square: its corner lands on the projection's corner.
    const D3DXVECTOR3 corner = RoundLightMapped(light.GetTextureMatrix(), 104.0f, 0.0f, 38.0f);
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-4f);

    D3DXMATRIX m;
    light.GetMatrix(&m);  // without a game eye: the texture matrix itself
    EXPECT_EQ(m._11, light.GetTextureMatrix()._11);
    EXPECT_EQ(m._43, light.GetTextureMatrix()._43);

    // No unit, or a CRID without receiver: everything stays.
    const D3DXMATRIX before = light.GetTextureMatrix();
    player.SetPos(0.0f, 0.0f, 0.0f, 0);
    light.UpdateLight(0xFFFFFFFFu);
    light.UpdateLight(checker.GetCurrentPlayerCRID() + 1000);
    EXPECT_EQ(light.GetPosition().x, 100.0f);
    EXPECT_EQ(light.GetTextureMatrix()._41, before._41);
    EXPECT_EQ(light.GetTextureMatrix()._43, before._43);
}

TEST(UnitRoundLightTexture, NullWithoutTheLightTexture)
{
    CTextureMng* saved = g_SysGobals.pTerrainTexMng;
    g_SysGobals.pTerrainTexMng = nullptr;
    CUnitRoundLight light;
    EXPECT_EQ(light.GetTexture(), nullptr);
    EXPECT_EQ(light.GetUnitCRID(), 0xFFFFFFFFu);
    g_SysGobals.pTerrainTexMng = saved;
}
}  // namespace

namespace
{
TEST(UnitLightMng, ListsStartEmptyAndAnUpdateChangesNothing)
{
    SUnitLightInfo info;
    EXPECT_EQ(info.m_dwID, 0u);
    EXPECT_EQ(info.m_arrLights.GetNumber(), 0u);
    info.Clear();
    CUnitLightMng mng;
    EXPECT_EQ(mng.GetList().GetNumber(), 0u);
    D3DLIGHT8 light{};
    light.Range = 5.0f;
    EXPECT_EQ(mng.UpdateUnitLight(&light, 7), 1);
    EXPECT_FLOAT_EQ(light.Range, 5.0f);
}
}  // namespace
