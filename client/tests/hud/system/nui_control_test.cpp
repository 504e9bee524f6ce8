#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "client/hud/map/NUIRadar.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PlayerData.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/MouseInput.h"
#include "win32/keyboard.h"
#include "win32ui/messages.h"

namespace
{
class OptionWindow : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        UseBaseFolder();
        std::filesystem::create_directories(m_dir.Path() + "/Data");
        m_savedDefaults = g_CfgMirvane.m_DefaultOpt;
        m_savedAudio = g_CfgMirvane.m_Audio;
    }
    void TearDown() override
    {
        g_CfgMirvane.m_DefaultOpt = m_savedDefaults;
        g_CfgMirvane.m_Audio = m_savedAudio;  // the page sounds
        for (int key : {16, 17, 18}) plat::SetKeyDown(key, false);
        HudFixture::TearDown();
    }
    void LoadLayouts()
    {
        m_layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"),
                                              {{"NUI_HOTKEY", 90}, {"NUI_VOICE", 100}, {"NUI_INDIV", 120}});
    }
    void Key(int key) { m_mouse.ReceiveMsg(WM_KEYDOWN, key, 0); }
    void Hold(std::initializer_list<int> keys, bool down)
    {
        for (int key : keys) plat::SetKeyDown(static_cast<UINT>(key), down);
        m_states.GetKBMng()->Refresh();
    }

    clienttest::RoomStates m_states;
    CMouseInput m_mouse;
    CNUIOptionWnd m_wnd;
    CNUIControl& m_page = m_wnd.m_ControlPage;
    std::unique_ptr<CUIResourceFile> m_layouts;
    SConfigDefaultOpt m_savedDefaults;
    SConfigAudio m_savedAudio;
};

// A missing layout leaves the window uninitialised and the next call builds it; showing
// reloads the pages and shows the current one; tabs keep one screen position.
TEST_F(OptionWindow, InitRetriesAndTabsShareOnePosition)
{
    EXPECT_EQ(0, CNUIControl::Init());
    EXPECT_EQ(0, CNUIControl::IsInit());
    LoadLayouts();
    ASSERT_EQ(1, CNUIControl::Init());
    EXPECT_EQ(1, CNUIControl::IsInit());
    EXPECT_EQ(1, m_wnd.m_AVPage.IsCreated());
    EXPECT_EQ(1, m_wnd.m_IndivPage.IsCreated());
    EXPECT_EQ(&m_page, CNUIControl::GetControl());

    CNUIControl::ShowPanel(1);
    EXPECT_EQ(1, CNUIControl::IsCurTabShown());
    EXPECT_EQ(1, m_page.IsPageShown());
    m_page.SetWindowPosition(37, 41);
    m_page.OnChildClick(82);  // the personal header
    EXPECT_EQ(2, m_wnd.m_nCurrentTab);
    EXPECT_EQ(0, m_page.IsPageShown());
    EXPECT_EQ(1, m_wnd.m_IndivPage.IsPageShown());
    EXPECT_EQ(37, m_wnd.m_IndivPage.GetX());
    EXPECT_EQ(41, m_wnd.m_IndivPage.GetY());
    m_wnd.m_IndivPage.KeyDown(0, 0, 0, 0);  // Tab: the next page wraps to the hot keys
    EXPECT_EQ(0, m_wnd.m_nCurrentTab);
    m_page.KeyDown(0, 0, 1, 0);  // Shift+Tab: back to the personal page
    EXPECT_EQ(2, m_wnd.m_nCurrentTab);
    m_wnd.m_IndivPage.OnChildClick(31);  // close
    EXPECT_EQ(0, CNUIControl::IsCurTabShown());
}

// Ctrl alone is ignored; Ctrl+Alt+F1 is stored in the selected binding and taken from every
// other entry; a mouse event of kind 1 ends the capture.
TEST_F(OptionWindow, CaptureStoresTheCombinationOnce)
{
    LoadLayouts();
    ASSERT_EQ(1, CNUIControl::Init());
    CNUIControl::ShowPanel(1);
    m_page.SetScrollPos(3);
    m_page.OnChildClick(58);  // row 0, column 1: entry 2 * 3 + 1
    EXPECT_EQ(1, m_mouse.IsOptSetting());
    EXPECT_EQ(1, m_page.GetSelectedSlot());
    Hold({17}, true);
    Key(17);
    EXPECT_EQ(0, m_page.GetEntry(7).key);
    Hold({18}, true);
    Key(112);
    EXPECT_EQ(112, m_page.GetEntry(7).key);
    EXPECT_EQ(4, m_page.GetEntry(7).modifier);
    Hold({17, 18}, false);

    m_page.SetScrollPos(5);  // the next key goes to the same visible slot: entry 11
    Hold({18}, true);
    Key(65);
    Hold({18}, false);
    EXPECT_EQ(65, m_page.GetEntry(11).key);
    EXPECT_EQ(2, m_page.GetEntry(11).modifier);
    m_page.OnChildClick(59);  // row 1, column 0 at scroll 5: entry 12
    Hold({18}, true);
    Key(65);  // Alt+A again: it leaves entry 11
    Hold({18}, false);
    EXPECT_EQ(65, m_page.GetEntry(12).key);
    EXPECT_EQ(0, m_page.GetEntry(11).key);
    EXPECT_EQ(0, m_page.GetEntry(11).modifier);

    SMOUSEINFO move;
    move.eMouseType = 5;
    m_page.MouseHook(move);
    EXPECT_EQ(2, m_page.GetSelectedSlot());
    SMOUSEINFO click;
    click.eMouseType = 1;
    m_page.MouseHook(click);
    EXPECT_EQ(-1, m_page.GetSelectedSlot());
    EXPECT_EQ(0, m_mouse.IsOptSetting());
    Key(66);
    EXPECT_EQ(65, m_page.GetEntry(12).key);
}

