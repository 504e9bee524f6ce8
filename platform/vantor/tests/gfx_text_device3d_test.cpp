#include <gtest/gtest.h>

#include "testing/d3d8/pixel_device.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
constexpr uint32_t kTextBlack = 0xFF000000u;

struct InkBox
{
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// The pixels that are not black (with `channels` set: that have one of those bits) and the
// box around them.
InkBox Ink(const kvtest::PixelDevice& dev, uint32_t channels = 0)
{
    InkBox box;
    const std::vector<uint32_t> px = dev.ReadBack();
    for (int y = 0; y < int(dev.Height()); ++y)
        for (int x = 0; x < int(dev.Width()); ++x)
        {
            const uint32_t p = px[size_t(y) * dev.Width() + x];
            if (p == kTextBlack || (channels && !(p & channels))) continue;
            ++box.count;
            box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
        }
    return box;
}

class GfxTextDevice3DTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(font.CreateFromFile(nullptr, 24), S_OK) << font.GetLastError();
        ASSERT_EQ(text.Create(dev.Device(), &font, 64, 0, 21, 3200), S_OK);
        Clear();
    }
    void Clear() { dev->Clear(0, nullptr, D3DCLEAR_TARGET, kTextBlack, 1.0f, 0); }

    kvtest::PixelDevice dev{160, 64};
    CGfxFont font;
    CGfxTextDevice3D text;
};
}  // namespace

TEST_F(GfxTextDevice3DTest, CjkLineInksInsideItsBoxOnly)
{
    EXPECT_EQ(text.GetFontHeight(), 24);
    EXPECT_EQ(text.GetLineSpacing(), 0);
    const char16_t* line = u"中文显示";
    const int width = font.GetTextCxW(line, -1);
    ASSERT_EQ(text.DrawTextTo2D(line, -1, 12, 10), S_OK);
    const InkBox ink = Ink(dev);
    EXPECT_GT(ink.count, 150);
    // The line's box: its advance wide, one font height (and the descent) high.
    EXPECT_GE(ink.x0, 12);
    EXPECT_LT(ink.x1, 12 + width);
    EXPECT_GE(ink.y0, 10);
    EXPECT_LT(ink.y1, 10 + 24 + 3);
    // Every character inked its own cell.
    for (int c = 0; c < 4; ++c)
    {
        const std::vector<uint32_t> px = dev.ReadBack();
        int lit = 0;
        for (int y = 10; y < 37; ++y)
            for (int x = 12 + c * width / 4; x < 12 + (c + 1) * width / 4; ++x)
                lit += px[size_t(y) * 160 + x] != kTextBlack;
        EXPECT_GT(lit, 20) << c;
    }
    // A count draws only the first characters.
    Clear();
    ASSERT_EQ(text.DrawTextTo2D(line, 2, 12, 10), S_OK);
    EXPECT_LT(Ink(dev).x1, 12 + width / 2 + 1);
}

TEST_F(GfxTextDevice3DTest, AttributesColourShadowScaleAndLines)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    EXPECT_EQ(a->dwFormat, 6u);
    a->dwColor = 0xFFFF0000u;
    ASSERT_EQ(text.DrawTextTo2D(u"中", -1, 4, 4), S_OK);
    const InkBox red = Ink(dev);
    EXPECT_GT(red.count, 50);
    for (uint32_t p : dev.ReadBack()) EXPECT_EQ(p & 0xFFFFu, 0u);  // red only, in any strength

    // A shadow: the shadow colour one pixel right and down under the text.
    Clear();
    a->bShadow = 1;
    a->dwShadowColor = 0xFF00FF00u;
    ASSERT_EQ(text.DrawTextTo2D(u"中", -1, 4, 4), S_OK);
    const InkBox shadow = Ink(dev, 0x0000FF00u);
    EXPECT_GT(shadow.count, 0);
    EXPECT_EQ(shadow.x1, red.x1 + 1);
    EXPECT_EQ(shadow.y1, red.y1 + 1);
    a->bShadow = 0;

    // Twice the scale: twice the ink box.
    Clear();
    a->fScaleX = a->fScaleY = 2.0f;
    ASSERT_EQ(text.DrawTextTo2D(u"中", -1, 4, 4), S_OK);
    const InkBox big = Ink(dev);
    EXPECT_NEAR(big.x1 - big.x0 + 1, 2 * (red.x1 - red.x0 + 1), 2);
    EXPECT_NEAR(big.y1 - big.y0 + 1, 2 * (red.y1 - red.y0 + 1), 2);
    a->fScaleX = a->fScaleY = 1.0f;

    // One-line format: a line break draws nothing; without it the second line is one font
    // height plus the spacing lower.
    Clear();
    ASSERT_EQ(text.DrawTextTo2D(u"中\n中", -1, 4, 4), S_OK);
    const InkBox one = Ink(dev);
    EXPECT_EQ(one.y1, red.y1);
    EXPECT_GT(one.x1, red.x1 + 20);
    Clear();
    a->dwFormat = kGfxTextPixelAligned;
    text.SetLineSpacing(5);
    ASSERT_EQ(text.DrawTextTo2D(u"中\r\n中", -1, 4, 4), S_OK);
    const InkBox two = Ink(dev);
    EXPECT_EQ(two.x1, red.x1);
    EXPECT_EQ(two.y1, red.y1 + 24 + 5);
}

