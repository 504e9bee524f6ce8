#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/world/GroundSpot.h"
#include "objects/world/LoudSpeaker.h"
#include "system/actor/ActorAttrib.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
// A ground spot whose fade the test sets.
class FadingSpot : public CGroundSpot
{
public:
    void SetFade(float alpha, float rate)
    {
        m_fFadeAlpha = alpha;
        m_fFadeRate = rate;
    }
};

// Identity view and projection: a spot's vertices are given in clip space.
class GroundSpotRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
        ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
        savedTextures = g_SysGobals.pTerrainTexMng;
        g_SysGobals.pTerrainTexMng = &textures;
        d = vantor.Device();
        ASSERT_NE(d, nullptr);
        // The terrain holds its textures; the spot only looks them up.
        ASSERT_NE(textures.QueryTexture(vfix::kTextureID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0), nullptr);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        d->SetTransform(D3DTS_VIEW, &identity);
        d->SetTransform(D3DTS_PROJECTION, &identity);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
    void TearDown() override
    {
        g_SysGobals.pTerrainTexMng = savedTextures;
        textures.ReleaseTexture(vfix::kTextureID, 1);
        textures.CleanUp();
    }

    // A spot covering the screen, every corner on the red texel.
    void InitCovering(CGroundSpot& spot, DWORD textureID)
    {
        const SGroundSpotVertex vertices[3] = {{-1, -1, 0.5f, 0, 1, 0, 0xFFFFFFFFu, 0.25f, 0.25f},
                                               {3, -1, 0.5f, 0, 1, 0, 0xFFFFFFFFu, 0.25f, 0.25f},
                                               {-1, 3, 0.5f, 0, 1, 0, 0xFFFFFFFFu, 0.25f, 0.25f}};
        const uint16_t indices[3] = {0, 1, 2};
        SGroundSpotInit init;
        init.m_dwNumVertices = 3;
        init.m_pVertices = vertices;
        init.m_dwNumTriangles = 1;
        init.m_pIndices = indices;
        init.m_dwTextureID = textureID;
        ASSERT_EQ(spot.Init(&init), S_OK);
        spot.SetScene(&scene);
    }
    // The red channel in the middle of the screen after the spot's effect pass.
    int RedAfter(CGroundSpot& spot)
    {
        d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        d->BeginScene();
        spot.SetRenderedEffect(0);
        EXPECT_TRUE(SUCCEEDED(spot.RenderEffect(d)));
        d->EndScene();
        return kvtest::Channel(kvtest::ReadBackBuffer(d)[size_t(240) * 640 + 320], 16);
    }

    objtest::RunModeScope mode{CODE_WORKMODE_CLIENT};
    CScene scene;  // without a map: white ground light
    kvtest::TempDir dir;
    CTextureMng textures;
    CTextureMng* savedTextures = nullptr;
    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* d = nullptr;
};

TEST_F(GroundSpotRenderTest, TheSpotIsDrawnInItsTextureAndFadesThroughTheTextureFactor)
{
    FadingSpot spot;
    InitCovering(spot, vfix::kTextureID);
    d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
    DWORD colourOp = 0;
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    EXPECT_GE(RedAfter(spot), 250);  // no sky, no map: white light, the texture's own alpha

    // Half faded: the factor's alpha halves the texel over black.
    spot.SetFade(0.5f, 1.0f);
    EXPECT_EQ(spot.GetTextureFactor(), 0x7FFFFFFFu);
    EXPECT_NEAR(RedAfter(spot), 127, 6);
    spot.SetFade(0.0f, -1.0f);
    EXPECT_LE(RedAfter(spot), 4);

    // The device's states are put back after the pass.
    DWORD factor = 0;
    d->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(factor, 0x12345678u);
    d->GetTextureStageState(0, D3DTSS_COLOROP, &colourOp);
    EXPECT_EQ(colourOp, static_cast<DWORD>(D3DTOP_SELECTARG2));

    // A texture the manager does not hold draws nothing.
    FadingSpot missing;
    InitCovering(missing, 999);
    EXPECT_EQ(RedAfter(missing), 0);
}

TEST_F(GroundSpotRenderTest, AnIceSpeakerOutlinesItsBoundBox)
{
    CMirvaneDrawTools tools;
    ASSERT_EQ(tools.Build(d), S_OK);
    CMirvaneDrawTools* saved = g_SysGobals.pDrawTools;
    g_SysGobals.pDrawTools = &tools;

    SActorAttrib attrib;
    std::strcpy(attrib.m_szFileName, "Wall_Ice02");
    CLoudSpeaker speaker;
    SSurfaceObjInit init;
    init.m_vPos = D3DXVECTOR3(3.7f, 2.0f, 8.2f);
    ASSERT_EQ(speaker.Init(&init), S_OK);
    ASSERT_EQ(speaker.SetAttrib(&attrib), S_OK);
    speaker.UpdateBoundBox();
    d->BeginScene();
    EXPECT_TRUE(SUCCEEDED(speaker.RenderWhole(d)));
    EXPECT_TRUE(SUCCEEDED(speaker.Render(d)));  // no marker outside the editor
    d->EndScene();
    const D3DXVECTOR3* corners = CMirvaneDrawTools::GetBoundBoxCorners();
    EXPECT_NEAR(corners[0].x, 3.2f, 1e-5f);
    EXPECT_NEAR(corners[0].y, 2.0f, 1e-5f);
    EXPECT_NEAR(corners[0].z, 7.7f, 1e-5f);

    // Another name draws no box: the last box drawn stays the one before.
    speaker.SetPos(20.0f, 30.0f, 1);
    speaker.UpdateBoundBox();
    std::strcpy(attrib.m_szFileName, "Wall_Stone");
    d->BeginScene();
    EXPECT_TRUE(SUCCEEDED(speaker.RenderWhole(d)));
    d->EndScene();
    EXPECT_NEAR(CMirvaneDrawTools::GetBoundBoxCorners()[0].x, 3.2f, 1e-5f);
    std::strcpy(attrib.m_szFileName, "ice");
    d->BeginScene();
    EXPECT_TRUE(SUCCEEDED(speaker.RenderWhole(d)));
    d->EndScene();
    EXPECT_NEAR(CMirvaneDrawTools::GetBoundBoxCorners()[0].x, 19.5f, 1e-5f);

    speaker.SetAttrib(nullptr);
    g_SysGobals.pDrawTools = saved;
    tools.Release();
}
}  // namespace
