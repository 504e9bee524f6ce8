#include "system/env/WideScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/d3d8/pixel_device.h"

namespace
{
std::vector<CWideScreen::SBarVertex> BarVertices(const CWideScreen& bars)
{
    BYTE* p = nullptr;
    EXPECT_EQ(bars.GetVB()->Lock(0, 0, &p, D3DLOCK_READONLY), S_OK);
    const auto* v = reinterpret_cast<const CWideScreen::SBarVertex*>(p);
    std::vector<CWideScreen::SBarVertex> out(v, v + 8);
    bars.GetVB()->Unlock();
    return out;
}

TEST(WideScreen, BarsOpenByTimeAndCloseFromWhereTheyStand)
{
    kvtest::PixelDevice dev(8, 8);
    CWideScreen bars;
    ASSERT_EQ(bars.Create(dev.Device(), 32.0f, 8.0f, 32.0f, 0xFF00FF00u, 2.0f), S_OK);
    auto v = BarVertices(bars);
    EXPECT_EQ(v[0].y, 0.0f);
    EXPECT_EQ(v[5].y, 32.0f);
    EXPECT_EQ(v[2].x, 32.0f);
    EXPECT_EQ(v[7].color, 0xFF00FF00u);

    EXPECT_EQ(bars.FrameMove(1.0f), 0);  // the first frame moves nothing
    EXPECT_EQ(BarVertices(bars)[0].y, 0.0f);
    EXPECT_EQ(bars.FrameMove(2.0f), 0);  // half the time: half the bar
    v = BarVertices(bars);
    EXPECT_FLOAT_EQ(v[0].y, 4.0f);
    EXPECT_FLOAT_EQ(v[3].y, 4.0f);
    EXPECT_FLOAT_EQ(v[6].y, 28.0f);
    bars.Cancel();
    EXPECT_EQ(bars.FrameMove(2.5f), 0);  // reverses from 4
    EXPECT_FLOAT_EQ(BarVertices(bars)[0].y, 2.0f);
    EXPECT_FLOAT_EQ(BarVertices(bars)[6].y, 30.0f);
    EXPECT_EQ(bars.IsMoving(), 1);
    EXPECT_EQ(bars.FrameMove(4.0f), 1);
    EXPECT_EQ(BarVertices(bars)[0].y, 0.0f);
    EXPECT_EQ(BarVertices(bars)[5].y, 32.0f);
    EXPECT_EQ(bars.FrameMove(5.0f), 0);  // closed: nothing moves any more
}

TEST(WideScreen, OpenBarsCoverTopAndBottomOnly)
{
    kvtest::PixelDevice dev(16, 16);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    CWideScreen bars;
    ASSERT_EQ(bars.Create(dev.Device(), 16.0f, 4.0f, 16.0f, 0xFF00FF00u, 1.0f), S_OK);
    bars.FrameMove(1.0f);
    EXPECT_EQ(bars.FrameMove(5.0f), 0);
    EXPECT_EQ(bars.IsMoving(), 0);
    dev->BeginScene();
    EXPECT_EQ(bars.Render(), S_OK);
    dev->EndScene();
    for (UINT y : {0u, 3u, 12u, 15u}) EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(8, y), 0xFF00FF00u, 2)) << y;
    for (UINT y : {4u, 8u, 11u}) EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(8, y), 0xFF000000u, 2)) << y;
}

TEST(WideScreen, CreateWithoutDeviceFails)
{
    CWideScreen bars;
    EXPECT_EQ(bars.Create(nullptr, 16.0f, 4.0f, 16.0f, 0, 1.0f), E_FAIL);
    EXPECT_EQ(bars.FrameMove(1.0f), E_FAIL);
}
}  // namespace
