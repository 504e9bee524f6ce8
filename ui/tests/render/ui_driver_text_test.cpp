#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "system/config/SystemConfig.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "ui/render/FontRender.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/tests/render/ui_textures.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
// The driver with a text device, a font object of 16 pixels and three font renderers of the
// CJK face; both text paths are tried by switching true-type fonts.
class UIDriverText : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        saved = g_CfgMirvane;
        uitest::UseCjkFontRenderers(g_CfgMirvane);
        ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
        ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
        drv = std::make_unique<CUIDriver>();
        SBUILDUIDRIVER build{vantor.Device(), &text, &font};
        ASSERT_EQ(drv->uidrvBuildUIDriver(&build), 1);
        ASSERT_NE(drv->GetFontRender(0), nullptr);
        ASSERT_EQ(drv->GetFontRender(0)->IsInitialized(), 1);
        drv->SetRenderPicState();
    }
    void TearDown() override
    {
        drv.reset();
        text.Release();
        font.Release();
        g_CfgMirvane = saved;
        UITextures::TearDown();
    }
    void Clear() { vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0); }
    std::vector<uint32_t> Pixels() const { return kvtest::ReadBackBuffer(vantor.Device()); }
    // A character's width on the font object: its advance less the font's one pixel of space.
    int Cx(char16_t c) { return font.GetCxFont(c, kGfxCharWidthGap); }

    SSystemConfig saved;
    CGfxFont font;
    CGfxTextDevice3D text;
    std::unique_ptr<CUIDriver> drv;
};

TEST_F(UIDriverText, StringWidthDropsOneTrailingGapOnBothPaths)
{
    EXPECT_EQ(drv->IsTrueTypeFontEnable(), 0);
    // The characters' widths as GetFontWidth gives them, and the gaps between them.
    EXPECT_EQ(drv->GetFontWidth(u'a'), Cx(u'a'));
    EXPECT_EQ(Cx(u'a'), font.GetCxFont(u'a', 0) - 1);
    EXPECT_EQ(drv->GetStringWidth(u"ab", 2, 0), Cx(u'a') + 2 + Cx(u'b'));
    EXPECT_EQ(drv->GetStringWidth(u"a", 5, 0), Cx(u'a'));
    EXPECT_EQ(drv->GetStringWidth(u"", 2, 0), 0);
    EXPECT_EQ(drv->GetStringWidth(nullptr, 2, 0), 0);
    // Control sequences are skipped only when asked.
    EXPECT_EQ(drv->GetStringWidth(u"&001AB", 2, 1), drv->GetStringWidth(u"AB", 2, 0));
    EXPECT_GT(drv->GetStringWidth(u"&001AB", 2, 0), drv->GetStringWidth(u"AB", 2, 0));
    // "&&" skips one "&": the digits after the second are measured.
    EXPECT_EQ(drv->GetStringWidth(u"a&&001", 2, 1), drv->GetStringWidth(u"a&001", 2, 0));
    // The extended form: a picture code adds its width digits and a gap; links skip their codes.
    EXPECT_EQ(drv->GetStringWidth(u"a&30200300001b", -1, 2, 1, 1, 0), Cx(u'a') + 2 + 20 + 2 + Cx(u'b'));
    EXPECT_EQ(drv->GetStringWidth(u"&<0005ab&>", -1, 2, 1, 0, 1), drv->GetStringWidth(u"ab", 2, 0));

    drv->EnableTrueTypeFont(1);
    ASSERT_EQ(drv->IsTrueTypeFontEnable(), 1);
    EXPECT_EQ(CUIDriver::GetDefCharGap(), 0);
    SIZE ab{};
    drv->GetFontRender(0)->GetTextExtentPointA(u"AB", -1, 1, &ab);
    EXPECT_EQ(drv->GetStringWidth(u"AB", 2, 0), ab.cx);
    EXPECT_EQ(drv->GetStringWidth(u"&105AB", 2, 1), ab.cx);
    EXPECT_GT(drv->GetStringWidth(u"&105AB", 2, 0), ab.cx);
    EXPECT_EQ(drv->GetStringWidthEx(u"AB", 2, 1, 9), 0);
    EXPECT_EQ(drv->GetStringWidthEx(u"AB", 2, 1, 1), ab.cx);
    EXPECT_EQ(drv->GetFontHeight(), drv->GetFontRender(0)->GetLineHeight());
}

