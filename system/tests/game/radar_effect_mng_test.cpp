#include "system/game/RadarEffectMng.h"

#include <gtest/gtest.h>

#include "system/core/SysGlobals.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
SRadarEffectData RadarEffect(int steps, int x, int kind = 2)
{
    return SRadarEffectData(steps, 100, 0, x, 7, static_cast<RADAR_EVENT_TYPE>(kind));
}

TEST(RadarEffectMng, TenSlotsTheOldestDropped)
{
    CRadarEffectMng mng;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(mng.AddEffect(RadarEffect(3, i, i == 0 ? 1 : 2)), 1);
    EXPECT_EQ(mng.GetEffectNum(), 10);
    EXPECT_EQ(mng.GetEffect(0).color, 0xFFFF0000u);
    EXPECT_EQ(mng.GetEffect(1).color, 0xFFFFFF00u);
    mng.AddEffect(RadarEffect(3, 10));
    EXPECT_EQ(mng.GetEffectNum(), 10);
    EXPECT_EQ(mng.GetEffect(0).x, 1);
    EXPECT_EQ(mng.GetEffect(9).x, 10);
    mng.RemoveAll();
    EXPECT_EQ(mng.GetEffectNum(), 0);
}

TEST(RadarEffectMng, StepsFadeShrinkAndEnd)
{
    ASSERT_EQ(g_SysGobals.pDrawTools, nullptr);
    kvtest::PixelDevice dev(4, 4);
    CRadarEffectMng mng;
    mng.SetRadarRect(RECT{100, 0, 200, 100});  // largest half-size 40
    mng.SetEffectLimit(12.0f);
    mng.AddEffect(RadarEffect(3, 5));
    // Drawn at largest / 4 (held at the smallest, 12), / 3, / 2, / 1; stepped every 100 ms.
    const struct
    {
        float halfSize, nextFrame;
    } frames[] = {{12.0f, 0.1f}, {13.333333f, 0.2f}, {20.0f, 0.25f}, {20.0f, 0.3f}, {40.0f, 0.0f}};
    for (const auto& f : frames)
    {
        ASSERT_EQ(mng.GetEffectNum(), 1) << f.nextFrame;
        EXPECT_FLOAT_EQ(mng.HalfSizeOf(mng.GetEffect(0).steps), f.halfSize) << f.nextFrame;
        EXPECT_EQ(mng.Render(dev.Device()), 1);
        mng.FrameMove(f.nextFrame);
    }
    EXPECT_EQ(mng.GetEffectNum(), 0);
    EXPECT_EQ(mng.Render(nullptr), 0);
}

TEST(RadarEffectMng, AlphaDropsWhileItCan)
{
    CRadarEffectMng mng;
    mng.AddEffect(RadarEffect(100, 0, 1));
    for (int i = 1; i <= 17; ++i) mng.FrameMove(static_cast<float>(i));
    EXPECT_EQ(mng.GetEffect(0).color, 0x0FFF0000u);
    EXPECT_EQ(mng.GetEffect(0).steps, 83);
    EXPECT_EQ(mng.GetEffect(0).nextTime, 17100u);
}
}  // namespace
