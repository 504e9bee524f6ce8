#include <gtest/gtest.h>

#include "testing/d3d8/pixel_device.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/tests/controls/ui_controls_fixture.h"

namespace
{
using UIFrameLine = uitest::UIControls;

TEST_F(UIFrameLine, FrameEdgesAreOnePixelLongerThanTheGapBetweenTheCorners)
{
    // Edges 4 pixels thick from column 200 of texture 19, corners 6 x 6 from column 220.
    const DWORD edgeH = Pic(200, 0, 8, 4), edgeV = Pic(200, 10, 4, 8);
    const DWORD corner = Pic(220, 0, 6, 6);
    SCTRLCLASS_INITFRAME rec{{edgeH, edgeH, edgeV, edgeV, corner, corner, corner, corner}};
    CUICtrlFrame f;
    ASSERT_EQ(f.InitCtrl(&rec, 100, 50), 1);
    EXPECT_EQ(f.GetLineSize(), 4u);
    EXPECT_EQ(f.GetWindowHandle(), 0u);
    EXPECT_EQ(f.IsActive(), 0);
    f.SetWindowPosition(10, 20);
    f.Render(0, 0);
    const auto px = Pixels();
    // The top edge starts at x + 4 and is 93 pixels long: its last pixel is at x + 96, under the top-right corner.
    // Edge pixels come from the edge tiles: top and bottom from columns 200-207, rows 0-3; left and right from
    // columns 200-203, rows 10-17.
    auto isTopEdge = [&](int x, int y)
    {
        const uint32_t c = At(px, x, y);
        return kvtest::Channel(c, 16) == 0x13 && kvtest::Channel(c, 8) >= 200 && kvtest::Channel(c, 8) <= 207 &&
               kvtest::Channel(c, 0) <= 3;
    };
    auto isSideEdge = [&](int x, int y)
    {
        const uint32_t c = At(px, x, y);
        return kvtest::Channel(c, 16) == 0x13 && kvtest::Channel(c, 8) >= 200 && kvtest::Channel(c, 8) <= 203 &&
               kvtest::Channel(c, 0) >= 10 && kvtest::Channel(c, 0) <= 17;
    };
    EXPECT_TRUE(isTopEdge(10 + 50, 20));
    EXPECT_TRUE(isTopEdge(10 + 50, 20 + 46));  // bottom edge at y + H - c
    EXPECT_TRUE(isSideEdge(10, 20 + 25));
    EXPECT_TRUE(isSideEdge(10 + 96, 20 + 25));           // right edge at x + W - c
    EXPECT_EQ(At(px, 10, 20), Texel(220, 0));            // top-left corner
    EXPECT_EQ(At(px, 10 + 94, 20 + 44), Texel(220, 0));  // bottom-right corner at W - k
    EXPECT_EQ(At(px, 10 + 100, 20 + 20), 0xFF000000u);   // nothing past the width
    EXPECT_EQ(At(px, 10 + 50, 20 + 50), 0xFF000000u);    // nor past the height

    // Without corners the edge lengths show: the top edge covers x + 4 to x + 96, one pixel past the gap.
    SCTRLCLASS_INITFRAME bare{{edgeH, edgeH, edgeV, edgeV, 0, 0, 0, 0}};
    CUICtrlFrame e;
    e.InitCtrl(&bare, 100, 50);
    Clear();
    e.Render(0, 0);
    const auto ep = Pixels();
    EXPECT_EQ(At(ep, 3, 0), 0xFF000000u);
    EXPECT_NE(At(ep, 4, 0), 0xFF000000u);
    EXPECT_NE(At(ep, 96, 0), 0xFF000000u);
    EXPECT_EQ(kvtest::Channel(At(ep, 97, 0), 0), 0);  // past the top edge: the right edge's column, not a top row
    EXPECT_NE(At(ep, 0, 4 + 42), 0xFF000000u);        // the left edge is 43 long, down to y + 46

    // The static frame draws nothing for an empty rectangle.
    Clear();
    CUICtrlFrame::DrawFrame(10, 10, 0, 40);
    CUICtrlFrame::DrawFrame(10, 10, 40, -1);
    EXPECT_EQ(CountColor(Pixels(), 0, 0, 80, 80, 0xFF000000u), 80 * 80);
    EXPECT_GT(CUICtrlFrame::GetDefaultFrameSize(), 0);
}

// A horizontal line with head 10, body 16 and tail 10 pixels, 4 high; each picture from its own rows of texture 19.
class UILineDraw : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        head = Pic(0, 100, 10, 4);
        body = Pic(0, 110, 16, 4);
        tail = Pic(0, 120, 10, 4);
    }
    DWORD head = 0, body = 0, tail = 0;
};