TEST_F(UIDriverText, ControlSequenceLengthsByTheTable)
{
    struct Case
    {
        const char16_t* text;
        char16_t before;
        int length;
    } cases[] = {
        {u"&&", 0, 1},
        {u"&&", u'&', 1},
        {u"&105", 0, 4},
        {u"&105", u'&', 0},
        {u"&2123456789", 0, 11},
        {u"&2123456789", u'&', 0},
        {u"&21234", 0, 0},
        {u"&2", 0, 0},
        {u"&1x5", 0, 0},
        {u"&x", 0, 0},
        {u"a", 0, 0},
        {u"&", 0, 0},
    };
    for (const Case& c : cases)
    {
        int length = -1;
        EXPECT_EQ(CUIDriver::GetCtrlCharLeng(c.text, length, c.before), c.length) << int(c.text[1]);
        EXPECT_EQ(length, c.length);
    }
    int length = 8;
    EXPECT_EQ(CUIDriver::GetCtrlCharPos(u"a&105b&2001002003", length), 1);  // the RGB code is cut off
    EXPECT_EQ(length, 4);
    length = 17;
    EXPECT_EQ(CUIDriver::GetCtrlCharPos(u"a&105b&2001002003", length), 6);
    EXPECT_EQ(length, 11);
    length = 10;
    EXPECT_EQ(CUIDriver::GetCtrlCharPos(u"a&105b&199", length), -1);  // ended again
    length = 2;
    EXPECT_EQ(CUIDriver::GetCtrlCharPos(u"&105", length), -1);
    EXPECT_EQ(length, 0);
}

TEST_F(UIDriverText, CharactersInAWidthStopBeforeReachingIt)
{
    const int a = drv->GetFontWidth(u'a');
    int width = 2 * a + 2;  // the second "a" would reach it exactly
    EXPECT_EQ(drv->GetStringNumbInWidth(u"aaaa", 2, 0, width), 1);
    EXPECT_EQ(width, a);
    width = 2 * a + 3;
    EXPECT_EQ(drv->GetStringNumbInWidth(u"aaaa", 2, 0, width), 2);
    EXPECT_EQ(width, 2 * a + 2);
    width = 3 * a + 5;
    EXPECT_EQ(drv->GetStringNumbInWidth(u"aaaa", 2, 0, width), 3);
    width = 1000;
    EXPECT_EQ(drv->GetStringNumbInWidth(u"a\rb\nc", 2, 0, width), 4);  // "\r" counted, "\n" ends
    width = 1000;
    EXPECT_EQ(drv->GetStringNumbInWidth(u"&105ab", 2, 1, width), 6);
    EXPECT_EQ(width, drv->GetFontWidth(u'a') + 2 + drv->GetFontWidth(u'b'));
}

TEST_F(UIDriverText, FontTypesAndTheTrueTypeSwitch)
{
    drv->SetFontType(5);
    EXPECT_EQ(drv->GetFontType(), 0);  // the font object keeps its index
    EXPECT_EQ(text.GetAttrib()->dwFontIndex, 5u);
    EXPECT_EQ(drv->GetFontRender(-1), nullptr);
    drv->SetFontType(1);
    EXPECT_EQ(text.GetAttrib()->dwFontIndex, 1u);
    EXPECT_EQ(drv->GetFontRender(-1), drv->GetFontRender(1));
    EXPECT_EQ(drv->GetFontRender(4), nullptr);
    drv->SetFontType(0);
    g_CfgMirvane.m_Graphic.r_UseTrueTypeFont = 0;
    drv->EnableTrueTypeFont(1);
    EXPECT_EQ(drv->IsTrueTypeFontEnable(), 0);  // not permitted
    g_CfgMirvane.m_Graphic.r_UseTrueTypeFont = 1;
    drv->EnableTrueTypeFont(1);
    EXPECT_EQ(drv->IsTrueTypeFontEnable(), 1);
    drv->FrameMoveFont();
    EXPECT_EQ(drv->GetFontRender(0)->GetFrameCounter(), 1);
}

