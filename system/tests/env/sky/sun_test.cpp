#include "system/env/sky/Sun.h"

#include <gtest/gtest.h>

#include "sky_test_fixture.h"
#include "system/env/RenderStateMng.h"

namespace
{
class SunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IDirect3DDevice8* d = fixture.vantor.Device();
        savedGuardDevice = CRenderStateMng::m_pd3dDevice;
        CRenderStateMng::m_pd3dDevice = d;
        D3DXMATRIX view, proj;
        D3DXMatrixIdentity(&view);
        D3DXMatrixPerspectiveFovLH(&proj, 1.5707964f, 4.0f / 3.0f, 1.0f, 100.0f);
        d->SetTransform(D3DTS_VIEW, &view);
        d->SetTransform(D3DTS_PROJECTION, &proj);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
    }
    void TearDown() override { CRenderStateMng::m_pd3dDevice = savedGuardDevice; }

    SGfxLensflareInit Init(const SGfxLensflarePiece* pieces, int count, const D3DXVECTOR3& dir)
    {
        SGfxLensflareInit init;
        init.pDevice = fixture.vantor.Device();
        init.vLightDir = dir;
        init.pPieces = pieces;
        init.nNumPieces = count;
        return init;
    }

    skytest::SkyTextures fixture;
    IDirect3DDevice8* savedGuardDevice = nullptr;
};

TEST_F(SunTest, OnePieceDrawsTheSunAloneAdditivelyAndTintedByTheSunColour)
{
    IDirect3DDevice8* d = fixture.vantor.Device();
    ASSERT_NE(fixture.textures.QueryTexture(35, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0), nullptr);
    SGfxLensflarePiece piece;
    piece.pTextureMng = &fixture.textures;
    piece.wTextureID = 35;
    piece.p1 = piece.p3 = 0.1f;
    CSun sun;
    EXPECT_EQ(sun.Build(Init(&piece, 0, D3DXVECTOR3(0, 0, 1)), 0x787878u), 1);
    ASSERT_EQ(sun.Build(Init(&piece, 1, D3DXVECTOR3(0, 0, 1)), 0x787878u), 0);
    EXPECT_EQ(sun.GetSunColor(), 0xFFFFFFFFu);
    EXPECT_EQ(sun.GetPiece(0)->m_dwColorOp, DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(sun.RenderSun(d), 1);  // visibility not decided yet
    ASSERT_EQ(sun.DecideVisibility(d), S_OK);
    sun.SetSunColor(0xFF808080u);

    // Additive over a dark grey background.
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF101010u, 1.0f, 0);
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(sun.RenderSun(d), 0);
    EXPECT_EQ(sun.RenderLensflare(d), 0);
    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 1u);
    const D3D8TestDraw* draw = D3D8Test_RecordedDraw(d, 0);
    EXPECT_EQ(draw->textureFactor, 0xFF808080u);
    EXPECT_EQ(draw->renderStates[D3DRS_SRCBLEND], DWORD(D3DBLEND_ONE));
    EXPECT_EQ(draw->renderStates[D3DRS_DESTBLEND], DWORD(D3DBLEND_ONE));
    EXPECT_EQ(draw->renderStates[D3DRS_FOGENABLE], 0u);
    D3D8Test_RecordDraws(d, FALSE);
    DWORD blend = 1;
    d->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
    EXPECT_EQ(blend, 0u);
    // 0x80C0FF × 0x80 / 0xFF plus the background.
    const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(d);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_TRUE(kvtest::ColorNear(pixels[240 * 640 + 320] | 0xFF000000u, 0xFF507090u, 2));
    EXPECT_TRUE(kvtest::ColorNear(pixels[10 * 640 + 10] | 0xFF000000u, 0xFF101010u, 1));
    fixture.textures.ReleaseTexture(35, 1);

    // Behind the eye: nothing is drawn.
    ASSERT_EQ(sun.Build(Init(&piece, 1, D3DXVECTOR3(0, 0, -1)), 0x787878u), 0);
    sun.DecideVisibility(d);
    EXPECT_EQ(sun.RenderSun(d), 1);
    EXPECT_EQ(sun.RenderLensflare(d), 1);
}
}  // namespace
