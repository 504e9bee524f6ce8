#include "ui/controls/UIEditNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/base/error_log_capture.h"
#include "testing/ui_gfx_file.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/tests/render/ui_textures.h"
#include "ui/text/UIHyperlinkMng.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
std::u16string EditStr(const CUIEditString& s)
{
    return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// A driver measuring with a 16-pixel font object, a picture manager whose gfx 1 is 16 x 20
// and a hyperlink manager.
class UIEditNodeTest : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
        ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
        drv = std::make_unique<CUIDriver>();
        SBUILDUIDRIVER build{vantor.Device(), &text, &font};
        {
            kvtest::ErrorLogCapture quiet;  // the font renderers have no configured font
            ASSERT_EQ(drv->uidrvBuildUIDriver(&build), 1);
        }
        kvtest::GfxFileDesc desc;
        kvtest::GfxFrameDesc frame;
        frame.height = 20;
        desc.frames.push_back(frame);
        desc.gfx.push_back(kvtest::GfxEntry{1, 0, 1});
        const std::vector<uint8_t> bytes = kvtest::GfxFileBytes(desc);
        gfx = std::make_unique<CUIGfxMng>();
        ASSERT_EQ(gfx->LoadFromBytes(bytes.data(), bytes.size()), 1);
        links = std::make_unique<CUIHyperlinkMng>();
        node.nCharGap = 2;
        node.nLineGap = 2;
    }
    void TearDown() override
    {
        links.reset();
        gfx.reset();
        drv.reset();
        text.Release();
        font.Release();
        UITextures::TearDown();
    }
    int W(char16_t c) { return drv->GetFontWidth(c); }
    // Parses text with the given switches; the result, the counter's growth in added.
    int Parse(const char16_t* t, int gfxOn = 1, int linkOn = 1, int colorOn = 1)
    {
        node.strText = t;
        int counter = 0, changed = 0;
        const int r = node.UpdateGfx(counter, changed, gfxOn, linkOn, colorOn);
        added = counter;
        return r;
    }

    CGfxFont font;
    CGfxTextDevice3D text;
    std::unique_ptr<CUIDriver> drv;
    std::unique_ptr<CUIGfxMng> gfx;
    std::unique_ptr<CUIHyperlinkMng> links;
    UIEditNode node;
    int added = 0;
};

TEST_F(UIEditNodeTest, RepairsMalformedCodesByTheirPatterns)
{
    struct Case
    {
        const char16_t* in;
        const char16_t* out;
        int added;
    } cases[] = {
        {u"a&1", u"a&199", 2},
        {u"&212", u"&2125255255", 7},
        {u"&30000000000", u"&30080160000", 0},
        {u"&30000000001", u"&30160200001", 0},
        {u"&3", u"&30080160000", 10},
        {u"&<0005abc", u"&<0005abc&>", 2},
        {u"&<5ab&>", u"&<5000ab&>", 3},
        {u"x&>", u"x&<0000  &>", 8},
        {u"ab&", u"ab&&", 1},
        {u"&<0005ab&&>", u"&<0005ab*&>", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Parse(c.in), 1) << EditStr(CUIEditString(c.in)).size();
        EXPECT_EQ(EditStr(node.strText), c.out);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(node.UnitCount(), node.strText.GetLength() + 1);
    }
    EXPECT_EQ(Parse(u"&30160200001&199&2001002003"), 0);  // nothing to repair
    EXPECT_EQ(Parse(u""), 0);
    EXPECT_EQ(node.UnitCount(), 1);
}