TEST_F(GfxTextDevice3DTest, ShortTextsAreCachedAsNodes)
{
    EXPECT_EQ(text.GetTextureCacheSize(), 0u);  // no glyph texture before the first draw
    ASSERT_EQ(text.DrawTextTo2D(u"名字", -1, 4, 4), S_OK);
    EXPECT_EQ(text.GetTextureCacheSize(), 512u * 512u * 4u);
    const std::vector<uint32_t> first = dev.ReadBack();
    EXPECT_EQ(text.GetNumCacheNodes(), 1);
    Clear();
    ASSERT_EQ(text.DrawTextTo2D(u"名字", -1, 4, 4), S_OK);
    EXPECT_EQ(text.GetNumCacheNodes(), 1);
    EXPECT_EQ(dev.ReadBack(), first);  // drawn from the node, the same pixels
    ASSERT_EQ(text.DrawTextTo2D(u"名字", 1, 4, 30), S_OK);
    EXPECT_EQ(text.GetNumCacheNodes(), 2);
    // 21 characters are cached, 22 are not.
    const std::u16string longText(22, u'字');
    ASSERT_EQ(text.DrawTextTo2D(longText.c_str(), 21, 0, 30), S_OK);
    EXPECT_EQ(text.GetNumCacheNodes(), 3);
    ASSERT_EQ(text.DrawTextTo2D(longText.c_str(), -1, 0, 30), S_OK);
    EXPECT_EQ(text.GetNumCacheNodes(), 3);
    text.DiscardCacheNodes();
    EXPECT_EQ(text.GetNumCacheNodes(), 0);

    // A small cache drops the least recently drawn node.
    CGfxTextDevice3D small;
    ASSERT_EQ(small.Create(dev.Device(), &font, 2, 0, 21, 5), S_OK);
    for (const char16_t* t : {u"一", u"二", u"一", u"三"}) ASSERT_EQ(small.DrawTextTo2D(t, -1, 0, 0), S_OK);
    EXPECT_EQ(small.GetNumCacheNodes(), 2);                        // 一 and 三; 二 left
    ASSERT_EQ(small.DrawTextTo2D(u"四五六七八", -1, 0, 0), S_OK);  // all 5 characters
    EXPECT_EQ(small.GetNumCacheNodes(), 1);

    // A device reset drops the nodes and refuses drawing until restored.
    EXPECT_EQ(text.DrawTextTo2D(u"名字", -1, 4, 4), S_OK);
    EXPECT_EQ(text.Invalidate(), S_OK);
    EXPECT_EQ(text.GetNumCacheNodes(), 0);
    EXPECT_EQ(text.DrawTextTo2D(u"名字", -1, 4, 4), D3DERR_INVALIDCALL);
    EXPECT_EQ(text.Restore(), S_OK);
    EXPECT_EQ(text.DrawTextTo2D(u"名字", -1, 4, 4), S_OK);
}

