#include <gtest/gtest.h>

#include <string>

#include "testing/base/error_log_capture.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
class CMenuLog : public ctrlMenuEvent
{
public:
    void ClickMenu(int id) override { log += "click" + std::to_string(id) + " "; }
    void KeenMenu(int id) override { log += "keen" + std::to_string(id) + " "; }
    void CloseMenu() override { log += "close "; }
    std::string log;
};

class UIMenu : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        {
            kvtest::ErrorLogCapture quiet;  // no layout file: the standard frame
            ASSERT_EQ(menu.InitCtrl(nullptr, 0, 0), 1);
        }
        menu.AttachMenuEvent(&ev);
        e = static_cast<int>(menu.GetFrame().GetLineSize());
        ASSERT_GT(e, 0);
    }
    int Width(const char16_t* s, int skip) { return Drv().GetStringWidth(s, CUIDriver::GetDefCharGap(), skip); }
    CUICtrlMenu menu;
    CMenuLog ev;
    int e = 0;
};

TEST_F(UIMenu, ItemsAre20PixelsAndTheFrameSurroundsThem)
{
    EXPECT_FALSE(menu.IsRender());
    menu.AddMenuItem(u"attack", 10);
    menu.AddMenuItem(u"trade", 11);
    menu.AddMenuItem(u"follow");  // id = the count before it
    EXPECT_EQ(menu.GetWindowHeight(), 60u);
    EXPECT_EQ(static_cast<int>(menu.GetFrame().GetWindowHeight()), 60 + 2 * e);
    EXPECT_EQ(menu.GetFrame().GetX(), -e);
    EXPECT_EQ(menu.GetFrame().GetY(), -e);
    const int widest = Width(u"follow", 0) > Width(u"attack", 0) ? Width(u"follow", 0) : Width(u"attack", 0);
    EXPECT_EQ(static_cast<int>(menu.GetFrame().GetWindowWidth()), widest + 2 * e + 8);
    EXPECT_EQ(std::u16string(menu.GetMenuName(2)), u"follow");

    menu.SetMenuShortKeyTips(u"Ctrl+T", 11);
    EXPECT_EQ(static_cast<int>(menu.GetWindowWidth()), Width(u"trade", 0) + Width(u"Ctrl+T", 1) + 14 + 2 * e + 8);

    EXPECT_EQ(menu.DelMenuItemByID(11), 1);
    EXPECT_EQ(menu.DelMenuItemByID(11), 0);
    EXPECT_EQ(menu.GetWindowHeight(), 40u);
    menu.AddMenuItem(u"again");  // the count, 2: an id that "follow" has already
    EXPECT_EQ(std::u16string(menu.GetMenuName(2)), u"follow");
}

TEST_F(UIMenu, ClicksChooseEnabledItemsAndHideTheMenu)
{
    menu.AddMenuItem(u"a", 7);
    menu.AddMenuItem(u"b", 8);
    menu.AddMenuItem(u"c", 9);
    menu.SetMenuItemGrayByID(8, 1);
    EXPECT_EQ(menu.GetItem(1).dwColor, 0xFFB7B7B7u);

    menu.ShowWindow(1);
    EXPECT_EQ(CUIWndBase::GetCurMenu(), &menu);
    menu.MouseOn(5, 45, 0);
    EXPECT_EQ(menu.GetItem(2).dwColor, 0xFFFF0000u);
    menu.MouseOn(5, 25, 0);  // a greyed item: reported, not lit
    EXPECT_EQ(menu.GetItem(2).dwColor, 0xFFE7CD7Eu);
    EXPECT_EQ(menu.GetItem(1).dwColor, 0xFFB7B7B7u);
    EXPECT_EQ(menu.GetKeenIndex(), 2);
    menu.MouseOn(5, 500, 0);  // below the last item: the last
    EXPECT_EQ(ev.log, "keen9 keen8 keen9 ");
    EXPECT_TRUE(menu.IsMouseOnMenu());

    ev.log.clear();
    menu.Click(1, 5, 25);
    EXPECT_EQ(ev.log, "");
    EXPECT_FALSE(menu.IsRender());
    EXPECT_EQ(CUIWndBase::GetCurMenu(), nullptr);
    EXPECT_EQ(menu.GetCurSelMenuID(), -1);

    menu.ShowWindow(1);
    menu.Click(1, 5, 45);
    EXPECT_EQ(ev.log, "click9 close ");
    EXPECT_EQ(menu.GetCurSelMenuID(), 9);
    EXPECT_FALSE(menu.IsRender());
    EXPECT_FALSE(menu.IsMouseOnMenu());
}

TEST_F(UIMenu, OpensAtTheMouseInsideTheScreen)
{
    menu.AddMenuItem(u"a long item name", 1);
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    ASSERT_NE(cfg, nullptr);
    const LONG sw = Vantor_GetWinCxByRes(cfg->eResolution), sh = Vantor_GetWinCyByRes(cfg->eResolution);
    const LONG fw = static_cast<LONG>(menu.GetFrame().GetWindowWidth());
    const LONG fh = static_cast<LONG>(menu.GetFrame().GetWindowHeight());
    CUICore::s_info.x = 30;
    CUICore::s_info.y = 40;
    menu.ShowWindow(1);
    EXPECT_EQ(menu.GetX(), 30);
    EXPECT_EQ(menu.GetY(), 40);
    menu.ShowWindow(0);
    CUICore::s_info.x = sw - 5;
    CUICore::s_info.y = sh - 5;
    menu.ShowWindow(1);
    EXPECT_EQ(menu.GetX(), sw - (fw + 10));
    EXPECT_EQ(menu.GetY(), sh - (fh + 10));

    // Another menu shown meanwhile is not hidden by the first one's hide while it was just shown.
    CUICtrlMenu other;
    other.ShowWindow(1);
    EXPECT_EQ(CUIWndBase::GetCurMenu(), &other);
    menu.ShowWindow(1);
    other.ShowWindow(0);
    EXPECT_TRUE(other.IsRender());
    other.Render(0, 0);  // the first render ends the just-shown state
    other.ShowWindow(0);
    EXPECT_FALSE(other.IsRender());
}

TEST_F(UIMenu, DrawsATranslucentBackgroundInsideTheFrame)
{
    menu.AddMenuItem(u"x", 1);
    CUICore::s_info.x = 100;
    CUICore::s_info.y = 100;
    menu.ShowWindow(1);
    vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    menu.Render(0, 0);
    const auto px = Pixels();
    const uint32_t inside = At(px, 100 + static_cast<int>(menu.GetWindowWidth()) - e - 2, 100 + 15);
    EXPECT_NEAR(static_cast<int>(inside & 0xFF), 0x66, 2);  // white under 0x99000000
    EXPECT_EQ(At(px, 100 + 200, 100 + 15), 0xFFFFFFFFu);
}
}  // namespace