TEST_F(UIEditNodeTest, UnitsAndWidthsOfEachCode)
{
    Parse(u"a&1");
    EXPECT_EQ(node.GetAllUnitWidth(), W(u'a'));  // the colour code has no width
    EXPECT_EQ(node.Unit(1).nType, EDIT_UNIT_SYSCOLOR);
    EXPECT_EQ(node.Unit(1).nStrNumb, 4);

    Parse(u"&30000000000b");
    EXPECT_EQ(node.Unit(0).nType, EDIT_UNIT_GFX);
    EXPECT_EQ(node.Unit(0).dwData, 1u);
    EXPECT_EQ(node.Unit(12).nPos, 8 + 2);  // 8 pixels and the gap
    EXPECT_EQ(node.GfxArray.m_nCount, 1);
    Parse(u"&30160200001");
    EXPECT_EQ(node.nBottom - node.nTop, 2 + 20);  // the tallest picture and the line gap

    Parse(u"&&<0004ab&>");
    EXPECT_EQ(node.Unit(0).nType, EDIT_UNIT_AMP);
    EXPECT_EQ(node.Unit(1).nType, EDIT_UNIT_AMP);
    EXPECT_EQ(node.Unit(2).nType, EDIT_UNIT_CHAR);  // "<" and the digits are text
    Parse(u"&&<0004ab&>", 1, 1, 0);
    EXPECT_EQ(node.Unit(0).nType, EDIT_UNIT_CHAR);
    EXPECT_EQ(node.Unit(1).nType, EDIT_UNIT_HYPERLINK);
    EXPECT_EQ(node.Unit(1).nStrNumb, 10);

    Parse(u"&1", 1, 1, 0);
    EXPECT_EQ(EditStr(node.strText), u"&1");
    EXPECT_EQ(node.Unit(0).nType, EDIT_UNIT_CHAR);
    EXPECT_EQ(node.Unit(1).nType, EDIT_UNIT_CHAR);
    Parse(u"&", 1, 1, 0);  // a last "&" is doubled also with colour codes off
    EXPECT_EQ(EditStr(node.strText), u"&&");
    EXPECT_EQ(node.UnitCount(), 3);

    // One link unit group: one caret step crosses it.
    Parse(u"&<0005abc");
    EXPECT_EQ(node.GetRightUnitStrNumb(0), 11);
    EXPECT_EQ(node.GetLeftUnitStrNumb(11), 11);
    EXPECT_EQ(node.Unit(11).nPos, W(u'a') + W(u'b') + W(u'c') + 6);
}

TEST_F(UIEditNodeTest, LinksTakeTheirRectangleAndAreReleased)
{
    const uint32_t id = links->CreateHyperlink();
    ASSERT_EQ(id, 1u);
    Parse(u"x&<0001a&2255000000b&199&>");
    const UIHyperlinkDesc* d = links->GetHyperlinkDesc(id);
    ASSERT_NE(d, nullptr);
    const int start = W(u'x') + 2;
    EXPECT_EQ(d->Left(), start);
    EXPECT_EQ(d->Right(), start + W(u'a') + 2 + W(u'b') + 2);  // colour codes skipped
    EXPECT_EQ(d->rcLink[3], 16);
    node.ReleaseResource(0, node.strText.GetLength());
    EXPECT_EQ(links->IsValid(id), 0);
    EXPECT_EQ(node.Unit(1).dwData, 0u);
    EXPECT_EQ(links->CreateHyperlink(), 1u);
}

TEST_F(UIEditNodeTest, HitTestsAndCaretPositions)
{
    Parse(u"a&30160200001b");
    node.UpdateData(400, 0, 10, 0);
    const int picLeft = W(u'a') + 2;
    const int x0 = 10 + picLeft;                 // box x of the picture's left edge
    EXPECT_EQ(node.WindowToIndex(x0 + 4), 1);    // left half: the code's start
    EXPECT_EQ(node.WindowToIndex(x0 + 14), 13);  // right half: after it
    EXPECT_EQ(node.IndexToWindow(0), 10 - 2);
    EXPECT_EQ(node.IndexToWindow(13), 10 + picLeft + 16 + 2 - 2);
    EXPECT_EQ(node.GetLeftUnitWidth(13), 16);
    EXPECT_EQ(node.GetRightUnitWidth(1), 16);
    EXPECT_EQ(node.GetRightUnitWidth(0), W(u'a'));
    EXPECT_EQ(node.WindowToGfx(picLeft + 1), 1);
    EXPECT_EQ(node.WindowToGfx(0), 0);
    EXPECT_EQ(node.GetTextWidth(5, 2), 0);
    EXPECT_EQ(node.GetTextWidth(-3, 1), W(u'a'));
}

