#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlClock.h"
#include "ui/controls/UICtrlLabelButton.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "win32/clock.h"

namespace
{
class CButtonLog : public ctrlButtonEvent
{
public:
    void ClickButton() override { log.push_back("click"); }
    void PushButton() override { log.push_back("push"); }
    void UpButton() override { log.push_back("up"); }
    void MouseOn() override { log.push_back("on"); }
    void MouseOut() override { log.push_back("out"); }
    std::vector<std::string> log;
};

class UIButton : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        normal = Pic(0, 0, 20, 10);
        pressed = Pic(0, 20, 20, 10);
        over = Pic(0, 40, 20, 10);
        off = Pic(0, 60, 20, 10);
    }
    // A plain button (kind 1) at (10, 10) of a 40 x 20 father origin.
    void Init(CUICtrlButton& b, DWORD n, DWORD p, DWORD o, DWORD d)
    {
        SCTRLCLASS_INITBUTTON rec{{n, p, o, d}};
        ASSERT_EQ(b.InitCtrl(&rec, 20, 10), 1);
        b.SetWndStyle(1);
        b.SetWindowPosition(10, 10);
    }
    DWORD normal = 0, pressed = 0, over = 0, off = 0;
};

TEST_F(UIButton, InitTakesThePicturesAndOnePictureForBothStatesGivesDownOffsets)
{
    CUICtrlButton a, b;
    const DWORD before = CUIWndBase::s_dwWndNumb;
    Init(a, normal, pressed, over, off);
    Init(b, normal, normal, over, off);
    EXPECT_EQ(a.GetWindowHandle(), before + 1);
    EXPECT_EQ(b.GetWindowHandle(), before + 2);
    EXPECT_EQ(a.GetCurPic(), normal);
    EXPECT_EQ(a.GetButtonDownOffsetX(), 0);
    EXPECT_EQ(b.GetButtonDownOffsetX(), 1);
    EXPECT_EQ(b.GetButtonDownOffsetY(), 1);
    EXPECT_EQ(a.GetKeenVoiceID(), 613);
    EXPECT_EQ(a.GetClickVoiceID(), 574);
    b.SetButtonPicture(normal, pressed);  // two-picture form: mouse on = normal, disabled = pressed
    DWORD n, p, o, d;
    b.GetButtonPicture(n, p, o, d);
    EXPECT_EQ(o, normal);
    EXPECT_EQ(d, pressed);
}

TEST_F(UIButton, APressedPlainButtonWithOnePictureIsDrawnOnePixelRightAndDown)
{
    struct Case
    {
        bool samePicture;
        int offA, offB;  // -1: keep
        int dx, dy;
    };
    const Case cases[] = {{true, -1, -1, 1, 1}, {false, -1, -1, 0, 0}, {false, 3, 0, 0, 3}};
    for (const Case& c : cases)
    {
        CUICtrlButton b;
        Init(b, normal, c.samePicture ? normal : pressed, over, off);
        if (c.offA >= 0) b.SetButtonDownOffset(c.offA, c.offB);
        b.SetButtonState(UI_BUTTON_PRESSED);
        const DWORD shown = c.samePicture ? normal : pressed;
        const int top = c.samePicture ? 0 : 20;
        Clear();
        b.Render(0, 0);
        const auto px = Pixels();
        EXPECT_EQ(At(px, 10 + c.dx, 10 + c.dy), Texel(0, top)) << c.samePicture << c.offA;
        EXPECT_EQ(At(px, 10 + c.dx + 19, 10 + c.dy + 9), Texel(19, top + 9));
        if (c.dx || c.dy)
        {
            EXPECT_EQ(At(px, 10, 10), 0xFF000000u);
        }
        EXPECT_EQ(b.GetCurPic(), shown);
    }
}

