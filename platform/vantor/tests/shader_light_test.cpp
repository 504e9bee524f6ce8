#include <gtest/gtest.h>

#include "testing/d3d8/pixel_device.h"
#include "vantor/ShaderLight.h"

namespace
{
constexpr uint32_t kLitBlack = 0xFF000000u;

// A lit, textured vertex: position, normal, one coordinate set.
struct LitVertex
{
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
constexpr DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// A 32 x 32 target seeing world x and y from -16 to 16 (y up) from z = -10.
void LitCamera(IShaderContext* ctx)
{
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixOrthoLH(&proj, 32, 32, 1, 100);
    ASSERT_EQ(ctx->SetTransform(IShaderContext::kView, &view), S_OK);
    ASSERT_EQ(ctx->SetTransform(IShaderContext::kProjection, &proj), S_OK);
}

// A square from (-8, -8) to (8, 8) at z 0 facing the camera, u 0 to 1 from left to right.
void DrawSquare(IDirect3DDevice8* d)
{
    const LitVertex quad[4] = {
        {-8, 8, 0, 0, 0, -1, 0, 0}, {8, 8, 0, 0, 0, -1, 1, 0}, {8, -8, 0, 0, 0, -1, 1, 1}, {-8, -8, 0, 0, 0, -1, 0, 1}};
    d->SetVertexShader(kLitFvf);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(LitVertex)), S_OK);
}

D3DLIGHT8 Directional(float dz, float r, float g, float b)
{
    D3DLIGHT8 l{};
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Diffuse = {r, g, b, 1};
    l.Direction = {0, 0, dz};
    return l;
}
}  // namespace

TEST(ShaderLight, FixedFunctionLightsFollowTheContext)
{
    kvtest::PixelDevice dev(32, 32);
    IDirect3DDevice8* d = dev.Device();
    D3DMATERIAL8 mat{};
    mat.Diffuse = {1, 1, 1, 1};
    mat.Ambient = {1, 1, 1, 1};
    d->SetMaterial(&mat);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);

    CShaderLight ctx;
    LitCamera(&ctx);
    EXPECT_EQ(ctx.GetTransform(IShaderContext::kWorld), nullptr);
    const D3DLIGHT8 red = Directional(1, 1, 0, 0), green = Directional(1, 0, 1, 0), behind = Directional(-1, 1, 1, 1);
    struct Case
    {
        std::vector<const D3DLIGHT8*> lights;
        D3DCOLOR ambient;
        uint32_t expect;
    };
    const Case cases[] = {
        {{&red}, 0, 0xFFFF0000u},               // facing the light
        {{&red, &green}, 0, 0xFFFFFF00u},       // two lights add up
        {{&behind}, 0, kLitBlack},              // lit from behind
        {{&behind}, 0xFF404040u, 0xFF404040u},  // only the ambient
        {{}, 0, kLitBlack},                     // no light at all
    };
    for (const Case& c : cases)
    {
        ctx.ClearLights();
        for (size_t i = 0; i < c.lights.size(); ++i) ASSERT_EQ(ctx.SetLight(int(i), c.lights[i]), S_OK);
        ctx.SetAmbient(c.ambient);
        ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, kLitBlack, 1.0f, 0);
        DrawSquare(d);
        EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(16, 16), c.expect, 3)) << c.lights.size() << " " << c.ambient;
    }
    // The lights left over from a larger set are switched off.
    BOOL on = TRUE;
    d->GetLightEnable(1, &on);
    EXPECT_EQ(on, FALSE);

    // The root matrix moves the square: now from x 0 to 16 in world units.
    ctx.ClearLights();
    ctx.SetLight(0, &red);
    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, 8, 0, 0);
    ctx.SetRootMatrix(&move);
    ctx.SetRootMatrix(nullptr);
    ASSERT_NE(ctx.GetTransform(IShaderContext::kWorld), nullptr);
    EXPECT_EQ(*ctx.GetTransform(IShaderContext::kWorld), move);
    ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kLitBlack, 1.0f, 0);
    DrawSquare(d);
    EXPECT_EQ(dev.Pixel(10, 16), kLitBlack);
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(26, 16), 0xFFFF0000u, 3));
}

TEST(ShaderLight, LightSlotsAndMatrices)
{
    CShaderLight ctx;
    EXPECT_EQ(ctx.GetNumLights(), 0);
    const D3DLIGHT8 l = Directional(1, 1, 1, 1);
    EXPECT_EQ(ctx.SetLight(8, &l), E_INVALIDARG);
    EXPECT_EQ(ctx.SetLight(-1, &l), E_INVALIDARG);
    EXPECT_EQ(ctx.SetLight(0, nullptr), E_INVALIDARG);
    ASSERT_EQ(ctx.SetLight(2, &l), S_OK);
    EXPECT_EQ(ctx.GetNumLights(), 3);
    ASSERT_NE(ctx.GetLight(0), nullptr);
    EXPECT_EQ(ctx.GetLight(0)->Diffuse.r, 0.0f);  // a dark slot
    EXPECT_EQ(ctx.GetLight(2)->Diffuse.r, 1.0f);
    EXPECT_EQ(ctx.GetLight(3), nullptr);

    D3DXMATRIX id, m;
    D3DXMatrixIdentity(&id);
    EXPECT_EQ(ctx.GetModelMatrix(), id);
    D3DXMatrixScaling(&m, 2, 3, 4);
    ctx.SetModelMatrix(&m);
    ctx.SetModelMatrix(nullptr);
    EXPECT_EQ(ctx.GetModelMatrix(), m);
    EXPECT_EQ(ctx.ApplyToDevice(nullptr), E_INVALIDARG);
}
