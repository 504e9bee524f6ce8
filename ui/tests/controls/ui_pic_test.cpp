#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "win32/clock.h"

namespace
{
using UIPic = uitest::UIControls;

TEST_F(UIPic, StylesPlaceThePictures)
{
    const DWORD pic = Pic(0, 0, 30, 20);
    struct Case
    {
        ENUM_PIC_STYLE style;
        int x, y;
    };
    for (const Case& c : {Case{PIC_STYLE_NORMAL, 0, 0}, Case{PIC_STYLE_CENTER, 35, 15},
                          Case{PIC_STYLE_RIGHTBOTTOM, 70, 30}, Case{PIC_STYLE_ZOOM, 0, 0}})
    {
        CUICtrlPic p;
        SCTRLCLASS_INITPIC rec{pic};
        ASSERT_EQ(p.InitCtrl(&rec, 100, 50), 1);
        EXPECT_EQ(p.GetWindowHandle(), 0u);
        p.SetPicStyle(c.style);
        EXPECT_EQ(p.GetPicX(), c.x) << c.style;
        EXPECT_EQ(p.GetPicY(), c.y) << c.style;
        EXPECT_EQ(p.IsCanZoom(), c.style == PIC_STYLE_ZOOM ? 1 : 0);
    }
    CUICtrlPic p;
    p.SetPicStyle(static_cast<ENUM_PIC_STYLE>(7));
    EXPECT_EQ(p.GetPicStyle(), PIC_STYLE_NORMAL);
    SCTRLCLASS_INITPIC rec{pic};
    p.InitCtrl(&rec, 0, 0);  // the picture's size
    EXPECT_EQ(p.GetWindowWidth(), 30u);
    EXPECT_EQ(p.GetWindowHeight(), 20u);
    EXPECT_EQ(p.GetInitPic(), pic);

    // Drawn at the placed offset.
    CUICtrlPic c;
    c.InitCtrl(&rec, 100, 50);
    c.SetPicStyle(PIC_STYLE_RIGHTBOTTOM);
    c.SetWindowPosition(10, 10);
    c.Render(0, 0);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 80, 40), Texel(0, 0));
    EXPECT_EQ(At(px, 79, 40), 0xFF000000u);
}

TEST_F(UIPic, SetPicCopiesProgramPicturesAndDeletesOnlyWhatItOwns)
{
    const DWORD layoutPic = 3;  // a server prototype: inside the protected range
    ASSERT_LE(layoutPic, Drv().GetProtectedPos());
    const DWORD programPic = Pic(0, 0, 30, 20);
    ASSERT_GT(programPic, Drv().GetProtectedPos());
    CUICtrlPic p;
    p.SetPic(layoutPic);
    EXPECT_EQ(p.GetPic(), layoutPic);
    p.SetPic(layoutPic);  // the same: nothing
    p.SetPic(programPic);
    const DWORD copy = p.GetPic();
    EXPECT_NE(copy, programPic);
    EXPECT_EQ(Drv().IsValid(copy), 1);
    EXPECT_EQ(Drv().IsValid(layoutPic), 1);
    p.SetPic(0u);  // the own copy is deleted, the program's picture stays
    EXPECT_EQ(p.GetPic(), 0u);
    EXPECT_EQ(Drv().IsValid(copy), 0);
    EXPECT_EQ(Drv().IsValid(programPic), 1);
    p.SetPic(layoutPic);
    p.SetPic(0u);
    EXPECT_EQ(Drv().IsValid(layoutPic), 1);  // protected slots survive

    // The texture form builds its own slot; 0xFFFFFFFF removes it, and the background is then not drawn.
    p.SetWindowSize(40, 40);
    p.SetPic(uitest::kTex256A, &mng, 0, 0, 10, 10, 256, 256);
    const DWORD own = p.GetPic();
    ASSERT_NE(own, 0u);
    p.SetBkPic(uitest::kTex256A, &mng, 50, 50, 10, 10, 256, 256);
    p.QueryPic();
    p.Render(0, 0);
    EXPECT_EQ(At(Pixels(), 0, 0), Texel(0, 0));
    p.SetPic(0xFFFFFFFFu, &mng, 0, 0, 0, 0, 256, 256);
    EXPECT_EQ(p.GetPic(), 0u);
    EXPECT_EQ(Drv().IsValid(own), 0);
    Clear();
    p.Render(0, 0);
    EXPECT_EQ(At(Pixels(), 0, 0), 0xFF000000u);
    p.DelPic();
    EXPECT_EQ(p.GetBkPic(), 0u);
}

