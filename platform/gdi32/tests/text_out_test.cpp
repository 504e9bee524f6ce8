#include <gtest/gtest.h>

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