TEST_F(UIEditNodeTest, PlacingScrollingAndSelecting)
{
    Parse(u"abcdefgh");
    const int a = W(u'a') + 2;  // every character of this font's Latin letters in the test
    (void)a;
    int three = node.GetTextWidth(0, 3);
    node.UpdateData(three, 0, 0, 100);
    EXPECT_EQ(node.nTop, 100);
    EXPECT_EQ(node.nShowBegin, 0);
    EXPECT_EQ(node.nShowNumb, 3);
    EXPECT_EQ(node.nShowWidth, three);
    const int hide = node.Unit(2).nPos;
    node.UpdateData(three, hide, 0, 100);
    EXPECT_EQ(node.nShowBegin, 2);
    EXPECT_EQ(node.nShowOffsetX, 0);
    node.Select(6, 1);
    EXPECT_EQ(node.bSelect, 1);
    EXPECT_EQ(node.nSelStart, 1);
    EXPECT_EQ(node.nSelEnd, 6);
    EXPECT_EQ(node.nSelBegin, 2);
    EXPECT_EQ(node.nSelNumb, 3);  // the whole visible part
    node.Select(3, 4);
    EXPECT_EQ(node.nSelBegin, 3);
    EXPECT_EQ(node.nSelNumb, 1);
    EXPECT_EQ(node.nSelWidth, W(u'd') + 2);
    node.Select(2, 2);
    EXPECT_EQ(node.nSelNumb, 0);
    node.SetTopOffset(5);
    EXPECT_EQ(node.nTop, 105);
    node.CancelSelect();
    EXPECT_EQ(node.bSelect, 0);
    int width = 1000;
    EXPECT_EQ(node.GetLengInWidth(0, width), 8);
    EXPECT_EQ(width, node.GetAllUnitWidth());
}

TEST_F(UIEditNodeTest, CodeTestsAtAnIndex)
{
    node.strText = u"&&&105x&>";
    EXPECT_EQ(node.IsRightCtrlChar(0), 1);
    EXPECT_EQ(node.IsLeftCtrlChar(2), 1);
    EXPECT_EQ(node.IsRightSysColor(2), 0);  // preceded by "&"
    node.strText = u"a&105b&<";
    EXPECT_EQ(node.IsRightSysColor(1), 1);
    EXPECT_EQ(node.IsLeftSysColor(5), 1);
    EXPECT_EQ(node.IsRightHyperlink(6), 0);  // fewer than four characters left
    node.strText = u"ab&>";
    EXPECT_EQ(node.IsLeftHyperlink(4), 1);
    node.strText = u"a&&>";
    EXPECT_EQ(node.IsLeftHyperlink(4), 0);
    node.strText = u"a&b";
    EXPECT_EQ(node.IsCanInsertNumb(2), 0);
    EXPECT_EQ(node.IsCanInsertNumb(1), 1);
    EXPECT_EQ(node.IsCanInsertNumb(9), 0);
    EXPECT_EQ(node.IsRightEndColor(0), 0);
}

TEST(NormalizeMarkup, RepairsPastedTextWhateverTheSwitches)
{
    struct Case
    {
        const char16_t* in;
        const char16_t* out;
        int changed;
    } cases[] = {
        {u"x&1", u"x&199", 1},
        {u"&<0005", u"&<0005  &>", 1},
        {u"&>", u"&<0000  &>", 1},
        {u"a&", u"a&&", 1},
        {u"&&1", u"&&1", 0},
        {u"&2", u"&2255255255", 1},
        {u"&<0005ab&>&1", u"&<0005ab&>&199", 1},
        {u"plain & text", u"plain & text", 0},
    };
    for (const Case& c : cases)
    {
        CUIEditString s(c.in);
        EXPECT_EQ(NormalizeMarkup(s), c.changed) << EditStr(s).size();
        EXPECT_EQ(EditStr(s), c.out);
    }
}
}  // namespace
