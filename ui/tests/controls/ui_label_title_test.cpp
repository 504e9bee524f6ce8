#include <gtest/gtest.h>

#include <string>

#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlTitle.h"
#include "ui/core/UIResourceFile.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "ui/tests/core/ui_test_windows.h"

namespace
{
class UILabel : public uitest::UIControls
{
protected:
    int Fh() { return Drv().GetFontHeight(); }
    int Width(const char16_t* t) { return Drv().GetStringWidth(t, 2, 1); }
};

TEST_F(UILabel, OneLineTextIsAlignedAndCutToTheWidth)
{
    struct Case
    {
        int alignment;
        int expectX;  // -1: centred
    };
    const std::u16string text = u"Abc";
    for (const Case& c : {Case{0, 0}, Case{1, -1}, Case{2, -2}})
    {
        CUICtrlLabel l;
        l.InitCtrl(nullptr, 100, 20);
        ASSERT_EQ(l.IsMultiLine(), 0);
        l.SetCaptionStyle(c.alignment);
        l.SetLabelString(text.c_str());
        const int w = Width(text.c_str());
        const int x = c.expectX == -1 ? 50 - w / 2 : c.expectX == -2 ? 100 - w : 0;
        EXPECT_EQ(l.GetTextX(), x) << c.alignment;
        EXPECT_EQ(l.GetTextY(), 10 - Fh() / 2);
        EXPECT_EQ(l.GetLineNumb(), 1);
        // A caption style given after the text places it as well.
        CUICtrlLabel later;
        later.InitCtrl(nullptr, 100, 20);
        later.SetLabelString(text.c_str());
        later.SetCaptionStyle(c.alignment);
        EXPECT_EQ(later.GetCaptionStyle(), c.alignment);
        EXPECT_EQ(later.GetTextX(), x) << c.alignment;
    }

    CUICtrlLabel cut;
    cut.InitCtrl(nullptr, 100, 20);
    cut.SetLabelOffset(4, 0);
    std::u16string longText(40, u'W');
    ASSERT_GT(Width(longText.c_str()), 100);
    cut.SetLabelString(longText.c_str());
    EXPECT_EQ(cut.IsEmpty(), 0);
    const int kept = cut.GetLabelString().GetLength();
    EXPECT_LT(kept, 40);
    EXPECT_GT(kept, 0);
    EXPECT_LE(Width(cut.GetLabelString().GetString()), 96);
    int room = 96;
    Drv().GetStringNumbInWidth(longText.c_str(), 2, 1, room);
    EXPECT_EQ(cut.GetTextX(), 50 - room / 2);

    cut.SetLabelNumb(-42);
    EXPECT_EQ(std::u16string(cut.GetLabelString().GetString()), u"-42");
    cut.ReSetWindowSize(300, 20);
    cut.SetLabelNumb64(int64_t(1) << 40);
    EXPECT_EQ(std::u16string(cut.GetLabelString().GetString()), u"1099511627776");

    // Drawn at the father's position + window + text place, in the text colour.
    CUICtrlLabel shown;
    shown.InitCtrl(nullptr, 100, 20);
    shown.SetWindowPosition(10, 10);
    shown.SetTextColor(0xFF00FF00);
    shown.SetLabelString(u"MMM");
    shown.Render(20, 20);
    const auto px = Pixels();
    EXPECT_GT(CountColor(px, 30, 30, 100, 20, 0xFF00FF00u), 0);
    EXPECT_EQ(CountColor(px, 0, 0, 30, 60, 0xFF00FF00u), 0);

    // A colour code colours the text after it and is not drawn itself.
    Clear();
    CUICtrlLabel coded;
    coded.InitCtrl(nullptr, 300, 20);
    coded.SetCaptionStyle(0);
    coded.SetTextColor(0xFF00FF00);
    coded.SetLabelString(u"&2000000255MMM");
    coded.Render(0, 0);
    const auto cpx = Pixels();
    const int drawn = Width(u"MMM") + 4;
    EXPECT_GT(CountColor(cpx, 0, 0, drawn, 30, 0xFF0000FFu), 0);
    EXPECT_EQ(CountColor(cpx, 0, 0, 300, 30, 0xFF00FF00u), 0);
    EXPECT_EQ(CountColor(cpx, drawn, 0, 300 - drawn, 30, 0xFF0000FFu), 0);
}

TEST_F(UILabel, MultiLineLabelWrapsAndScrollsByLines)
{
    const int fh = Fh();
    CUICtrlLabel l;
    l.InitCtrl(nullptr, 60, 2 * fh + 5);  // just over two lines: multi-line
    ASSERT_EQ(l.IsMultiLine(), 1);
    CUICtrlLabel one;
    one.InitCtrl(nullptr, 60, 2 * fh + 4);
    EXPECT_EQ(one.IsMultiLine(), 0);

    l.SetCaptionStyle(2);  // ignored when wrapped
    l.SetLabelString(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj");
    ASSERT_GE(l.GetLineNumb(), 5);
    EXPECT_EQ(l.GetTextX(), 0);
    EXPECT_EQ(l.GetTextY(), 0);
    const int lines = l.GetLineNumb();

    CUICtrlScrollBar bar;
    bar.SetRange(0, 99);
    l.AttachScrollBar(&bar);
    for (int i = 0; i < 3; ++i) l.MouseOn(0, 0, -2);
    EXPECT_EQ(l.GetFirstShowLine(), 3);
    EXPECT_EQ(bar.GetPos(), 3);
    EXPECT_EQ(l.GetScrollY(), -3 * (fh + 2));
    l.SetFirstShowLine(3);
    EXPECT_EQ(l.GetScrollY(), -3 * (fh + 2));  // the same line twice: the same place
    for (int i = 0; i < 20; ++i) l.MouseOn(0, 0, -2);
    EXPECT_LE(l.GetFirstShowLine(), lines - 1);
    // Scrolling stops once the remaining lines fit.
    EXPECT_LT(2 * fh + 5, (fh + 2) * (lines - l.GetFirstShowLine() + 1));
    for (int i = 0; i < 30; ++i) l.MouseOn(0, 0, 2);
    EXPECT_EQ(l.GetFirstShowLine(), 0);
    EXPECT_EQ(l.GetScrollY(), 0);

    bar.SetPos(2);
    l.ChanageScrollBar();
    EXPECT_EQ(l.GetFirstShowLine(), 2);
    l.SetFirstShowLine(99);
    EXPECT_EQ(l.GetFirstShowLine(), lines - 1);
    l.SetFirstShowLine(-4);
    EXPECT_EQ(l.GetFirstShowLine(), 0);

    // A resize to one line recomputes the place from the whole text, never left of 0.
    l.ReSetWindowSize(10, 20);
    EXPECT_EQ(l.IsMultiLine(), 0);
    EXPECT_EQ(l.GetLineNumb(), 1);
    EXPECT_EQ(l.GetTextX(), 0);
}

TEST_F(UILabel, GemCountIsClampedAndHidesTheInlayWindow)
{
    uitest::EventLog log;
    uitest::CTestWnd inlay(&log, "inlay", 0, 0, 40, 30);
    uitest::CTestWnd father(&log, "dlg", 0, 0, 300, 300);
    CUIWndBase::SetInlayWnd(&inlay);
    CUICtrlLabel l;
    l.InitCtrl(nullptr, 100, 20);
    l.SetFatherWnd(&father);
    l.SetWindowPosition(50, 60);
    l.SetInlayGamNumb(9);
    EXPECT_EQ(l.GetInlayGamNumb(), 6);
    l.SetInlayGamNumb(-1);
    EXPECT_EQ(l.GetInlayGamNumb(), 0);
    inlay.ShowWindow(1);
    l.MouseOn(0, 0, 0);  // no gems: hidden
    EXPECT_EQ(inlay.IsRender(), 0);
    l.SetInlayGamNumb(3);
    l.MouseOn(0, 0, 0);
    EXPECT_EQ(inlay.IsRender(), 1);
    EXPECT_EQ(inlay.GetFatherWnd(), &father);
    EXPECT_EQ(inlay.GetX(), 50 + 50 - 20 + 3);
    EXPECT_EQ(inlay.GetY(), 60 + 20);
    l.MouseOut();
    EXPECT_EQ(inlay.IsRender(), 0);
    l.ClearItemTootips();
    EXPECT_EQ(l.GetInlayGamNumb(), 0);
}

class UITitle : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        rec = server->GetInitTitle();
        btn = Pic(0, 200, 16, 16);
        for (int i = 3; i < 11; ++i) rec.dwPic[i] = btn;
    }
    SCTRLCLASS_INITTITLE rec{};
    DWORD btn = 0;
};