TEST(GfxTextDevice3D, CreateRefusesMissingPartsAndUnbuiltDeviceFails)
{
    kvtest::PixelDevice dev(8, 8);
    CGfxFont font;
    CGfxTextDevice3D text;
    EXPECT_EQ(text.DrawTextTo2D(u"a", -1, 0, 0), E_FAIL);
    EXPECT_EQ(text.Restore(), E_FAIL);
    EXPECT_EQ(text.GetFontHeight(), 0);
    EXPECT_EQ(text.Create(nullptr, &font, 64, 0, 21, 3200), E_INVALIDARG);
    EXPECT_EQ(text.Create(dev.Device(), nullptr, 64, 0, 21, 3200), E_INVALIDARG);
    EXPECT_EQ(text.Create(dev.Device(), &font, -1, 0, 21, 3200), E_INVALIDARG);
    // A font set without a loaded font: nothing to draw with.
    ASSERT_EQ(text.Create(dev.Device(), &font, 64, 0, 21, 3200), S_OK);
    EXPECT_EQ(text.DrawTextTo2D(u"a", -1, 0, 0), E_FAIL);
    EXPECT_EQ(text.DrawTextTo2D(nullptr, -1, 0, 0), E_INVALIDARG);
}

namespace
{
class GfxTextRichDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(font.CreateFromFile(nullptr, 24), S_OK) << font.GetLastError();
        ASSERT_EQ(text.Create(dev.Device(), &font, 64, 0, 21, 3200), S_OK);
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kTextBlack, 1.0f, 0);
        w = font.GetCxFont(u'中', kGfxCharWidthGap);  // a character's width in a line
    }
    // Pixels of the box [x0, x1) x [y0, y1) that have any of the channel bits.
    int Count(int x0, int y0, int x1, int y1, uint32_t channels)
    {
        const std::vector<uint32_t> px = dev.ReadBack();
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, int(dev.Height())); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, int(dev.Width())); ++x)
                n += (px[size_t(y) * dev.Width() + x] & channels) != 0;
        return n;
    }

    kvtest::PixelDevice dev{200, 120};
    CGfxFont font;
    CGfxTextDevice3D text;
    int w = 0;
};
}  // namespace

TEST_F(GfxTextRichDrawTest, WrappedTextStaysInsideTheClipRectangle)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    a->dwFormat = kGfxTextWrap;
    a->dwColor = 0xFFFFFFFFu;
    const RECT clip{10, 4, 10 + 2 * w + 1, 4 + 2 * 24};  // two characters, two lines
    a->rcClip = clip;
    ASSERT_EQ(text.DrawTextTo2D(u"中中中中中中", -1, 10, 4), S_OK);
    const InkBox ink = Ink(dev);
    EXPECT_GT(ink.count, 100);
    EXPECT_GE(ink.x0, clip.left);
    EXPECT_LT(ink.x1, clip.right);
    EXPECT_GE(ink.y0, clip.top);
    EXPECT_LT(ink.y1, clip.bottom);
    // Both lines are inked; the third is cut off.
    EXPECT_GT(Count(10, 4, 10 + 2 * w, 4 + 24, 0xFFFFFF), 50);
    EXPECT_GT(Count(10, 4 + 24, 10 + 2 * w, 4 + 48, 0xFFFFFF), 50);
    // The glyphs are in the text colour: white, grey where anti-aliased.
    for (uint32_t p : dev.ReadBack())
    {
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
    }
    // The explicit form clips to its own rectangle for this call only.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kTextBlack, 1.0f, 0);
    const RECT narrow{10, 4, 10 + w / 2, 30};
    ASSERT_EQ(text.DrawTextTo2D(u"中中", -1, 10, 4, &narrow, 6, 1.0f, 1.0f), S_OK);
    EXPECT_LT(Ink(dev).x1, 10 + w / 2);
    EXPECT_EQ(a->dwFormat, kGfxTextWrap);
}