TEST_F(UIDriverText, ShowStringFillsItsBoxOnlyForAVisibleBackground)
{
    drv->SetBatchFlag(0);
    auto reds = [&]
    {
        int n = 0;
        for (uint32_t c : Pixels()) n += kvtest::Channel(c, 16) > 100 && kvtest::Channel(c, 8) < 50;
        return n;
    };
    Clear();
    drv->ShowString(u"ab", -1, 100, 100, 0xFFFFFFFFu, 0x00FFFFFFu, 2, 0);
    EXPECT_EQ(reds(), 0);
    Clear();
    drv->ShowString(u"ab", -1, 100, 100, 0xFFFFFFFFu, 0x80FF0000u, 2, 0);
    const int w = drv->GetStringWidth(u"ab", 2, 1);
    const std::vector<uint32_t> px = Pixels();
    EXPECT_GT(kvtest::Channel(px[100 * 640 + 100], 16), 100);  // the box's top-left
    // The box is 16 high, or as high as the letters drawn 2 lower with a row to spare.
    const int h = drv->TextBoxHeight();
    EXPECT_EQ(h, std::max(16, drv->GetFontHeight() + 4));
    EXPECT_GT(kvtest::Channel(px[(99 + h) * 640 + 100 + w - 1], 16), 100);  // its bottom-right
    EXPECT_EQ(px[(100 + h) * 640 + 100 + w / 2] & 0xFFFFFF, 0u);
    EXPECT_EQ(px[100 * 640 + 100 + w] & 0xFFFFFF, 0u);
    EXPECT_EQ(text.GetAttrib()->dwFontIndex, 0u);
}

// A wrapped text's background fills its whole box, every line of it, and nothing outside.
TEST_F(UIDriverText, AWrappedTextsBackgroundCoversItsBox)
{
    drv->SetBatchFlag(0);
    SGfxTextAttri3D* attr = text.GetAttrib();
    attr->dwColor = 0xFFFFFFFFu;
    attr->dwFormat = kGfxTextWrap;
    attr->rcClip = RECT{100, 100, 140, 160};
    attr->dwBkColor = 0xFFFF0000u;
    Clear();
    drv->FastShowString(u"ab ab ab ab", -1, 100, 100);
    const std::vector<uint32_t> px = Pixels();
    const auto red = [&](int x, int y)
    {
        const uint32_t c = px[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)];
        return kvtest::Channel(c, 16) > 100 && kvtest::Channel(c, 8) < 50;
    };
    EXPECT_TRUE(red(139, 100));
    EXPECT_TRUE(red(139, 130));  // below the first line
    EXPECT_TRUE(red(100, 159));  // the box's last row
    EXPECT_FALSE(red(100, 160));
    EXPECT_FALSE(red(140, 130));
    attr->dwFormat = 6;
    attr->rcClip = RECT{0, 0, 0, 0};
}

