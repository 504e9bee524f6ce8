#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "testing/d3d8/pixel_device.h"

using kvtest::Channel;
using kvtest::ColorNear;
using kvtest::PixelDevice;

namespace
{
DWORD FloatBits(float f)
{
    DWORD d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

struct LitVertex
{
    float x, y, z;
    float nx, ny, nz;
};

struct ColorVertex
{
    float x, y, z;
    D3DCOLOR color;
};

struct TexVertex
{
    float x, y, z;
    float u, v;
};

// A perspective camera at the origin looking along +z.
void SetCamera(IDirect3DDevice8* dev)
{
    D3DXMATRIX view, proj;
    D3DXMatrixIdentity(&view);
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 2, 1.0f, 1.0f, 100.0f);
    dev->SetTransform(D3DTS_VIEW, &view);
    dev->SetTransform(D3DTS_PROJECTION, &proj);
}
}  // namespace

TEST(D3D8Pixels, ClearFillsTheTargetAndRectsStayInside)
{
    PixelDevice dev(16, 8);
    ASSERT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030u, 1.0f, 0), D3D_OK);
    for (uint32_t p : dev.ReadBack()) ASSERT_EQ(p, 0xFF102030u);
    D3DRECT r{2, 1, 4, 3};
    dev->Clear(1, &r, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    auto px = dev.ReadBack();
    EXPECT_EQ(px[1 * 16 + 2], 0xFFFFFFFFu);
    EXPECT_EQ(px[2 * 16 + 3], 0xFFFFFFFFu);
    EXPECT_EQ(px[1 * 16 + 4], 0xFF102030u);
    EXPECT_EQ(px[3 * 16 + 2], 0xFF102030u);
    EXPECT_EQ(px[0], 0xFF102030u);
}

TEST(D3D8Pixels, PretransformedFanDrawsItsDiffuseColourTopRowFirst)
{
    PixelDevice dev(16, 16);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(dev.DrawRect(0, 0, 16, 16, 0xFFFF0000u), D3D_OK);
    for (uint32_t p : dev.ReadBack()) ASSERT_EQ(p, 0xFFFF0000u);
    // The top half only: row 0 is the top row.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    dev.DrawRect(0, 0, 16, 8, 0xFF00FF00u);
    auto px = dev.ReadBack();
    EXPECT_EQ(px[0], 0xFF00FF00u);
    EXPECT_EQ(px[7 * 16 + 15], 0xFF00FF00u);
    EXPECT_EQ(px[8 * 16], 0xFF000000u);
    EXPECT_EQ(px[15 * 16 + 15], 0xFF000000u);
}

TEST(D3D8Pixels, TextureFactorModulationGivesItsAlpha)
{
    PixelDevice dev(8, 8);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    IDirect3DTexture8* white = dev.SolidTexture(4, 0xFFFFFFFFu);
    dev->SetTexture(0, white);
    dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80FFFFFFu);
    for (auto [op, a1, a2] : {std::tuple{D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2},
                              std::tuple{D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2}})
    {
        dev->SetTextureStageState(0, op, D3DTOP_MODULATE);
        dev->SetTextureStageState(0, a1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, a2, D3DTA_TFACTOR);
    }
    dev.DrawRect(0, 0, 8, 8, 0xFFFFFFFFu);
    uint32_t p = dev.Pixel(4, 4);
    EXPECT_TRUE(ColorNear(p, 0x80FFFFFFu, 1));
    dev->SetTexture(0, nullptr);
    white->Release();
}

