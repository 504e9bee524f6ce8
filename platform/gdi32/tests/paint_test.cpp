#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gdi32/Gdi32.h"
#include "testing/temp_dir.h"
#include "win32/last_error.h"

namespace
{
// A memory DC on a white w x h bitmap, black text on a transparent background.
struct PaintCanvas
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm;
    int w, h;
    PaintCanvas(int width, int height) : bm(CreateCompatibleBitmap(dc, width, height)), w(width), h(height)
    {
        SelectObject(dc, bm);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
        SetTextColor(dc, 0);
        SetBkMode(dc, TRANSPARENT);
    }
    ~PaintCanvas()
    {
        DeleteDC(dc);
        DeleteObject(bm);
    }
    uint32_t At(int x, int y) const { return plat::BitmapFind(bm)->pixels[size_t(y) * size_t(w) + size_t(x)]; }
    // The rows and columns that hold a dark pixel: {left, top, right, bottom}, or all -1.
    RECT Ink() const
    {
        RECT r{-1, -1, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((At(x, y) & 0xFF) < 128)
                {
                    if (r.left < 0 || x < r.left) r.left = x;
                    if (r.top < 0) r.top = y;
                    r.right = std::max<LONG>(r.right, x);
                    r.bottom = y;
                }
        return r;
    }
};

void PaintPut32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
}

// A 24-bit BMP of 2 x 2 pixels: red, green / blue, white (top row first), bottom-up.
std::string TinyBmp()
{
    std::string s = "BM";
    PaintPut32(s, 54 + 16), PaintPut32(s, 0), PaintPut32(s, 54), PaintPut32(s, 40), PaintPut32(s, 2);
    PaintPut32(s, 2), PaintPut32(s, 1 | (24 << 16)), PaintPut32(s, 0);
    for (int i = 0; i < 5; ++i) PaintPut32(s, 0);
    s += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);  // bottom row: blue, white (BGR)
    s += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // top row: red, green
    return s;
}
}  // namespace

TEST(GdiPaint, DrawTextPlacesBreaksAndMeasures)
{
    PaintCanvas c(200, 100);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 134, 0, 0, 0, 0, "宋体");
    ASSERT_NE(font, nullptr);
    SelectObject(c.dc, font);
    SIZE line{};
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc, u"ab", 2, &line));

    RECT calc{0, 0, 30, 0};
    const int wrapped = DrawTextA(c.dc, "abc abc abc", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(wrapped, 2 * line.cy);  // breaks at the spaces
    EXPECT_EQ(calc.bottom, wrapped);
    EXPECT_LE(calc.right, 30);
    EXPECT_EQ(c.Ink().left, -1);  // measuring draws nothing

    struct Case
    {
        UINT format;
        bool right, bottom;
    } cases[] = {{DT_LEFT, false, false}, {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, true, true}};
    for (const Case& k : cases)
    {
        PaintCanvas d(200, 100);
        SelectObject(d.dc, font);
        RECT r{10, 10, 190, 90};
        const int answer = DrawTextA(d.dc, "ab", -1, &r, k.format);
        const RECT ink = d.Ink();
        ASSERT_GE(ink.left, 0) << k.format;
        EXPECT_EQ(ink.left >= 100, k.right) << k.format;
        EXPECT_EQ(ink.top >= 50, k.bottom) << k.format;
        EXPECT_EQ(answer, k.bottom ? 80 : line.cy) << k.format;
    }

    // Centred vertically: the answer is the offset from the top to the text's bottom.
    RECT mid{0, 0, 200, 100};
    EXPECT_EQ(DrawTextA(c.dc, "ab", 2, &mid, DT_VCENTER | DT_WORDBREAK), (100 - line.cy) / 2 + line.cy);
    // Clipped to the rectangle unless DT_NOCLIP.
    PaintCanvas e(200, 100);
    SelectObject(e.dc, font);
    RECT tiny{0, 0, 4, 4};
    DrawTextA(e.dc, "ab", 2, &tiny, DT_LEFT);
    EXPECT_LE(e.Ink().right, 3);
    DeleteObject(font);
}

TEST(GdiPaint, FocusRectOriginClipAndStretch)
{
    PaintCanvas c(20, 20);
    RECT r{2, 2, 8, 6};
    ASSERT_TRUE(DrawFocusRect(c.dc, &r));
    EXPECT_EQ(c.At(2, 2), 0u);  // every other border pixel inverted
    EXPECT_EQ(c.At(3, 2), 0xFFFFFFu);
    EXPECT_EQ(c.At(4, 4), 0xFFFFFFu);  // inside untouched
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(c.Ink().left, -1);  // twice restores

    // The origin moves drawing; the clip limits it.
    SetViewportOrgEx(c.dc, 5, 5, nullptr);
    EXPECT_EQ(IntersectClipRect(c.dc, 0, 0, 4, 4), SIMPLEREGION);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT big{-5, -5, 20, 20};
    FillRect(c.dc, &big, red);
    EXPECT_EQ(c.At(5, 5), 0xFF0000u);
    EXPECT_EQ(c.At(8, 8), 0xFF0000u);
    EXPECT_EQ(c.At(9, 9), 0xFFFFFFu);
    EXPECT_EQ(c.At(4, 4), 0xFFFFFFu);
    EXPECT_EQ(IntersectClipRect(c.dc, 10, 10, 12, 12), NULLREGION);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));

    // A stretched copy of a file's bitmap, nearest pixel.
    kvtest::TempDir dir;
    const std::string path = dir.WriteFile("b.bmp", TinyBmp());
    HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bmp, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bmp, sizeof(info), &info), int(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 2);
    HDC src = CreateCompatibleDC(nullptr);
    SelectObject(src, bmp);
    PaintCanvas d(8, 8);
    ASSERT_TRUE(StretchBlt(d.dc, 0, 0, 8, 8, src, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(d.At(3, 3), 0xFF0000u);
    EXPECT_EQ(d.At(4, 0), 0x00FF00u);
    EXPECT_EQ(d.At(0, 7), 0x0000FFu);
    EXPECT_EQ(d.At(7, 7), 0xFFFFFFu);
    EXPECT_FALSE(StretchBlt(d.dc, 0, 0, 8, 8, src, 0, 0, 2, 2, 0x00EE0086));
    DeleteDC(src);
    DeleteObject(bmp);

    // Missing and malformed files.
    EXPECT_EQ(LoadImageA(nullptr, (dir.Path() + "/none.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    std::string cut = TinyBmp();
    cut.resize(60);
    const std::string bad = dir.WriteFile("cut.bmp", cut);
    EXPECT_EQ(LoadImageA(nullptr, bad.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}
