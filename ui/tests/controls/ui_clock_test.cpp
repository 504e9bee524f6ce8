#include <gtest/gtest.h>

#include <string>

#include "system/config/SystemConfig.h"
#include "testing/d3d8/pixel_device.h"
#include "ui/controls/UICtrlClock.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "win32/clock.h"

namespace
{
using UIClock = uitest::UIControls;

TEST(ClockSweep, PerimeterPositionsMapToTheFiveSegments)
{
    struct Case
    {
        int f;
        int vertex, x, y;
    };
    // 26 x 26: v = 13, perimeter 104.
    const Case cases[] = {{0, 1, 13, 0},  {12, 1, 25, 0}, {13, 2, 26, 0}, {38, 2, 26, 25}, {39, 3, 26, 26},
                          {64, 3, 1, 26}, {65, 4, 0, 26}, {90, 4, 0, 1},  {91, 5, 0, 0},   {103, 5, 12, 0}};
    for (const Case& c : cases)
    {
        int v = 0, x = 0, y = 0;
        ClockSweepByPerimeter(c.f, 26, 26, v, x, y);
        EXPECT_EQ(v, c.vertex) << c.f;
        EXPECT_EQ(x, c.x) << c.f;
        EXPECT_EQ(y, c.y) << c.f;
    }
}

TEST_F(UIClock, ColourClockMovesOnePerimeterPixelPer10MsAndStops)
{
    plat::TestClock clock;
    CColorClock c;
    c.InitClock(26, 26, 0x80000000u);
    c.SetClock(0, 0);
    EXPECT_EQ(c.IsInClock(), 0u);
    c.SetClock(GetTickCount(), 1040);
    ASSERT_EQ(c.IsInClock(), 1040u);
    plat::AdvanceClock(10);
    c.Logic();
    EXPECT_EQ(c.GetLastPos(), 1);
    plat::AdvanceClock(120);
    c.Logic();
    EXPECT_EQ(c.Instance().nSweepVertex, 2);
    EXPECT_EQ(c.Instance().nSweepX, 26);
    EXPECT_EQ(c.Instance().nSweepY, 0);
    EXPECT_EQ(c.IsOver(), 0);
    plat::AdvanceClock(910);
    c.Logic();
    EXPECT_EQ(c.IsInClock(), 0u);
    CColorClock odd;
    odd.InitClock(-3, 10, 0);
    EXPECT_EQ(odd.Height(), 1);

    // A started clock darkens its area; the swept-off part stays clear.
    CColorClock d;
    d.InitClock(26, 26, 0xFF0000FFu);
    d.SetClock(GetTickCount(), 1040);
    plat::AdvanceClock(520);  // half way round: the left half is still covered
    Clear();
    d.Render(100, 100);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 105, 113), 0xFF0000FFu);
    EXPECT_EQ(At(px, 120, 113), 0xFF000000u);
}

