#include <gtest/gtest.h>

#include <string>

#include "testing/d3d8/pixel_device.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/tests/controls/ui_controls_fixture.h"

namespace
{
class CScrollLog : public ctrlScrollBarEvent
{
public:
    void ChanageScrollBar() override { log += "a"; }
    void ChangeScrollBar(DWORD handle) override { log += handle == expected ? "b" : "?"; }
    void MouseOn() override { log += "m"; }
    std::string log;
    DWORD expected = 0;
};

// Arrows 16 x 16, a thumb 16 x 24 (rows 0-23 of column 100): a vertical bar 16 x 132 has a 100-pixel track.
class UIScrollBar : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        up = Pic(0, 0, 16, 16);
        down = Pic(0, 20, 16, 16);
        thumb = Pic(100, 0, 16, 24);
    }
    void Init(CUICtrlScrollBar& bar, DWORD w, DWORD h, DWORD track = 0)
    {
        SCTRLCLASS_INITSCROLLBAR rec{{up, up}, {down, down}, thumb, track};
        ASSERT_EQ(bar.InitCtrl(&rec, w, h), 1);
        bar.AttachScrollBarEvent(&ev);
        ev.expected = bar.GetWindowHandle();
    }
    // A left press at (x, y) of the bar, routed to the part under it.
    static void Press(CUICtrlScrollBar& bar, LONG x, LONG y)
    {
        SMOUSEINFO m;
        m.x = x;
        m.y = y;
        m.eMouseType = UI_MOUSE_LBUTTON_DOWN;
        bar.mouse_on(m);
    }
    static void Wheel(CUICtrlScrollBar& bar, LONG wheel)
    {
        SMOUSEINFO m;
        m.x = 8;
        m.y = 100;
        m.nWheel = wheel;
        m.eMouseType = UI_MOUSE_MOVE;
        bar.mouse_on(m);
    }
    DWORD up = 0, down = 0, thumb = 0;
    CScrollLog ev;
};

TEST_F(UIScrollBar, LayoutFollowsTheOrientation)
{
    CUICtrlScrollBar v, h;
    Init(v, 16, 132);
    Init(h, 132, 16);
    EXPECT_TRUE(v.IsVerticalScrollBar());
    EXPECT_FALSE(h.IsVerticalScrollBar());
    EXPECT_EQ(v.IsCanZoomY(), 1);
    EXPECT_EQ(h.IsCanZoomX(), 1);
    EXPECT_EQ(v.GetSecondButton().GetY(), 132 - 16);
    EXPECT_EQ(h.GetSecondButton().GetX(), 132 - 16);
    EXPECT_EQ(v.GetMinThumbLength(), 24);
    EXPECT_EQ(h.GetMinThumbLength(), 16);
    EXPECT_EQ(v.GetScrollBarMinHeight(), 16u + 16u + 24u);
    EXPECT_EQ(v.GetScrollBarMinWidth(), 16u);
    // Too small a bar grows to hold its parts; a track picture sets the length.
    CUICtrlScrollBar small, tracked;
    Init(small, 10, 20);
    Init(tracked, 16, 300, Pic(200, 0, 16, 70));
    EXPECT_EQ(small.GetWindowHeight(), 56u);
    EXPECT_EQ(tracked.GetWindowHeight(), 102u);
    // A record without arrows and thumb only takes the size.
    CUICtrlScrollBar empty;
    SCTRLCLASS_INITSCROLLBAR none{};
    EXPECT_EQ(empty.InitCtrl(&none, 16, 90), 0);
    EXPECT_EQ(empty.GetWindowHeight(), 90u);
    EXPECT_NE(empty.GetWindowHandle(), 0u);
}