TEST_F(UIButton, MouseTableSetsPictureSendsEventAndAppliesTheLock)
{
    CUICtrlButton b;
    Init(b, normal, pressed, over, off);
    CButtonLog ev;
    b.AttachButtonEvent(&ev);
    b.MouseOn(1, 1, 0);
    EXPECT_EQ(b.GetCurPic(), over);
    b.MouseDown(1, 1, 1);
    EXPECT_EQ(b.GetCurPic(), pressed);
    EXPECT_EQ(b.IsPressed(), 1);
    b.MouseUp(1, 1, 1);
    EXPECT_EQ(b.GetCurPic(), normal);
    EXPECT_EQ(b.IsPressed(), 0);
    b.Click(1, 1, 1);
    b.MouseOut();
    EXPECT_EQ(ev.log, (std::vector<std::string>{"on", "push", "up", "click", "out"}));

    // Locked pressed: the lock wins over every event's picture; a press removes the shift until the release.
    b.LockPicState(UI_BUTTON_PRESSED);
    EXPECT_EQ(b.GetCurPic(), pressed);
    EXPECT_EQ(b.IsPressed(), 1);
    EXPECT_EQ(b.IsLockPicState(), pressed);
    EXPECT_EQ(b.IsLockPicState(UI_BUTTON_PRESSED), 1);
    b.MouseOn(1, 1, 0);
    EXPECT_EQ(b.GetCurPic(), pressed);
    b.MouseDown(1, 1, 1);
    EXPECT_EQ(b.IsPressed(), 0);
    b.MouseUp(1, 1, 1);
    EXPECT_EQ(b.IsPressed(), 1);
    EXPECT_EQ(b.GetCurPic(), pressed);
    b.UnLockPicState();
    EXPECT_EQ(b.GetCurPic(), normal);
    EXPECT_EQ(b.IsLockPicState(), 0u);

    // Inactive: no picture change on hover or press, but the events still go out.
    ev.log.clear();
    b.SetWindowActive(0);
    EXPECT_EQ(b.GetCurPic(), off);
    b.MouseOn(1, 1, 0);
    b.MouseDown(1, 1, 1);
    EXPECT_EQ(b.GetCurPic(), off);
    EXPECT_EQ(ev.log, (std::vector<std::string>{"on", "push"}));

    // A state without a disabled picture keeps the current one.
    CUICtrlButton c;
    Init(c, normal, pressed, over, 0);
    c.SetButtonState(UI_BUTTON_MOUSEON);
    c.SetButtonState(UI_BUTTON_DISABLED);
    EXPECT_EQ(c.GetCurPic(), over);
}

TEST_F(UIButton, DefaultEffectsTintStatesWithoutTheirOwnPicture)
{
    CUICtrlButton b;
    Init(b, normal, pressed, normal, pressed);
    b.MouseOn(1, 1, 0);
    EXPECT_EQ(b.GetDefaultEffect(), 0xffaaaaaau);
    b.UpdateDefaultEffect(UI_BUTTON_DISABLED);
    EXPECT_EQ(b.GetDefaultEffect(), 0xff282828u);
    b.MouseOut();
    EXPECT_EQ(b.GetDefaultEffect(), 0u);
    CUICtrlButton own;
    Init(own, normal, pressed, over, off);
    own.MouseOn(1, 1, 0);
    EXPECT_EQ(own.GetDefaultEffect(), 0u);
    own.LockPicState(UI_BUTTON_DISABLED);
    own.UpdateDefaultEffect(UI_BUTTON_DISABLED);
    EXPECT_EQ(own.GetDefaultEffect(), 0u);

    // The hover tint darkens the drawn picture.
    Clear();
    b.MouseOn(1, 1, 0);
    b.Render(0, 0);
    const uint32_t tinted = At(Pixels(), 15, 15);
    EXPECT_NE(tinted, Texel(5, 5));
    // Only the button is tinted: a picture drawn after it is not.
    Clear();
    b.Render(0, 0);
    Drv().DrawPic(normal, 100, 100);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 15, 15), tinted);
    EXPECT_EQ(At(px, 105, 105), Texel(5, 5));
}

TEST_F(UIButton, CaptionIsCentredAndGreyWhileInactive)
{
    CUICtrlButton b;
    SCTRLCLASS_INITBUTTON rec{{normal, pressed, over, off}};
    b.InitCtrl(&rec, 120, 30);
    b.SetWndStyle(1);
    b.SetCaption(u"OK");
    const int w = Drv().GetStringWidth(u"OK", 2, 0);
    EXPECT_EQ(b.GetCaptionX(), (120 - w) / 2);
    EXPECT_EQ(b.GetCaptionY(), (30 - Drv().GetFontHeight() + 1) / 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.GetCaption()), reinterpret_cast<const char*>(u"OK"));
    b.SetCaption(u"A very long caption that cannot fit in the button at all", 5, 5, 0xFF00FF00, 0);
    EXPECT_EQ(b.GetCaptionX(), 0);
    // A font taller than the button centres the caption over it.
    CUICtrlButton low;
    low.InitCtrl(&rec, 120, 4);
    low.SetCaption(u"OK");
    EXPECT_EQ(low.GetCaptionY(), (4 - Drv().GetFontHeight() + 1) / 2);
    EXPECT_LT(low.GetCaptionY(), 0);

    b.SetCaption(u"MMMM");
    b.SetCaptionColor(0xFFE7CD7E, 0);
    b.Render(0, 0);
    auto px = Pixels();
    EXPECT_GT(CountColor(px, 0, 0, 120, 30, 0xFFE7CD7Eu), 0);
    EXPECT_EQ(CountColor(px, 0, 0, 120, 30, 0xFF808080u), 0);
    Clear();
    b.SetWindowActive(0);
    b.Render(0, 0);
    px = Pixels();
    EXPECT_GT(CountColor(px, 0, 0, 120, 30, 0xFF808080u), 0);
    EXPECT_EQ(CountColor(px, 0, 0, 120, 30, 0xFFE7CD7Eu), 0);
}

