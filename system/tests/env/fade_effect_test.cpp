#include "system/env/FadeEffect.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "system/config/SystemConfig.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
int FramesToEnd(CFadeEffect& fade, float dt, int limit)
{
    for (int frame = 1; frame <= limit; ++frame)
        if (fade.FrameMoveBy(dt) == 1) return frame;
    return 0;
}

TEST(FadeEffect, StepsInWholeAlphaUnits)
{
    const RECT rect{0, 0, 8, 8};
    struct Case
    {
        DWORD color;
        float duration, dt;
        int fadeIn, frames;
    };
    // 255 over 2 s at 0.02 s a frame: 2 a frame, 128 frames; below 1 a frame: never ends.
    const Case cases[] = {
        {0xFF000000u, 2.0f, 0.02f, 1, 128},
        {0x00000000u, 2.0f, 0.02f, 0, 128},
        {0xFF000000u, 10.0f, 1.0f / 60.0f, 1, 0},
        {0x80000000u, 1.0f, 0.25f, 1, 4},  // 32 a frame from 128
    };
    for (const Case& c : cases)
    {
        CFadeEffect fade;
        ASSERT_EQ(fade.Create(nullptr, rect, c.color, c.duration, c.fadeIn), S_OK);
        EXPECT_EQ(FramesToEnd(fade, c.dt, 300), c.frames) << std::hex << c.color;
        const DWORD end = (c.fadeIn ? 0u : 0xFF000000u) | (c.color & 0xFFFFFFu);
        EXPECT_EQ(fade.GetCurrentColor(), c.frames ? end : c.color);
    }
}

TEST(FadeEffect, NoDurationOrNoClockEndsAtOnce)
{
    EXPECT_EQ(CFadeEffect::StepOf(255, 0.0f, 0.02f), 255);
    EXPECT_EQ(CFadeEffect::StepOf(0, 0.0f, 0.02f), 255);
    EXPECT_EQ(CFadeEffect::StepOf(255, 2.0f, FLT_MAX), 255);
    EXPECT_EQ(CFadeEffect::StepOf(200, 2.0f, -1.0f), 0);
    const RECT rect{0, 0, 8, 8};
    CFadeEffect fade;
    fade.Create(nullptr, rect, 0x10203040u, 0.0f, 0);
    EXPECT_EQ(fade.FrameMoveBy(0.02f), 1);
    EXPECT_EQ(fade.GetCurrentColor(), 0xFF203040u);
    CFadeEffect timeless;
    timeless.Create(nullptr, rect, 0xFF203040u, 3.0f, 1);
    EXPECT_EQ(timeless.FrameMoveBy(FLT_MAX), 1);
    EXPECT_EQ(timeless.GetCurrentColor(), 0x00203040u);
}

TEST(FadeEffect, OverlayCoversThePictureByItsAlpha)
{
    kvtest::PixelDevice dev(16, 16);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    CFadeEffect fade;
    fade.Create(dev.Device(), RECT{0, 0, 8, 16}, 0x80FF0000u, 1.0f, 0);
    dev->BeginScene();
    EXPECT_EQ(fade.Render(), S_OK);
    dev->EndScene();
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(2, 8), 0xBF80007Fu, 3));
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(12, 8), 0xFF0000FFu, 0));
    DWORD z = 0, zw = 0, blend = 1;
    dev->GetRenderState(D3DRS_ZENABLE, &z);
    dev->GetRenderState(D3DRS_ZWRITEENABLE, &zw);
    dev->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
    EXPECT_EQ(z, 1u);
    EXPECT_EQ(zw, 1u);
    EXPECT_EQ(blend, 0u);
}
}  // namespace
