#include <gtest/gtest.h>

#include "gdi32/Gdi32.h"

TEST(GdiDeviceContext, MulDivRoundsAndRefuses)
{
    struct Case
    {
        int a, b, c, expected;
    } cases[] = {{12, 96, 72, 16},       {9, 96, 72, 12},
                 {14, 48, 72, 9},        {1, 1, 2, 1},
                 {-1, 1, 2, -1},         {-12, 96, 72, -16},
                 {5, 3, 0, -1},          {0x40000000, 8, 1, -1},
                 {0x40000000, 8, 4, -1}, {0x40000000, 4, 4, 0x40000000}};
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GdiDeviceContext, DibSectionsAreTopDownPixelsOfTheSelectedBitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
    BITMAPINFO info{};
    info.bmiHeader = {40, 4, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(bits, nullptr);
    HGDIOBJ stock = SelectObject(dc, bm);
    EXPECT_NE(stock, nullptr);
    EXPECT_EQ(SetPixel(dc, 1, 2, RGB(0x10, 0x20, 0x30)), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(static_cast<uint32_t*>(bits)[2 * 4 + 1], 0x102030u);  // row 2, blue in the low byte
    EXPECT_EQ(GetPixel(dc, 1, 2), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(SetPixel(dc, 4, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 0, -1), CLR_INVALID);
    EXPECT_EQ(SelectObject(dc, stock), bm);
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_FALSE(DeleteObject(bm));
    EXPECT_FALSE(DeleteObject(stock));

    // Bottom-up, other depths, compression and bad sizes are refused.
    for (BITMAPINFOHEADER h : {BITMAPINFOHEADER{40, 4, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0},
                               BITMAPINFOHEADER{40, 4, -3, 1, 24, BI_RGB, 0, 0, 0, 0, 0},
                               BITMAPINFOHEADER{40, 4, -3, 1, 32, 3, 0, 0, 0, 0, 0},
                               BITMAPINFOHEADER{40, 0, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0},
                               BITMAPINFOHEADER{40, 100000, -100000, 1, 32, BI_RGB, 0, 0, 0, 0, 0},
                               BITMAPINFOHEADER{12, 4, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0}})
    {
        info.bmiHeader = h;
        EXPECT_EQ(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << h.biHeight;
        EXPECT_EQ(bits, nullptr);
    }
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SelectObject(dc, stock), nullptr);

    // The screen's DC makes compatible bitmaps and is released, not deleted.
    HDC screen = GetDC(nullptr);
    HBITMAP cb = CreateCompatibleBitmap(screen, 2, 2);
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(plat::BitmapFind(cb)->pixels.size(), 4u);
    EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 2), nullptr);
    EXPECT_FALSE(DeleteDC(screen));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_TRUE(DeleteObject(cb));
}