TEST_F(UIButton, FlashesShowOneMorePeriodThanAskedAndFollowTheReplaceRule)
{
    plat::TestClock clock;
    ASSERT_NE(CUICtrlClock::s_hButtonWhitePic[0], 0u);
    ASSERT_NE(CUICtrlClock::s_hButtonRedPic[3], 0u);
    CUICtrlButton b;
    SCTRLCLASS_INITBUTTON rec{{normal, pressed, over, off}};
    b.InitCtrl(&rec, 40, 40);
    b.PlayWhitePic(2);
    EXPECT_EQ(b.IsPlayPic(), 1);
    EXPECT_EQ(b.GetFlashOffsetX(), 40 / 2 - 18 / 2);
    EXPECT_EQ(b.GetFlashOffsetY(), 40 / 2 - 26 / 2);
    int periods = 0;
    for (int frame = 0; frame < 100; ++frame)
    {
        b.Render(0, 0);
        if (!b.IsPlayPic()) break;
        ++periods;
        plat::AdvanceClock(1300);
    }
    EXPECT_EQ(periods, 3);

    // A smaller request does not replace a longer running flash; times 0 runs for ever and replaces any.
    b.PlayWhitePic(5);
    b.PlayRedPic(2);
    EXPECT_EQ(b.GetFlashRepeatsLeft(), 5u);
    b.PlayRedPic(0);
    EXPECT_EQ(b.GetFlashRepeatsLeft(), 0xFFFFFFFFu);
    EXPECT_EQ(b.GetFlashOffsetX(), (40 - 18) / 2);
    EXPECT_EQ(b.GetFlashOffsetY(), (40 - 25) / 2);
    b.StopAll();
    EXPECT_EQ(b.IsPlayPic(), 0);

    // A red picture larger than the button stays centred over it.
    CUICtrlButton small;
    small.InitCtrl(&rec, 10, 10);
    small.PlayRedPic(1);
    EXPECT_EQ(small.GetFlashOffsetX(), -4);
    EXPECT_EQ(small.GetFlashOffsetY(), -7);
}

TEST_F(UIButton, FlashPictureIsDrawnAtItsFrameWithoutThePressedShift)
{
    plat::TestClock clock;
    CUICtrlButton b;
    Init(b, normal, normal, over, off);
    b.SetWindowSize(18, 26);
    b.SetButtonState(UI_BUTTON_PRESSED);
    b.PlayRedPic(1);
    plat::AdvanceClock(250);  // frame 250 x 5 / 500 = 2
    b.Render(0, 0);
    const uint32_t flashed = At(Pixels(), 10, 10);
    Clear();
    Drv().DrawPic(CUICtrlClock::s_hButtonRedPic[2], 10, 10);
    EXPECT_EQ(flashed, At(Pixels(), 10, 10));
    EXPECT_NE(flashed, Texel(0, 0));
}

