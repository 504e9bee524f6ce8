#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi32/Gdi32.h"
#include "win32/screen.h"

namespace
{
// A 6 x 4 frame at (100, 50) of the desktop whose pixel is 0x00RRGGBB with red = 0x10 x
// column and green = 0x20 x row.
bool ReadFrame(void*, int x, int y, int width, int height, uint32_t* out)
{
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            out[r * width + c] = uint32_t((x + c) * 0x10) << 16 | uint32_t((y + r) * 0x20) << 8 | 0x08;
    return true;
}

class DisplayCapture : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        plat::ScreenInfo info;
        info.x = 100;
        info.y = 50;
        info.width = 6;
        info.height = 4;
        info.bitsPixel = GetParam();
        plat::ScreenSetSource(this, ReadFrame, info);
    }
    void TearDown() override { plat::ScreenClearSource(this); }
};

TEST_P(DisplayCapture, CopiesTheDesktopIntoACompatibleBitmap)
{
    const int bits = GetParam();
    HDC display = CreateDCA("display", nullptr, nullptr, nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(GetDeviceCaps(display, BITSPIXEL), bits);
    HDC memory = CreateCompatibleDC(display);
    HBITMAP bitmap = CreateCompatibleBitmap(display, 5, 3);
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_FALSE(BitBlt(memory, 0, 0, 5, 3, display, 102, 51, 0x00EE0086));
    // Starts one pixel left of the frame: column 0 is the black desktop.
    ASSERT_TRUE(BitBlt(memory, 0, 0, 5, 3, display, 99, 51, SRCCOPY));

    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(info), &info), int(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, bits);
    EXPECT_EQ(info.bmWidthBytes, bits == 32 ? 20 : 10);
    std::vector<uint8_t> out(size_t(info.bmWidthBytes) * 3 + 4, 0xCC);
    ASSERT_EQ(GetBitmapBits(bitmap, LONG(out.size()), out.data()), info.bmWidthBytes * 3);
    EXPECT_EQ(out[size_t(info.bmWidthBytes) * 3], 0xCC);  // nothing past the bits

    // Row 1, column 1 is frame pixel (0, 2): red 0, green 0x40, blue 0x08; row 0 column 3
    // is (2, 1): red 0x20, green 0x20.
    const uint8_t* px = out.data() + info.bmWidthBytes + (bits / 8);
    if (bits == 32)
    {
        EXPECT_EQ(px[0], 0x08);
        EXPECT_EQ(px[1], 0x40);
        EXPECT_EQ(px[2], 0x00);
        EXPECT_EQ(out[12 + 1], 0x20);
        EXPECT_EQ(out[12 + 2], 0x20);
    }
    else
    {
        EXPECT_EQ(px[0] | px[1] << 8, (0x40 >> 2) << 5 | (0x08 >> 3));
        EXPECT_EQ(out[6] | out[7] << 8, (0x20 >> 3) << 11 | (0x20 >> 2) << 5 | (0x08 >> 3));
    }
    for (int b = 0; b < bits / 8; ++b) EXPECT_EQ(out[size_t(b)], 0) << "the desktop left of the frame";
    // A short buffer gets only its own bytes.
    EXPECT_EQ(GetBitmapBits(bitmap, 3, out.data()), 3);
    EXPECT_EQ(GetBitmapBits(nullptr, 3, out.data()), 0);

    EXPECT_EQ(SelectObject(memory, old), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteDC(display));
}

INSTANTIATE_TEST_SUITE_P(Depths, DisplayCapture, ::testing::Values(32, 16));

TEST(GdiBitBlt, MemoryCopiesAreClippedAndOnlyWriteTheDestination)
{
    EXPECT_EQ(CreateDCA("PRINTER", nullptr, nullptr, nullptr), nullptr);
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP ba = CreateCompatibleBitmap(a, 3, 3);
    HBITMAP bb = CreateCompatibleBitmap(b, 4, 4);
    SelectObject(a, ba);
    SelectObject(b, bb);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(a, x, y, RGB(BYTE(x + 1), BYTE(y + 1), 0));
    SetPixel(b, 0, 0, RGB(9, 9, 9));
    // Source starts at (-1, -1): the destination's (0, 0) keeps its pixel.
    ASSERT_TRUE(BitBlt(b, 0, 0, 10, 10, a, -1, -1, SRCCOPY));
    EXPECT_EQ(GetPixel(b, 0, 0), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(b, 1, 1), RGB(1, 1, 0));
    EXPECT_EQ(GetPixel(b, 3, 3), RGB(3, 3, 0));
    // Nothing is drawn onto the display, and without a frame it cannot be read.
    EXPECT_FALSE(BitBlt(display, 0, 0, 2, 2, a, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(b, 0, 0, 2, 2, display, 0, 0, SRCCOPY));
    EXPECT_EQ(GetDeviceCaps(display, BITSPIXEL), 32);
    DeleteDC(a);
    DeleteDC(b);
    DeleteObject(ba);
    DeleteObject(bb);
    EXPECT_TRUE(DeleteDC(display));
    HDC screen = GetDC(nullptr);
    EXPECT_FALSE(DeleteDC(screen));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}
}  // namespace