// A text is drawn as wide as the driver measures it, with every gap the interface uses: the text
// device lays it out to the measured width, and the last glyph's ink ends where the measure puts
// that character, so a label cut to its width keeps its text inside it.
TEST_F(UIDriverText, TextIsDrawnAsWideAsItIsMeasured)
{
    drv->SetBatchFlag(0);
    // The columns a glyph's ink covers, from its cell's left edge.
    const auto inkColumns = [&](char16_t c)
    {
        SGfxGlyph g;
        EXPECT_TRUE(font.GetGlyphW(c, &g));
        int first = g.width, last = -1;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.coverage[size_t(y) * g.width + x])
                {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{g.left + first, g.left + last};
    };
    for (const std::u16string line : {u"Constitution", u"Wolf(8 lv)", u"中文字体", u"Magic defence"})
        for (const int gap : {0, 1, 2})
        {
            SCOPED_TRACE(testing::Message() << "gap " << gap);
            const int measured = drv->GetStringWidth(line.c_str(), gap, 1);
            SGfxTextAttri3D& attr = *text.GetAttrib();
            attr.nCharGap = gap;
            DWORD lines = 0;
            int height = 0, widest = 0;
            ASSERT_EQ(
                text.CalcAllInfo_Lines(line.c_str(), -1, 0, 0, 1 << 20, &lines, nullptr, nullptr, &height, &widest), 1);
            EXPECT_EQ(widest, measured);

            Clear();
            drv->ShowString(line.c_str(), -1, 100, 100, 0xFFFFFFFFu, 0, gap, 0);
            const std::vector<uint32_t> px = Pixels();
            int left = 640, right = -1;
            for (int y = 90; y < 140; ++y)
                for (int x = 0; x < 640; ++x)
                    if (px[size_t(y) * 640 + x] & 0xFFFFFF)
                    {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_EQ(left, 100 + inkColumns(line.front()).first);
            EXPECT_EQ(right, 100 + measured - Cx(line.back()) + inkColumns(line.back()).second);
        }
}

TEST_F(UIDriverText, ShadowsFallOneRightThreeDownOnTheTextDevice)
{
    drv->SetBatchFlag(0);
    auto box = [&](auto pred)
    {
        const std::vector<uint32_t> px = Pixels();
        int l = 640, t = 480, r = -1, b = -1;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (pred(px[size_t(y) * 640 + x]))
                {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    r = std::max(r, x);
                    b = std::max(b, y);
                }
        return std::vector<int>{l, t, r, b};
    };
    auto red = [](uint32_t c) { return kvtest::Channel(c, 16) > 150 && kvtest::Channel(c, 8) < 90; };
    auto dark = [](uint32_t c) { return kvtest::Channel(c, 16) < 50 && kvtest::Channel(c, 8) < 50; };
    vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080u, 1.0f, 0);
    drv->ShowString(u"HIH", -1, 100, 100, 0xFFFF0000u, 0, 2, 0);
    const std::vector<int> plain = box(red);
    vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080u, 1.0f, 0);
    drv->ShowStringAndShadow(u"HIH", -1, 100, 100, 0xFFFF0000u, 0, 2, 0);
    const std::vector<int> shown = box(red), shadow = box(dark);
    EXPECT_EQ(shown, plain);
    EXPECT_EQ(shadow[2], shown[2] + 1);
    EXPECT_EQ(shadow[3], shown[3] + 1);
    EXPECT_GE(shown[1], 102);  // drawn at y + 2
}

TEST_F(UIDriverText, TheFontRendererPathDrawsAndCountsLines)
{
    drv->EnableTrueTypeFont(1);
    Clear();
    drv->ShowString(u"HIH", -1, 100, 100, 0xFFFFFFFFu, 0x80FF0000u, 2, 1);
    EXPECT_EQ(drv->GetFontRender(1)->GetCachedTextCount(), 1u);
    EXPECT_EQ(drv->GetFontRender(0)->GetCachedTextCount(), 0u);
    const std::vector<uint32_t> px = Pixels();
    int lit = 0;
    for (int y = 100; y < 120; ++y)
        for (int x = 100; x < 130; ++x) lit += (px[size_t(y) * 640 + x] & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 10);
    EXPECT_EQ(px[100 * 640 + 99] & 0xFFFFFF, 0u);  // no background box on this path
    drv->SetFontType(0);
    DWORD lines = 0;
    const int w = drv->GetStringWidth(u"ab", 0, 1);
    EXPECT_EQ(drv->GetLines(u"abab", -1, static_cast<DWORD>(w + 1), lines, 0, 2), 2);
    EXPECT_EQ(lines, 2u);
    EXPECT_EQ(drv->GetLines(nullptr, -1, 100, lines, 0, 2), 0);
    drv->EnableTrueTypeFont(0);
    // The text device lays each character out at the width the driver measures.
    const int w2 = drv->GetStringWidth(u"ab", 0, 1);
    EXPECT_EQ(drv->GetLines(u"abab", -1, static_cast<DWORD>(w2 + 1), lines, 0, 2), 2);
    EXPECT_EQ(text.GetAttrib()->nCharGap, 0);
}
}  // namespace