TEST_F(UILineDraw, RepeatModeDrawsWholeBodiesThenACutRemainderAndTheTail)
{
    SCTRLCLASS_INTILINE rec{head, body, tail};
    struct Case
    {
        DWORD length;
        int bodyPixel;  // x of the first body column after the whole bodies, -1: none
        int tailX;
    };
    for (const Case& c : {Case{100, -1, 90}, Case{101, 90, 91}})
    {
        CUICtrlLine line;
        ASSERT_EQ(line.InitCtrl(&rec, c.length, 4), 1);
        EXPECT_EQ(line.IsVesselLine(), 0);
        EXPECT_EQ(line.GetLineLength(), c.length);
        EXPECT_EQ(line.GetLineSize(), 4u);
        Clear();
        line.Render(0, 0);
        const auto px = Pixels();
        EXPECT_EQ(At(px, 0, 0), Texel(0, 100));
        EXPECT_EQ(At(px, 10, 0), Texel(0, 110));
        for (int x : {26, 50, 89}) EXPECT_EQ(kvtest::Channel(At(px, x, 0), 0), 110) << x;  // body rows
        if (c.bodyPixel >= 0)
        {
            EXPECT_EQ(At(px, c.bodyPixel, 0), Texel(0, 110)) << c.length;
        }
        EXPECT_EQ(At(px, c.tailX, 0), Texel(0, 120)) << c.length;
        EXPECT_EQ(At(px, c.tailX + 9, 3), Texel(9, 123));
    }
}

TEST_F(UILineDraw, ShortLineShowsTheHeadsStartAndTheTailsEnd)
{
    const DWORD longHead = Pic(0, 130, 25, 4);
    SCTRLCLASS_INTILINE rec{longHead, body, tail};
    CUICtrlLine line;
    ASSERT_EQ(line.InitCtrl(&rec, 30, 4), 1);
    line.Render(0, 0);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 19, 0), Texel(19, 130));  // the head's first 20 pixels
    EXPECT_EQ(At(px, 20, 0), Texel(0, 120));   // then the tail's 10
    EXPECT_EQ(At(px, 29, 0), Texel(9, 120));
    EXPECT_EQ(At(px, 30, 0), 0xFF000000u);
}

TEST_F(UILineDraw, VerticalLineAndStretchMode)
{
    const DWORD vHead = Pic(40, 0, 4, 10), vBody = Pic(50, 0, 4, 16), vTail = Pic(60, 0, 4, 10);
    SCTRLCLASS_INTILINE rec{vHead, vBody, vTail};
    CUICtrlLine line;
    ASSERT_EQ(line.InitCtrl(&rec, 4, 60), 1);
    EXPECT_EQ(line.IsVesselLine(), 1);
    EXPECT_EQ(line.IsCanZoomY(), 1);
    EXPECT_EQ(line.IsCanZoomX(), 0);
    line.SetWindowPosition(5, 0);
    line.Render(0, 0);
    auto px = Pixels();
    EXPECT_EQ(At(px, 5, 0), Texel(40, 0));
    EXPECT_EQ(At(px, 5, 10), Texel(50, 0));
    EXPECT_EQ(At(px, 5, 42), Texel(50, 0));  // 10 + 2 x 16: the cut remainder of 2 pixels
    EXPECT_EQ(At(px, 5, 50), Texel(60, 0));
    EXPECT_EQ(At(px, 8, 59), Texel(63, 9));

    Clear();
    line.SetStretch(1);
    line.Render(0, 0);
    px = Pixels();
    EXPECT_EQ(At(px, 5, 0), Texel(40, 0));  // head over the stretched body
    EXPECT_EQ(At(px, 5, 50), Texel(60, 0));
    EXPECT_EQ(kvtest::Channel(At(px, 5, 30), 16), 0x13);

    line.SetLineLength(3000);
    EXPECT_EQ(line.GetLineLength(), 0u);
    line.ReSetWindowSize(4, 2048);
    EXPECT_EQ(line.GetLineLength(), 0u);
    SCTRLCLASS_INTILINE missing{vHead, 0, vTail};
    CUICtrlLine none;
    EXPECT_EQ(none.InitCtrl(&missing, 4, 60), 0);
}