TEST(D3D8Pixels, StageOperationsTable)
{
    // Stage 0 with a texture of 0xFF402010, diffuse 0xFF204080 and factor 0xFF808080.
    struct Case
    {
        DWORD op, arg1, arg2, arg0;
        uint32_t want;
    };
    const Case cases[] = {
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_CURRENT, 0xFF402010u},
        {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_CURRENT, 0xFF204080u},
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTA_CURRENT, 0xFF201008u},
        {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTA_CURRENT, 0xFF402010u},
        {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_CURRENT, 0xFF606090u},
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, D3DTA_CURRENT, 0xFFBFDFEFu},
        // 11: a1 + a2 - a1 * a2
        {D3DTOP_ADDSMOOTH, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_CURRENT, 0xFF585888u},
        // 26: a0 * a1 + (1 - a0) * a2 with a0 the factor (one half)
        {D3DTOP_LERP, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_TFACTOR, 0xFF303048u},
    };
    PixelDevice dev(4, 4);
    IDirect3DTexture8* tex = dev.SolidTexture(2, 0xFF402010u);
    dev->SetTexture(0, tex);
    dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF808080u);
    for (const Case& c : cases)
    {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        dev->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
        dev->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
        dev->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
        dev->SetTextureStageState(0, D3DTSS_COLORARG0, c.arg0);
        dev.DrawRect(0, 0, 4, 4, 0xFF204080u);
        EXPECT_TRUE(ColorNear(dev.Pixel(2, 2), c.want, 2)) << "operation " << c.op;
    }
    // A second stage works on the first stage's result.
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    dev.DrawRect(0, 0, 4, 4, 0xFF204080u);
    EXPECT_TRUE(ColorNear(dev.Pixel(2, 2), 0xFF102040u, 2));
    dev->SetTexture(0, nullptr);
    tex->Release();
}

TEST(D3D8Pixels, DrawsAfterForgettingTheGlStateSetTheirUnitsAgain)
{
    // The benchmarks' hook after their own GL calls: the first draw after it is textured,
    // also when no draw has switched a unit on before.
    PixelDevice dev(4, 4);
    IDirect3DTexture8* tex = dev.SolidTexture(2, 0xFF402010u);
    dev->SetTexture(0, tex);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    for (int round = 0; round < 2; ++round)
    {
        D3D8Test_ForgetGlState(dev.Device());
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        dev.DrawRect(0, 0, 4, 4, 0xFF204080u);
        EXPECT_TRUE(ColorNear(dev.Pixel(2, 2), 0xFF402010u, 2)) << "round " << round;
    }
    dev->SetTexture(0, nullptr);
    tex->Release();
}

TEST(D3D8Pixels, SixteenBitTexturesAndMipLevels)
{
    PixelDevice dev(4, 4);
    IDirect3DTexture8* tex = nullptr;
    ASSERT_EQ(dev->CreateTexture(2, 2, 2, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &tex), D3D_OK);
    for (UINT level = 0; level < 2; ++level)
    {
        D3DLOCKED_RECT lr;
        ASSERT_EQ(tex->LockRect(level, &lr, nullptr, 0), D3D_OK);
        uint16_t colour = level == 0 ? 0xF800 : 0x07E0;  // red, then green
        for (int i = 0; i < (level == 0 ? 4 : 1); ++i) std::memcpy(static_cast<uint8_t*>(lr.pBits) + i * 2, &colour, 2);
        tex->UnlockRect(level);
    }
    dev->SetTexture(0, tex);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev.DrawRect(0, 0, 4, 4, 0xFFFFFFFFu);
    EXPECT_EQ(dev.Pixel(1, 1), 0xFFFF0000u);
    // The largest level used is the one MAXMIPLEVEL names.
    dev->SetTextureStageState(0, D3DTSS_MAXMIPLEVEL, 1);
    dev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_POINT);
    dev.DrawRect(0, 0, 4, 4, 0xFFFFFFFFu);
    EXPECT_EQ(dev.Pixel(1, 1), 0xFF00FF00u);
    dev->SetTexture(0, nullptr);
    tex->Release();
}