namespace
{
TEST_F(UIDriverText, QuickFormsAndRangesUseTheAttributeBlock)
{
    drv->SetBatchFlag(0);
    auto lit = [&]
    {
        int n = 0;
        for (uint32_t c : Pixels()) n += (c & 0xFFFFFF) != 0;
        return n;
    };
    SGfxTextAttri3D* attr = text.GetAttrib();
    attr->dwColor = 0xFFFFFFFFu;
    attr->dwFormat = 6;
    Clear();
    drv->FastShowString(u"HIH", 0, 100, 100);  // length 0: nothing
    EXPECT_EQ(lit(), 0);
    attr->dwBkColor = 0xFF0000FFu;
    drv->FastShowString(u"HIH", -1, 100, 100);
    EXPECT_GT(lit(), 0);
    EXPECT_EQ(attr->dwBkColor, 0u);  // the background is used once
    drv->ShowStringInRange(u"wrapped text", -1, 10, 20, 50, 40, 0xFFFFFFFFu, 0xFF000000u, 1, 3);
    EXPECT_EQ(attr->dwFormat, 8u);
    EXPECT_EQ(attr->rcClip.left, 10);
    EXPECT_EQ(attr->rcClip.bottom, 60);
    EXPECT_EQ(attr->nLineGap, 3);
    EXPECT_EQ(attr->dwFontIndex, 0u);

    // The shadow pass moves the clip rectangle with it and puts it back.
    attr->rcClip = RECT{0, 0, 640, 480};
    attr->dwFormat = 6;
    Clear();
    drv->FastShowStringAdnShadow(u"HIH", -1, 100, 100);
    EXPECT_GT(lit(), 0);
    EXPECT_EQ(attr->rcClip.left, 0);
    EXPECT_EQ(attr->dwColor, 0xFFFFFFFFu);

    // The font-object form reports the last control sequence it passed.
    char16_t last[12] = {u'x'};
    int width = 1000;
    EXPECT_EQ(drv->GetStringNumbInWidth(u"a&105b&2001002003c", 12, width, last), 12);
    EXPECT_EQ(std::u16string(last), u"&105");
    width = 1000;
    EXPECT_EQ(drv->GetStringNumbInWidth(u"a&105b&2001002003c", 18, width, last), 18);
    EXPECT_EQ(std::u16string(last), u"&2001002003");
    EXPECT_EQ(width, Cx(u'a') + 2 + Cx(u'b') + 2 + Cx(u'c'));
}
}  // namespace

