#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdi32/Gdi32.h"

namespace
{
constexpr int kSide = 48;

// A memory DC with a kSide x kSide DIB, white text on black, as the font renderer sets it.
class GdiTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = {40, kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* p = nullptr;
        bm = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        ASSERT_NE(bm, nullptr);
        bits = static_cast<uint32_t*>(p);
        SelectObject(dc, bm);
        SetTextColor(dc, 0xFFFFFF);
        SetBkColor(dc, 0);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
    }
    void TearDown() override
    {
        DeleteDC(dc);
        DeleteObject(bm);
        GdiTest_WithdrawFallbackFaces(FALSE);
    }
    static HFONT Font(const char* face, int weight = FW_NORMAL, DWORD italic = 0, DWORD underline = 0)
    {
        return CreateFontA(-MulDiv(18, 96, 72), 0, 0, 0, weight, italic, underline, 0, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, face);
    }
    std::vector<uint32_t> Draw(HFONT font)
    {
        std::fill(bits, bits + kSide * kSide, 0xABCDEFu);  // the opaque cell must clear this
        HGDIOBJ old = SelectObject(dc, font);
        EXPECT_TRUE(TextOutW(dc, 0, 0, u"张", 1));
        SelectObject(dc, old);
        return std::vector<uint32_t>(bits, bits + kSide * kSide);
    }

    HDC dc = nullptr;
    HBITMAP bm = nullptr;
    uint32_t* bits = nullptr;
};
}  // namespace

TEST_F(GdiTextTest, FacesResolveThroughTheTable)
{
    EXPECT_EQ(Font("No Such Face"), nullptr);
    EXPECT_EQ(Font(""), nullptr);
    EXPECT_EQ(Font(nullptr), nullptr);
    for (const char* face : {"SimSun", "simhei", "宋体", "Microsoft YaHei", "华文新魏", "Fixedsys"})
    {
        HFONT f = Font(face);
        ASSERT_NE(f, nullptr) << face;
        SelectObject(dc, f);
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc, u"张", 1, &size)) << face;
        EXPECT_GT(size.cx, 10) << face;
        EXPECT_GT(size.cy, 20) << face;
        SelectObject(dc, nullptr);
        DeleteObject(f);
    }
    // Withdrawn fallbacks give null, so a caller's fallback path runs out.
    GdiTest_WithdrawFallbackFaces(TRUE);
    EXPECT_EQ(Font("华文新魏"), nullptr);
    EXPECT_EQ(Font("Fixedsys"), nullptr);
    HFONT f = Font("simsun");
    EXPECT_NE(f, nullptr);
    DeleteObject(f);
}

TEST_F(GdiTextTest, RegisteredFontFilesResolveByFamily)
{
    EXPECT_EQ(AddFontResourceA("/nonexistent/font.ttf"), 0);
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    EXPECT_EQ(Font("DejaVu Sans"), nullptr);
    ASSERT_EQ(AddFontResourceA(dejavu), 1);
    HFONT f = Font("dejavu sans");
    ASSERT_NE(f, nullptr);
    DeleteObject(f);
    EXPECT_TRUE(RemoveFontResourceA(dejavu));
    EXPECT_FALSE(RemoveFontResourceA(dejavu));
    EXPECT_EQ(Font("DejaVu Sans"), nullptr);
}

TEST_F(GdiTextTest, WhiteOnBlackWritesGreyCoverageInsideTheCell)
{
    HFONT plain = Font("simsun");
    ASSERT_NE(plain, nullptr);
    SelectObject(dc, plain);
    SIZE cell{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"张", 1, &cell));
    SelectObject(dc, nullptr);
    const std::vector<uint32_t> px = Draw(plain);
    int lit = 0, full = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const uint32_t p = px[size_t(y * kSide + x)];
            if (x >= cell.cx || y >= cell.cy)
            {
                EXPECT_EQ(p, 0xABCDEFu) << x << "," << y;  // outside the cell: untouched
                continue;
            }
            EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
            EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
            EXPECT_EQ(p >> 24, 0u);
            lit += p != 0;
            full += p == 0xFFFFFF;
        }
    EXPECT_GT(lit, 40);
    EXPECT_GT(full, 10);
    EXPECT_GT(lit, full);  // anti-aliased edges
    // The corners of the cell are background.
    EXPECT_EQ(px[0], 0u);

    // Bold, italic and underline each change the pixels.
    for (HFONT styled : {Font("simsun", FW_BOLD), Font("simsun", FW_NORMAL, 1), Font("simsun", FW_NORMAL, 0, 1)})
    {
        ASSERT_NE(styled, nullptr);
        EXPECT_NE(Draw(styled), px);
        DeleteObject(styled);
    }
    std::vector<uint32_t> bold;
    HFONT b = Font("simsun", FW_BOLD);
    bold = Draw(b);
    int boldLit = 0;
    for (uint32_t p : bold) boldLit += p != 0 && p != 0xABCDEFu;
    EXPECT_GT(boldLit, lit);
    DeleteObject(b);
    DeleteObject(plain);
    // No bitmap or font: nothing drawn.
    EXPECT_FALSE(TextOutW(nullptr, 0, 0, u"张", 1));
    EXPECT_FALSE(TextOutW(dc, 0, 0, nullptr, 1));
}

