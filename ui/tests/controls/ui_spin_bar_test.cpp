#include <gtest/gtest.h>

#include <string>

#include "ui/controls/UICtrlSpinBar.h"
#include "ui/tests/controls/ui_controls_fixture.h"

namespace
{
class CSpinLog : public ctrlSpinBarEvent
{
public:
    void ClickLeft() override { log += "L"; }
    void ClickRight() override { log += "R"; }
    std::string log;
};

// Buttons 10 x 12, a background 40 x 20: a spin bar 60 x 20.
class UISpinBar : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        left = Pic(0, 0, 10, 12);
        right = Pic(20, 0, 10, 12);
        back = Pic(0, 50, 40, 20);
        SCTRLCLASS_INITSPINBAR rec{{left, left, left, left}, {right, right, right, right}, back};
        ASSERT_EQ(spin.InitCtrl(&rec, 60, 20), 1);
        spin.AttachSpinBarEvent(&ev);
    }
    // A press on one button (the focus it leaves) and a click or double click.
    void Step(bool rightButton, bool twice)
    {
        SMOUSEINFO m;
        m.x = rightButton ? 55 : 5;
        m.y = 10;
        m.eMouseType = UI_MOUSE_LBUTTON_DOWN;
        spin.mouse_on(m);
        if (twice)
            spin.DbClick(1, m.x, m.y);
        else
            spin.Click(1, m.x, m.y);
    }
    DWORD left = 0, right = 0, back = 0;
    CUICtrlSpinBar spin;
    CSpinLog ev;
};

TEST_F(UISpinBar, InitPlacesTheButtons)
{
    EXPECT_EQ(spin.GetLeftButton().GetX(), 0);
    EXPECT_EQ(spin.GetRightButton().GetX(), 50);
    EXPECT_EQ(spin.GetRightButton().GetY(), 20 / 2 - 12 / 2);
    EXPECT_EQ(spin.GetCurValue(), 0);
    EXPECT_EQ(spin.GetMaxValue(), 1);
    EXPECT_EQ(std::u16string(spin.GetValueText()), u"0");
}

TEST_F(UISpinBar, ButtonsStepWithinTheRangeAndReportOnlyChanges)
{
    struct Case
    {
        long min, max, start;
        bool right, twice;
        long value;
        const char* log;
    };
    const Case cases[] = {
        {0, 5, 2, true, false, 3, "R"},    {0, 5, 2, false, false, 1, "L"}, {0, 5, 5, true, false, 5, ""},
        {0, 5, 0, false, false, 0, ""},    {0, 5, 2, true, true, 4, "RR"},  {0, 5, 4, true, true, 5, "R"},
        {-3, 5, -2, false, true, -3, "L"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " from " << c.start);
        spin.SetMaxValue(c.max);
        spin.SetMinValue(c.min);
        spin.SetCurValue(c.start);
        ev.log.clear();
        Step(c.right, c.twice);
        EXPECT_EQ(spin.GetCurValue(), c.value);
        EXPECT_EQ(ev.log, c.log);
        const std::string digits = std::to_string(c.value);
        EXPECT_EQ(std::u16string(spin.GetValueText()), std::u16string(digits.begin(), digits.end()));
    }
}

TEST_F(UISpinBar, RangeAndValueSetters)
{
    spin.SetMaxValue(10);
    spin.SetCurValue(7);
    spin.SetCurValue(11);  // outside: ignored, the text stays
    EXPECT_EQ(spin.GetCurValue(), 7);
    EXPECT_EQ(std::u16string(spin.GetValueText()), u"7");
    spin.SetMaxValue(4);  // the value waits for the next step
    EXPECT_EQ(spin.GetCurValue(), 7);
    spin.SetMinValue(9);  // never above the maximum
    EXPECT_EQ(spin.GetMinValue(), 4);
    spin.SetMaxValue(-100);  // never below the minimum
    EXPECT_EQ(spin.GetMaxValue(), 4);
    Step(false, false);
    EXPECT_EQ(spin.GetCurValue(), 6);

    spin.SetLeftButtonState(0);
    EXPECT_EQ(spin.GetLeftButton().IsActive(), 0);
    EXPECT_EQ(spin.GetLeftButton().IsLockPicState(UI_BUTTON_DISABLED), 1);
    spin.SetLeftButtonState(1);
    EXPECT_EQ(spin.GetLeftButton().IsLockPicState(), 0u);
    EXPECT_EQ(spin.GetLeftButton().GetCurPic(), left);
}
}  // namespace
