#include "system/sceneobj/MirvaneDrawTools.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/d3d8/pixel_device.h"

namespace
{
constexpr uint32_t kToolsBlack = 0xFF000000u;
constexpr uint32_t kToolsRed = 0xFFFF0000u;

// The lit pixels' bounds and count.
struct Lit
{
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
};

Lit LitPixels(const kvtest::PixelDevice& dev)
{
    Lit lit;
    const std::vector<uint32_t> px = dev.ReadBack();
    for (int y = 0; y < int(dev.Height()); ++y)
        for (int x = 0; x < int(dev.Width()); ++x)
            if (px[size_t(y) * dev.Width() + x] != kToolsBlack)
            {
                lit.x0 = std::min(lit.x0, x);
                lit.y0 = std::min(lit.y0, y);
                lit.x1 = std::max(lit.x1, x);
                lit.y1 = std::max(lit.y1, y);
                ++lit.count;
            }
    return lit;
}

TEST(MirvaneDrawTools, ScreenLinesAndRectangles)
{
    kvtest::PixelDevice dev(64, 64);
    CMirvaneDrawTools tools;
    ASSERT_EQ(tools.Build(dev.Device()), S_OK);
    EXPECT_TRUE(tools.IsBuilt());
    struct Case
    {
        const char* name;
        float x1, y1, x2, y2, width;
        Lit want;
    } cases[] = {
        // left 8.7, top 5, width 3, height 45: pixel centres 9.5 to 11.5 and 5.5 to 49.5
        {"vertical", 10.2f, 5.0f, 10.9f, 50.0f, 3.0f, {9, 5, 11, 49, 3 * 45}},
        {"vertical upwards", 10.2f, 50.0f, 10.9f, 5.0f, 3.0f, {9, 5, 11, 49, 3 * 45}},
        {"horizontal", 40.0f, 20.0f, 4.0f, 20.4f, 4.0f, {4, 18, 39, 21, 36 * 4}},
    };
    for (const Case& c : cases)
    {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, kToolsBlack, 1.0f, 0);
        ASSERT_EQ(tools.DrawLine2d(dev.Device(), c.x1, c.y1, c.x2, c.y2, kToolsRed, c.width), S_OK);
        const Lit lit = LitPixels(dev);
        EXPECT_EQ(lit.x0, c.want.x0) << c.name;
        EXPECT_EQ(lit.y0, c.want.y0) << c.name;
        EXPECT_EQ(lit.x1, c.want.x1) << c.name;
        EXPECT_EQ(lit.y1, c.want.y1) << c.name;
        EXPECT_EQ(lit.count, c.want.count) << c.name;
    }

    // A slanted line is one pixel wide whatever the width.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kToolsBlack, 1.0f, 0);
    tools.DrawLine2d(dev.Device(), 0.0f, 0.0f, 30.0f, 40.0f, kToolsRed, 5.0f);
    const Lit slanted = LitPixels(dev);
    EXPECT_GE(slanted.count, 39);
    EXPECT_LE(slanted.count, 41);

    // A filled band from x 0 to 40 centred on y 20, 20 pixels high.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kToolsBlack, 1.0f, 0);
    tools.DrawRect2d(dev.Device(), 0.0f, 10.0f, 40.0f, 30.0f, kToolsRed);
    const Lit band = LitPixels(dev);
    EXPECT_EQ(band.count, 40 * 20);
    EXPECT_EQ(band.y0, 10);
    EXPECT_EQ(band.y1, 29);

    // A frame: four bands, the inside dark.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kToolsBlack, 1.0f, 0);
    tools.DrawRectFrame2d(dev.Device(), FRECT{10.0f, 10.0f, 50.0f, 40.0f}, kToolsRed, 2.0f);
    const std::vector<uint32_t> px = dev.ReadBack();
    EXPECT_EQ(px[size_t(10) * 64 + 30], kToolsRed);
    EXPECT_EQ(px[size_t(25) * 64 + 49], kToolsRed);
    EXPECT_EQ(px[size_t(25) * 64 + 30], kToolsBlack);

    CMirvaneDrawTools copy = tools;
    EXPECT_TRUE(copy.IsBuilt());
    tools.Release();
    EXPECT_FALSE(tools.IsBuilt());
}

TEST(MirvaneDrawTools, BoundBoxesAreOneStripOfFifteenCorners)
{
    kvtest::PixelDevice dev(32, 32);
    CMirvaneDrawTools tools;
    ASSERT_EQ(tools.Build(dev.Device()), S_OK);
    const SBoundBox box(D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(4, 5, 6));
    EXPECT_EQ(tools.DrawBoundBox(box, kToolsRed, 0), S_OK);
    const char* signs[15] = {"---", "-+-", "++-", "+--", "+-+", "+++", "-++", "--+",
                             "---", "+--", "++-", "++-", "+++", "+-+", "--+"};
    const D3DXVECTOR3* corners = CMirvaneDrawTools::GetBoundBoxCorners();
    for (int i = 0; i < 15; ++i)
    {
        EXPECT_EQ(corners[i].x, signs[i][0] == '+' ? 4.0f : 1.0f) << i;
        EXPECT_EQ(corners[i].y, signs[i][1] == '+' ? 5.0f : 2.0f) << i;
        EXPECT_EQ(corners[i].z, signs[i][2] == '+' ? 6.0f : 3.0f) << i;
    }
    ASSERT_EQ(tools.BeginDrawLine3DNew(), S_OK);
    EXPECT_EQ(tools.DrawBoundBox(box, kToolsRed, 1), S_OK);
    EXPECT_EQ(tools.EndDrawLine3DNew(), S_OK);
}
}  // namespace
