#include <gtest/gtest.h>

#include "testing/d3d8/pixel_device.h"
#include "vantor/ShaderContext.h"

namespace
{
constexpr uint32_t kUvRed = 0xFFFF0000u;
constexpr uint32_t kUvBlue = 0xFF0000FFu;

// A texture two texels wide: red then blue.
IDirect3DTexture8* RedBlueTexture(IDirect3DDevice8* d)
{
    IDirect3DTexture8* tex = nullptr;
    if (FAILED(d->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex))) return nullptr;
    D3DLOCKED_RECT lr;
    tex->LockRect(0, &lr, nullptr, 0);
    auto* px = static_cast<uint32_t*>(lr.pBits);
    px[0] = kUvRed;
    px[1] = kUvBlue;
    tex->UnlockRect(0);
    return tex;
}
}  // namespace

TEST(ShaderContext, TransformsReachTheDeviceOnlyWhenSet)
{
    kvtest::PixelDevice dev(8, 8);
    IDirect3DDevice8* d = dev.Device();
    IShaderContext ctx;
    D3DXMATRIX deviceView, view, world;
    D3DXMatrixTranslation(&deviceView, 1, 2, 3);
    D3DXMatrixScaling(&view, 2, 2, 2);
    D3DXMatrixRotationY(&world, 0.5f);
    d->SetTransform(D3DTS_VIEW, &deviceView);
    d->SetTransform(D3DTS_WORLD, &deviceView);

    EXPECT_EQ(ctx.SetTransform(5, &view), E_INVALIDARG);
    EXPECT_EQ(ctx.SetTransform(IShaderContext::kView, nullptr), E_INVALIDARG);
    EXPECT_EQ(ctx.GetTransform(IShaderContext::kView), nullptr);
    ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);
    D3DMATRIX now;
    d->GetTransform(D3DTS_VIEW, &now);
    EXPECT_EQ(D3DXMATRIX(now), deviceView);

    ASSERT_EQ(ctx.SetTransform(2, &view), S_OK);
    ASSERT_EQ(ctx.SetTransform(256, &world), S_OK);
    ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);
    d->GetTransform(D3DTS_VIEW, &now);
    EXPECT_EQ(D3DXMATRIX(now), view);
    d->GetTransform(D3DTS_WORLD, &now);
    EXPECT_EQ(D3DXMATRIX(now), world);

    IShaderContext::EnableNonShader(1);
    EXPECT_EQ(IShaderContext::IsNonShader(), 1);
    IShaderContext::EnableNonShader(0);
    EXPECT_EQ(IShaderContext::IsNonShader(), 0);
}

// The offset is a texture transform, so it moves the coordinates of untransformed vertices
// (the meshes a context is applied to) and never those of pre-transformed screen quads.
TEST(ShaderContext, UvOffsetMovesTheTextureAndSwitchesOff)
{
    kvtest::PixelDevice dev(16, 16);
    IDirect3DDevice8* d = dev.Device();
    IDirect3DTexture8* tex = RedBlueTexture(d);
    ASSERT_NE(tex, nullptr);
    d->SetTexture(0, tex);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);

    IShaderContext ctx;
    struct Case
    {
        int enable;
        float u;
        uint32_t left, right;
    };
    for (const Case& c : {Case{0, 0.5f, kUvRed, kUvBlue}, Case{1, 0.5f, kUvBlue, kUvRed}, Case{1, 0, kUvRed, kUvBlue},
                          Case{1, 1.5f, kUvBlue, kUvRed}, Case{0, 0.5f, kUvRed, kUvBlue}})
    {
        ctx.SetUVOrigin(c.u, 0, 0, 0);
        ctx.EnableUVOffset(c.enable, 0);
        ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        ASSERT_EQ(dev.DrawViewQuad(), S_OK);
        EXPECT_EQ(dev.Pixel(3, 8), c.left) << c.enable << " " << c.u;
        EXPECT_EQ(dev.Pixel(12, 8), c.right) << c.enable << " " << c.u;
        ASSERT_EQ(dev.DrawRect(0, 0, 16, 16, 0xFFFFFFFFu), S_OK);
        EXPECT_EQ(dev.Pixel(3, 8), kUvRed) << "screen quad " << c.enable << " " << c.u;
    }
    // A context without an offset drawn after one with it: no offset.
    ctx.SetUVOrigin(0.5f, 0, 0, 0);
    ctx.EnableUVOffset(1, 0);
    ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);
    IShaderContext plain;
    ASSERT_EQ(plain.ApplyToDevice(d), S_OK);
    ASSERT_EQ(dev.DrawViewQuad(), S_OK);
    EXPECT_EQ(dev.Pixel(3, 8), kUvRed);
    // Moving the offset to another stage takes it off the first.
    ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);
    ctx.EnableUVOffset(1, 1);
    ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);
    ASSERT_EQ(dev.DrawViewQuad(), S_OK);
    EXPECT_EQ(dev.Pixel(3, 8), kUvRed);
    ctx.EnableUVOffset(0, 1);
    ASSERT_EQ(ctx.ApplyToDevice(d), S_OK);

    const D3DXVECTOR4 origin(0.25f, 0.5f, 7, 8);
    ctx.SetUVOrigin(&origin);
    ctx.SetUVOrigin(nullptr);
    EXPECT_EQ(ctx.GetUVOrigin(), origin);
    DWORD flags = 1;
    d->GetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, &flags);
    EXPECT_EQ(flags, DWORD(D3DTTFF_DISABLE));
    d->SetTexture(0, nullptr);
    tex->Release();
}