TEST_F(UIButton, GfxAndGfxPathSettings)
{
    CUICtrlButton b;
    Init(b, normal, pressed, over, off);
    EXPECT_EQ(b.IsPlayGfx(), 0);
    b.SetButtonGfx(7, 2, 3);
    ASSERT_NE(b.GetCurPlayGfx(), nullptr);
    EXPECT_EQ(b.IsPlayGfx(), 1);
    EXPECT_EQ(b.GetCurPlayGfx()->dwPlayTime, 0u);
    b.Render(0, 0);  // remaining time 0: shown for one frame
    EXPECT_EQ(b.IsPlayGfx(), 0);
    b.PlayGfxEx(500, 1);
    EXPECT_EQ(b.IsPlayGfx(), 1);
    EXPECT_EQ(b.GetCurPlayGfx()->dwPlayTime, 500u);
    b.PlayGfxEx(100, 1);  // running: nothing
    EXPECT_EQ(b.GetCurPlayGfx()->dwPlayTime, 500u);
    b.PlayGfxEx(100, 0);
    EXPECT_EQ(b.IsPlayGfx(), 0);

    b.SetGfxPath(99, normal, 40, 0.5f);  // a path the manager does not hold
    ASSERT_NE(b.GetGfxPath(), nullptr);
    EXPECT_EQ(b.GetGfxPath()->dwTrailLength, 0u);
    EXPECT_EQ(b.GetGfxPath()->nOffsetX, -10);
    EXPECT_EQ(b.GetGfxPath()->nOffsetY, -5);
    b.PlayGfxPath(2);
    for (int i = 0; i < 3; ++i) b.Render(0, 0);
    EXPECT_EQ(b.IsPlayGfxPath(), 0);
    CUICtrlButton copy(b);
    EXPECT_NE(copy.GetGfxPath(), b.GetGfxPath());
    b.SetGfxPath(nullptr);
    EXPECT_EQ(b.GetGfxPath(), nullptr);
}

TEST_F(UIButton, CheckBoxTogglesOnTheLeftButtonOnlyAndSendsNoEvents)
{
    CUICtrlCheckBox c;
    SCTRLCLASS_INITBUTTON rec{{normal, pressed, over, off}};
    c.InitCtrl(&rec, 20, 10);
    c.SetWndStyle(3);
    CButtonLog ev;
    c.AttachButtonEvent(&ev);
    EXPECT_EQ(c.IsSelect(), 1);
    EXPECT_EQ(c.GetCurPic(), normal);
    c.Click(3, 0, 0);
    EXPECT_EQ(c.IsSelect(), 1);
    c.Click(1, 0, 0);
    EXPECT_EQ(c.IsSelect(), 0);
    EXPECT_EQ(c.GetCurPic(), pressed);
    c.MouseOn(0, 0, 0);
    c.MouseDown(1, 0, 0);
    c.MouseOut();
    EXPECT_EQ(c.GetCurPic(), pressed);
    c.Click(1, 0, 0);
    EXPECT_EQ(c.IsSelect(), 1);
    EXPECT_EQ(c.GetCurPic(), normal);
    c.SetState(0);
    EXPECT_EQ(c.GetCurPic(), pressed);
    EXPECT_TRUE(ev.log.empty());

    // A pressed check box moves its caption, not its picture.
    c.SetCaption(u"x");
    c.SetWindowPosition(10, 10);
    Clear();
    c.Render(0, 0);
    EXPECT_EQ(At(Pixels(), 10, 10), Texel(0, 20));
}

TEST_F(UIButton, LabelButtonCentresItsLabelAndSwitchesIt)
{
    const DWORD ln = Pic(100, 0, 10, 4), lp = Pic(100, 10, 10, 4), lo = Pic(100, 20, 10, 4), ld = Pic(100, 30, 10, 4);
    CUICtrlLabelButton lb;
    SCTRLCLASS_INITLABELBUTTON rec{{normal, pressed, over, off}, {ln, lp, lo, ld}};
    ASSERT_EQ(lb.InitCtrl(&rec, 20, 10), 1);
    lb.SetWndStyle(15);
    lb.SetWindowPosition(10, 10);
    EXPECT_EQ(lb.GetLabelOffsetX(), 5);
    EXPECT_EQ(lb.GetLabelOffsetY(), 3);
    EXPECT_EQ(lb.GetCurLabelPic(), ln);
    lb.MouseOn(0, 0, 0);
    EXPECT_EQ(lb.GetCurLabelPic(), lo);
    lb.MouseDown(1, 0, 0);
    EXPECT_EQ(lb.GetCurLabelPic(), lp);
    Clear();
    lb.Render(0, 0);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 16, 14), uitest::UITexel(uitest::kTex256A, 100, 10));  // one pixel further while pressed
    lb.MouseUp(1, 0, 0);
    EXPECT_EQ(lb.GetCurLabelPic(), ln);
    lb.SetWindowActive(0);
    EXPECT_EQ(lb.GetCurPic(), off);
    EXPECT_EQ(lb.GetCurLabelPic(), ld);
    lb.MouseOn(0, 0, 0);
    EXPECT_EQ(lb.GetCurLabelPic(), ld);
    lb.SetWindowActive(1);
    EXPECT_EQ(lb.GetCurPic(), normal);
    EXPECT_EQ(lb.GetCurLabelPic(), ln);
}
}  // namespace
