#include "vantor/ShaderWater.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "testing/d3d8/pixel_device.h"
#include "vantor/CubeEnv.h"
#include "vantor/ShaderWaterTex.h"

namespace
{
class ShaderWaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(cube.Build(dev.Device(), 8), S_OK);
        ASSERT_EQ(tex.Build(dev.Device(), 16), S_OK);
    }
    kvtest::PixelDevice dev{32, 32};
    Vantor::CCubeEnv cube;
    Vantor::CShaderWater_Tex tex;
};

// The states BeginRender may touch, read back in one go.
struct WaterStates
{
    DWORD rs[6];
    DWORD tss[3][9];
    IDirect3DBaseTexture8* textures[2];
    D3DMATRIX texTransform;

    static WaterStates Read(IDirect3DDevice8* d)
    {
        static const D3DRENDERSTATETYPE kRs[6] = {D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,     D3DRS_DESTBLEND,
                                                  D3DRS_ALPHATESTENABLE,  D3DRS_ZWRITEENABLE, D3DRS_TEXTUREFACTOR};
        static const D3DTEXTURESTAGESTATETYPE kTss[9] = {
            D3DTSS_COLOROP,  D3DTSS_COLORARG1, D3DTSS_COLORARG2,
            D3DTSS_ALPHAOP,  D3DTSS_ALPHAARG1, D3DTSS_TEXCOORDINDEX,
            D3DTSS_ADDRESSU, D3DTSS_ADDRESSV,  D3DTSS_TEXTURETRANSFORMFLAGS};
        WaterStates s{};
        for (int i = 0; i < 6; ++i) d->GetRenderState(kRs[i], &s.rs[i]);
        for (DWORD st = 0; st < 3; ++st)
            for (int i = 0; i < 9; ++i) d->GetTextureStageState(st, kTss[i], &s.tss[st][i]);
        for (DWORD st = 0; st < 2; ++st)
        {
            d->GetTexture(st, &s.textures[st]);
            if (s.textures[st]) s.textures[st]->Release();
        }
        d->GetTransform(D3DTS_TEXTURE0, &s.texTransform);
        return s;
    }
    bool operator==(const WaterStates& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};
}  // namespace

TEST_F(ShaderWaterTest, InitNeedsABuiltCubeAndTexture)
{
    Vantor::CShaderWater water;
    Vantor::CCubeEnv unbuilt;
    Vantor::CShaderWater_Tex noTex;
    EXPECT_EQ(water.Init(nullptr, &cube, &tex), E_INVALIDARG);
    EXPECT_EQ(water.Init(dev.Device(), nullptr, &tex), E_INVALIDARG);
    EXPECT_EQ(water.Init(dev.Device(), &unbuilt, &tex), E_INVALIDARG);
    EXPECT_EQ(water.Init(dev.Device(), &cube, &noTex), E_INVALIDARG);
    EXPECT_EQ(water.FrameMove(0.1f, D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 0, 1)), E_FAIL);
    EXPECT_EQ(water.BeginRender(), E_FAIL);
    EXPECT_EQ(water.Init(dev.Device(), &cube, &tex), S_OK);
    EXPECT_TRUE(water.IsInited());
    EXPECT_EQ(noTex.Build(dev.Device(), 48), E_INVALIDARG);  // not a power of two
}

TEST_F(ShaderWaterTest, FrameMoveStepsTheScrollAndPicksTheReflectedFace)
{
    Vantor::CShaderWater water;
    ASSERT_EQ(water.Init(dev.Device(), &cube, &tex), S_OK);
    const struct
    {
        float elapsed;
        float time;  // after the step
    } steps[] = {{0.5f, 0.5f}, {0.25f, 0.75f}, {FLT_MAX, 0.75f}, {-1.0f, 0.75f}, {NAN, 0.75f}, {1.0f, 1.75f}};
    for (const auto& s : steps)
    {
        ASSERT_EQ(water.FrameMove(s.elapsed, D3DXVECTOR3(0, 10, 0), D3DXVECTOR3(0, 0, 5)), S_OK);
        EXPECT_FLOAT_EQ(water.GetScrollTime(), s.time) << s.elapsed;
    }
    EXPECT_EQ(cube.GetDirtyFaces(), 0u);  // the first frame drew the whole cube
    const struct
    {
        D3DXVECTOR3 eye, at;
        int face;
    } views[] = {
        {{0, 10, 0}, {0, 0, 5}, 2},    // steep look down: the sky above
        {{0, 10, 0}, {0, 9, 50}, 4},   // flat look north: the north face
        {{0, 10, 0}, {-50, 9, 0}, 1},  // flat look west
        {{0, 0, 0}, {0, 5, 1}, 3},     // looking up mirrors downwards
    };
    for (const auto& v : views)
    {
        ASSERT_EQ(water.FrameMove(0.0f, v.eye, v.at), S_OK);
        EXPECT_EQ(water.GetReflectionFace(), v.face);
    }
    float u = 0, vv = 0;
    Vantor::CShaderWater::ScrollAt(100.0f, &u, &vv);
    EXPECT_NEAR(u, 0.1f, 1e-4f);   // 3.1 -> 0.1
    EXPECT_NEAR(vv, 0.7f, 1e-4f);  // 1.7 -> 0.7
}

