#include "vantor/GfxRain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/d3d8/pixel_device.h"
#include "vantor/Eye.h"

namespace
{
SRainInit RainOn(IDirect3DDevice8* device, CEye* eye)
{
    SRainInit init;
    init.pDevice = device;
    init.pEye = eye;
    init.vBoxSize = D3DXVECTOR3(60, 40, 60);
    init.nRows = 20;
    init.nColumns = 20;
    init.nLayers = 6;
    init.fFallSpeed = 30;
    init.fViewDistance = 35;
    init.vFallDir = D3DXVECTOR3(0.2f, 1.0f, 0.0f);
    init.dwTailColor = 0x00A0A0A0u;
    init.dwHeadColor = 0x50A0A0A0u;
    return init;
}

TEST(GfxRain, BuildsStreaksThatFallAndWrap)
{
    kvtest::PixelDevice dev(8, 8);
    CEye eye;
    CGfxRain rain;
    EXPECT_EQ(rain.Render(dev.Device()), 0);  // unbuilt
    SRainInit bad = RainOn(dev.Device(), &eye);
    bad.nLayers = 0;
    EXPECT_EQ(rain.Build(bad), E_INVALIDARG);
    bad = RainOn(nullptr, &eye);
    EXPECT_EQ(rain.Build(bad), E_FAIL);
    EXPECT_EQ(rain.IsBuilt(), 0);

    ASSERT_EQ(rain.Build(RainOn(dev.Device(), &eye)), S_OK);
    D3DVERTEXBUFFER_DESC desc{};
    rain.GetVB()->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 20u * 20 * 6 * 20);
    // The texture runs from the tail colour to the head colour.
    D3DLOCKED_RECT rect{};
    ASSERT_EQ(rain.GetTexture()->LockRect(0, &rect, nullptr, D3DLOCK_READONLY), S_OK);
    const auto texel = [&](UINT y)
    { return *reinterpret_cast<const DWORD*>(static_cast<BYTE*>(rect.pBits) + y * rect.Pitch); };
    EXPECT_EQ(texel(0), 0x00A0A0A0u);
    EXPECT_EQ(texel(CGfxRain::kTextureHeight - 1), 0x50A0A0A0u);
    rain.GetTexture()->UnlockRect(0);

    // 30 units a second in a box 40 high: layer i sits at 40 - ((30 t + i × 40/6) mod 40).
    for (const float t : {0.5f, 1.0f, 2.5f})
    {
        rain.Logic(t);
        for (int i = 0; i < rain.GetNumLayers(); ++i)
            EXPECT_NEAR(rain.GetLayerOffset(i).y, 40 - std::fmod(30 * t + i * 40.0f / 6, 40.0f), 1e-3f)
                << t << " " << i;
    }
}

TEST(GfxRain, DrawsGreyStreaksAroundTheCamera)
{
    kvtest::PixelDevice dev(64, 64);
    CEye eye;
    const D3DXVECTOR3 pos(0, 0, 0), dir(0, 0, 1);
    eye.SetPos(&pos, 0);
    eye.SetDirection(&dir, nullptr, 0);
    CGfxRain rain;
    SRainInit init = RainOn(dev.Device(), &eye);
    init.dwTailColor = 0xFFA0A0A0u;  // opaque, so every streak shows
    init.dwHeadColor = 0xFFA0A0A0u;
    init.fStreakWidth = 0.6f;
    ASSERT_EQ(rain.Build(init), S_OK);
    rain.Logic(0.25f);
    rain.NotifyCameraMove();
    D3DXMATRIX proj;
    D3DXMatrixPerspectiveFovLH(&proj, 1.0f, 1.0f, 1.0f, 200.0f);
    dev->SetTransform(D3DTS_PROJECTION, &proj);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    ASSERT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0), S_OK);
    ASSERT_EQ(dev->BeginScene(), S_OK);
    EXPECT_EQ(rain.Render(dev.Device()), S_OK);
    dev->EndScene();
    int streak = 0;
    for (const uint32_t p : dev.ReadBack())
    {
        if (p == 0xFF000000u) continue;
        EXPECT_TRUE(kvtest::ColorNear(p, 0xFFA0A0A0u, 3));
        ++streak;
    }
    EXPECT_GT(streak, 10);
    // The view goes back to the camera's, culling to counter-clockwise.
    D3DMATRIX view;
    dev->GetTransform(D3DTS_VIEW, &view);
    EXPECT_EQ(D3DXMATRIX(view), eye.GetViewMatrix());
    DWORD cull = 0;
    dev->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, DWORD(D3DCULL_CCW));
}

}  // namespace
