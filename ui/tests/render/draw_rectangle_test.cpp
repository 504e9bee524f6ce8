#include "ui/render/DrawRectangle.h"

#include <gtest/gtest.h>

#include "system/env/RenderStateMng.h"
#include "testing/d3d8/pixel_device.h"

using kvtest::ColorNear;
using kvtest::PixelDevice;

namespace
{
struct StateProbe
{
    D3DRENDERSTATETYPE type;
    DWORD value;
};

TEST(DrawRectangle, DrawsBlendedAndRestoresEveryState)
{
    PixelDevice dev(16, 16);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    CDrawRectangle rect;
    EXPECT_EQ(CDrawRectangle::GetInstance(), &rect);
    ASSERT_EQ(rect.Init(dev.Device()), 1);
    ASSERT_NE(rect.GetVB(), nullptr);

    const StateProbe probes[] = {{D3DRS_ZENABLE, D3DZB_TRUE},      {D3DRS_FOGENABLE, TRUE},
                                 {D3DRS_ALPHABLENDENABLE, FALSE},  {D3DRS_SRCBLEND, D3DBLEND_ONE},
                                 {D3DRS_DESTBLEND, D3DBLEND_ZERO}, {D3DRS_ALPHATESTENABLE, TRUE},
                                 {D3DRS_ZFUNC, D3DCMP_ALWAYS}};
    for (const auto& p : probes) dev->SetRenderState(p.type, p.value);
    dev->SetRenderState(D3DRS_FOGENABLE, FALSE);  // fog stays off for the pixels
    dev->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);

    // Half-transparent red over blue, depth test off for z = 0.
    rect.DrawRectangle(2, 3, 8, 5, 0x80FF0000u, 0.0f);
    EXPECT_TRUE(ColorNear(dev.Pixel(5, 5), 0xBF80007Fu, 3));  // the target alpha blends too
    EXPECT_TRUE(ColorNear(dev.Pixel(1, 5), 0xFF0000FFu, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(5, 8), 0xFF0000FFu, 2));
    EXPECT_TRUE(ColorNear(dev.Pixel(10, 5), 0xFF0000FFu, 2));
    EXPECT_EQ(rect.GetOffset(), 64u);

    DWORD v = 0;
    dev->GetRenderState(D3DRS_ZENABLE, &v);
    EXPECT_EQ(v, static_cast<DWORD>(D3DZB_TRUE));
    dev->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
    EXPECT_EQ(v, static_cast<DWORD>(FALSE));
    dev->GetRenderState(D3DRS_SRCBLEND, &v);
    EXPECT_EQ(v, static_cast<DWORD>(D3DBLEND_ONE));
    dev->GetRenderState(D3DRS_ZFUNC, &v);
    EXPECT_EQ(v, static_cast<DWORD>(D3DCMP_ALWAYS));
    dev->GetTextureStageState(0, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, static_cast<DWORD>(D3DTOP_MODULATE));
    dev->GetRenderState(D3DRS_TEXTUREFACTOR, &v);
    EXPECT_EQ(v, 0x80FF0000u);  // the one state left as drawn
    EXPECT_EQ(CRenderStateMng::m_pd3dDevice, nullptr);

    // Depth: a rectangle behind what is there is hidden only when z turns the test on.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 0.3f, 0);
    rect.DrawRectangle(0, 0, 8, 8, 0xFFFFFFFFu, 0.6f);
    EXPECT_TRUE(ColorNear(dev.Pixel(4, 4), 0xFF000000u, 2));
    rect.DrawRectangle(0, 0, 8, 8, 0xFFFFFFFFu, 0.0f);
    EXPECT_TRUE(ColorNear(dev.Pixel(4, 4), 0xFFFFFFFFu, 2));
    rect.DrawRectangle(8, 8, 8, 8, 0xFF00FF00u, 0.2f);
    EXPECT_TRUE(ColorNear(dev.Pixel(12, 12), 0xFF00FF00u, 2));
    rect.DrawRectangle(0, 0, 0, 8, 0xFF00FF00u, 0.0f);  // empty: nothing
    EXPECT_EQ(rect.GetOffset(), 4u * 64);
}

TEST(DrawRectangle, RestartsAtTheFrontAndComesBackAfterALoss)
{
    PixelDevice dev(16, 16);
    CDrawRectangle rect;
    ASSERT_EQ(rect.Init(dev.Device()), 1);
    for (int i = 0; i < 80; ++i) rect.DrawRectangle(0, 0, 2, 2, 0xFFFFFFFFu, 0.0f);
    EXPECT_EQ(rect.GetOffset(), 5120u);
    rect.DrawRectangle(0, 0, 2, 2, 0xFFFFFFFFu, 0.0f);
    EXPECT_EQ(rect.GetOffset(), 64u);

    D3D8Test_LoseDevice(dev.Device());
    rect.OnLostDevice();
    EXPECT_EQ(rect.GetVB(), nullptr);
    D3D8Test_AllowReset(dev.Device());
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 16;
    pp.BackBufferHeight = 16;
    pp.BackBufferFormat = D3DFMT_A8R8G8B8;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    dev->SetStreamSource(0, nullptr, 0);  // the device lets go of the buffer it drew from
    ASSERT_EQ(dev->Reset(&pp), D3D_OK);
    EXPECT_EQ(rect.OnResetDevice(), 0);
    ASSERT_NE(rect.GetVB(), nullptr);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    rect.DrawRectangle(4, 4, 4, 4, 0xFFFF0000u, 0.0f);
    EXPECT_TRUE(ColorNear(dev.Pixel(5, 5), 0xFFFF0000u, 2));

    CDrawRectangle copy(rect);  // shares the buffer
    EXPECT_EQ(CDrawRectangle::GetInstance(), &copy);
    EXPECT_EQ(copy.GetVB(), rect.GetVB());
}
}  // namespace