TEST_F(ShaderWaterTest, BeginSetsTheStagesAndEndPutsEveryStateBack)
{
    Vantor::CShaderWater water;
    ASSERT_EQ(water.Init(dev.Device(), &cube, &tex), S_OK);
    ASSERT_EQ(water.FrameMove(1.0f, D3DXVECTOR3(0, 10, 0), D3DXVECTOR3(0, 0, 5)), S_OK);
    IDirect3DTexture8* other = dev.SolidTexture(4, 0xFF102030u);
    dev->SetTexture(1, other);
    dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
    const WaterStates before = WaterStates::Read(dev.Device());

    ASSERT_EQ(water.BeginRender(), S_OK);
    EXPECT_EQ(water.BeginRender(), S_FALSE);
    const WaterStates during = WaterStates::Read(dev.Device());
    EXPECT_EQ(during.textures[0], tex.GetTexture());
    EXPECT_EQ(during.textures[1], cube.GetFaceTexture(2));
    EXPECT_EQ(during.rs[0], static_cast<DWORD>(TRUE));
    EXPECT_EQ(during.tss[0][5], 1u);  // ripple on the world coordinates
    EXPECT_EQ(during.tss[1][0], static_cast<DWORD>(D3DTOP_BLENDFACTORALPHA));
    EXPECT_EQ(during.tss[2][0], static_cast<DWORD>(D3DTOP_DISABLE));
    EXPECT_FLOAT_EQ(during.texTransform._31, Vantor::CShaderWater::kScrollU);
    EXPECT_FLOAT_EQ(during.texTransform._32, Vantor::CShaderWater::kScrollV);

    ASSERT_EQ(water.EndRender(), S_OK);
    EXPECT_EQ(water.EndRender(), S_FALSE);
    EXPECT_TRUE(WaterStates::Read(dev.Device()) == before);
    dev->SetTexture(1, nullptr);
    other->Release();
}

TEST(ShaderWaterTex, TheRippleTilesAndCarriesItsBrightnessInAlpha)
{
    kvtest::PixelDevice dev(8, 8);
    Vantor::CShaderWater_Tex tex;
    ASSERT_EQ(tex.Build(dev.Device(), 16), S_OK);
    D3DLOCKED_RECT r{};
    ASSERT_EQ(tex.GetTexture()->LockRect(0, &r, nullptr, D3DLOCK_READONLY), S_OK);
    for (UINT y = 0; y < 16; y += 5)
        for (UINT x = 0; x < 16; x += 3)
        {
            uint32_t px = 0;
            std::memcpy(&px, static_cast<const BYTE*>(r.pBits) + y * static_cast<UINT>(r.Pitch) + 4 * x, 4);
            EXPECT_EQ(px, Vantor::CShaderWater_Tex::TexelOf(x, y, 16));
        }
    tex.GetTexture()->UnlockRect(0);
    // One period across the texture on every axis: the edges meet, the pattern is not flat.
    EXPECT_EQ(Vantor::CShaderWater_Tex::TexelOf(0, 5, 16), Vantor::CShaderWater_Tex::TexelOf(16, 5, 16));
    EXPECT_EQ(Vantor::CShaderWater_Tex::TexelOf(5, 0, 16), Vantor::CShaderWater_Tex::TexelOf(5, 16, 16));
    EXPECT_NE(Vantor::CShaderWater_Tex::TexelOf(0, 0, 16), Vantor::CShaderWater_Tex::TexelOf(4, 0, 16));
    const DWORD t = Vantor::CShaderWater_Tex::TexelOf(3, 7, 16);
    EXPECT_EQ(t >> 24, t & 0xFF);
}
