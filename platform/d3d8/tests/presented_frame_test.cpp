#include <gtest/gtest.h>

#include <vector>

#include "d3d8/D3D8.h"
#include "testing/d3d8/pixel_device.h"
#include "win32/screen.h"

using kvtest::PixelDevice;

namespace
{
// The screen shows what was presented, not what is drawn after it, and its depth is the back
// buffer's.
TEST(D3D8PresentedFrame, TheScreenIsTheLastPresentedFrame)
{
    struct Case
    {
        D3DFORMAT format;
        int bits;
        bool rgb555;
    } cases[] = {{D3DFMT_X8R8G8B8, 32, false}, {D3DFMT_R5G6B5, 16, false}, {D3DFMT_X1R5G5B5, 16, true}};
    for (const Case& c : cases)
    {
        PixelDevice dev(8, 4, false, c.format);
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
        D3DRECT corner{6, 3, 8, 4};
        dev->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
        ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);  // the next frame

        plat::ScreenInfo info;
        ASSERT_TRUE(plat::ScreenGetInfo(&info));
        EXPECT_EQ(info.width, 8);
        EXPECT_EQ(info.height, 4);
        EXPECT_EQ(info.bitsPixel, c.bits);
        EXPECT_EQ(info.rgb555, c.rgb555);
        std::vector<uint32_t> px(8 * 4, 0xDEADBEEF);
        ASSERT_TRUE(plat::ScreenRead(0, 0, 8, 4, px.data()));
        EXPECT_EQ(px[0], 0x0000FFu) << c.format;
        EXPECT_EQ(px[3 * 8 + 7], 0xFF0000u) << c.format;  // bottom right: top row first
        EXPECT_EQ(px[2 * 8 + 7], 0x0000FFu) << c.format;
    }
    EXPECT_FALSE(plat::ScreenGetInfo(nullptr)) << "a released device leaves no screen";
}

TEST(D3D8PresentedFrame, KeepsACopyOfThePresentedFrameWhileAsked)
{
    PixelDevice dev(4, 2, false);
    plat::ScreenKeepCopy(true);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456u, 1.0f, 0);
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    plat::ScreenKeepCopy(false);
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::ScreenLastCopy(&pixels, &width, &height));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(pixels[7], 0x123456u);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(plat::ScreenLastCopy(&pixels, &width, &height));
    EXPECT_EQ(pixels[7], 0x123456u) << "no copy once no longer asked";
}
}  // namespace
