#include <gtest/gtest.h>

#include "client/hud/system/NUIOptionWnd.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
class IndivPage : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_savedUI = g_CfgMirvane.m_UI;
        m_savedDefaults = g_CfgMirvane.m_DefaultOpt;
        m_layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), {{"NUI_INDIV", 120}});
        ASSERT_EQ(1, m_page.Create(nullptr));
    }
    void TearDown() override
    {
        g_CfgMirvane.m_UI = m_savedUI;
        g_CfgMirvane.m_DefaultOpt = m_savedDefaults;
        HudFixture::TearDown();
    }

    hudtest::AudioGuard m_audio;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUIIndivTab m_page;
    SConfigUI m_savedUI;
    SConfigDefaultOpt m_savedDefaults;
};

// Items 17 and 23 are inverted; showing aligns the three frame-rate switches.
TEST_F(IndivPage, InvertedItemsAndFrameRateSwitches)
{
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_InfoWndClearMode = 1;
    ui.ui_ShowPing = 0;
    ui.ui_ShowDisplayFps = 1;
    ui.ui_ShowNetFps = 0;
    ui.ui_ShowLogicFps = 0;
    ui.ui_HideMonsterName = 1;
    m_page.Refresh();
    EXPECT_EQ(1, ui.ui_ShowNetFps);
    EXPECT_EQ(1, ui.ui_ShowLogicFps);
    EXPECT_EQ(0, m_page.GetItem(17).state);
    EXPECT_EQ(1, m_page.GetItem(23).state);
    EXPECT_EQ(1, m_page.GetItem(3).state);
    EXPECT_EQ(0, m_page.GetItem(22).state);

    m_page.SetScrollPos(15);
    m_page.OnChildClick(53 + 2 * 2);  // row 2 = item 17, second choice
    m_page.OnChildClick(92 + 2 * 8);  // the first caption of row 8 = item 23
    m_page.OnChildClick(53 + 2 * 7);  // item 22 second choice: frame rates off
    m_page.Apply();
    EXPECT_EQ(0, ui.ui_InfoWndClearMode);
    EXPECT_EQ(1, ui.ui_ShowPing);
    EXPECT_EQ(0, ui.ui_ShowDisplayFps);
    EXPECT_EQ(0, ui.ui_ShowNetFps);
    EXPECT_EQ(0, ui.ui_ShowLogicFps);
    EXPECT_EQ(1, ui.ui_HideMonsterName);
}

// The default button: the [INDIV] defaults, items 22 and 23 on their second choice, 28 and 29
// unchanged; nothing is written until Apply.
TEST_F(IndivPage, DefaultsKeepTheClockItems)
{
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_ChgHourShow = 1;
    ui.ui_NoTimeShow = 1;
    ui.ui_ShowDisplayFps = 1;
    ui.ui_ShowPing = 1;
    g_CfgMirvane.m_DefaultOpt.ui_HideDeadBlood = 1;
    g_CfgMirvane.m_DefaultOpt.ui_IsEyeCustomLimitYaw = 0;
    m_page.Refresh();
    m_page.LoadDefaults();
    EXPECT_EQ(1, m_page.GetItem(13).state);
    EXPECT_EQ(1, m_page.GetItem(26).state);
    EXPECT_EQ(1, m_page.GetItem(22).state);
    EXPECT_EQ(1, m_page.GetItem(23).state);
    EXPECT_EQ(1, m_page.GetItem(28).state);
    EXPECT_EQ(1, m_page.GetItem(29).state);
    EXPECT_EQ(0, ui.ui_HideDeadBlood);
    m_page.Apply();
    EXPECT_EQ(1, ui.ui_HideDeadBlood);
    EXPECT_EQ(0, ui.ui_ShowPing);
}

TEST_F(IndivPage, ScrollTwentyShowsTheLastTenItems)
{
    LoadTexts({20323, 35239});
    m_page.SetScrollPos(25);
    EXPECT_EQ(20, m_page.GetScrollPos());
    EXPECT_EQ(hudtest::TextOf(20323), std::u16string(m_page.GetLabel(42).GetLabelString().GetString()));
    EXPECT_EQ(hudtest::TextOf(35239), std::u16string(m_page.GetLabel(51).GetLabelString().GetString()));
}
}  // namespace
