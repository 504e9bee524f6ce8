#include <gtest/gtest.h>

#include <cstring>

#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/GfxSun.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
constexpr DWORD kSunTexelColor = 0xFF80C0FFu;
constexpr WORD kSunTextureID = 7;

struct SunFlareVertex
{
    float x, y, z, rhw;
    DWORD color;
    float u, v;
};

class GfxSunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const vfix::Bytes index =
            vfix::IndexLibFile({{kSunTextureID, "Sun.png",
                                 vfix::PngOf(2, 2, {kSunTexelColor, kSunTexelColor, kSunTexelColor, kSunTexelColor})}});
        ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), vfix::kTextureIndexName, index));
        ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
        ASSERT_NE(textures.QueryTexture(kSunTextureID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0), nullptr);
        IDirect3DDevice8* d = vantor.Device();
        D3DXMATRIX identity, proj;
        D3DXMatrixIdentity(&identity);
        D3DXMatrixPerspectiveFovLH(&proj, 1.5707964f, 640.0f / 480.0f, 1.0f, 100.0f);
        d->SetTransform(D3DTS_VIEW, &identity);
        d->SetTransform(D3DTS_PROJECTION, &proj);
    }
    void TearDown() override
    {
        textures.ReleaseTexture(kSunTextureID, 1);
        textures.CleanUp();
    }

    SGfxLensflareInit Init(const D3DXVECTOR3& dir, const SGfxLensflarePiece* pieces, int count)
    {
        SGfxLensflareInit init;
        init.pDevice = vantor.Device();
        init.vLightDir = dir;
        init.pPieces = pieces;
        init.nNumPieces = count;
        return init;
    }

    SGfxLensflarePiece Piece(float pos, float size)
    {
        SGfxLensflarePiece p;
        p.fPos = pos;
        p.pTextureMng = &textures;
        p.wTextureID = kSunTextureID;
        p.p1 = p.p3 = size;
        return p;
    }

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng textures;
};

TEST_F(GfxSunTest, VisibleOnlyInFrontAndOnScreen)
{
    const SGfxLensflarePiece piece = Piece(0, 0.1f);
    CGfxSun sun;
    EXPECT_EQ(sun.Build(Init(D3DXVECTOR3(0, 0, 0), &piece, 1), 0x787878u), E_FAIL);
    EXPECT_EQ(sun.Build(Init(D3DXVECTOR3(0, 0, 1), &piece, 0), 0x787878u), E_FAIL);
    struct Case
    {
        D3DXVECTOR3 dir;
        int visible;
        float x, y;
    };
    const Case cases[] = {
        {{0, 0, 1}, 1, 320, 240},     // straight ahead: the centre
        {{0, 0.5f, 1}, 1, 320, 120},  // half way to the top of a 90-degree view
        {{0, 0, -1}, 0, 0, 0},        // behind
        {{5, 0, 1}, 0, 0, 0},         // far to the side
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(sun.Build(Init(c.dir, &piece, 1), 0x787878u), S_OK);
        EXPECT_EQ(sun.GetSunColor(), 0xFF787878u);
        ASSERT_EQ(sun.DecideVisibility(vantor.Device()), S_OK);
        EXPECT_EQ(sun.IsVisible(), c.visible);
        if (c.visible)
        {
            EXPECT_NEAR(sun.GetLightScreenPos().x, c.x, 0.01f);
            EXPECT_NEAR(sun.GetLightScreenPos().y, c.y, 0.01f);
        }
        else
        {
            EXPECT_EQ(sun.RenderPiece(vantor.Device(), 0), 1);
        }
    }
    EXPECT_EQ(sun.RenderPiece(vantor.Device(), 5), 1);
}

TEST_F(GfxSunTest, PiecesLieOnTheFlareLineTintedByTheirColour)
{
    IDirect3DDevice8* d = vantor.Device();
    // The light up and to the right; piece 1 at the mirror point through the centre.
    const SGfxLensflarePiece pieces[2] = {Piece(0, 0.1f), Piece(1, 0.05f)};
    CGfxSun sun;
    ASSERT_EQ(sun.Build(Init(D3DXVECTOR3(0.5f, 0.5f, 1), pieces, 2), 0x787878u), S_OK);
    ASSERT_EQ(sun.DecideVisibility(d), S_OK);
    ASSERT_TRUE(sun.IsVisible());
    const D3DXVECTOR2 s = sun.GetLightScreenPos();
    sun.GetPiece(0)->m_dwColor = 0xFF808080u;

    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    D3D8Test_RecordDraws(d, TRUE);
    ASSERT_EQ(sun.RenderPiece(d, 0), S_OK);
    ASSERT_EQ(sun.RenderPiece(d, 1), S_OK);
    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 2u);
    for (int i = 0; i < 2; ++i)
    {
        const D3D8TestDraw* draw = D3D8Test_RecordedDraw(d, UINT(i));
        EXPECT_EQ(draw->type, D3DPT_TRIANGLESTRIP);
        EXPECT_EQ(draw->fvf, DWORD(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1));
        EXPECT_EQ(draw->stageStates[0][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE));
        EXPECT_EQ(draw->stageStates[0][D3DTSS_COLORARG2], DWORD(D3DTA_TFACTOR));
        ASSERT_EQ(draw->vertexBytes, 4 * sizeof(SunFlareVertex));
        SunFlareVertex v[4];
        std::memcpy(v, draw->vertices, sizeof v);
        const float cx = (v[0].x + v[3].x) * 0.5f, cy = (v[0].y + v[3].y) * 0.5f;
        const float wantX = i == 0 ? s.x : 640.0f - s.x, wantY = i == 0 ? s.y : 480.0f - s.y;
        EXPECT_NEAR(cx, wantX, 0.01f);
        EXPECT_NEAR(cy, wantY, 0.01f);
        // The size is a fraction of the viewport height.
        EXPECT_NEAR(v[3].x - v[0].x, i == 0 ? 48.0f : 24.0f, 0.01f);
    }
    EXPECT_EQ(D3D8Test_RecordedDraw(d, 0)->textureFactor, 0xFF808080u);
    D3D8Test_RecordDraws(d, FALSE);
    // Stage 0 and the factor are put back.
    DWORD op = 0;
    d->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, DWORD(D3DTOP_SELECTARG2));

    // The texel colour tinted by the factor: 0x80C0FF × 0x80 / 0xFF.
    const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(d);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_TRUE(kvtest::ColorNear(pixels[size_t(s.y) * 640 + size_t(s.x)] | 0xFF000000u, 0xFF406080u, 2));
    EXPECT_EQ(pixels[10 * 640 + 10] & 0xFFFFFFu, 0u);
}
}  // namespace