TEST_F(UITitle, ButtonsSitAtTheRightEndAndTheCloseButtonHidesTheFather)
{
    uitest::EventLog log;
    uitest::CTestWnd father(&log, "dlg", 0, 0, 300, 100);
    father.m_bLayered = 0;
    father.ShowWindow(1);
    CUICtrlTitle t;
    ASSERT_EQ(t.InitCtrl(&rec, 300, 22), 1);
    t.SetFatherWnd(&father);
    EXPECT_NE(t.GetWindowHandle(), 0u);
    EXPECT_EQ(t.GetCloseButton().GetX(), 280);
    EXPECT_EQ(t.GetCloseButton().GetY(), 4);
    EXPECT_EQ(t.GetSecondButton().GetX(), 260);
    EXPECT_EQ(t.GetCloseButton().GetWindowWidth(), 16u);
    EXPECT_EQ(t.GetCloseButton().GetFatherWnd(), &t);
    t.ReSetWindowSize(200, 22);
    EXPECT_EQ(t.GetCloseButton().GetX(), 180);
    EXPECT_EQ(t.GetSecondButton().GetX(), 160);

    // A click that went to the second button does nothing; one on the close button hides the father.
    t.SetWindowFocus(t.GetSecondButton().GetWindowHandle());
    t.Click(1, 0, 0);
    EXPECT_EQ(father.IsRender(), 1);
    t.SetWindowFocus(t.GetCloseButton().GetWindowHandle());
    t.Click(1, 0, 0);
    EXPECT_EQ(father.IsRender(), 0);

    // A handle past the table gives buttons of 0 x 0.
    SCTRLCLASS_INITTITLE bad = rec;
    bad.dwPic[3] = 5000;
    CUICtrlTitle zero;
    zero.InitCtrl(&bad, 300, 22);
    EXPECT_EQ(zero.GetCloseButton().GetWindowWidth(), 0u);
    EXPECT_EQ(zero.GetCloseButton().GetX(), 296);
}