TEST_F(UIScrollBar, ThumbLengthStepAndPositionFollowTheRange)
{
    struct Case
    {
        long min, max, page;
        int thumb, travel;
    };
    // page -1: the range form without a page.
    const Case cases[] = {
        {0, 0, -1, 100, 0},    // the thumb fills the track
        {0, 3, -1, 52, 48},    // steps of 100 / 3 / 2 = 16
        {0, 10, -1, 50, 50},   // steps of 5
        {0, 100, -1, 24, 76},  // steps of at least 5: the shortest thumb
        {-5, 3, -1, 52, 48},   // a negative minimum becomes 0
        {4, 1, -1, 100, 0},    // a maximum below the minimum becomes the minimum
        {0, 30, 10, 25, 75},   // the page's share of the track: 10 x 100 / 40
        {0, 300, 1, 24, 76},   // never below the shortest thumb
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page);
        CUICtrlScrollBar bar;
        Init(bar, 16, 132);
        if (c.page < 0)
            bar.SetRange(c.min, c.max);
        else
            bar.SetRange(c.min, c.max, c.page);
        EXPECT_EQ(static_cast<int>(bar.GetMiddleButton().GetWindowHeight()), c.thumb);
        EXPECT_EQ(bar.GetTravel(), c.travel);
        EXPECT_EQ(bar.GetMiddleButton().GetY(), 16);
        EXPECT_EQ(bar.GetShowNumb(), 0);
    }

    CUICtrlScrollBar bar;
    Init(bar, 16, 132);
    bar.SetRange(0, 3);
    bar.SetPos(2);
    EXPECT_EQ(bar.GetMiddleButton().GetY(), 16 + 32);
    bar.SetPos(99);
    EXPECT_EQ(bar.GetShowNumb(), 3);
    EXPECT_EQ(bar.GetMiddleButton().GetY(), 16 + 48);
    bar.SetPos(-7);
    EXPECT_EQ(bar.GetShowNumb(), 0);
    // A new range keeps the position where it fits, and the program's moves are never reported.
    bar.SetPos(2);
    bar.SetRange(0, 10);
    EXPECT_EQ(bar.GetShowNumb(), 2);
    EXPECT_EQ(bar.GetMiddleButton().GetY(), 16 + 10);
    bar.SetRange(0, 1);
    EXPECT_EQ(bar.GetShowNumb(), 1);
    EXPECT_EQ(ev.log, "");
}

TEST_F(UIScrollBar, UserInputMovesAndReports)
{
    CUICtrlScrollBar bar;
    Init(bar, 16, 132);
    bar.SetRange(0, 10);  // thumb 50, travel 50
    bar.SetStep(2);

    Wheel(bar, -2);  // down: one step towards the maximum
    EXPECT_EQ(bar.GetShowNumb(), 2);
    EXPECT_EQ(ev.log, "abm");
    Wheel(bar, 2);
    EXPECT_EQ(bar.GetShowNumb(), 0);

    ev.log.clear();
    Press(bar, 8, 132 - 8);  // the second arrow takes the press, the click steps
    bar.Click(1, 8, 132 - 8);
    EXPECT_EQ(bar.GetShowNumb(), 2);
    bar.DbClick(1, 8, 132 - 8);
    EXPECT_EQ(bar.GetShowNumb(), 6);
    Press(bar, 8, 4);
    bar.Click(1, 8, 4);
    EXPECT_EQ(bar.GetShowNumb(), 4);
    EXPECT_EQ(ev.log, "mababmab");  // every record over the bar also reports the mouse on it

    // A track press jumps to the place pressed, not by a page.
    bar.SetPos(10);  // thumb at 66..116
    ev.log.clear();
    Press(bar, 8, 16 + 25);
    EXPECT_EQ(bar.GetShowNumb(), 5);
    EXPECT_EQ(bar.GetMiddleButton().GetY(), 16 + 25);
    EXPECT_EQ(ev.log, "mab");

    // Dragging the thumb to its lowest place gives the maximum.
    ev.log.clear();
    bar.GetMiddleButton().MoveWindow(0, 1000);
    EXPECT_EQ(bar.GetMiddleButton().GetY(), 16 + 50);
    EXPECT_EQ(bar.GetShowNumb(), 10);
    bar.GetMiddleButton().MoveWindow(0, -12);
    EXPECT_EQ(bar.GetShowNumb(), 10 * 38 / 50);
    EXPECT_EQ(ev.log, "abab");
}