TEST_F(GfxTextRichDrawTest, ColourCodesChangeTheDrawnColour)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    a->dwFormat = kGfxTextMarkup | kGfxTextOneLine | kGfxTextPixelAligned;
    a->dwColor = 0xFF00FF00u;
    // Character colour 2 (red), ended; then RGB blue; then the text colour again.
    ASSERT_EQ(text.DrawTextTo2D(u"&102中&199中&2000000255中&199中", -1, 0, 0), S_OK);
    EXPECT_GT(Count(0, 0, w, 30, 0xFF0000), 30);
    EXPECT_EQ(Count(0, 0, w, 30, 0x00FFFF), 0);
    EXPECT_GT(Count(w, 0, 2 * w, 30, 0x00FF00), 30);
    EXPECT_EQ(Count(w, 0, 2 * w, 30, 0xFF00FF), 0);
    EXPECT_GT(Count(2 * w, 0, 3 * w, 30, 0x0000FF), 30);
    EXPECT_EQ(Count(2 * w, 0, 3 * w, 30, 0xFFFF00), 0);
    EXPECT_GT(Count(3 * w, 0, 4 * w, 30, 0x00FF00), 30);
    // A selected range takes the selection colour.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kTextBlack, 1.0f, 0);
    a->nSelStart = 1, a->nSelEnd = 2, a->dwSelColor = 0xFFFF0000u;
    ASSERT_EQ(text.DrawTextTo2D(u"中中中", -1, 0, 0), S_OK);
    EXPECT_EQ(Count(0, 0, w, 30, 0xFF0000), 0);
    EXPECT_GT(Count(w, 0, 2 * w, 30, 0xFF0000), 30);
    EXPECT_EQ(Count(w, 0, 2 * w, 30, 0x00FF00), 0);
}

TEST_F(GfxTextRichDrawTest, OutlineAndLinksDrawTheirColours)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    a->dwFormat = 0x406;
    a->dwColor = 0xFFFF0000u;
    a->dwOutlineColor = 0xFF0000FFu;
    ASSERT_EQ(text.DrawTextTo2D(u"中", -1, 20, 20), S_OK);
    const InkBox red = Ink(dev, 0xFF0000), blue = Ink(dev, 0x0000FF);
    EXPECT_GT(red.count, 50);
    EXPECT_EQ(blue.x0, red.x0 - 1);
    EXPECT_EQ(blue.x1, red.x1 + 1);

    // A link in the callback's colour, underlined.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kTextBlack, 1.0f, 0);
    a->dwFormat = 0x186;
    a->dwColor = 0xFFFFFFFFu;
    a->pfnLinkColor = [](uint32_t id) -> D3DCOLOR { return id == 9 ? 0xFF00FF00u : 0; };
    ASSERT_EQ(text.DrawTextTo2D(u"&<0009中&>", -1, 0, 0), S_OK);
    EXPECT_GT(Count(0, 0, w, 30, 0x00FF00), 30);
    EXPECT_EQ(Count(0, 0, w, 30, 0xFF00FF), 0);
    EXPECT_EQ(Count(1, 23, w - 1, 24, 0x00FF00), w - 2);  // the underline row
}

