#include <gtest/gtest.h>

#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/UIShowClock.h"
#include "system/config/SystemConfig.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"

namespace
{
TEST(ShowClock, TwelveAndTwentyFourHourForms)
{
    const struct
    {
        int h, m, twentyFour;
        std::u16string text;
    } cases[] = {
        {0, 5, 0, u"上午 0:05"},  {11, 59, 0, u"上午 11:59"}, {12, 30, 0, u"下午 12:30"},
        {13, 7, 0, u"下午 1:07"}, {13, 7, 1, u"   13:07"},    {0, 5, 1, u"   00:05"},
    };
    for (const auto& c : cases)
    {
        std::tm t{};
        t.tm_hour = c.h;
        t.tm_min = c.m;
        EXPECT_EQ(c.text, CUIShowClock::FormatTime(t, c.twentyFour)) << c.h << ":" << c.m;
    }
}

// The clock reformats at most every 300 ms of the tick count and draws nothing while hidden.
TEST(ShowClock, ReformatsEveryThreeHundredMs)
{
    kvtest::TimeZoneGuard zone("UTC");
    plat::TestClock clock;
    const SConfigUI saved = g_CfgMirvane.m_UI;
    g_CfgMirvane.m_UI.ui_ChgHourShow = 1;
    g_CfgMirvane.m_UI.ui_NoTimeShow = 0;
    clock.SetTime(13 * 3600 + 7 * 60 + 59);
    CUIShowClock shown;
    shown.SetRect(10, 500, 400, 40);
    shown.task_after_render_window();
    EXPECT_EQ(u"   13:07", shown.GetShownText());
    EXPECT_EQ(325, shown.GetDrawX());
    EXPECT_EQ(500, shown.GetDrawY());
    clock.Advance(1000);
    shown.task_after_render_window();
    EXPECT_EQ(u"   13:08", shown.GetShownText());
    clock.SetTime(14 * 3600);  // the wall clock moves, the tick count does not
    shown.task_after_render_window();
    clock.Advance(299);
    shown.task_after_render_window();
    EXPECT_EQ(u"   13:08", shown.GetShownText());
    clock.Advance(1);
    shown.task_after_render_window();
    EXPECT_EQ(u"   14:00", shown.GetShownText());
    g_CfgMirvane.m_UI.ui_NoTimeShow = 1;
    shown.task_after_render_window();
    EXPECT_EQ(5, shown.GetDrawCount());
    g_CfgMirvane.m_UI = saved;
}
// Without arguments the clock takes the quick bar's rectangle, and nothing without a bar.
TEST(ShowClock, TakesTheQuickBarsRectangle)
{
    kvtest::TimeZoneGuard zone("UTC");
    plat::TestClock clock;
    CUIShowClock shown;
    shown.SetRect();
    EXPECT_EQ(0, shown.GetDrawY());
    CNUIQuickBar bar;
    bar.SetWindowPosition(30, 520);
    bar.SetWindowSize(500, 60);
    shown.SetRect();
    EXPECT_EQ(425, shown.GetDrawX());
    EXPECT_EQ(520, shown.GetDrawY());
}
}  // namespace
