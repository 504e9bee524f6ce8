#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "system/config/SystemConfig.h"
#include "ui/controls/UIListNode.h"
#include "ui/render/FontRender.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "vantor/GfxTextDeviceBase.h"

namespace
{
class UIListNode : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        SGfxTextAttri3D* a = Drv().GetFontInfo();
        ASSERT_NE(a, nullptr);
        a->nCharGap = 0;
        a->nLineGap = 2;
        fh = Drv().GetFontHeight();
        ASSERT_GT(fh, 0);
    }
    SUIListNode Laid(const char16_t* text, int width, int gfx, int links, int wholeKeen)
    {
        SUIListNode n;
        n.SetString(text, width, 3, 7, gfx, links, wholeKeen);
        return n;
    }
    int fh = 0;
};

// The same rows measured by the text device and, with true-type fonts on, by the font renderer.
class UIListNodeBothPaths : public UIListNode
{
protected:
    void SetUp() override
    {
        m_savedConfig = g_CfgMirvane;
        uitest::UseCjkFontRenderers(g_CfgMirvane);
        UIListNode::SetUp();
    }
    void TearDown() override
    {
        UIListNode::TearDown();
        g_CfgMirvane = m_savedConfig;
    }
    SSystemConfig m_savedConfig;
};

TEST_F(UIListNode, OneLineRowsAreAsWideAsTheirTextUnlessWholeKeen)
{
    const SUIListNode empty = Laid(u"", 200, 1, 1, 0);
    EXPECT_EQ(empty.nLines, 1);
    EXPECT_EQ(empty.Width(), 2);
    EXPECT_EQ(empty.Height(), fh + 2);
    EXPECT_EQ(empty.left, 3);
    EXPECT_EQ(empty.top, 7);

    const SUIListNode word = Laid(u"abc", 200, 1, 1, 0);
    EXPECT_EQ(word.Width(), Drv().GetStringWidth(u"abc", 3, 0, 1, 1, 1) + 2);
    EXPECT_EQ(Laid(u"abc", 200, 1, 1, 1).Width(), 200);

    // Wrapped rows keep the full width and take one line height per line.
    const SUIListNode wrapped = Laid(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh", 60, 0, 0, 0);
    ASSERT_GT(wrapped.nLines, 1);
    EXPECT_EQ(wrapped.Width(), 60);
    EXPECT_EQ(wrapped.Height(), (fh + 2) * wrapped.nLines);
}

TEST_F(UIListNode, RunsComeFromLinksAndPicturesOnlyWithLinksOn)
{
    const char16_t* text = u"ab&<0007link&>cd&30160320001";
    struct Case
    {
        int gfx, links, runs;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 1, 1}, Case{1, 1, 2}})
    {
        SCOPED_TRACE(testing::Message() << "gfx " << c.gfx << " links " << c.links);
        SUIListNode n = Laid(text, 300, c.gfx, c.links, 0);
        EXPECT_EQ(n.RunCount(), c.runs);
    }
    SUIListNode n = Laid(text, 300, 1, 1, 0);
    const SUIRectNode* link = n.Run(0);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsHyperlink());
    EXPECT_EQ(link->nStart, 8);  // the link's own text, after the code
    EXPECT_EQ(link->nLength, 4);
    EXPECT_EQ(link->dwNumber, 7u);
    EXPECT_EQ(link->bActive, 1);
    EXPECT_EQ(n.GetCurActiveRect(link->left, link->top), 0);
    EXPECT_EQ(n.FindHyperlinkByHandle(8), link);
    EXPECT_EQ(n.FindHyperlinkByHandle(7), nullptr);

    const SUIRectNode* pic = n.Run(1);
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(pic->IsGfx());
    EXPECT_EQ(pic->dwNumber, 1u);
    EXPECT_EQ(pic->Instance.dwGfxID, 1u);
    EXPECT_EQ(pic->right - pic->left, 16);
    EXPECT_EQ(n.FindGfxByHandle(1), nullptr);
    EXPECT_EQ(n.FindGfxByHandle(2), pic);
    // A picture taller than the font widens its line once: 32 - line gap - font height.
    EXPECT_EQ(n.Height(), fh + 2 + std::max(0, (pic->bottom - pic->top) - 2 - fh));

    CUIEditString part;
    EXPECT_EQ(n.GetCurActiveString(0, part), 1);
    EXPECT_EQ(std::u16string(part.GetString()), u"link");
    EXPECT_EQ(n.GetCurActiveString(5, part), 0);
}

