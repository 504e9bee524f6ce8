#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/items/boards/PublicMessageDlg.h"
#include "client/items/boards/UIDispMessage.h"
#include "client/tests/support/hud_layouts.h"
#include "system/config/SystemConfig.h"
#include "testing/temp_dir.h"
#include "ui/core/UIWndBase.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"

namespace
{
// A node of a fixed size, standing for a measured text.
class FixedNode : public CMsgTextNodeBase
{
public:
    FixedNode(int w, int h) : m_nFixedWidth(w), m_nFixedHeight(h) {}
    void Render(int, int) override {}
    int CalcWidth() override { return m_nWidth = m_nFixedWidth; }
    int GetHeight() override { return m_nFixedHeight; }

private:
    int m_nFixedWidth;
    int m_nFixedHeight;
};

class PublicMessages : public testing::Test
{
protected:
    void SetUp() override
    {
        m_layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), {{"publicMessageWnd", 0, 300, 40}});
    }

    kvtest::TempDir m_dir;
    std::unique_ptr<CUIResourceFile> m_layouts;
    plat::TestClock m_clock;
};

const CMsgTextNode_txt& TextNode(const SPublicMessage& m, size_t i)
{
    return static_cast<const CMsgTextNode_txt&>(*m.nodes[i]);
}

// Texts before Create, other kinds and empty texts are dropped; a colour index outside 0-9
// becomes 0; a leading tag colours the rest in font 0, any other text is yellow in font 1.
TEST_F(PublicMessages, AddMessageFiltersAndParsesTags)
{
    CPublicMessageDlg dlg;
    dlg.AddMessage(0, u"early", 1, 3);
    EXPECT_TRUE(dlg.GetMessages().empty());
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetX(), Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution) / 2 - dlg.GetLayoutWidth() / 2);
    EXPECT_EQ(dlg.GetY(), 10);
    dlg.AddMessage(1, u"other kind", 1, 3);
    dlg.AddMessage(0, u"", 1, 3);
    dlg.AddMessage(0, nullptr, 1, 3);
    EXPECT_TRUE(dlg.GetMessages().empty());

    dlg.AddMessage(0, u"#redDanger", 1, 10);
    dlg.AddMessage(0, u"#red", 1, 9);
    dlg.AddMessage(0, u"a#red b", 0, -1);
    dlg.AddMessage(0, u"#pinkx", 2, 4);
    ASSERT_EQ(dlg.GetMessages().size(), 4u);
    auto it = dlg.GetMessages().begin();
    const SPublicMessage& tagged = *it++;
    EXPECT_EQ(tagged.nColour, 0);
    ASSERT_EQ(tagged.nodes.size(), 1u);
    EXPECT_EQ(TextNode(tagged, 0).m_strText, u"Danger");
    EXPECT_EQ(TextNode(tagged, 0).m_nFontIndex, 0);
    EXPECT_EQ(TextNode(tagged, 0).m_dwColour, 0xFFFF6A6Au);
    const SPublicMessage& bare = *it++;
    EXPECT_EQ(bare.nColour, 9);
    ASSERT_EQ(bare.nodes.size(), 1u);
    EXPECT_EQ(TextNode(bare, 0).m_strText, u"");
    const SPublicMessage& inner = *it++;
    EXPECT_EQ(inner.nColour, 0);
    ASSERT_EQ(inner.nodes.size(), 1u);
    EXPECT_EQ(TextNode(inner, 0).m_strText, u"a#red b");
    EXPECT_EQ(TextNode(inner, 0).m_nFontIndex, 1);
    EXPECT_EQ(TextNode(inner, 0).m_dwColour, 0xFFFFFF00u);
    const SPublicMessage& pink = *it++;
    EXPECT_EQ(TextNode(pink, 0).m_dwColour, 0xFFFF1493u);
    EXPECT_EQ(pink.bStarted, 0);
    EXPECT_EQ(pink.dwStart, 0xFFFFFFFFu);
}

