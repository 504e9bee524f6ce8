#include "ui/render/FontRender.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "d3d8/D3D8Caps.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"

namespace
{
class FontRenderTest : public ::testing::Test
{
protected:
    // A renderer over the CJK face at 12 points (16 pixels) on pages of `texture` texels.
    int Init(CFontRender& f, int texture = 256, int measure = 12, int render = 12, const char* face = "simsun")
    {
        return f.Init(vantor.Device(), face, measure, render, nullptr, 0, texture);
    }
    int Draw(CFontRender& f, const char16_t* text, int x = 10, int y = 10)
    {
        return f.DrawTextA(text, x, y, 0xFFFFFFFFu, nullptr);
    }

    kvtest::HeadlessVantor vantor;
};

TEST_F(FontRenderTest, InitRefusesAndClampsSizes)
{
    struct Case
    {
        int measure, render, texture, ok, wantMeasure, wantRender;
    } cases[] = {
        {0, 12, 256, 0, 0, 0},    {513, 12, 256, 0, 0, 0}, {12, 12, 63, 0, 0, 0}, {12, 12, 1025, 0, 0, 0},
        {40, 40, 256, 1, 14, 14}, {5, 5, 256, 1, 10, 14},  {8, 9, 64, 1, 8, 9},   {30, 30, 1024, 1, 30, 30},
    };
    for (const Case& c : cases)
    {
        CFontRender f;
        EXPECT_EQ(Init(f, c.texture, c.measure, c.render), c.ok) << c.measure << " " << c.texture;
        if (!c.ok)
        {
            EXPECT_EQ(f.IsInitialized(), 0);
            EXPECT_EQ(f.FrameMove(), E_FAIL);
            continue;
        }
        EXPECT_EQ(f.GetMeasureSize(), c.wantMeasure);
        EXPECT_EQ(f.GetRenderSize(), c.wantRender);
        EXPECT_EQ(f.GetPageCount(), 2);
        D3DSURFACE_DESC desc{};
        f.GetPage(0)->pTexture->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
        EXPECT_EQ(static_cast<int>(desc.Width), c.texture);
        f.Clean();
    }
    EXPECT_FLOAT_EQ(CFontRender::GetMemoryUsage(), 3.8146973e-06f);
}

TEST_F(FontRenderTest, FallsBackToTheSpareFacesAndCleansAfterAFailure)
{
    CFontRender f;
    ASSERT_EQ(Init(f, 256, 12, 12, "NoSuchFace"), 1);
    EXPECT_EQ(f.GetFaceName(), "华文新魏");
    GdiTest_WithdrawFallbackFaces(TRUE);
    CFontRender g;
    EXPECT_EQ(Init(g, 256, 12, 12, "NoSuchFace"), 0);
    GdiTest_WithdrawFallbackFaces(FALSE);
    EXPECT_EQ(g.IsInitialized(), 0);
    EXPECT_EQ(g.GetPageCount(), 0);
    EXPECT_EQ(g.DrawTextA(u"a", 0, 0, 0xFFFFFFFFu, nullptr), E_FAIL);
    g.Clean();  // again, on a renderer whose Init failed half-way
}

TEST_F(FontRenderTest, ASmallerDeviceShrinksPagesAndTheFont)
{
    CFontRender full;
    ASSERT_EQ(Init(full, 512), 1);
    D3DCAPS8 caps{};
    vantor.Device()->GetDeviceCaps(&caps);
    caps.MaxTextureWidth = 256;
    D3D8Test_SetCaps(caps);
    CFontRender half;
    const int ok = Init(half, 512);
    D3D8Test_ResetCaps();
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(half.GetTextureSize(), 256);
    EXPECT_FLOAT_EQ(half.GetTextureScale(), 0.5f);
    EXPECT_NEAR(half.GetLineHeight() * 2, full.GetLineHeight(), 2);
}

TEST_F(FontRenderTest, LineHeightIsTheHeightOfZhang)
{
    CFontRender f;
    ASSERT_EQ(Init(f), 1);
    SIZE size{};
    ASSERT_EQ(f.GetTextExtentPointA(u"张", 1, 1, &size), 1);
    EXPECT_EQ(f.GetLineHeight(), size.cy);
    EXPECT_GT(size.cy, 10);
}

TEST_F(FontRenderTest, GlyphsAreShelfPackedAndUploadedAsWhiteCoverage)
{
    CFontRender f;
    ASSERT_EQ(Init(f, 64), 1);
    ASSERT_EQ(Draw(f, u"AB"), 1);
    const CCharacterCacheAttrib* a = f.FindGlyph(u'A', 0);
    const CCharacterCacheAttrib* b = f.FindGlyph(u'B', 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->wX, 0);
    EXPECT_EQ(a->wY, 0);
    EXPECT_EQ(b->wX, a->byWidth);  // glyphs on a shelf touch
    EXPECT_EQ(b->wY, 0);
    EXPECT_FLOAT_EQ(b->fLeftU, static_cast<float>(a->byWidth) / 64.0f);
    EXPECT_FLOAT_EQ(a->fBottomV, static_cast<float>(a->byHeight) / 64.0f);
    // Fill the shelf: a glyph that would end past width - 1 starts the next shelf one texel below.
    std::u16string line;
    for (char16_t c = u'C'; c <= u'Z'; ++c) line += c;
    ASSERT_EQ(Draw(f, line.c_str()), 1);
    int shelfEnd = 0;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
    {
        const CCharacterCacheAttrib* g = f.FindGlyph(c, 0);
        ASSERT_NE(g, nullptr);
        EXPECT_LE(g->wX + g->byWidth + 1, 64) << char(c);
        if (g->wY == 0) shelfEnd = g->wX + g->byWidth;
        if (g->wY != 0 && f.FindGlyph(static_cast<char16_t>(c - 1), 0)->wY == 0)
        {
            EXPECT_EQ(g->wX, 0);
            EXPECT_EQ(g->wY, a->byHeight + 1);
            EXPECT_GT(shelfEnd + g->byWidth + 1, 64);
        }
    }
    // Texels are (blue << 8) | 0x0FFF: white with the coverage in alpha.
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(f.GetPage(0)->pTexture->LockRect(0, &locked, nullptr, 0), S_OK);
    int opaque = 0;
    for (int y = 0; y < a->byHeight; ++y)
        for (int x = 0; x < a->byWidth; ++x)
        {
            const uint16_t t =
                reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
            EXPECT_EQ(t & 0x0FFF, 0x0FFF);
            if ((t >> 12) == 0xF) ++opaque;
        }
    f.GetPage(0)->pTexture->UnlockRect(0);
    EXPECT_GT(opaque, 5);
}

TEST_F(FontRenderTest, ReferenceCountsFollowCachedTextsAndTrimming)
{
    CFontRender f;
    ASSERT_EQ(Init(f), 1);
    ASSERT_EQ(Draw(f, u"AAA"), 1);
    const size_t glyphs = f.GetGlyphCount();
    ASSERT_EQ(Draw(f, u"AAA", 50, 50), 1);  // again: no new glyph, no new text
    EXPECT_EQ(f.GetGlyphCount(), glyphs);
    EXPECT_EQ(f.GetCachedTextCount(), 1u);
    EXPECT_EQ(f.FindGlyph(u'A', 0)->wRef, 3);
    // Not drawn for more than 3 frames, and not the most recent: trimmed.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.FrameMove(), S_OK);
    EXPECT_EQ(f.GetCachedTextCount(), 1u);  // the most recent always stays
    ASSERT_EQ(Draw(f, u"B"), 1);
    EXPECT_EQ(f.FrameMove(), S_OK);
    EXPECT_EQ(f.GetCachedTextCount(), 1u);
    EXPECT_EQ(f.FindGlyph(u'A', 0)->wRef, 0);
    EXPECT_EQ(f.GetFreeCount(0), 1u);
    ASSERT_EQ(Draw(f, u"A"), 1);  // taken again: out of the free list
    EXPECT_EQ(f.GetFreeCount(0), 0u);

    // At most 31 texts per call.
    std::u16string t = u"x";
    for (int i = 0; i < 40; ++i)
    {
        t[0] = static_cast<char16_t>(u'a' + i % 26);
        const std::u16string text = t + std::u16string(static_cast<size_t>(i / 26 + 1), u'.');
        ASSERT_EQ(Draw(f, text.c_str()), 1);
    }
    for (int i = 0; i < 4; ++i) f.FrameMove();
    ASSERT_EQ(Draw(f, u"fresh"), 1);
    const size_t before = f.GetCachedTextCount();
    ASSERT_GT(before, 32u);
    f.FrameMove();
    EXPECT_EQ(f.GetCachedTextCount(), before - 31);
    EXPECT_EQ(f.GetCachedText(0)->strText, u"fresh");
}

TEST_F(FontRenderTest, AFullFirstPageReusesAFreeSlotBeforeAddingAPage)
{
    CFontRender f;
    ASSERT_EQ(Init(f, 64), 1);
    // Fill page 0 with distinct characters, each text trimmed at once.
    char16_t c = 0x4E00;
    while (f.GetPage(0)->nNextY < 64 || f.GetPage(0)->nNextX < 64)
    {
        const char16_t text[2] = {c++, 0};
        ASSERT_EQ(Draw(f, text), 1);
        if (f.GetPageCount() > 2) break;
    }
    ASSERT_TRUE(f.GetPage(0)->IsFull());
    for (int i = 0; i < 5; ++i) f.FrameMove();
    ASSERT_EQ(Draw(f, u"z"), 1);  // the most recent; every CJK text is trimmed now
    f.FrameMove();
    const int pages = f.GetPageCount();
    ASSERT_GT(f.GetFreeCount(0), 0u);
    const char16_t fresh[2] = {static_cast<char16_t>(c + 10), 0};
    ASSERT_EQ(Draw(f, fresh), 1);
    EXPECT_EQ(f.GetPageCount(), pages);
    const CCharacterCacheAttrib* g = f.FindGlyph(fresh[0], 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->byPage, 0);                     // a free slot of page 0
    EXPECT_EQ(f.FindGlyph(0x4E00, 0), nullptr);  // whose old key is gone
}

TEST_F(FontRenderTest, SavesEveryPageAsADdsFile)
{
    CFontRender f;
    ASSERT_EQ(Init(f), 1);
    kvtest::TempDir dir;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::filesystem::create_directories("drive_c");
    f.SaveFontTexture("c:", "0");
    f.SaveFontTexture(nullptr, "1");
    const bool first = std::filesystem::exists("drive_c/FontTex_0_0.dds");
    const bool second = std::filesystem::exists("drive_c/FontTex_0_1.dds");
    const auto size = first ? std::filesystem::file_size("drive_c/FontTex_0_0.dds") : 0;
    std::filesystem::current_path(old);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(size, 128u + 256u * 256u * 2u);
}
}  // namespace
