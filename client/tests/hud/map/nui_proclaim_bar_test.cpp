#include <gtest/gtest.h>

#include "client/hud/map/NUIProclaimBar.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"

namespace
{
class ProclaimBar : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), {{"ProclaimBar", 3, 300, 20}});
    }

    hudtest::AudioGuard m_audio;
    std::unique_ptr<CUIResourceFile> m_layouts;
};

// The text scrolls in the bar's manager right of the name, inside label 2; a second
// proclamation removes the first at once, and the bar hides when the text leaves.
TEST_F(ProclaimBar, ScrollsInItsManagerAndANewOneReplacesTheRunningOne)
{
    CScrollMsgMng& mng = GetProclaimScrollMng();
    const size_t before = mng.GetCount();
    CNUIProclaimBar bar;
    ASSERT_EQ(1, bar.Create());
    const UIRect& text = bar.GetTextRect();
    EXPECT_EQ(2, text.left);
    EXPECT_EQ(22, text.right);
    EXPECT_EQ(12, text.bottom);
    bar.SetWindowPosition(100, 50);

    bar.ShowProclaim(0, u"系统公告", u"first");
    EXPECT_EQ(1, bar.IsShown());
    EXPECT_EQ(u"&<0000系统公告&>：", bar.GetNameText());
    EXPECT_EQ(0xFFFFFF00u, bar.GetFirstColour());
    EXPECT_EQ(0xFF2A975Bu, bar.GetSecondColour());
    EXPECT_EQ(1, bar.GetChild(1)->IsRender());
    EXPECT_EQ(0, bar.GetChild(0)->IsRender());
    const int32_t first = bar.GetScrollId();
    const SScrollMsgText* running = mng.Find(static_cast<uint32_t>(first));
    ASSERT_NE(nullptr, running);
    const UIRect& name = bar.GetNameRect();
    EXPECT_EQ(102, name.left);  // screen coordinates
    EXPECT_EQ(52, name.top);
    EXPECT_EQ(name.right - 100 + 2, running->param.x);
    EXPECT_EQ(22 - (name.right - 100) - 2, running->param.width);
    EXPECT_EQ(10, running->param.height);
    EXPECT_EQ(40.0f, running->param.speed);
    EXPECT_EQ(&bar, running->param.parent);
    EXPECT_EQ(u"first", running->param.text);

    bar.ShowProclaim(0, u"Ann", u"second");
    EXPECT_EQ(1, bar.GetReplacedCount());
    EXPECT_EQ(nullptr, mng.Find(static_cast<uint32_t>(first)));
    EXPECT_EQ(1, bar.IsShown());  // the removed text's end does not hide the new one
    EXPECT_EQ(before + 1, mng.GetCount());
    EXPECT_EQ(u"Ann", bar.GetSender());

    mng.DelMessage(static_cast<uint32_t>(bar.GetScrollId()));
    EXPECT_EQ(0, bar.IsShown());
    EXPECT_EQ(-1, bar.GetScrollId());
    EXPECT_EQ(before, mng.GetCount());
}

// A bar destroyed while its text runs leaves nothing in the manager that calls it back.
TEST_F(ProclaimBar, DestroyedBarTakesItsTextAway)
{
    CScrollMsgMng& mng = GetProclaimScrollMng();
    const size_t before = mng.GetCount();
    {
        CNUIProclaimBar bar;
        ASSERT_EQ(1, bar.Create());
        bar.ShowProclaim(0, u"Ann", u"text");
        EXPECT_EQ(before + 1, mng.GetCount());
    }
    EXPECT_EQ(before, mng.GetCount());
}

// Only the name opens the player menu: a click on the scrolling text changes nothing, and
// without a chat window a click on the name does nothing either.
TEST_F(ProclaimBar, PointerOverTheNameOnly)
{
    CNUIProclaimBar bar;
    ASSERT_EQ(1, bar.Create());
    bar.ShowProclaim(0, u"Ann", u"text");
    const UIRect name = bar.GetNameRect();
    bar.MouseOn(name.right + 5, name.top + 1, 0);
    EXPECT_EQ(0, bar.GetHoverCursor());
    bar.MouseOn(name.left, name.top + 1, 0);
    EXPECT_EQ(CNUIProclaimBar::kHoverCursor, bar.GetHoverCursor());
    bar.MouseOut();
    EXPECT_EQ(0, bar.GetHoverCursor());
    bar.Click(1, name.left, name.top + 1);
    EXPECT_EQ(1, bar.IsShown());
}
}  // namespace