TEST_F(UIScrollBar, AnEmptyRangeIgnoresEveryInput)
{
    CUICtrlScrollBar bar;
    Init(bar, 16, 132);
    Wheel(bar, -2);
    Press(bar, 8, 132 - 8);
    bar.Click(1, 8, 132 - 8);
    bar.DbClick(1, 8, 132 - 8);
    Press(bar, 8, 60);
    bar.GetMiddleButton().MoveWindow(0, 30);
    EXPECT_EQ(bar.GetShowNumb(), 0);
    EXPECT_EQ(ev.log, "mmm");  // the mouse-on of the wheel and the presses only
}

TEST_F(UIScrollBar, CopiesOwnTheirParts)
{
    CUICtrlScrollBar bar;
    Init(bar, 16, 132);
    bar.SetRange(0, 10);
    CUICtrlScrollBar copy(bar);
    EXPECT_EQ(copy.GetMiddleButton().GetFatherWnd(), &copy);
    copy.GetMiddleButton().MoveWindow(0, 1000);
    EXPECT_EQ(copy.GetShowNumb(), 10);
    EXPECT_EQ(bar.GetShowNumb(), 0);
    CUICtrlScrollBar assigned;
    assigned = bar;
    EXPECT_EQ(assigned.GetFirstButton().GetFatherWnd(), &assigned);
}

TEST_F(UIScrollBar, DrawsTheTrackBetweenTheArrowsAndTheThumbInThreeParts)
{
    CUICtrlScrollBar bar;
    const DWORD track = Pic(200, 0, 16, 100);
    Init(bar, 16, 132, track);
    bar.SetRange(0, 3);  // thumb 52 at y 16
    bar.SetWindowPosition(20, 10);
    bar.Render(0, 0);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 20, 10), Texel(0, 0));               // first arrow
    EXPECT_EQ(At(px, 20, 10 + 131), Texel(0, 35));        // second arrow, last row
    EXPECT_EQ(At(px, 20, 10 + 16), Texel(100, 0));        // the thumb's top part
    EXPECT_EQ(At(px, 20, 10 + 16 + 51), Texel(100, 23));  // its bottom part ends at its bottom
    const uint32_t mid = At(px, 20, 10 + 16 + 26);        // the middle part, stretched
    EXPECT_EQ(kvtest::Channel(mid, 8), 100);
    EXPECT_GE(kvtest::Channel(mid, 0), 8);
    EXPECT_LE(kvtest::Channel(mid, 0), 15);
    EXPECT_EQ(At(px, 20, 10 + 16 + 60), Texel(200, 60));  // the track under the arrows' gap
    EXPECT_EQ(At(px, 20 + 16, 10 + 60), 0xFF000000u);     // nothing beside the bar
}
}  // namespace

namespace
{
TEST_F(UIScrollBar, TheThumbTravelsFromTheFirstArrowToTheSecondWhateverTheirSizes)
{
    // A horizontal bar 132 wide: a first arrow 16 wide, a second 10 wide, a thumb 16 wide.
    const DWORD narrow = Pic(0, 20, 10, 16);
    SCTRLCLASS_INITSCROLLBAR rec{{up, up}, {narrow, narrow}, Pic(100, 0, 16, 16), 0};
    CUICtrlScrollBar bar;
    ASSERT_EQ(bar.InitCtrl(&rec, 132, 16), 1);
    bar.SetRange(0, 10);  // track 106: steps of 5, thumb 56, travel 50
    EXPECT_EQ(bar.GetTravel(), 50);
    bar.GetMiddleButton().MoveWindow(1000, 0);
    EXPECT_EQ(bar.GetMiddleButton().Right(), 132 - 10);  // it ends at the second arrow
    EXPECT_EQ(bar.GetShowNumb(), 10);
    bar.GetMiddleButton().MoveWindow(-1000, 0);
    EXPECT_EQ(bar.GetMiddleButton().GetX(), 16);
    EXPECT_EQ(bar.GetShowNumb(), 0);
}
}  // namespace