namespace
{
// Scenes of pictures, fills and strings drawn through the batched stream give the pixels of
// drawing every call at once, in fewer draws where the calls do not cover each other: a
// picture drawn after a string over it still covers it.
TEST_F(UIDriverText, TheBatchedStreamKeepsTheOrderOfPicturesFillsAndStrings)
{
    IDirect3DDevice8* dev = vantor.Device();
    const DWORD a = drv->BuildPic(uitest::kTex256A, &mng, 0, 0, 32, 32, 256, 256);
    const DWORD b = drv->BuildPic(uitest::kTex8, &mng, 0, 0, 8, 8, 8, 8);
    const DWORD c = drv->BuildPic(uitest::kTex256A, &mng, 40, 40, 12, 12, 256, 256);  // over a's texture
    const struct
    {
        const char* name;
        std::function<void()> draw;
        UINT batchedDraws;  // 0: not checked
    } scenes[] = {
        {"labelled icons in a row",
         [&]
         {
             for (int i = 0; i < 8; ++i)
             {
                 drv->DrawPic(a, 20 + 40 * i, 20);
                 drv->ShowString(u"12", -1, 22 + 40 * i, 30, 0xFFFFFFFFu, 0x80FF0000u, 0, 0);
             }
         },
         3},
        {"a picture, a string and a picture over both, twice",
         [&]
         {
             for (int k = 0; k < 2; ++k)
             {
                 drv->DrawPic(a, 100 + 60 * k, 100);
                 drv->ShowStringAndShadow(u"HIH", -1, 100 + 60 * k, 104, 0xFFFF0000u, 0x80000000u, 0, 0);
                 drv->DrawPic(c, 104 + 60 * k, 106);
             }
         },
         0},
        {"a clipped string between pictures, and a string under a later picture",
         [&]
         {
             drv->DrawPic(b, 10, 200);
             drv->ShowStringInRange(u"wrapped text here", -1, 10, 200, 50, 40, 0xFF00FF00u, 0xFF000000u, 0, 2);
             drv->DrawPic(b, 30, 210);
             drv->FillScreen(12, 204, 30, 10, 0x800000FFu, 0.0f);
             drv->ShowString(u"HI", -1, 300, 300, 0xFFFFFFFFu, 0, 0, 0);
             drv->DrawPic(b, 301, 303);
         },
         0},
    };
    for (const auto& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        drv->SetBatchFlag(0);
        Clear();
        D3D8Test_RecordDraws(dev, TRUE);
        scene.draw();
        const UINT eachDraws = D3D8Test_RecordedDrawCount(dev);
        const std::vector<uint32_t> each = Pixels();

        drv->SetBatchFlag(1);
        Clear();
        D3D8Test_RecordDraws(dev, TRUE);
        scene.draw();
        drv->EndBatch();
        const UINT batchedDraws = D3D8Test_RecordedDrawCount(dev);
        D3D8Test_RecordDraws(dev, FALSE);
        EXPECT_EQ(drv->GetStreamPartCount(), 0);
        EXPECT_EQ(Pixels(), each);
        EXPECT_LE(batchedDraws, eachDraws);
        if (scene.batchedDraws)
        {
            EXPECT_EQ(batchedDraws, scene.batchedDraws);
        }
    }
    // The picture drawn last covers the string under it, whose pixels show around it.
    const std::vector<uint32_t> px = Pixels();
    EXPECT_EQ(px[306 * 640 + 304], uitest::UITexel(uitest::kTex8, 3, 3));
    int textAround = 0;
    for (int y = 300; y < 320; ++y)
        for (int x = 300; x < 330; ++x)
            if (x >= 309 || y >= 311 || x < 301 || y < 303) textAround += (px[size_t(y) * 640 + x] & 0xFFFFFF) != 0;
    EXPECT_GT(textAround, 10);
    // Nothing is left to the font's glyph sink once the stream is drawn.
    EXPECT_EQ(font.GetGlyphSink(), nullptr);
}
}  // namespace

namespace
{
// Strings staged in the stream are drawn before the font drops the glyph texture's cells for
// later strings that do not fit beside them.
TEST_F(UIDriverText, StagedStringsAreDrawnBeforeTheirGlyphsLeaveTheGlyphTexture)
{
    auto distinct = [](char16_t first)
    {
        std::u16string s;
        for (int i = 0; i < 700; ++i) s.push_back(static_cast<char16_t>(first + i));
        return s;
    };
    const std::u16string a = distinct(u'\x4E00'), b = distinct(u'\x5400');
    auto scene = [&]
    {
        drv->ShowString(u"HIH", -1, 100, 100, 0xFFFF0000u, 0, 0, 0);
        drv->ShowString(a.c_str(), -1, 0, 200, 0xFFFFFFFFu, 0, 0, 0);
        drv->ShowString(b.c_str(), -1, 0, 300, 0xFF00FF00u, 0, 0, 0);
    };
    drv->SetBatchFlag(0);
    Clear();
    scene();
    const std::vector<uint32_t> each = Pixels();
    drv->SetBatchFlag(1);
    Clear();
    const uint32_t generation = font.GetTextureGeneration();
    scene();
    EXPECT_NE(font.GetTextureGeneration(), generation);  // cells were dropped on the way
    drv->EndBatch();
    EXPECT_EQ(Pixels(), each);
}
}  // namespace