namespace
{
// A texture of two texels, red on the left and blue on the right, on stage 0.
IDirect3DTexture8* RedBlueTexture(const PixelDevice& dev)
{
    IDirect3DTexture8* tex = nullptr;
    EXPECT_EQ(dev->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
    if (!tex) return nullptr;
    D3DLOCKED_RECT lr;
    EXPECT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
    const uint32_t texels[2] = {0xFFFF0000u, 0xFF0000FFu};
    std::memcpy(lr.pBits, texels, sizeof texels);
    tex->UnlockRect(0);
    dev->SetTexture(0, tex);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    return tex;
}
}  // namespace

// Two coordinates of a vertex are transformed as (u, v, 1): the third row translates them.
// Pre-transformed vertices keep their coordinates whatever the transform, as in Direct3D (the
// screen quads of the interface and of post effects drawn after a projected texture).
TEST(D3D8Pixels, TextureTransformOfTwoCoordinatesTranslatesByTheThirdRow)
{
    PixelDevice dev(16, 16);
    IDirect3DTexture8* tex = RedBlueTexture(dev);
    ASSERT_NE(tex, nullptr);
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    m._31 = 0.5f;  // u moves by half: the texels change sides
    dev->SetTransform(D3DTS_TEXTURE0, &m);
    struct Case
    {
        DWORD flags;
        bool pretransformed;
        uint32_t left, right;
    };
    for (const Case& c :
         {Case{D3DTTFF_COUNT2, false, 0xFF0000FFu, 0xFFFF0000u}, Case{D3DTTFF_DISABLE, false, 0xFFFF0000u, 0xFF0000FFu},
          Case{D3DTTFF_COUNT2, true, 0xFFFF0000u, 0xFF0000FFu}})
    {
        dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, c.flags);
        if (c.pretransformed)
            dev.DrawRect(0, 0, 16, 16, 0xFFFFFFFFu);
        else
            dev.DrawViewQuad(0.0f, 1.0f);
        EXPECT_EQ(dev.Pixel(3, 8), c.left) << c.flags << (c.pretransformed ? " pre-transformed" : "");
        EXPECT_EQ(dev.Pixel(12, 8), c.right) << c.flags << (c.pretransformed ? " pre-transformed" : "");
    }
    dev->SetTexture(0, nullptr);
    tex->Release();
}

// Camera-space positions as coordinates: (x, y, z, 1) through the texture transform, its
// fourth row translating them; the vertex's own coordinates are not read. A pre-transformed
// vertex keeps its own.
TEST(D3D8Pixels, CameraSpacePositionsGenerateCoordinates)
{
    PixelDevice dev(16, 16);
    IDirect3DTexture8* tex = RedBlueTexture(dev);
    ASSERT_NE(tex, nullptr);
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    m._11 = 0.5f;  // u = x / 2 + 1 / 2: 0 at the left edge, 1 at the right
    m._41 = 0.5f;  // the fourth row translates (with the third u would stay below 1 / 2: all red)
    dev->SetTransform(D3DTS_TEXTURE0, &m);
    dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    dev->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    dev.DrawViewQuad(1.0f, 0.0f);  // its own coordinates run the other way
    EXPECT_EQ(dev.Pixel(3, 8), 0xFFFF0000u);
    EXPECT_EQ(dev.Pixel(12, 8), 0xFF0000FFu);
    dev.DrawRect(0, 0, 16, 16, 0xFFFFFFFFu);
    EXPECT_EQ(dev.Pixel(3, 8), 0xFFFF0000u);
    EXPECT_EQ(dev.Pixel(12, 8), 0xFF0000FFu);
    // Back to the vertex's own set: the quad's reversed coordinates show.
    dev->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    dev.DrawViewQuad(1.0f, 0.0f);
    EXPECT_EQ(dev.Pixel(3, 8), 0xFF0000FFu);
    EXPECT_EQ(dev.Pixel(12, 8), 0xFFFF0000u);
    dev->SetTexture(0, nullptr);
    tex->Release();
}

TEST(D3D8Pixels, AlphaTestDropsQuadsAtOrBelowTheReference)
{
    PixelDevice dev(8, 8);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    dev->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    dev->SetRenderState(D3DRS_ALPHAREF, 0x80);
    dev.DrawRect(0, 0, 8, 4, 0x40FFFFFFu);
    dev.DrawRect(0, 4, 8, 8, 0xC0FFFFFFu);
    auto px = dev.ReadBack();
    EXPECT_EQ(px[1 * 8 + 1], 0xFF000000u);
    EXPECT_EQ(px[6 * 8 + 1], 0xC0FFFFFFu);
}

TEST(D3D8Pixels, SourceAlphaBlendingMixesRedOverBlue)
{
    PixelDevice dev(8, 8);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev.DrawRect(0, 0, 8, 8, 0x80FF0000u);
    uint32_t p = dev.Pixel(3, 3);
    EXPECT_NEAR(Channel(p, 16), 0x80, 2);
    EXPECT_NEAR(Channel(p, 8), 0, 2);
    EXPECT_NEAR(Channel(p, 0), 0x7F, 2);
}