// Defaults map the [DefaultOpt] codes (0 gives 256; 56, 57 and 170-175 kept); Apply binds
// 256 as 0, saves [SHORTCUT] and the next run's shortcut manager reads the same keys back.
TEST_F(OptionWindow, DefaultsThenApplyRoundTripThroughTheOptionFile)
{
    LoadLayouts();
    ASSERT_EQ(1, CNUIControl::Init());
    CNUIShellDlg shell;
    int* codes = g_CfgMirvane.m_DefaultOpt.m_HotKeys;
    for (int i = 0; i < kHotKeyCount; ++i) codes[i] = 1000 * (i % 5) + 10 + (i % 200);
    codes[0] = 0;
    codes[168] = 2065;
    codes[156] = 3090;
    m_page.Entry(56).key = 77;
    m_page.Entry(171).key = 78;
    m_page.RestoreDefaults();
    EXPECT_EQ(256, m_page.GetEntry(0).key);
    EXPECT_EQ(256, m_page.GetEntry(0).modifier);
    EXPECT_EQ(65, m_page.GetEntry(158).key);  // SHORTCUT_RELIVE1 takes default code 168
    EXPECT_EQ(2, m_page.GetEntry(158).modifier);
    EXPECT_EQ(90, m_page.GetEntry(168).key);  // takes code 156
    EXPECT_EQ(77, m_page.GetEntry(56).key);
    EXPECT_EQ(78, m_page.GetEntry(171).key);

    m_page.Apply();
    EXPECT_EQ(0, m_page.GetEntry(0).key);
    CMirvaneShortCut& live = m_mouse.GetShortCut();
    EXPECT_EQ(65, live.GetShortcutListKey(158));
    EXPECT_EQ(2, live.GetShortcutListKeyFlags(158));

    CMirvaneShortCut next;
    next.LoadShotCutFromIni();
    EXPECT_EQ(65, next.GetShortcutListKey(158));
    EXPECT_EQ(2, next.GetShortcutListKeyFlags(158));
    EXPECT_EQ(0, next.GetShortcutListKey(0));
}

TEST_F(OptionWindow, RowsShowModifierThenKeyName)
{
    LoadTexts({5106, 5107, 5108, 5185, 5149, 77});
    SHotKey entry;
    entry.SetCode(2065);
    EXPECT_EQ(65, entry.key);
    EXPECT_EQ(2, entry.modifier);
    EXPECT_EQ(hudtest::TextOf(5107) + hudtest::TextOf(5185), CNUIControl::BindingText(entry));
    entry.SetCode(4112);
    EXPECT_EQ(hudtest::TextOf(5106) + hudtest::TextOf(5107) + hudtest::TextOf(5149), CNUIControl::BindingText(entry));
    entry.key = 0;
    EXPECT_EQ(u"", CNUIControl::BindingText(entry));

    LoadLayouts();
    ASSERT_EQ(1, CNUIControl::Init());
    m_page.Entry(2 * 89).textId = 77;
    m_page.SetScrollPos(81);
    EXPECT_EQ(hudtest::TextOf(77), std::u16string(m_page.GetLabel(52).GetLabelString().GetString()));
    m_page.SetScrollPos(90);
    EXPECT_EQ(81, m_page.GetScrollPos());
}

// Without a scene manager automatic fighting is barred and stays off; the revive box flips.
TEST_F(OptionWindow, AutoFightStaysOffWhereBarredAndReviveFlips)
{
    LoadLayouts();
    ASSERT_EQ(1, CNUIControl::Init());
    CPlayerData data;
    hudtest::DrainSysMessages();
    EXPECT_EQ(1, m_page.IsAutoFightBarred());
    m_page.OnChildClick(79);
    EXPECT_EQ(0, data.GetAutoUse());
    data.SetAutoUse(1);
    m_page.OnChildClick(79);
    EXPECT_EQ(0, data.GetAutoUse());
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());  // no "[GS]" line is made or sent
    m_page.OnChildClick(86);
    EXPECT_EQ(1, data.GetAutoRelive());
    m_page.OnChildClick(86);
    EXPECT_EQ(0, data.GetAutoRelive());
}
// Apply binds every game key again: C (the character window), E (the equipment) and the quick
// slot keys do what they did before.
TEST_F(OptionWindow, ApplyKeepsTheGameKeysBound)
{
    LoadLayouts();
    ASSERT_EQ(1, CNUIControl::Init());
    CMirvaneShortCut& live = m_mouse.GetShortCut();
    BindShortcutFunctions();
    CNUIQuickBar::BindSlotKeys();
    CNUIRadar::BindShortcuts();
    const int keys[] = {'C', 'E', '1'};
    std::vector<CMirvaneShortCut::ShortCutFunc> before;
    for (int key : keys)
    {
        before.push_back(live.GetKeyFunction(key, 0));
        EXPECT_NE(nullptr, before.back()) << key;
    }
    CNUIControl::ShowPanel(1);
    m_page.Apply();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], live.GetKeyFunction(keys[i], 0)) << keys[i];
}
}  // namespace