TEST_F(UIClock, CellCountShortcutAndFinishFlash)
{
    plat::TestClock clock;
    CUICtrlClock cell;
    EXPECT_EQ(cell.Width(), 26);
    EXPECT_EQ(cell.GetMiddleState(), MIDDLE_STATE_NONE);
    cell.SetPillNumb(10000);
    EXPECT_EQ(cell.GetPillString().IsEmpty(), 1);
    cell.SetPillNumb(0);
    EXPECT_EQ(std::u16string(cell.GetPillString().GetString()), u"0");
    cell.SetPillNumb(42);
    EXPECT_EQ(cell.GetPillX(), 26 - Drv().GetStringWidth(u"42", 1, 0));
    EXPECT_EQ(cell.GetPillY(), 28 - Drv().GetFontHeight());
    cell.SetShortcutString(u"Ctrl+Shift+1");
    EXPECT_EQ(std::u16string(cell.GetShortcutString().GetString()), u"Ct+Sh+1");
    cell.SetShortcutString(u"Alt+Q");
    EXPECT_EQ(std::u16string(cell.GetShortcutString().GetString()), u"Al+Q");
    EXPECT_EQ(cell.GetShortcutWidth(), Drv().GetStringWidth(u"Al+Q", 1, 0));
    cell.SetShortcutString(u"");
    EXPECT_EQ(cell.GetShortcutWidth(), 0);

    cell.SetClock(1000, 1000);  // already over: no clock, no flash
    cell.Render(0, 0);
    EXPECT_EQ(cell.IsCoolling(), 0);
    cell.SetClock(0, 100);
    cell.Render(0, 0);
    EXPECT_EQ(cell.IsCoolling(), 0);
    plat::AdvanceClock(150);
    cell.Render(0, 0);  // the cool-down ends: the finish flash starts
    EXPECT_EQ(cell.IsCoolling(), 1);
    plat::AdvanceClock(499);
    Clear();
    cell.Render(0, 0);
    EXPECT_EQ(cell.IsCoolling(), 1);
    EXPECT_NE(At(Pixels(), 10, 10), 0xFF000000u);  // the cell fill
    plat::AdvanceClock(1);
    cell.Render(0, 0);
    EXPECT_EQ(cell.IsCoolling(), 0);

    Clear();
    cell.RenderEx(0, 0);
    const uint32_t dark = At(Pixels(), 27, 27);
    Clear();
    Drv().FillScreen(0, 0, 28, 28, 0xB2050505u, 0.0f);
    EXPECT_EQ(dark, At(Pixels(), 27, 27));
}

TEST_F(UIClock, ShortcutLabelIsHiddenByTheOption)
{
    CUICtrlClock cell;
    cell.SetShortcutString(u"Ctrl+1");
    cell.SetWindowPosition(10, 10);
    for (int hide : {0, 1})
    {
        g_CfgMirvane.m_UI.ui_HideShortcut = hide;
        Clear();
        cell.Render(0, 0);
        const auto px = Pixels();
        EXPECT_EQ(CountColor(px, 10, 10, 40, 20, 0xFFFFFF00u) > 0, hide == 0) << hide;
    }
}

TEST_F(UIClock, BuildMakesTheFlashPicturesOnce)
{
    ASSERT_EQ(CUICtrlClock::s_bIsBuildClock, 1);
    const DWORD first = CUICtrlClock::s_hButtonWhitePic[0];
    const __PICTILE_INFO* w0 = Drv().FastGetPicInfo(first);
    ASSERT_NE(w0, nullptr);
    EXPECT_EQ(w0->dwTexID, 72u);
    EXPECT_EQ(w0->dwWidth, 18u);
    EXPECT_EQ(w0->dwHeight, 26u);
    const __PICTILE_INFO* w3 = Drv().FastGetPicInfo(CUICtrlClock::s_hButtonWhitePic[3]);
    const __PICTILE_INFO* r0 = Drv().FastGetPicInfo(CUICtrlClock::s_hButtonRedPic[0]);
    ASSERT_NE(w3, nullptr);
    ASSERT_NE(r0, nullptr);
    EXPECT_EQ(r0->dwHeight, 25u);
    EXPECT_EQ(CUICtrlClock::Build(), 1);
    EXPECT_EQ(CUICtrlClock::s_hButtonWhitePic[0], first);

    // Pictures wrap to the next row when they would pass the texture's edge.
    DWORD pics[3] = {};
    CUICtrlClock::BuildPicArray(pics, 3, 72, 220, 0, 18, 26, 0, 2, 5);
    const __PICTILE_INFO* a = Drv().FastGetPicInfo(pics[0]);
    const __PICTILE_INFO* b = Drv().FastGetPicInfo(pics[1]);
    const __PICTILE_INFO* c = Drv().FastGetPicInfo(pics[2]);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->nLeft, 220);
    EXPECT_EQ(a->nTop, 0);
    EXPECT_EQ(b->nLeft, 238);  // 238 + 18 = 256 still fits
    EXPECT_EQ(b->nTop, 0);
    EXPECT_EQ(c->nLeft, 5);  // 256 + 18 > 256: the next row, from wrapX
    EXPECT_EQ(c->nTop, 28);
}
}  // namespace