TEST_F(UIPic, HandlesFrom2560AreReportedButUsed)
{
    // Fill the table up to just below the warning line.
    DWORD last = 0;
    while ((last = Pic(0, 0, 4, 4)) != 0 && last < 2558)
    {
    }
    ASSERT_EQ(last, 2558u);
    CUICtrlPic p;
    {
        kvtest::ErrorLogCapture log;
        p.SetPic(uitest::kTex256A, &mng, 0, 0, 4, 4, 256, 256);
        EXPECT_EQ(p.GetPic(), 2559u);
        EXPECT_TRUE(log.Lines().empty());
    }
    CUICtrlPic q;
    kvtest::ErrorLogCapture log;
    q.SetPic(uitest::kTex256A, &mng, 0, 0, 4, 4, 256, 256);
    EXPECT_EQ(q.GetPic(), 2560u);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("QB Warning More Res! m_hPic = 2560!"), std::string::npos);
    EXPECT_NE(lines[0].find("UICtrlPic"), std::string::npos);
    EXPECT_NE(lines[0].find("151"), std::string::npos);
}

TEST_F(UIPic, NinePiecesFillTheControl)
{
    const DWORD pic = Pic(0, 0, 40, 40);
    CUICtrlPic p;
    SCTRLCLASS_INITPIC rec{pic};
    p.InitCtrl(&rec, 100, 60);
    p.SetPicStyle(PIC_STYLE_ZOOM);
    EXPECT_EQ(p.IsIncisePic(), 1);
    p.IncisePic(0.25f, 0.75f, 0.25f, 0.75f);
    ASSERT_EQ(p.IsIncisePic(), 0);
    const DWORD* pieces = p.GetIncisePic();
    const int widths[9] = {10, 20, 10, 10, 20, 10, 10, 20, 10};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Drv().GetPicWidth(pieces[i]), DWORD(widths[i])) << i;
    p.Render(0, 0);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 0, 0), Texel(0, 0));      // top-left corner
    EXPECT_EQ(At(px, 99, 0), Texel(39, 0));    // top-right corner at W - 10
    EXPECT_EQ(At(px, 90, 50), Texel(30, 30));  // bottom-right corner
    EXPECT_EQ(At(px, 0, 59), Texel(0, 39));
    EXPECT_EQ(At(px, 10, 0), Texel(10, 0));    // the top edge starts after the corner
    EXPECT_EQ(At(px, 10, 10), Texel(10, 10));  // the centre
    EXPECT_EQ(At(px, 30, 10), Texel(10, 10));  // repeated across 80 pixels
}

TEST_F(UIPic, TintExpiresAndTheFrontWashCovers)
{
    plat::TestClock clock;
    const DWORD pic = Pic(0, 0, 30, 20);
    CUICtrlPic p;
    SCTRLCLASS_INITPIC rec{pic};
    p.InitCtrl(&rec, 30, 20);
    p.SetPicEffectColor(0xFF202020u, 500);
    p.Render(0, 0);
    const uint32_t tinted = At(Pixels(), 5, 5);
    EXPECT_NE(tinted, Texel(5, 5));
    plat::AdvanceClock(499);
    p.Render(0, 0);
    EXPECT_EQ(p.GetPicEffectColor(), 0xFF202020u);
    plat::AdvanceClock(1);
    p.Render(0, 0);  // the last frame still draws it
    EXPECT_EQ(p.GetPicEffectColor(), 0u);
    Clear();
    p.Render(0, 0);
    EXPECT_EQ(At(Pixels(), 5, 5), Texel(5, 5));
    p.SetPicEffectColor(0xFF202020u, 0xFFFFFFFFu);
    plat::AdvanceClock(100000);
    p.Render(0, 0);
    EXPECT_EQ(p.GetPicEffectColor(), 0xFF202020u);

    p.SetPicEffectColor(0, 0);
    p.SetFrontColor(0xFF00FF00u);
    Clear();
    p.Render(0, 0);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 5, 5), 0xFF00FF00u);
    EXPECT_EQ(At(px, 30, 5), 0xFF000000u);
}