TEST_F(GdiTextTest, ClippedTextChangesNothingOutsideItsRectangle)
{
    HFONT font = Font("simsun");
    ASSERT_NE(font, nullptr);
    SelectObject(dc, font);
    SetBkMode(dc, OPAQUE);
    const RECT clip{4, 6, 15, 17};  // cuts through the glyph and its opaque cell
    std::fill(bits, bits + kSide * kSide, 0xABCDEFu);
    ASSERT_TRUE(ExtTextOutW(dc, 2, 2, ETO_CLIPPED, &clip, u"张", 1, nullptr));
    int inside = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const bool in = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            if (in)
                inside += bits[y * kSide + x] != 0xABCDEFu ? 1 : 0;
            else
                EXPECT_EQ(bits[y * kSide + x], 0xABCDEFu) << x << "," << y;
        }
    EXPECT_EQ(inside, (clip.right - clip.left) * (clip.bottom - clip.top));  // the whole cell part
    // Unclipped it is TextOutW; other options, spacing arrays and a missing rectangle fail.
    std::vector<uint32_t> ext(kSide * kSide), plain;
    std::fill(bits, bits + kSide * kSide, 0xABCDEFu);
    ASSERT_TRUE(ExtTextOutW(dc, 2, 2, 0, nullptr, u"张", 1, nullptr));
    ext.assign(bits, bits + kSide * kSide);
    std::fill(bits, bits + kSide * kSide, 0xABCDEFu);
    ASSERT_TRUE(TextOutW(dc, 2, 2, u"张", 1));
    plain.assign(bits, bits + kSide * kSide);
    EXPECT_EQ(ext, plain);
    const INT dx[1] = {20};
    EXPECT_FALSE(ExtTextOutW(dc, 0, 0, ETO_CLIPPED, nullptr, u"张", 1, nullptr));
    EXPECT_FALSE(ExtTextOutW(dc, 0, 0, 2, &clip, u"张", 1, nullptr));
    EXPECT_FALSE(ExtTextOutW(dc, 0, 0, 0, nullptr, u"张", 1, dx));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(GdiTextTest, StockFontsFollowTheFaceFile)
{
    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ system = GetStockObject(SYSTEM_FONT);
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(system, nullptr);
    EXPECT_NE(gui, system);
    EXPECT_EQ(GetStockObject(6), nullptr);
    EXPECT_FALSE(DeleteObject(gui));
    EXPECT_FALSE(DeleteObject(system));
    struct Sizes
    {
        SIZE gui, system;
    };
    auto measure = [this, gui, system](Sizes& s)
    {
        SelectObject(dc, gui);
        const BOOL a = GetTextExtentPoint32W(dc, u"张", 1, &s.gui);
        SelectObject(dc, system);
        const BOOL b = GetTextExtentPoint32W(dc, u"张", 1, &s.system);
        return a && b;
    };
    Sizes s{};
    ASSERT_TRUE(measure(s));
    EXPECT_EQ(s.gui.cx, 12);  // one ideograph is as wide as the font is high
    EXPECT_EQ(s.system.cx, 16);
    EXPECT_LT(s.gui.cy, s.system.cy);

    // A face file that does not load: nothing measured, nothing drawn, until it is restored.
    const std::string file = GdiGetCjkFaceFile();
    GdiSetCjkFaceFile("/nonexistent/face.ttc");
    EXPECT_FALSE(measure(s));
    SelectObject(dc, gui);
    std::fill(bits, bits + kSide * kSide, 0xABCDEFu);
    EXPECT_FALSE(TextOutW(dc, 0, 0, u"张", 1));
    RECT box{0, 0, kSide, kSide};
    EXPECT_EQ(DrawTextA(dc, "ab", -1, &box, DT_LEFT), 0);
    EXPECT_EQ(DrawTextA(dc, "ab", -1, &box, DT_CALCRECT), 0);
    EXPECT_EQ(std::count(bits, bits + kSide * kSide, 0xABCDEFu), kSide * kSide);
    GdiSetCjkFaceFile(file.c_str());
    EXPECT_TRUE(measure(s));
    EXPECT_EQ(s.gui.cx, 12);
    EXPECT_TRUE(TextOutW(dc, 0, 0, u"张", 1));
}