TEST(D3D8Pixels, LinearFogHalfWayIsHalfFogColour)
{
    PixelDevice dev(16, 16);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    SetCamera(dev.Device());
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_FOGENABLE, TRUE);
    dev->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FFu);
    dev->SetRenderState(D3DRS_FOGSTART, FloatBits(10.0f));
    dev->SetRenderState(D3DRS_FOGEND, FloatBits(20.0f));
    const ColorVertex quad[4] = {
        {-40, -40, 15, 0xFFFFFFFFu}, {-40, 40, 15, 0xFFFFFFFFu}, {40, 40, 15, 0xFFFFFFFFu}, {40, -40, 15, 0xFFFFFFFFu}};
    dev->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    for (DWORD mode : {DWORD(D3DRS_FOGTABLEMODE), DWORD(D3DRS_FOGVERTEXMODE)})
    {
        dev->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
        dev->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
        dev->SetRenderState(static_cast<D3DRENDERSTATETYPE>(mode), D3DFOG_LINEAR);
        ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(ColorVertex)), D3D_OK);
        EXPECT_TRUE(ColorNear(dev.Pixel(8, 8), 0xFF8080FFu, 3)) << "mode state " << mode;
    }
}

// Linear fog that ends where it starts: nothing nearer is fogged, everything farther is.
TEST(D3D8Pixels, LinearFogEndingAtItsStartIsAStep)
{
    PixelDevice dev(16, 16);
    SetCamera(dev.Device());
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_FOGENABLE, TRUE);
    dev->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FFu);
    dev->SetRenderState(D3DRS_FOGSTART, FloatBits(20.0f));
    dev->SetRenderState(D3DRS_FOGEND, FloatBits(20.0f));
    dev->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    dev->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    for (const auto& [depth, colour] : {std::pair{15.0f, 0xFFFFFFFFu}, std::pair{25.0f, 0xFF0000FFu}})
    {
        const float d = depth;
        const ColorVertex quad[4] = {
            {-80, -80, d, 0xFFFFFFFFu}, {-80, 80, d, 0xFFFFFFFFu}, {80, 80, d, 0xFFFFFFFFu}, {80, -80, d, 0xFFFFFFFFu}};
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(ColorVertex)), D3D_OK);
        EXPECT_TRUE(ColorNear(dev.Pixel(8, 8), colour, 3)) << depth << std::hex << " " << dev.Pixel(8, 8);
    }
}

TEST(D3D8Pixels, DirectionalLightBrightensTheFacingQuad)
{
    PixelDevice dev(16, 16);
    SetCamera(dev.Device());
    D3DMATERIAL8 mat{};
    mat.Diffuse = {1, 1, 1, 1};
    mat.Ambient = {1, 1, 1, 1};
    dev->SetMaterial(&mat);
    dev->SetRenderState(D3DRS_AMBIENT, 0xFF202020u);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0, 0, 1};
    dev->SetLight(0, &light);
    dev->LightEnable(0, TRUE);
    dev->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL);
    uint32_t seen[2];
    for (int facing = 0; facing < 2; ++facing)
    {
        float nz = facing == 0 ? -1.0f : 1.0f;
        const LitVertex quad[4] = {
            {-20, -20, 10, 0, 0, nz}, {-20, 20, 10, 0, 0, nz}, {20, 20, 10, 0, 0, nz}, {20, -20, 10, 0, 0, nz}};
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(LitVertex)), D3D_OK);
        seen[facing] = dev.Pixel(8, 8);
    }
    EXPECT_TRUE(ColorNear(seen[0], 0xFFFFFFFFu, 2));
    EXPECT_TRUE(ColorNear(seen[1], 0xFF202020u, 2));
    EXPECT_GT(Channel(seen[0], 16), Channel(seen[1], 16));
}

