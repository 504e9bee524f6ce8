#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "testing/d3d8/pixel_device.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/render/FontRender.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/Vantor.h"

namespace
{
struct TextBox
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        ++count;
    }
};

class FontRenderText : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(font.Init(vantor.Device(), "simsun", 12, 12, nullptr, 0, 256), 1); }
    void Clear(uint32_t color)
    {
        vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0);
    }
    template <class Pred>
    TextBox Box(Pred pred) const
    {
        const std::vector<uint32_t> px = kvtest::ReadBackBuffer(vantor.Device());
        TextBox b;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (pred(px[size_t(y) * 640 + x])) b.Add(x, y);
        return b;
    }
    int Width(const char16_t* text)
    {
        SIZE s{};
        font.GetTextExtentPointA(text, -1, 1, &s);
        return s.cx;
    }
    // The colour of the character quad of the n-th drawn character of the newest text (one page).
    DWORD CharColor(int n) const { return font.GetCachedText(0)->Vertices[0][8 * n + 4].dwColor; }
    float CharTop(int n) const { return font.GetCachedText(0)->Vertices[0][8 * n + 5].y; }

    kvtest::HeadlessVantor vantor;
    CFontRender font;
};

auto IsRed = [](uint32_t c) { return kvtest::Channel(c, 16) > 150 && kvtest::Channel(c, 8) < 90; };
auto IsDark = [](uint32_t c) { return kvtest::Channel(c, 16) < 60 && kvtest::Channel(c, 8) < 60; };
auto IsGreen = [](uint32_t c) { return kvtest::Channel(c, 8) > 150 && kvtest::Channel(c, 16) < 90; };

TEST_F(FontRenderText, DrawAnswersByTextAndFont)
{
    EXPECT_EQ(font.DrawTextA(nullptr, 0, 0, 0xFFFFFFFFu, nullptr), E_FAIL);
    EXPECT_EQ(font.DrawTextA(u"", 0, 0, 0xFFFFFFFFu, nullptr), 1);
    const std::u16string longText(2048, u'a');
    EXPECT_EQ(font.DrawTextA(longText.c_str(), 0, 0, 0xFFFFFFFFu, nullptr), 0);
    EXPECT_EQ(font.GetCachedTextCount(), 1u);  // only the empty text
    const std::u16string fits(2047, u'a');
    EXPECT_EQ(font.DrawTextA(fits.c_str(), 0, 0, 0xFFFFFFFFu, nullptr), 1);
    CFontRender none;
    EXPECT_EQ(none.DrawTextA(u"a", 0, 0, 0xFFFFFFFFu, nullptr), E_FAIL);
}

TEST_F(FontRenderText, TextInItsColourWithAShadowBelowRight)
{
    Clear(0xFF808080u);
    ASSERT_EQ(font.DrawTextA(u"HIH", 100, 100, 0xFFFF0000u, nullptr), 1);
    const TextBox red = Box(IsRed), dark = Box(IsDark);
    ASSERT_GT(red.count, 10);
    EXPECT_EQ(dark.right, red.right + 1);
    EXPECT_EQ(dark.bottom, red.bottom + 1);
    EXPECT_GE(dark.left, red.left);
    EXPECT_GE(dark.top, red.top);
    EXPECT_GE(red.left, 99);
    EXPECT_GE(red.top, 99);
}

TEST_F(FontRenderText, OutlineModeDrawsTheOutlineAround)
{
    Clear(0xFF000000u);
    CTextRenderAttrib a;
    a.m_dwFlags = kTextMarkup | kTextEffect;
    a.m_byEffect = 1;
    a.m_dwEffectColor = 0x0000FF00u;
    ASSERT_EQ(font.DrawTextA(u"HIH", 100, 100, 0xFFFF0000u, &a), 1);
    const TextBox red = Box(IsRed), green = Box(IsGreen);
    ASSERT_GT(red.count, 10);
    ASSERT_GT(green.count, 10);
    EXPECT_LT(green.left, red.left);
    EXPECT_GT(green.right, red.right);
    EXPECT_LT(green.top, red.top);
    EXPECT_GT(green.bottom, red.bottom);
    EXPECT_NE(font.FindGlyph(u'H', 0x3200), nullptr);
    EXPECT_NE(font.FindGlyph(u'H', 0x0032), nullptr);
    // Both parts of a pair lie on one page.
    EXPECT_EQ(font.FindGlyph(u'H', 0x3200)->byPage, font.FindGlyph(u'H', 0x0032)->byPage);
}

TEST_F(FontRenderText, ClippedTextDrawsNothingOutsideItsRectangle)
{
    CTextRenderAttrib a;
    a.m_dwFlags = kTextMarkup | kTextClip;
    a.m_rcRect = RECT{100, 0, 130, 400};
    Clear(0xFF000000u);
    ASSERT_EQ(font.DrawTextA(u"WWWWWWWWWW", 95, 100, 0xFFFFFFFFu, &a), 1);
    const TextBox lit = Box([](uint32_t c) { return (c & 0xFFFFFF) != 0; });
    ASSERT_GT(lit.count, 10);
    EXPECT_GE(lit.left, 100);
    EXPECT_LT(lit.right, 130);
    // Wholly outside: nothing drawn, still 1.
    Clear(0xFF000000u);
    ASSERT_EQ(font.DrawTextA(u"WWWWWWWWWW", 300, 100, 0xFFFFFFFFu, &a), 1);
    EXPECT_EQ(Box([](uint32_t c) { return (c & 0xFFFFFF) != 0; }).count, 0);
}