TEST_F(GfxTextRichDrawTest, InnerBufferTakesTextAndIsDrawnToTheScreen)
{
    ASSERT_EQ(text.CreateInnerBuf(2, 64, 32, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), S_OK);
    EXPECT_EQ(text.GetInnerBufCount(), 3);
    EXPECT_EQ(text.GetInnerBuf(0), nullptr);
    CGfxTextInnerBuf* buf = text.GetInnerBuf(2);
    ASSERT_NE(buf, nullptr);
    ASSERT_NE(buf->GetSurface(), nullptr);
    const RECT band{0, 0, 64, 32};
    ASSERT_EQ(buf->Fill(&band, 0xFF0000FFu), S_OK);
    text.GetAttrib()->dwColor = 0xFFFF0000u;
    const RECT clip{4, 2, 60, 30};
    ASSERT_EQ(text.DrawTextToInnerBuf(2, u"中", -1, 0, 0, &clip, 6, 0), S_OK);
    // Nothing on the screen yet.
    EXPECT_EQ(Ink(dev).count, 0);
    ASSERT_EQ(text.DrawInnerBufTo2D(2, 100, 50, 1.0f, 1.0f), S_OK);
    const InkBox all = Ink(dev);
    EXPECT_EQ(all.x0, 100);
    EXPECT_EQ(all.y0, 50);
    EXPECT_EQ(all.x1, 163);
    EXPECT_EQ(all.y1, 81);
    EXPECT_EQ(all.count, 64 * 32);
    // The glyph is red inside the clip, the fill blue around it.
    EXPECT_GT(Count(104, 52, 104 + w, 80, 0xFF0000), 50);
    EXPECT_EQ(Count(100, 50, 104, 82, 0xFF0000), 0);
    EXPECT_EQ(Count(100, 50, 104, 82, 0x0000FF), 4 * 32);

    // The buffer goes; bad indexes and sizes fail and draw nothing.
    EXPECT_EQ(text.ReleaseInnerBuf(2), S_OK);
    EXPECT_EQ(text.GetInnerBuf(2), nullptr);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kTextBlack, 1.0f, 0);
    EXPECT_LT(text.DrawInnerBufTo2D(2, 0, 0, 1.0f, 1.0f), 0);
    EXPECT_LT(text.DrawTextToInnerBuf(2, u"中", -1, 0, 0, nullptr, 6, 0), 0);
    EXPECT_LT(text.ReleaseInnerBuf(2), 0);
    EXPECT_LT(text.CreateInnerBuf(-1, 16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 0);
    EXPECT_LT(text.CreateInnerBuf(256, 16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 0);
    EXPECT_LT(text.CreateInnerBuf(0, 0, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 0);
    EXPECT_LT(text.CreateInnerBuf(0, 16, 16, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED), 0);
    ASSERT_EQ(text.CreateInnerBuf(0, 16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), S_OK);
    EXPECT_LT(text.DrawTextToInnerBuf(0, nullptr, -1, 0, 0, nullptr, 6, 0), 0);
    EXPECT_LT(text.DrawTextToInnerBuf(0, u"中", -5, 0, 0, nullptr, 6, 0), 0);
    EXPECT_LT(text.DrawTextTo2D(u"中", -2, 0, 0), 0);
    EXPECT_LT(text.DrawTextTo2D(nullptr, 1, 0, 0, nullptr, 8, 1.0f, 1.0f), 0);
    EXPECT_EQ(Ink(dev).count, 0);
}

TEST_F(GfxTextRichDrawTest, DepthWordsDrawAtTheBlocksDepth)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    auto draw = [&](uint32_t format, float depth, D3DCOLOR color)
    {
        a->dwFormat = format;
        a->fDepth = depth;
        a->dwColor = color;
        return text.DrawTextTo2D(u"中", -1, 20, 20);
    };
    // With the depth test (0x66) a farther text is hidden by a nearer one, a nearer one shows.
    ASSERT_EQ(draw(0x66, 0.3f, 0xFFFF0000u), S_OK);
    ASSERT_EQ(draw(0x66, 0.6f, 0xFF00FF00u), S_OK);
    EXPECT_EQ(Count(0, 0, 200, 120, 0x00FF00), 0);
    ASSERT_EQ(draw(0x66, 0.1f, 0xFF0000FFu), S_OK);
    EXPECT_GT(Count(0, 0, 200, 120, 0x0000FF), 50);
    // Only covered texels write depth: a farther stroke shows inside the hollow of a
    // nearer glyph's box.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kTextBlack, 1.0f, 0);
    a->dwFormat = 0x66, a->fDepth = 0.3f, a->dwColor = 0xFFFF0000u;
    ASSERT_EQ(text.DrawTextTo2D(u"口", -1, 20, 20), S_OK);
    const InkBox box = Ink(dev, 0xFF0000);
    a->fDepth = 0.6f, a->dwColor = 0xFF00FF00u;
    ASSERT_EQ(text.DrawTextTo2D(u"中", -1, 20, 20), S_OK);
    EXPECT_GT(Count(box.x0 + 4, box.y0 + 4, box.x1 - 3, box.y1 - 3, 0x00FF00), 5);
    // Without the test bit the depth does not hide anything.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kTextBlack, 1.0f, 0);
    ASSERT_EQ(draw(0x26, 0.6f, 0xFF00FF00u), S_OK);
    EXPECT_GT(Count(0, 0, 200, 120, 0x00FF00), 50);
}