TEST_F(UITitle, CaptionPlacements)
{
    CUICtrlTitle t;
    t.InitCtrl(&rec, 300, 22);
    t.SetWindowPosition(0, 100);
    t.SetCaption(u"MMMMM");
    const int w = Drv().GetStringWidth(u"MMMMM", 2, 0);
    EXPECT_EQ(t.GetCaptionWidth(), w);
    EXPECT_EQ(t.IsHaveTitle(), 1);
    t.SetTitleColor(0xFF00FF00, 0);
    struct Case
    {
        int placement;
        int left;
    };
    for (const Case& c : {Case{0, 4}, Case{1, 150 - w / 2}, Case{2, 300 - w - 40}})
    {
        t.SetTitleType(c.placement);
        Clear();
        t.Render(0, 0);
        const auto px = Pixels();
        int first = -1, last = -1;
        for (int x = 0; x < 300; ++x)
            for (int y = 100; y < 122; ++y)
                if (At(px, x, y) == 0xFF00FF00u)
                {
                    if (first < 0) first = x;
                    last = x;
                }
        ASSERT_GE(first, 0) << c.placement;
        EXPECT_GE(first, c.left) << c.placement;
        EXPECT_LE(first, c.left + 3) << c.placement;
        // The measure counts each character a pixel narrower than the text device draws it.
        EXPECT_LE(last, c.left + w + 5) << c.placement;
    }
    t.SetCaption(u"");
    EXPECT_EQ(t.IsHaveTitle(), 0);
    Clear();
    t.Render(0, 0);
    EXPECT_EQ(CountColor(Pixels(), 0, 100, 300, 22, 0xFF00FF00u), 0);
}
}  // namespace