TEST_F(FontRenderText, ColourCodesEscapesAndShortCodes)
{
    ASSERT_EQ(font.DrawTextA(u"a&105b&2255000000c&199d&199e", 0, 0, 0xFF123456u, nullptr), 1);
    EXPECT_EQ(CharColor(0) >> 24, 0u);  // takes the colour passed at draw time
    EXPECT_EQ(CharColor(1), Vantor_GetCharColorByIndex(5) | 0xFF000000u);
    EXPECT_EQ(CharColor(2), 0xFFFF0000u);
    EXPECT_EQ(CharColor(3), Vantor_GetCharColorByIndex(5) | 0xFF000000u);  // back to the colour before
    EXPECT_EQ(CharColor(4) >> 24, 0u);
    EXPECT_EQ(font.GetCachedText(0)->Triangles[0], 5 * 4);

    ASSERT_EQ(font.DrawTextA(u"&&", 0, 0, 0xFFFFFFFFu, nullptr), 1);
    EXPECT_EQ(font.GetCachedText(0)->nPageCount, 0);  // nothing drawn
    ASSERT_EQ(font.DrawTextA(u"&1x", 0, 0, 0xFFFFFFFFu, nullptr), 1);
    EXPECT_EQ(font.GetCachedText(0)->Triangles[0], 3 * 4);  // ordinary characters
    EXPECT_EQ(CFontRender::GetControlCharLength(u"&2123456789"), 11);
    EXPECT_EQ(CFontRender::GetControlCharLength(u"&&"), 1);
    EXPECT_EQ(CFontRender::GetControlCharLength(u"&105"), 4);
    EXPECT_EQ(CFontRender::GetControlCharLength(u"&1x"), 0);
    EXPECT_EQ(CFontRender::GetControlCharLength(nullptr), 0);
}

TEST_F(FontRenderText, CachedTextsMoveAndOtherAttributesLayOutAgain)
{
    ASSERT_EQ(font.DrawTextA(u"move", 10, 10, 0xFFFFFFFFu, nullptr), 1);
    const float left = font.GetCachedText(0)->Vertices[0][4].x;
    const size_t glyphs = font.GetGlyphCount();
    ASSERT_EQ(font.DrawTextA(u"move", 30, 15, 0xFFFFFFFFu, nullptr), 1);
    EXPECT_EQ(font.GetCachedTextCount(), 1u);
    EXPECT_EQ(font.GetGlyphCount(), glyphs);
    EXPECT_FLOAT_EQ(font.GetCachedText(0)->Vertices[0][4].x, left + 20);
    EXPECT_EQ(font.GetCachedText(0)->nY, 15);
    CTextRenderAttrib wrapped;
    wrapped.m_dwFlags = kTextMarkup | kTextWrap;
    wrapped.m_rcRect = RECT{0, 0, 300, 300};
    ASSERT_EQ(font.DrawTextA(u"move", 30, 15, 0xFFFFFFFFu, &wrapped), 1);
    EXPECT_EQ(font.GetCachedTextCount(), 2u);
    // The rectangle counts only under the clip and wrap flags.
    CTextRenderAttrib plain;
    plain.m_rcRect = RECT{1, 2, 3, 4};
    ASSERT_EQ(font.DrawTextA(u"move", 30, 15, 0xFFFFFFFFu, &plain), 1);
    EXPECT_EQ(font.GetCachedTextCount(), 2u);
}

TEST_F(FontRenderText, LineFeedsWrapAndBottomAlignment)
{
    SIZE size{};
    int lines = 0;
    CTextRenderAttrib a;
    ASSERT_EQ(font.GetTextInfo(u"A\nB", &a, &lines, nullptr, nullptr, &size), 1);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(size.cx, Width(u"AB"));
    a.m_dwFlags = kTextMarkup | kTextWrap;
    a.m_rcRect = RECT{0, 0, 500, 0};
    ASSERT_EQ(font.GetTextInfo(u"A\nB", &a, &lines, nullptr, nullptr, &size), 1);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(size.cy, 2 * font.GetLineHeight() + 2);
    ASSERT_EQ(font.GetTextInfo(u"", &a, &lines, nullptr, nullptr, &size), 1);
    EXPECT_EQ(lines, 0);

    // An inline space raises its line; the characters stand on its bottom.
    std::list<SGfxTextSpaceInfo> spaces;
    a.m_dwFlags = kTextMarkup;
    ASSERT_EQ(font.GetTextInfo(u"ab&30200400007cd", &a, &lines, nullptr, &spaces, &size), 1);
    ASSERT_EQ(spaces.size(), 1u);
    EXPECT_EQ(spaces.front().left, Width(u"ab"));
    EXPECT_EQ(spaces.front().right, Width(u"ab") + 20);
    EXPECT_EQ(spaces.front().bottom, 40);
    EXPECT_EQ(size.cy, 40);
    EXPECT_EQ(size.cx, Width(u"abcd") + 20);
    ASSERT_EQ(font.DrawTextA(u"ab&30200400007cd", 0, 0, 0xFFFFFFFFu, &a), 1);
    EXPECT_FLOAT_EQ(CharTop(0), -0.5f + 40 - font.GetLineHeight());
}

