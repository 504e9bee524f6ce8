#include "system/env/TerrShadowReceiver.h"

#include <gtest/gtest.h>

#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/scene/ClientScene.h"
#include "system/scene/map/GameMap.h"
#include "testing/d3d8/pixel_device.h"
#include "vantor/Texture.h"

namespace
{
class FlatGroundAt37 : public CGameMap
{
public:
    float GetAltitude(float, float, DWORD) override { return 37.0f; }
};

D3DXVECTOR2 TexCoordOf(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR3 p(x, y, z);
    D3DXVECTOR4 out;
    D3DXVec3Transform(&out, &p, &m);
    return {out.x, out.y};
}

// A receiver over a 1024-unit map; without a camera the camera matrix is the identity.
class TerrShadowReceiverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CGameEye::s_pGameEye, nullptr);
        m_SavedDetail = g_CfgMirvane.m_Graphic.r_TerrainDetail;
        m_Map.Set(0.0f, 1024.0f, 1024.0f, 0.0f);
        m_Scene.SetIdentity(1, &m_Map);
        ASSERT_EQ(m_Receiver.Create(nullptr, &m_Scene), S_OK);
    }
    void TearDown() override { g_CfgMirvane.m_Graphic.r_TerrainDetail = m_SavedDetail; }

    FlatGroundAt37 m_Map;
    CClientScene m_Scene;
    CTerrShadowReceiver m_Receiver;
    BOOL m_SavedDetail = 1;
};

TEST_F(TerrShadowReceiverTest, ProjectsTheMapAndRepeatsTheDetail)
{
    const struct
    {
        bool detail;
        float x, z, u, v;
    } cases[] = {
        {false, 512.0f, 512.0f, 0.5f, 0.5f}, {false, 0.0f, 1024.0f, 0.0f, 0.0f}, {false, 1024.0f, 0.0f, 1.0f, 1.0f},
        {true, 0.0f, 0.0f, 0.0f, 1.0f},      {true, 4.0f, 4.0f, 1.0f, 0.0f},     {true, 6.0f, 6.0f, 1.5f, -0.5f},
    };
    for (const auto& c : cases)
        for (const float h : {-50.0f, 0.0f, 900.0f})
        {
            const D3DXMATRIX& m = c.detail ? m_Receiver.GetDetailTexMatrix() : m_Receiver.GetWorldTexMatrix();
            const D3DXVECTOR2 uv = TexCoordOf(m, c.x, h, c.z);
            EXPECT_NEAR(uv.x, c.u, 1e-5f) << c.x << ',' << h << ',' << c.z;
            EXPECT_NEAR(uv.y, c.v, 1e-5f) << c.x << ',' << h << ',' << c.z;
        }
}

TEST_F(TerrShadowReceiverTest, FinalMatrixShiftsByTheOriginAndFollowsTheDetailOption)
{
    g_CfgMirvane.m_Graphic.r_TerrainDetail = 1;
    m_Receiver.CalcFinalMatrix(nullptr);
    D3DXVECTOR2 uv = TexCoordOf(m_Receiver.GetTexMatrix(), 512.0f, 3.0f, 512.0f);
    EXPECT_NEAR(uv.x, 0.5f, 1e-5f);
    EXPECT_NEAR(uv.y, 0.5f, 1e-5f);
    D3DXMATRIX out;
    m_Receiver.GetTexMatrix(&out);
    EXPECT_EQ(0, memcmp(&out, &m_Receiver.GetTexMatrix(), sizeof(out)));

    const VANTORPOINT2 origin(100.0f, 200.0f);
    m_Receiver.CalcFinalMatrix(&origin);
    const D3DXVECTOR2 shifted = TexCoordOf(m_Receiver.GetTexMatrix(), 612.0f, 3.0f, 712.0f);
    EXPECT_NEAR(shifted.x, 0.5f, 1e-5f);
    EXPECT_NEAR(shifted.y, 0.5f, 1e-5f);
    uv = TexCoordOf(m_Receiver.GetDetailFinalTexMatrix(), 104.0f, 0.0f, 204.0f);
    EXPECT_NEAR(uv.x, 1.0f, 1e-4f);
    EXPECT_NEAR(uv.y, 0.0f, 1e-4f);

    // With the option off the detail matrix keeps what it had.
    g_CfgMirvane.m_Graphic.r_TerrainDetail = 0;
    m_Receiver.CalcFinalMatrix(nullptr);
    uv = TexCoordOf(m_Receiver.GetDetailFinalTexMatrix(), 104.0f, 0.0f, 204.0f);
    EXPECT_NEAR(uv.x, 1.0f, 1e-4f);
    uv = TexCoordOf(m_Receiver.GetTexMatrix(), 612.0f, 3.0f, 712.0f);
    EXPECT_NEAR(uv.x, 612.0f / 1024.0f, 1e-5f);
}

TEST(TerrShadowReceiver, ShadowBitmapIsReadBottomUpAndTruncated)
{
    CTerrShadowReceiver receiver;
    EXPECT_EQ(receiver.IsInShadow(0.5f, 0.5f), 0);  // no bitmap
    EXPECT_EQ(receiver.GetShadowTex(), nullptr);
    kvtest::PixelDevice dev(4, 4);
    auto* tex = new CTexture();
    ASSERT_EQ(tex->Build(dev.Device(), 4, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 1, 0), S_OK);
    EXPECT_EQ(receiver.SetShadow(tex, std::vector<uint8_t>(7), 1.0f, 1.0f), E_INVALIDARG);
    // Stored rows: top (row 1) then bottom (row 0).
    std::vector<uint8_t> bits = {0, 0, 0, 9,  //
                                 1, 0, 0, 0};
    ASSERT_EQ(receiver.SetShadow(tex, bits, 1.0f, 1.0f), S_OK);
    EXPECT_EQ(receiver.GetShadowTex(), tex);
    const struct
    {
        float x, z;
        int in;
    } cases[] = {
        {0.5f, 0.5f, 1}, {-0.5f, 0.2f, 1}, {-1.5f, 0.5f, 0}, {3.9f, 1.9f, 1},   {3.9f, 0.1f, 0}, {0.5f, 1.5f, 0},
        {4.0f, 1.0f, 0}, {0.5f, 2.0f, 0},  {1e30f, 1.0f, 0}, {0.5f, -1e30f, 0}, {NAN, 0.5f, 0},  {0.5f, INFINITY, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(receiver.IsInShadow(c.x, c.z), c.in) << c.x << ',' << c.z;
}

TEST(TerrShadowCaster, KeepsItsPartnersAndDoesNothing)
{
    CTerrShadowReceiver receiver;
    CTerrShadowCaster caster;
    EXPECT_EQ(caster.Create(nullptr, nullptr, &receiver), S_OK);
    EXPECT_EQ(caster.GetReceiver(), &receiver);
    CObjShadow& base = caster;
    EXPECT_EQ(base.UpdateShadow(nullptr), S_OK);
    EXPECT_EQ(base.RenderShadow(nullptr), S_OK);
    EXPECT_EQ(base.ReBuild(), S_OK);
}
}  // namespace