TEST_F(UILineDraw, FlickerStartsAt200AndFallsInStepsOf10)
{
    SCTRLCLASS_INTILINE rec{head, body, tail};
    CUICtrlLine line;
    line.InitCtrl(&rec, 100, 4);
    line.BeginFlicker();
    EXPECT_EQ(line.GetFlickerColor(), 200);
    std::vector<int> seen;
    for (int i = 0; i < 30; ++i)
    {
        line.Render(0, 0);
        seen.push_back(line.GetFlickerColor());
    }
    EXPECT_EQ(seen[0], 190);
    EXPECT_EQ(seen[18], 10);
    EXPECT_EQ(seen[19], 0);  // below 10: turns to rising
    EXPECT_EQ(seen[20], 10);
    EXPECT_EQ(seen[29], 100);
    line.StopFlicker();
    EXPECT_EQ(line.IsFlicker(), 0);
    EXPECT_EQ(line.GetFlickerColor(), 0);
}

TEST_F(UILineDraw, ProgressLengthFollowsThePositionAndVerticalBarsGrowUpward)
{
    struct Case
    {
        int min, max, pos;
        DWORD full;
        DWORD length;
    };
    const Case cases[] = {
        {0, 200, 100, 150, 75},  {10, 20, 15, 150, 75}, {0, 3, 1, 100, 33},
        {0, 200, 500, 150, 150}, {-5, -10, 7, 150, 0},  {0, 1, 1, 3000, 0},
    };
    SCTRLCLASS_INTILINE rec{head, body, tail};
    for (const Case& c : cases)
    {
        CUICtrlProgressBar bar;
        EXPECT_NE(bar.GetWindowHandle(), 0u);
        bar.InitCtrl(&rec, c.full, 4);
        bar.SetLineLength(c.full);
        bar.SetRange(c.min, c.max);
        bar.SetPos(c.pos);
        EXPECT_EQ(bar.GetLineLength(), c.length) << c.min << " " << c.max << " " << c.pos;
    }
    CUICtrlProgressBar b;
    b.SetRange(-5, -10);
    EXPECT_EQ(b.GetMinValue(), 0);
    EXPECT_EQ(b.GetMaxValue(), 0);

    const DWORD vHead = Pic(40, 0, 4, 10), vBody = Pic(50, 0, 4, 16), vTail = Pic(60, 0, 4, 10);
    SCTRLCLASS_INTILINE vrec{vHead, vBody, vTail};
    CUICtrlProgressBar v;
    v.InitCtrl(&vrec, 4, 150);
    v.SetWindowPosition(30, 40);
    v.SetRange(0, 200);
    v.SetPos(100);
    EXPECT_EQ(v.GetLineLength(), 75u);
    EXPECT_EQ(v.GetY(), 40 + 75);
    EXPECT_EQ(v.GetX(), 30);
    v.SetPos(200);
    EXPECT_EQ(v.GetY(), 40);
    v.ReSetWindowSize(4, 100);  // a new full length, from the first origin
    EXPECT_EQ(v.GetFullLength(), 100u);
    EXPECT_EQ(v.GetLineLength(), 100u);
    EXPECT_EQ(v.GetY(), 40);
}
}  // namespace