TEST_F(FontRenderText, LongWordsBreakInPlaceShortOnesMove)
{
    CTextRenderAttrib a;
    a.m_dwFlags = kTextMarkup | kTextWrap;
    a.m_rcRect = RECT{0, 0, Width(u"x") + Width(u" ") + 5 * Width(u"a"), 0};
    const std::u16string shortWord = u"x " + std::u16string(10, u'a');
    ASSERT_EQ(font.DrawTextA(shortWord.c_str(), 0, 0, 0xFFFFFFFFu, &a), 1);
    EXPECT_GT(CharTop(2), 0.0f);  // the word moved to the second line
    const std::u16string longWord = u"x " + std::u16string(45, u'a');
    ASSERT_EQ(font.DrawTextA(longWord.c_str(), 0, 0, 0xFFFFFFFFu, &a), 1);
    EXPECT_FLOAT_EQ(CharTop(2), -0.5f);  // not moved: it breaks where it passes the edge
    EXPECT_GT(CharTop(8), 0.0f);
}

TEST_F(FontRenderText, HyperlinkRunsSplitAtAWrap)
{
    std::list<SGfxTextHyperlinkInfo> links;
    CTextRenderAttrib a;
    int lines = 0;
    ASSERT_EQ(font.GetTextInfo(u"&<0012abcd&>", &a, &lines, &links, nullptr, nullptr), 1);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().dwLinkID, 12u);
    EXPECT_EQ(links.front().dwRange & 0xFFFF, 6u);
    EXPECT_EQ(links.front().dwRange >> 16, 4u);
    EXPECT_EQ(links.front().left, 0);
    EXPECT_EQ(links.front().right, Width(u"abcd"));

    a.m_dwFlags = kTextMarkup | kTextWrap;
    a.m_rcRect = RECT{0, 0, Width(u"ab") + 1, 0};
    ASSERT_EQ(font.GetTextInfo(u"&<0012abcd&>", &a, &lines, &links, nullptr, nullptr), 1);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(links.front().dwRange >> 16, 2u);
    EXPECT_EQ(links.back().dwRange & 0xFFFF, 8u);
    EXPECT_EQ(links.back().dwRange >> 16, 2u);
    EXPECT_EQ(links.back().left, 0);
    EXPECT_GT(links.back().top, links.front().top);

    // Underlined link glyphs are kept apart from plain ones.
    ASSERT_EQ(font.DrawTextA(u"a&<0003a&>", 0, 0, 0xFFFFFFFFu, nullptr), 1);
    EXPECT_NE(font.FindGlyph(u'a', 0), nullptr);
    EXPECT_NE(font.FindGlyph(u'a', 1), nullptr);
    CHyperlinkRenderAttrib noLine{0xFF00FF00u, 1};
    font.SetHyperlinkRenderAttrib(noLine);
    ASSERT_EQ(font.DrawTextA(u"b&<0003b&>", 0, 0, 0xFFFFFFFFu, nullptr), 1);
    EXPECT_EQ(font.FindGlyph(u'b', 1), nullptr);
    EXPECT_EQ(CharColor(1), 0xFF00FF00u);
}

TEST_F(FontRenderText, BatchesNest)
{
    Clear(0xFF000000u);
    CTextRenderAttrib outer, inner;
    EXPECT_EQ(font.EndBatchRender(), 0);
    ASSERT_EQ(font.BeginBatchRender(&outer), 1);
    EXPECT_EQ(font.IsInBatchRender(), 1);
    font.DrawTextA(u"outer", 100, 100, 0xFFFFFFFFu, nullptr);
    ASSERT_EQ(font.BeginBatchRender(&inner), 1);
    font.DrawTextA(u"inner", 100, 200, 0xFFFFFFFFu, nullptr);
    EXPECT_EQ(font.EndBatchRender(), 1);
    EXPECT_EQ(font.IsInBatchRender(), 1);
    font.DrawTextA(u"again", 100, 300, 0xFFFFFFFFu, nullptr);
    EXPECT_EQ(font.EndBatchRender(), 1);
    EXPECT_EQ(font.IsInBatchRender(), 0);
    const std::vector<uint32_t> px = kvtest::ReadBackBuffer(vantor.Device());
    for (int row : {100, 200, 300})
    {
        int lit = 0;
        for (int y = row; y < row + 16; ++y)
            for (int x = 100; x < 160; ++x) lit += (px[size_t(y) * 640 + x] & 0xFFFFFF) != 0;
        EXPECT_GT(lit, 20) << row;
    }
}
}  // namespace