TEST_F(UIPic, ItemGfxBy24PixelCells)
{
    struct Case
    {
        DWORD w, h;
        int type;
        DWORD back, front;
    };
    const Case cases[] = {{48, 48, 1, 69, 70}, {35, 35, 1, 77, 78}, {24, 96, 2, 85, 86},
                          {48, 72, 2, 81, 82}, {72, 24, 1, 0, 0},   {24, 24, 3, 0, 0}};
    for (const Case& c : cases)
    {
        CUICtrlPic p;
        p.InitCtrl(nullptr, c.w, c.h);
        p.SetItemGfxType(c.type);
        EXPECT_EQ(p.GetBkGfxID(), c.back) << c.w << "x" << c.h << " " << c.type;
        EXPECT_EQ(p.GetFrontGfxID(), c.front) << c.w << "x" << c.h << " " << c.type;
    }
    EXPECT_EQ(CUICtrlGrid::GetBkGfxIDByItemType(0, 1, 1), 0u);
    EXPECT_EQ(CUICtrlGrid::GetFontGfxIDByItemType(5, 1, 1), 0u);
    EXPECT_EQ(CUICtrlGrid::GetFontGfxIDByItemType(2, 4, 2), 80u);
    CUICtrlPic p;
    p.SetItemGfx(5, 6);
    EXPECT_EQ(p.GetFrontGfxID(), 5u);
    EXPECT_EQ(p.GetBkGfxID(), 6u);
}

TEST_F(UIPic, SlidingAnimationMovesAtItsSpeedAndLoops)
{
    plat::TestClock clock;
    plat::SetTickCount(100000);
    DWORD frames[1] = {Pic(0, 0, 20, 10)};
    CUICtrlHPicAni ani;
    ani.Logic();  // no frames: nothing
    EXPECT_EQ(ani.GetCurX(), 0);
    ani.SetAniPic(frames, 1);
    ani.SetMoveRange(-20, 0, 200, 0);
    ani.SetClipRect(0, 0, 200, 0);
    ani.Logic();  // the first step measures from tick 0: back to the range's left
    EXPECT_EQ(ani.GetCurX(), -20);
    EXPECT_EQ(ani.IsClip(), 1);
    EXPECT_EQ(ani.GetCutX(), 20);
    EXPECT_EQ(ani.GetShowWidth(), 0);
    plat::AdvanceClock(250);  // 256 px/s: 64 pixels
    ani.Logic();
    EXPECT_EQ(ani.GetCurX(), 44);
    EXPECT_EQ(ani.IsClip(), 0);
    ani.Render(0, 0);
    EXPECT_EQ(At(Pixels(), 44, 0), Texel(0, 0));
    plat::AdvanceClock(1000);
    ani.Logic();
    EXPECT_EQ(ani.GetCurX(), -20);  // past the right: restarts at the left
}

TEST_F(UIPic, MovePicReachesItsEndPointInBothDirections)
{
    plat::TestClock clock;
    DWORD frames[2] = {Pic(0, 0, 10, 10), Pic(20, 0, 10, 10)};
    struct Case
    {
        int sx, sy, ex, ey;
    };
    for (const Case& c : {Case{10, 10, 300, 200}, Case{300, 200, 10, 10}, Case{300, 50, 20, 50}, Case{5, 90, 5, 7}})
    {
        CUICtrlMovePic m;
        m.SetPic(frames, 2);
        m.SetFlyRange(c.sx, c.sy, c.ex, c.ey);
        m.SetDisplayRange(0, 0, 640, 480);
        m.SetFlyTime(1000);
        EXPECT_EQ(m.IsStop(), 1);
        m.BeginFly(7);
        EXPECT_EQ(m.GetCurX(), c.sx);
        EXPECT_EQ(m.IsStop(), 0);
        int steps = 0;
        while (!m.IsStop() && steps < 200)
        {
            plat::AdvanceClock(16);
            m.Logic();
            ++steps;
        }
        EXPECT_EQ(m.IsStop(), 1) << c.sx << "," << c.sy;
        EXPECT_GE(steps, 60);
        EXPECT_LE(steps, 64);
        EXPECT_EQ(m.GetCurX(), c.ex);
        EXPECT_EQ(m.GetCurY(), c.ey);
    }
    // Half way a picture is drawn whole inside the display range and cut at its edge.
    CUICtrlMovePic m;
    m.SetPic(frames, 1);
    m.SetFlyRange(0, 5, 100, 5);
    m.SetDisplayRange(0, 0, 640, 480);
    m.BeginFly(0);
    m.Logic();
    EXPECT_EQ(m.IsCut(), 1);
    plat::AdvanceClock(500);
    m.Logic();
    EXPECT_EQ(m.GetCurX(), 50);
    EXPECT_EQ(m.IsCut(), 0);
    m.Render(0, 0);
    EXPECT_EQ(At(Pixels(), 45, 0), Texel(0, 0));
}
}  // namespace
