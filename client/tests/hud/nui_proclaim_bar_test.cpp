#include <gtest/gtest.h>

#include "client/hud/NUIProclaimBar.h"
#include "client/tests/hud/hud_layouts.h"

namespace
{
// A second proclamation replaces the running one; the bar hides when the text ends.
TEST(ProclaimBar, NewProclamationReplacesTheRunningOne)
{
    hudtest::AudioGuard audio;
    CNUIProclaimBar bar;
    bar.ShowProclaim(0, u"系统公告", u"first");
    EXPECT_EQ(1, bar.IsShown());
    EXPECT_EQ(u"&<0000系统公告&>：", bar.GetNameText());
    EXPECT_EQ(0xFFFFFF00u, bar.GetFirstColour());
    EXPECT_EQ(0xFF2A975Bu, bar.GetSecondColour());
    const int32_t first = bar.GetScrollId();
    bar.ShowProclaim(0, u"Ann", u"second");
    EXPECT_EQ(1, bar.GetReplacedCount());
    EXPECT_NE(first, bar.GetScrollId());
    EXPECT_EQ(u"Ann", bar.GetSender());
    EXPECT_EQ(u"second", bar.GetText());
    bar.OnScrollEnd();
    EXPECT_EQ(0, bar.IsShown());
    EXPECT_EQ(-1, bar.GetScrollId());
}
}  // namespace