// The width is the node widths plus their gaps, at most 1024; the height the tallest node;
// a line up to 400 pixels gets a centred 400-pixel bar, a wider one 20 pixels more.
TEST(PublicMessageLayout, WidthsGapsAndBars)
{
    struct SCase
    {
        std::vector<int> widths;
        int width;
    };
    for (const SCase& c : {SCase{{298}, 300}, SCase{{300, 198}, 502}, SCase{{900, 400}, 1024}, SCase{{}, 0}})
    {
        SPublicMessage m;
        int h = 10;
        for (int w : c.widths) m.nodes.push_back(std::make_unique<FixedNode>(w, h++));
        m.Layout();
        EXPECT_EQ(m.nWidth, c.width);
        EXPECT_EQ(m.nHeight, c.widths.empty() ? 0 : 9 + static_cast<int>(c.widths.size()));
    }
    int x = 0, w = 0;
    CPublicMessageDlg::BarSpan(1024, 300, x, w);
    EXPECT_EQ(x, 312);
    EXPECT_EQ(w, 400);
    CPublicMessageDlg::BarSpan(1024, 500, x, w);
    EXPECT_EQ(x, 252);
    EXPECT_EQ(w, 520);
}

// Three messages are drawn and start their clocks; the fourth waits unstarted until one of
// them has expired (12, 5 or 3 seconds after its first drawing).
TEST_F(PublicMessages, ThreeAtATimeEachForItsDuration)
{
    CPublicMessageDlg dlg;
    ASSERT_TRUE(dlg.Create());
    m_clock.SetTickCount(0xFFFFFFFFull - 1000);  // the tick counter wraps during the test
    dlg.AddMessage(0, u"twelve", 0, 0);
    dlg.AddMessage(0, u"five", 1, 0);
    dlg.AddMessage(0, u"three", 2, 0);
    dlg.AddMessage(0, u"fourth", 1, 0);
    dlg.Render(0, 0);
    auto at = [&dlg](size_t i) -> const SPublicMessage& { return *std::next(dlg.GetMessages().begin(), long(i)); };
    EXPECT_EQ(at(0).bStarted, 1);
    EXPECT_EQ(at(2).bStarted, 1);
    EXPECT_EQ(at(3).bStarted, 0);
    m_clock.Advance(3000);
    dlg.Render(0, 0);
    ASSERT_EQ(dlg.GetMessages().size(), 4u);  // not yet past 3 s
    m_clock.Advance(1);
    dlg.Render(0, 0);
    ASSERT_EQ(dlg.GetMessages().size(), 3u);
    EXPECT_EQ(at(2).text, u"fourth");
    EXPECT_EQ(at(2).bStarted, 0);
    dlg.Render(0, 0);
    EXPECT_EQ(at(2).bStarted, 1);
    m_clock.Advance(2000);
    dlg.Render(0, 0);
    ASSERT_EQ(dlg.GetMessages().size(), 2u);
    EXPECT_EQ(at(1).text, u"fourth");
    m_clock.Advance(7000);
    dlg.Render(0, 0);
    EXPECT_TRUE(dlg.GetMessages().empty());
}

// The overlay never counts as under the mouse.
TEST_F(PublicMessages, NeverUnderTheMouse)
{
    CPublicMessageDlg dlg;
    ASSERT_TRUE(dlg.Create());
    CUIWndBase::SetMouseOnWindow(1);
    dlg.MouseOn(10, 10, 0);
    EXPECT_EQ(CUIWndBase::IsMouseOnWindow(), 0);
}

// Display kind 1 hands the text and colour index to the public window for 5 seconds and
// resets the channel's attribute; kinds 0, 2 and 3 show nothing.
TEST_F(PublicMessages, DisplayKindOneReachesTheWindow)
{
    ShowDispMessage(1, u"lost", -1, -1, -1, nullptr, 0, 4, 1);  // no window: dropped
    CPublicMessageDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (int kind : {0, 2, 3}) ShowDispMessage(kind, u"none", -1, 13, -1, nullptr, 0, 0, 1);
    EXPECT_TRUE(dlg.GetMessages().empty());
    const std::u16string longText(300, u'x');
    ShowDispMessage(1, longText.c_str(), -1, -1, -1, u"second", 0, 7, 1);
    ASSERT_EQ(dlg.GetMessages().size(), 1u);
    EXPECT_EQ(dlg.GetMessages().front().text.size(), 255u);
    EXPECT_EQ(dlg.GetMessages().front().nColour, 7);
    EXPECT_EQ(dlg.GetMessages().front().nDuration, 1);
    const CUIDispMsgAttr& attr = CUIDispMessage_PublicMsg::Get().m_Attr;
    EXPECT_TRUE(attr.text.empty());
    EXPECT_TRUE(attr.text2.empty());
    EXPECT_EQ(attr.nValue1, -1);
    EXPECT_EQ(attr.nColour, 0);
    EXPECT_EQ(attr.nValue5, 1);
}
}  // namespace