TEST_F(UIListNode, ActiveStringsAndRunRangesAndSwap)
{
    SUIListNode n;
    n.strText = u"go north, go";
    EXPECT_EQ(n.AddActiveString(u"go", 300, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(std::u16string(n.strText.GetString()), u"&<0000go&> north, go");  // only the first
    CUIEditString active;
    ASSERT_EQ(n.GetCurActiveString(0, active), 1);
    EXPECT_EQ(std::u16string(active.GetString()), u"go");
    SUIListNode later;
    later.strText = u"walk to the gate";
    EXPECT_EQ(later.AddActiveString(u"gate", 300, 0, 0, 1, 1, 0), 0);
    ASSERT_EQ(later.GetCurActiveString(0, active), 1);
    EXPECT_EQ(std::u16string(active.GetString()), u"gate");
    EXPECT_EQ(n.AddActiveString(u"south", 300, 0, 0, 1, 1, 0), -1);
    EXPECT_EQ(n.AddActiveString(nullptr, 300, 0, 0, 1, 1, 0), -1);

    // Ranges without measuring: a link to its "&>", a picture code of 12.
    SUIListNode r;
    r.strText = u"x&<0001ab&>y&30160320001z";
    SUIRectNode two[2];
    r.Runs.Insert(0, &two[0]);
    r.Runs.Insert(1, &two[1]);
    r.UpdatePos(1, 1);
    EXPECT_EQ(r.Run(0)->nStart, 1);
    EXPECT_EQ(r.Run(0)->nLength, 8);
    EXPECT_EQ(r.Run(1)->nStart, 12);
    EXPECT_EQ(r.Run(1)->nLength, 12);

    SUIListNode a, b;
    a.strText = u"a";
    a.nFlashCount = 3;
    a.dwItemData = 1;
    b.strText = u"b";
    b.dwItemData = 2;
    a.Swap(b);
    EXPECT_EQ(std::u16string(a.strText.GetString()), u"b");
    EXPECT_EQ(a.dwItemData, 2u);
    EXPECT_EQ(a.nFlashCount, 3);  // flash counts stay
    EXPECT_EQ(b.nFlashCount, 0);
}
// A link's run is its own text, after the "&<" code and its digits up to the "&>", whichever
// path measures the row; AddActiveString finds the run it made on both.
TEST_F(UIListNodeBothPaths, LinkRunsAreTheSameOnBothPaths)
{
    ASSERT_NE(Drv().GetFontRender(0), nullptr);
    const char16_t* text = u"go &<0012abcd&> and &<0003ef&>";
    const std::vector<std::pair<int, int>> expected = {{9, 4}, {26, 2}};
    for (const int trueType : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "true-type " << trueType);
        Drv().EnableTrueTypeFont(trueType);
        ASSERT_EQ(Drv().IsTrueTypeFontEnable(), trueType);
        const SUIListNode n = Laid(text, 600, 0, 1, 0);
        std::vector<std::pair<int, int>> ranges;
        for (int i = 0; i < n.RunCount(); ++i) ranges.emplace_back(n.Run(i)->nStart, n.Run(i)->nLength);
        EXPECT_EQ(ranges, expected);

        SUIListNode active;
        active.strText = u"walk to the gate";
        EXPECT_EQ(active.AddActiveString(u"gate", 600, 0, 0, 0, 1, 0), 0);
        CUIEditString word;
        ASSERT_EQ(active.GetCurActiveString(0, word), 1);
        EXPECT_EQ(std::u16string(word.GetString()), u"gate");
    }
    Drv().EnableTrueTypeFont(0);
}
}  // namespace