TEST(D3D8Pixels, PositionAndTextureVerticesGoThroughWorldViewProjection)
{
    PixelDevice dev(16, 16);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    SetCamera(dev.Device());
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    IDirect3DTexture8* green = dev.SolidTexture(4, 0xFF00FF00u);
    dev->SetTexture(0, green);
    // A unit quad moved by the world matrix into the upper half of the view at depth 10.
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 0, 5, 10);
    dev->SetTransform(D3DTS_WORLD, &world);
    const TexVertex quad[6] = {{-10, 0, 0, 0, 1}, {-10, 5, 0, 0, 0}, {10, 5, 0, 1, 0},
                               {-10, 0, 0, 0, 1}, {10, 5, 0, 1, 0},  {10, 0, 0, 1, 1}};
    static_assert(sizeof(TexVertex) == 20);
    IDirect3DVertexBuffer8* vb = nullptr;
    ASSERT_EQ(dev->CreateVertexBuffer(sizeof quad, D3DUSAGE_WRITEONLY, 0x102, D3DPOOL_MANAGED, &vb), D3D_OK);
    BYTE* p = nullptr;
    vb->Lock(0, 0, &p, 0);
    std::memcpy(p, quad, sizeof quad);
    vb->Unlock();
    dev->SetVertexShader(0x102);
    dev->SetStreamSource(0, vb, 20);
    ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    auto px = dev.ReadBack();
    // y from 5 to 10 at depth 10 covers the upper quarter of the 90-degree view.
    EXPECT_EQ(px[1 * 16 + 8], 0xFF00FF00u);
    EXPECT_EQ(px[3 * 16 + 8], 0xFF00FF00u);
    EXPECT_EQ(px[5 * 16 + 8], 0xFF000000u);
    EXPECT_EQ(px[12 * 16 + 8], 0xFF000000u);
    // The same quad through DrawPrimitiveUP with FVF 0x102 and stride 20.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, 20), D3D_OK);
    EXPECT_EQ(dev.Pixel(8, 2), 0xFF00FF00u);
    dev->SetTexture(0, nullptr);
    dev->SetStreamSource(0, nullptr, 0);
    vb->Release();
    green->Release();
}

TEST(D3D8Pixels, DepthTestKeepsTheNearerQuad)
{
    PixelDevice dev(8, 8);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    dev.DrawRect(0, 0, 8, 8, 0xFFFF0000u, 0.3f);
    dev.DrawRect(0, 0, 8, 8, 0xFF00FF00u, 0.6f);
    EXPECT_EQ(dev.Pixel(4, 4), 0xFFFF0000u);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    dev.DrawRect(0, 0, 8, 8, 0xFF00FF00u, 0.6f);
    EXPECT_EQ(dev.Pixel(4, 4), 0xFF00FF00u);
}

TEST(D3D8Pixels, RenderTargetsDrawAndReadBack)
{
    PixelDevice dev(8, 8);
    IDirect3DTexture8* rt = nullptr;
    ASSERT_EQ(dev->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &rt), D3D_OK);
    IDirect3DSurface8* surface = nullptr;
    IDirect3DSurface8* back = nullptr;
    rt->GetSurfaceLevel(0, &surface);
    dev->GetRenderTarget(&back);
    ASSERT_EQ(dev->SetRenderTarget(surface, nullptr), D3D_OK);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    dev.DrawRect(0, 0, 4, 2, 0xFF0000FFu);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(surface->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    uint32_t top, bottom;
    std::memcpy(&top, lr.pBits, 4);
    std::memcpy(&bottom, static_cast<uint8_t*>(lr.pBits) + 3 * lr.Pitch, 4);
    surface->UnlockRect();
    EXPECT_EQ(top, 0xFF0000FFu);
    EXPECT_EQ(bottom, 0xFF000000u);
    // Sampled as a texture, its top row stays on top.
    dev->SetRenderTarget(back, nullptr);
    dev->SetTexture(0, rt);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev.DrawRect(0, 0, 8, 8, 0xFFFFFFFFu);
    EXPECT_EQ(dev.Pixel(4, 1), 0xFF0000FFu);
    EXPECT_EQ(dev.Pixel(4, 6), 0xFF000000u);
    dev->SetTexture(0, nullptr);
    back->Release();
    surface->Release();
    rt->Release();
}
