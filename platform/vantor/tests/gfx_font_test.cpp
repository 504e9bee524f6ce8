#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "vantor/GfxFont.h"
#include "vantor/Vantor.h"

namespace
{
int InkRows(const SGfxGlyph& g)
{
    int rows = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.coverage[size_t(y) * g.width + x] > 128)
            {
                ++rows;
                break;
            }
    return rows;
}
}  // namespace

TEST(GfxFont, CjkGlyphsFromGbkAndUtf16HaveTheRequestedHeight)
{
    CGfxFont font;
    ASSERT_EQ(font.CreateFromFile(nullptr, 24), S_OK) << font.GetLastError();
    EXPECT_EQ(font.GetFontHeight(), 24);
    for (char16_t ch : std::u16string(u"中文字体"))
    {
        SGfxGlyph g;
        ASSERT_TRUE(font.GetGlyphW(ch, &g));
        EXPECT_GT(InkRows(g), 12) << static_cast<int>(ch);
        EXPECT_LE(g.height, 24);
        EXPECT_LE(g.top + g.height, 26);
        EXPECT_GE(g.advance, 20);
    }
    // The GBK bytes of 中 give the same glyph as its UTF-16 unit.
    SGfxGlyph a, w;
    ASSERT_TRUE(font.GetGlyphA("中", &a));
    ASSERT_TRUE(font.GetGlyphW(u'中', &w));
    EXPECT_EQ(a.coverage, w.coverage);
    EXPECT_GT(font.GetCxFont(u'中', 2), font.GetCxFont(u'i', 2));
    EXPECT_EQ(font.GetTextCxW(u"中中", -1), 2 * font.GetCxFont(u'中', 0));
    // Every letter, descenders and brackets too, ends within the cell, which the descenders
    // make taller than the font's height.
    const int cell = font.GetCellHeight();
    EXPECT_GT(cell, font.GetFontHeight());
    int lowest = 0;
    for (char16_t ch : std::u16string(u"中Hgjy[]()_"))
    {
        SGfxGlyph g;
        ASSERT_TRUE(font.GetGlyphW(ch, &g));
        EXPECT_GE(g.top, 0) << static_cast<int>(ch);
        EXPECT_LE(g.top + g.height, cell) << static_cast<int>(ch);
        lowest = std::max(lowest, g.top + g.height);
    }
    EXPECT_GT(lowest, font.GetFontHeight());
}

TEST(GfxFont, MissingFaceFailsWithItsName)
{
    CGfxFont font;
    EXPECT_EQ(font.CreateFromFile("/no/such/face.ttc", 16), E_FAIL);
    EXPECT_NE(std::string(font.GetLastError()).find("/no/such/face.ttc"), std::string::npos);
    EXPECT_EQ(font.GetFontHeight(), 0);
    SGfxGlyph g;
    EXPECT_FALSE(font.GetGlyphW(u'中', &g));
}

TEST(GfxFont, BuildReadsDescriptionsAndLoadsOnDemand)
{
    kvtest::TempDir dir;
    dir.WriteFile("big.fnt", "[Font]\nHeight=30\n");
    dir.WriteFile("bad.fnt", "[Font]\nFace=/no/face.ttf\nHeight=12\n");
    const char* names[] = {"18Point_01.fnt", "big.fnt", "bad.fnt"};
    const int flags[] = {1, 1, 0};
    CGfxFont font;
    std::string folder = dir.Path() + "/";
    EXPECT_EQ(font.Build(folder.c_str(), names, 3, 0, flags), 1);
    EXPECT_EQ(font.GetFontCount(), 3);
    EXPECT_EQ(font.GetFontHeight(), 18);
    font.SetFontIndex(1);
    EXPECT_EQ(font.GetFontHeight(), 30);
    font.SetFontIndex(2);
    EXPECT_EQ(font.GetFontHeight(), 0);
    EXPECT_EQ(font.LoadFont(2), FALSE);
    font.SetFontIndex(0);
    font.UnloadFont(0);
    EXPECT_EQ(font.GetFontHeight(), 0);
    EXPECT_EQ(font.LoadFont(0), TRUE);
    EXPECT_EQ(font.GetFontHeight(), 18);
}

TEST(GfxFont, DrawnTextInksTheTargetAndRestoresStates)
{
    kvtest::PixelDevice dev(64, 32);
    CGfxFont font;
    ASSERT_EQ(font.CreateFromFile(nullptr, 24), S_OK);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(font.DrawTextA(dev.Device(), "中文", -1, 4, 4, 0xFFFFFFFFu), S_OK);
    int lit = 0;
    for (uint32_t p : dev.ReadBack()) lit += (p & 0xFF) > 0x80;
    EXPECT_GT(lit, 40);
    DWORD v = 0;
    dev->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
    EXPECT_EQ(v, FALSE);
    dev->GetTextureStageState(0, D3DTSS_COLORARG2, &v);
    EXPECT_EQ(v, D3DTA_CURRENT);
    IDirect3DBaseTexture8* tex = reinterpret_cast<IDirect3DBaseTexture8*>(1);
    dev->GetTexture(0, &tex);
    EXPECT_EQ(tex, nullptr);
}
