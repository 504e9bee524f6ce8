#include "client/hud/quickbar/NUIQuickBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/map/NUIRadar.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillEx.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/config/SystemConfig.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/BoundTree.h"
#include "testing/bytes.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/UIGfxMng.h"
#include "win32/clock.h"

#include <filesystem>

namespace
{
// The player world with the layouts of the quick bar's windows and the player state; the bar
// is laid out by the test.
class QuickBarWorld : public hudtest::HudPlayerWorld
{
protected:
    QuickBarWorld()
    {
        LoadTexts({4551, 7939, 7940, 7941, 18227, 18475, 19751, 19752, 26725, 26726, 26727, 33014, 42006, 42277, 42279,
                   42549, 42824});
        m_layouts = hudtest::LoadQuickBarLayouts(m_dir.File("UIResource.dat"));
        EXPECT_EQ(1, m_core.Build(nullptr));
    }
    ~QuickBarWorld() override
    {
        CUIWndBase::SetTooltipsWnd(nullptr);
        CUIWndBase::SetScreenFocus(nullptr);
    }
    // A PK button of the player state (mode 0, 1 or 2).
    CUIWndBase& PK(int mode) { return *m_bar.GetPKButton(mode); }
    CUIWndBase& Cmd(int child) { return *m_bar.GetCommandButton(child); }
    // The ids of the system messages queued since the last call.
    static std::vector<WORD> Sent()
    {
        std::vector<WORD> ids;
        for (const auto& s : playertest::DrainSent()) ids.push_back(s.id);
        return ids;
    }

    hudtest::AudioGuard m_audio;
    CMouseInput m_mouse;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts;
    // Skill and action slots take their state from the skill window of the shell.
    CNUIShellDlg m_shell;
    std::unique_ptr<CNUISkill> m_skill = std::make_unique<CNUISkill>();
    CNUIPlayerState m_state;
    CNUIQuickBar m_bar;
};

class QuickBarTest : public QuickBarWorld
{
protected:
    void SetUp() override { ASSERT_EQ(m_bar.InitDialog(), 1); }
};

uint64_t QuickTestNeed(int level)
{
    // Level n needs 1000 * (n - 1) * n; level 5 and 6 need the same.
    if (level == 6) return QuickTestNeed(5);
    return 1000ull * static_cast<uint64_t>(level - 1) * static_cast<uint64_t>(level);
}

uint64_t QuickNoNeed(int)
{
    return 0;
}

// Levels 1 and 2 two apart at the top of the range: 2^62 and 2^63.
uint64_t QuickHugeNeed(int level)
{
    return level <= 2 ? 1ull << 63 : (1ull << 63) + (1ull << 62);
}
}  // namespace

// The first attempt only starts the timer; then one use per 800 ms, also across a wrap.
TEST(SkillUsePacer, FirstAttemptStartsTheTimerThenEightHundredMilliseconds)
{
    const struct
    {
        DWORD start;
    } bases[] = {{1000}, {0xFFFFFF00u}};
    for (const auto& b : bases)
    {
        CSkillUsePacer pacer;
        EXPECT_EQ(pacer.Accept(b.start), 0);
        EXPECT_EQ(pacer.Accept(b.start + 799), 0);
        EXPECT_EQ(pacer.Accept(b.start + 800), 1);
        EXPECT_EQ(pacer.Accept(b.start + 1000), 0);
        EXPECT_EQ(pacer.Accept(b.start + 1600), 1);
    }
}

TEST(QuickBarExperience, ProgressBySegmentsAndText)
{
    const uint32_t savedLimit = gFormulaParaSet.PlayerLevelLimit_ProLevel1;
    gFormulaParaSet.PlayerLevelLimit_ProLevel1 = 60;
    const struct
    {
        int level;
        uint64_t exp, extra;
        int64_t progress;
    } cases[] = {
        {1, 1000, 0, 340},   // half of need(2) = 2000
        {1, 5000, 0, 680},   // clamped
        {1, 500, 900, 0},    // E < D: empty
        {3, 9000, 0, 340},   // need(3) 6000, need(4) 12000
        {3, 7000, 1000, 0},  // amount 6000
        {5, 30000, 0, 0},    // need(6) == need(5)
        {60, 1, 0, 680},     // the level limit
        {61, 1, 0, 680},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CNUIQuickBar::CalcExpProgress(c.level, c.exp, c.extra, &QuickTestNeed), c.progress) << c.level;
    EXPECT_EQ(CNUIQuickBar::CalcExpProgress(1, 1000, 0, &QuickNoNeed), 0);
    // Experience from 2^62 on: the products do not wrap and the bar holds what it can.
    const struct
    {
        int level;
        uint64_t exp;
        uint64_t (*need)(int);
        int64_t progress;
    } huge[] = {
        {1, 1ull << 62, &QuickHugeNeed, 340},                   // half of need(2) = 2^63
        {2, (1ull << 63) + (1ull << 61), &QuickHugeNeed, 340},  // half way from 2^63 to 2^63 + 2^62
        {3, 1ull << 62, &QuickTestNeed, 680},                   // far past need(4)
        {3, ~0ull, &QuickTestNeed, 680},
        {2, 1ull << 62, &QuickHugeNeed, 0},  // below need(2)
    };
    for (const auto& c : huge)
        EXPECT_EQ(CNUIQuickBar::CalcExpProgress(c.level, c.exp, 0, c.need), c.progress) << c.level << " " << c.exp;

    int32_t seg[CNUIQuickBar::kSegments];
    CNUIQuickBar::SplitProgress(340, seg);
    const int32_t half[] = {68, 68, 68, 68, 68, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(seg[i], half[i]) << i;
    CNUIQuickBar::SplitProgress(75, seg);
    EXPECT_EQ(seg[0], 68);
    EXPECT_EQ(seg[1], 7);
    EXPECT_EQ(seg[2], 0);

    EXPECT_EQ(CNUIQuickBar::BuildExpText(1, 1000, 0, &QuickTestNeed), u"1000/2000");
    EXPECT_EQ(CNUIQuickBar::BuildExpText(3, 9000, 25, &QuickTestNeed), u"3000/6000   &2255000000+25");
    EXPECT_EQ(CNUIQuickBar::BuildExpText(60, 9000, 0, &QuickTestNeed), u"0/0");
    gFormulaParaSet.PlayerLevelLimit_ProLevel1 = savedLimit;
}

// Restricted mode 0 switches off exactly its shortcut ids, so Escape no longer fires;
// mode 1 only 30, 31, 74 and 75; other values nothing.
TEST(QuickBarRestrictedMode, SwitchesOffExactlyTheListedShortcuts)
{
    const int32_t saved = gFormulaParaSet.g_CustomVersion;
    static int fired = 0;
    const std::vector<int> mode0 = {78, 79, 30, 31, 60, 61, 40, 41, 42, 43, 46, 47, 48, 49,  50,
                                    51, 52, 53, 54, 55, 58, 59, 76, 77, 74, 75, 86, 87, 106, 107};
    const struct
    {
        int32_t version;
        std::vector<int> closed;
    } cases[] = {{0, mode0}, {1, {30, 31, 74, 75}}, {2, {}}, {9, {}}};
    for (const auto& c : cases)
    {
        CMouseInput mouse;
        CMirvaneShortCut& keys = mouse.GetShortCut();
        keys.SetFucntionList([] { ++fired; }, 78);
        keys.SetShortcutListKey(78, 27, 0);
        keys.SetFucntionList([] { ++fired; }, 78);
        gFormulaParaSet.g_CustomVersion = c.version;
        ApplyRestrictedMode();
        for (int id = 0; id < CMirvaneShortCut::kShortCutCount; ++id)
        {
            const bool closed = std::find(c.closed.begin(), c.closed.end(), id) != c.closed.end();
            EXPECT_EQ(keys.IsOpenHotKeyFunc(id), closed ? 0 : 1) << c.version << " " << id;
        }
        fired = 0;
        keys.DealShortcut(27, 0);
        EXPECT_EQ(fired, c.version == 0 ? 0 : 1) << c.version;
    }
    gFormulaParaSet.g_CustomVersion = saved;
}

// Pages not on screen are ignored until shown; the expand bar shows rows 1 and 2 and reports
// open-system slots 24 to 26; an empty slot carries the blocked shade.
TEST_F(QuickBarTest, PagesAndExpandBar)
{
    COpenSystemButtons buttons;
    EXPECT_EQ(m_bar.GetSlotView(6, 0), nullptr);
    m_bar.RefreshSlot(5, 3, 0);
    const SQuickSlotView* view = m_bar.GetSlotView(5, 3);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->hasEntry, 0);
    EXPECT_EQ(view->overlayMode, 2);
    EXPECT_EQ(view->overlayColor, CNUIQuickBar::kBlockedColor);

    TakePanels();
    m_bar.ToggleExpand();
    EXPECT_EQ(TakePanels(), "+7 +6");  // row 1 shows page 7, row 2 page 6
    EXPECT_NE(m_bar.GetSlotView(6, 0), nullptr);
    for (int slot : {24, 25, 26}) EXPECT_EQ(buttons.GetSlot(slot)->dialogHidden, 0);
    m_bar.SelectPage(6);  // expanded: no panel opens or closes
    EXPECT_EQ(TakePanels(), "");
    EXPECT_EQ(CNUIQuickBar::Row1Page(6), 5);
    EXPECT_EQ(CNUIQuickBar::Row2Page(6), 7);
    m_bar.ToggleExpand();
    EXPECT_EQ(TakePanels(), "-5 -7");
    for (int slot : {24, 25, 26}) EXPECT_EQ(buttons.GetSlot(slot)->dialogHidden, 1);
    m_bar.SelectPage(6);  // the current page again: nothing
    EXPECT_EQ(TakePanels(), "");
    m_bar.SelectPage(7);
    EXPECT_EQ(TakePanels(), "-6 +7");
    EXPECT_EQ(m_bar.GetSlotView(5, 0), nullptr);
}

// Two lie-down clicks within 1.5 s of game time send one request; two PK clicks within 0.5 s
// switch once; from mode 2 the switch goes to 0; protected states refuse.
TEST_F(QuickBarTest, LieDownAndPKSwitchArePaced)
{
    m_world.StepDisplay(10000);
    Sent();
    m_bar.ToggleLieDown();
    m_bar.ToggleLieDown();
    EXPECT_EQ(Sent(), std::vector<WORD>{4374});
    // One millisecond past each pause: the game clock's float seconds of a long run round.
    m_world.StepDisplay(1501);
    m_bar.ToggleLieDown();
    EXPECT_EQ(Sent(), std::vector<WORD>{4374});

    m_bar.TogglePKSwitch();
    m_bar.TogglePKSwitch();
    EXPECT_EQ(m_bar.GetFirstFlag(), 1);
    EXPECT_EQ(PK(1).IsRender(), 1);
    EXPECT_EQ(PK(0).IsRender(), 0);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T19752"});

    m_player.pk = 2;
    m_world.StepDisplay(501);
    m_bar.TogglePKSwitch();
    EXPECT_EQ(m_bar.GetFirstFlag(), 0);
    EXPECT_EQ(PK(0).IsRender(), 1);
    EXPECT_EQ(CUIWndBase::GetTooltipsWnd(), &PK(0));
    Sent();

    m_player.pk = 0;
    m_player.SetPlayerState(1);
    m_world.StepDisplay(501);
    TakeBalls();
    m_bar.TogglePKSwitch();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T26726"});
    EXPECT_TRUE(Sent().empty());
}

// A petrified player on foot may not lie down; a dead player's command-bar clicks only show
// 26725; mounting outside a riding scene is refused with 18227.
TEST_F(QuickBarTest, CommandRefusals)
{
    m_world.StepDisplay(10000);
    Sent();
    m_player.Kill();
    for (int child : {4, 6, 3})
    {
        m_bar.CommandBarClick(child);
        EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T26725"}) << child;
    }
    EXPECT_FALSE(m_checker.IsAbsCmd());
    EXPECT_TRUE(Sent().empty());

    playertest::TestSoldier rider;
    m_world.Place(&rider, 14.5f, 14.5f);
    m_checker.SetCurrentPlayerCRID(rider.GetCRID());
    m_bar.Mount();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T18227"});
    EXPECT_TRUE(Sent().empty());
    rider.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(5));
    m_world.StepDisplay(2000);
    m_bar.Mount();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T4551"});
}

// The pick-a-player modes: trade and stall dialogs, team leadership, a full team and a full
// friend list refuse; otherwise the controller waits for the player to click a target.
TEST_F(QuickBarTest, PickAPlayerModes)
{
    COpenSystemButtons buttons;
    CPlayerTradeDlg trade;
    CStallPrepareDlg stall;
    CNUITeammate team;
    CNUIMakeFriendDlg friends;

    trade.ShowWindow(1);
    m_bar.StartAskTeamMode();
    trade.ShowWindow(0);
    stall.ShowWindow(1);
    m_bar.StartAddFriendMode();
    stall.ShowWindow(0);
    team.SetMembers(3, 0);
    m_bar.StartAskTeamMode();
    team.SetMembers(19, 1);
    m_bar.StartAskTeamMode();
    friends.SetFriendCount(50);
    m_bar.StartAddFriendMode();
    EXPECT_EQ(TakeBalls(), (std::vector<std::u16string>{u"T42006", u"T42824", u"T42279", u"T42277", u"T42549"}));
    EXPECT_FALSE(m_checker.IsAbsCmd());

    const struct
    {
        void (CNUIQuickBar::*start)();
        DWORD cmd;
        const char16_t* notice;
        int slot;
    } modes[] = {{&CNUIQuickBar::StartAskTeamMode, 231, u"T7940", 12},
                 {&CNUIQuickBar::StartPlayerCmdMode43, 43, u"T7939", 11},
                 {&CNUIQuickBar::StartAddFriendMode, 410, u"T7941", 13}};
    team.SetMembers(3, 1);
    friends.SetFriendCount(49);
    for (const auto& m : modes)
    {
        (m_bar.*m.start)();
        EXPECT_EQ(m_checker.GetCmdSlot(1).cmd.m_dwCmdID, m.cmd);
        EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{m.notice});
        EXPECT_EQ(buttons.GetSlot(m.slot)->dialogHidden, 0);
    }
}

// A skill slot while trading shows 18475; the blocked shade and text 33014 for a player
// who may not attack.
TEST_F(QuickBarTest, SkillUseRefusals)
{
    SPDItem skill;
    skill.m_nType = 41;
    skill.m_nTrueItemType = 41;
    skill.m_dwExcelID = 3001;
    skill.m_nKVID = 1;
    skill.m_nSkillType = 2;
    skill.m_CurPos.nPanel = 4;
    skill.m_ServerPos = skill.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&skill), S_OK);
    SPDItem entry = skill;
    entry.m_nType = 42;
    entry.m_nKVID = 2;
    entry.m_CurPos.nPanel = 5;
    entry.m_CurPos.byX = 2;
    ASSERT_EQ(m_checker.InsertItem(&entry), S_OK);
    ASSERT_NE(m_checker.GetTruePDItem(5, 2, 0), nullptr);

    CPlayerTradeDlg trade;
    trade.ShowWindow(1);
    m_bar.UseSlot(5, 2);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T18475"});
    trade.ShowWindow(0);

    m_player.SetPlayerRights(2);
    m_bar.UseSlot(5, 2);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T33014"});
    m_bar.RefreshSlot(5, 2, 0);
    EXPECT_EQ(m_bar.GetSlotView(5, 2)->overlayColor, CNUIQuickBar::kBlockedColor);
    m_player.SetPlayerRights(0);
    m_bar.RefreshSlot(5, 2, 0);
    EXPECT_NE(m_bar.GetSlotView(5, 2)->overlayColor, CNUIQuickBar::kBlockedColor);
}

// The first layout binds the slot keys once; Escape and the slot keys reach their functions
// through the key table, and the key of slot i uses slot i of the current page.
TEST_F(QuickBarTest, SlotKeysUseTheCurrentPage)
{
    CMirvaneShortCut& keys = m_mouse.GetShortCut();
    ASSERT_EQ(m_bar.InitDialog(), 1);
    EXPECT_EQ(m_bar.IsLaidOut(), 1);
    int count = 0;
    const SShortcutFunctionInfo* list = keys.GetFunctionList(count);
    for (int id = 8; id < 40; ++id)
    {
        if (id == 30 || id == 31) continue;  // the help keys
        EXPECT_NE(list[id].pFunc, nullptr) << id;
    }
    EXPECT_EQ(list[8].pFunc, list[9].pFunc);
    EXPECT_NE(list[8].pFunc, list[10].pFunc);
    EXPECT_NE(list[78].pFunc, nullptr);  // the game's other bindings follow

    SPDItem skill;
    skill.m_nType = 41;
    skill.m_nTrueItemType = 41;
    skill.m_dwExcelID = 3001;
    skill.m_nKVID = 1;
    skill.m_nSkillType = 2;
    skill.m_CurPos.nPanel = 4;
    skill.m_ServerPos = skill.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&skill), S_OK);
    SPDItem entry = skill;
    entry.m_nType = 42;
    entry.m_nKVID = 2;
    entry.m_CurPos.nPanel = 5;
    entry.m_CurPos.byX = 1;
    ASSERT_EQ(m_checker.InsertItem(&entry), S_OK);
    m_player.SetPlayerRights(2);         // blocked: the use shows 33014
    keys.SetShortcutListKey(10, 50, 0);  // slot 1's first key
    keys.SetFucntionList(list[10].pFunc, 10);
    m_world.StepDisplay(100);
    keys.DealShortcut(50, 0);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T33014"});
    m_bar.SelectPage(6);  // an empty slot 1 on page 6: its key does nothing
    m_world.StepDisplay(100);
    keys.DealShortcut(50, 0);
    EXPECT_TRUE(TakeBalls().empty());
}

// The frame: the first level is only stored; a change rolls 7938 and blinks the attribute and
// skill buttons while their windows are closed; losing the right to attack closes the skill
// switches once; a reset starts the next entry fresh.
TEST_F(QuickBarTest, FrameWatchesLevelAndRights)
{
    CNUIAttribute attribute;
    m_player.OnNewObjAttrib();
    m_player.SetLevel(5);
    m_bar.Render(0, 0);
    EXPECT_EQ(m_bar.GetLevelWatch(), 5);
    const int rolls = m_checker.GetRollMessageCount();
    m_bar.Render(0, 0);
    EXPECT_EQ(m_checker.GetRollMessageCount(), rolls);

    ASSERT_EQ(attribute.Create(), 1);
    attribute.Show(1);
    ASSERT_EQ(attribute.IsShown(), 1);
    m_player.SetLevel(6);
    m_bar.Render(0, 0);
    EXPECT_EQ(m_checker.GetRollMessageCount(), rolls + 1);
    EXPECT_EQ(m_checker.GetLastRollCode(), 7938);
    EXPECT_EQ(m_bar.IsButtonBlinking(25), 0);  // the attribute window is open
    EXPECT_EQ(m_bar.IsButtonBlinking(28), 1);

    m_bar.ClealLogicData();
    EXPECT_EQ(m_bar.IsButtonBlinking(28), 0);
    m_player.SetLevel(7);
    m_bar.Render(0, 0);  // after a reset the level is only stored again
    EXPECT_EQ(m_checker.GetRollMessageCount(), rolls + 1);
    EXPECT_EQ(m_bar.GetLevelWatch(), 7);
}

// Blinking counts drawn frames; a stopped button no longer blinks.
TEST_F(QuickBarTest, BlinkingCountsFrames)
{
    m_bar.BlinkButton(27, 3, 0);
    m_bar.BlinkButton(29, 0xFFFFFFFFu, 1);
    m_bar.BlinkButton(33, 5, 0);  // not a system button
    EXPECT_EQ(m_bar.IsButtonBlinking(33), 0);
    for (int frame = 0; frame < 2; ++frame) m_bar.StepBlink();
    EXPECT_EQ(m_bar.IsButtonBlinking(27), 1);
    m_bar.StepBlink();
    EXPECT_EQ(m_bar.IsButtonBlinking(27), 0);
    EXPECT_EQ(m_bar.IsButtonBlinking(29), 1);
    m_bar.StopBlink(29);
    EXPECT_EQ(m_bar.IsButtonBlinking(29), 0);
}

// The blink effects take the radar's effect pictures: path 2 for the system buttons, path 3
// for the game-shop button; the mode picks the picture, a new blink starts at the phase of the
// first blinking button, and stopping ends the button's effect.
TEST_F(QuickBarTest, BlinkEffectsComeFromTheRadarAndRunInStep)
{
    CNUIRadar radar;
    radar.GetMapView().icons[42] = 11;
    radar.GetMapView().icons[43] = 12;
    radar.GetMapView().icons[44] = 13;
    UIGfxPathInstance* first = m_bar.BlinkButton(27, 100, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dwPathID, 2u);
    EXPECT_EQ(first->dwPic, 12u);
    const auto& shop = dynamic_cast<const CUICtrlButton&>(*m_bar.GetChild(32));
    ASSERT_NE(shop.GetGfxPath(), nullptr);
    EXPECT_EQ(shop.GetGfxPath()->dwPathID, 3u);
    EXPECT_EQ(shop.GetGfxPath()->dwPic, 13u);
    first->dwCurPoint = 9;
    UIGfxPathInstance* second = m_bar.BlinkButton(29, 100, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->dwPic, 11u);
    EXPECT_EQ(second->dwCurPoint, 9u);
    CUICtrlButton* stopped = m_bar.StopBlink(29);
    ASSERT_NE(stopped, nullptr);
    EXPECT_EQ(stopped->IsPlayGfxPath(), 0);
    EXPECT_EQ(m_bar.BlinkButton(33, 5, 0), nullptr);
}

// Mounting needs a mount item with wear above 0 in a scene and on a map unit that allow
// riding, at most every 1.5 s; dismounting at most every 2.5 s; the mount buttons are
// enabled only from wear 2.
TEST_F(QuickBarTest, MountAndDismount)
{
    CBoundTreeNodePool* const nodes = GetGlb_BoundTreeNodePool();
    CBoundTreeLeafPool* const leaves = GetGlb_BoundTreeLeafPool();
    CSceneMng scenes;
    InitGlb_BoundTreePool(nodes, leaves);  // the world's units stay in the world's pools
    ASSERT_EQ(scenes.Build(1), S_OK);
    scenes.SetScene(0, &m_world.Scene());
    scenes.SetCurrentSceneIndex(0);
    LoadTexts({18227, 18479, 18480});
    CUIWndBase& mount = Cmd(6);
    CUIWndBase& dismount = Cmd(7);
    m_world.StepDisplay(10000);
    Sent();

    m_bar.Mount();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T18479"});
    SPDItem horse;
    horse.m_nType = 1;
    horse.m_dwExcelID = 5001;
    horse.m_nKVID = 9;
    horse.m_CurPos.nPanel = 3;
    horse.m_CurPos.byX = 9;
    horse.m_ServerPos = horse.m_CurPos;
    horse.m_nWear = 0;
    ASSERT_EQ(m_checker.InsertItem(&horse), S_OK);
    SPDItem* ride = m_checker.GetRideItem();
    ASSERT_NE(ride, nullptr);
    m_bar.Mount();  // within 1.5 s of the last try: nothing
    EXPECT_TRUE(TakeBalls().empty());
    m_world.StepDisplay(1501);
    m_bar.Mount();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T18480"});

    ride->m_nWear = 1;
    m_bar.RefreshItemButtons();
    EXPECT_EQ(mount.IsDisableWindow(), 1);
    EXPECT_EQ(dismount.IsDisableWindow(), 1);
    m_world.StepDisplay(1501);
    m_bar.Mount();
    const auto packs = playertest::DrainSent();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4322);
    EXPECT_TRUE(packs[0].words.empty());
    ride->m_nWear = 2;
    m_bar.RefreshItemButtons();
    EXPECT_EQ(mount.IsDisableWindow(), 0);
    EXPECT_EQ(mount.IsRender(), 1);
    EXPECT_EQ(dismount.IsRender(), 0);

    m_bar.Dismount();  // the mount time is not reached yet
    EXPECT_TRUE(Sent().empty());
    m_world.StepDisplay(1501);
    m_bar.Dismount();
    m_bar.Dismount();
    EXPECT_EQ(Sent(), std::vector<WORD>{4322});
    m_world.StepDisplay(2000);
    m_bar.Dismount();
    EXPECT_TRUE(Sent().empty());
    m_world.StepDisplay(501);
    m_bar.Dismount();
    EXPECT_EQ(Sent(), std::vector<WORD>{4322});
    // A rider keeps the mount or dismount state on the horse: it gets off too; a unit being hit does not.
    for (const auto& [state, sent] : {std::pair{17, true}, std::pair{18, true}, std::pair{4, false}})
    {
        m_player.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(state));
        m_world.StepDisplay(2501);
        m_bar.Dismount();
        EXPECT_EQ(Sent().size(), sent ? 1u : 0u) << state;
    }
    m_player.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(0));

    m_world.Scene().SetNoRideValue(1);
    m_world.StepDisplay(2501);
    m_bar.Mount();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T18227"});
    m_world.Scene().SetNoRideValue(0);
    scenes.SetScene(0, nullptr);
}

// A consumable slot shows its count, tinted at 0, and the first key of shortcut 8 + 2i.
TEST_F(QuickBarTest, ConsumableCountsAndKeyText)
{
    LoadTexts({5106, 5185, 33014});
    CMouseInput mouse;
    mouse.GetShortCut().SetShortcutListKey(12, 65, 1);  // slot 2: Ctrl+A
    SPDItem potion;
    potion.m_nType = 1;
    potion.m_nTrueItemType = 1;
    potion.m_dwExcelID = 200100;
    potion.m_nKVID = 7;
    potion.m_dwCount = 3;
    potion.m_CurPos.nPanel = 1;
    potion.m_ServerPos = potion.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&potion), S_OK);
    SPDItem entry = potion;
    entry.m_nType = 42;
    entry.m_nKVID = 8;
    entry.m_CurPos.nPanel = 5;
    entry.m_CurPos.byX = 2;
    ASSERT_EQ(m_checker.InsertItem(&entry), S_OK);
    SPDItem* bagged = m_checker.GetTruePDItem(5, 2, 0);
    ASSERT_NE(bagged, nullptr);

    m_bar.RefreshSlot(5, 2, 0);
    const SQuickSlotView* view = m_bar.GetSlotView(5, 2);
    EXPECT_EQ(view->count, 3);
    EXPECT_EQ(view->keyText, u"T5106T5185");
    EXPECT_NE(view->overlayColor, CNUIQuickBar::kUnusableColor);
    bagged->m_dwCount = 0;
    m_bar.RefreshSlot(5, 2, 0);
    EXPECT_EQ(view->count, 0);
    EXPECT_EQ(view->overlayColor, CNUIQuickBar::kUnusableColor);
    m_bar.RefreshSlot(5, 3, 0);  // empty: no count, no key
    EXPECT_EQ(m_bar.GetSlotView(5, 3)->count, -1);
    EXPECT_EQ(m_bar.GetSlotView(5, 3)->keyText, u"");
}

// The slot's clock shows what its view says (the count, the key, the shade); with the last potion gone the shortcut
// stays, its clock shows 0 on the shade of a slot with nothing to use, and its key and a click say so in words
// instead of doing nothing or opening the skill bar.
TEST_F(QuickBarTest, AUsedUpPotionSaysSoInWords)
{
    LoadTexts({5185, 61138});
    m_mouse.GetShortCut().SetShortcutListKey(12, 65, 0);  // slot 2: A
    SPDItem potion;
    potion.m_nType = 1;
    potion.m_nTrueItemType = 1;
    potion.m_dwExcelID = 200100;
    potion.m_nKVID = 7;
    potion.m_dwCount = 2;
    potion.m_CurPos.nPanel = 1;
    potion.m_ServerPos = potion.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&potion), S_OK);
    SPDItem entry = potion;
    entry.m_nType = 42;
    entry.m_nKVID = 8;
    entry.m_CurPos.nPanel = 5;
    entry.m_CurPos.byX = 2;
    ASSERT_EQ(m_checker.InsertItem(&entry), S_OK);
    m_bar.RefreshSlot(5, 2, 0);
    const SQuickSlotView* view = m_bar.GetSlotView(5, 2);
    EXPECT_EQ(std::u16string(view->clock.GetPillString().GetString()), u"2");
    EXPECT_EQ(std::u16string(view->clock.GetShortcutString().GetString()), u"T5185");
    EXPECT_EQ(m_bar.IsUsedUp(5, 2), 0);

    ASSERT_EQ(m_checker.DeleteItem(m_checker.GetTruePDItem(5, 2, 0)), S_OK);
    m_bar.RefreshSlot(5, 2, 0);
    ASSERT_NE(m_checker.GetPDItem(5, 2, 0), nullptr);
    EXPECT_EQ(m_bar.IsUsedUp(5, 2), 1);
    EXPECT_EQ(std::u16string(view->clock.GetPillString().GetString()), u"0");
    EXPECT_EQ(view->clock.GetBottomBkColor(), CNUIQuickBar::kBlockedColor);
    m_world.StepDisplay(100);
    m_mouse.GetShortCut().DealShortcut(65, 0);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T61138"});
    m_bar.ClickChild(16, 3);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T61138"});
    EXPECT_FALSE(CNUISkillEx::GetInstance() && CNUISkillEx::GetInstance()->IsShown());
    EXPECT_EQ(m_bar.IsUsedUp(5, 3), 0);  // an empty slot is no used-up potion
}

// Escape lets go of what the mouse holds before it closes or opens anything: a shortcut taken from the bar is
// dropped, an item taken from the bag goes back to its cell.
TEST_F(QuickBarTest, EscapeLetsGoOfWhatTheMouseHolds)
{
    SPDItem potion;
    potion.m_nType = 1;
    potion.m_nTrueItemType = 1;
    potion.m_dwExcelID = 200100;
    potion.m_nKVID = 7;
    potion.m_dwCount = 2;
    potion.m_CurPos.nPanel = 1;
    potion.m_CurPos.byX = 3;
    potion.m_ServerPos = potion.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&potion), S_OK);
    SPDItem entry = potion;
    entry.m_nType = 42;
    entry.m_nKVID = 8;
    entry.m_CurPos.nPanel = 5;
    entry.m_CurPos.byX = 2;
    ASSERT_EQ(m_checker.InsertItem(&entry), S_OK);

    m_bar.ClickChild(16, 1);  // the shortcut onto the mouse
    ASSERT_NE(m_checker.GetMousePDItem(), nullptr);
    EXPECT_EQ(m_checker.GetPDItem(5, 2, 0), nullptr);
    ShortcutEscape();
    EXPECT_EQ(m_checker.GetMousePDItem(), nullptr);
    EXPECT_EQ(m_checker.GetPDItem(5, 2, 0), nullptr);  // dropped, not put back
    EXPECT_EQ(LetGoOfMouseItem(), 0);                  // nothing more to let go of

    SPDItem* bagged = m_checker.GetPDItem(1, 3, 0);
    ASSERT_NE(bagged, nullptr);
    m_checker.TakeupPDItem(bagged, 1);
    ASSERT_EQ(m_checker.GetMousePDItem(), bagged);
    ShortcutEscape();
    EXPECT_EQ(m_checker.GetMousePDItem(), nullptr);
    EXPECT_EQ(m_checker.GetPDItem(1, 3, 0), bagged);
}

// Auto-use takes slots 0..8 of page 5 only, whatever page is current, and is switched off
// in scene 170.
TEST_F(QuickBarTest, AutoUseSkipsSlotNineAndSceneOneSeventy)
{
    SPDItem skill;
    skill.m_nType = 41;
    skill.m_nTrueItemType = 41;
    skill.m_dwExcelID = 3001;
    skill.m_nKVID = 1;
    skill.m_nSkillType = 2;
    skill.m_nSkillLevel = 1;
    skill.m_CurPos.nPanel = 4;
    skill.m_ServerPos = skill.m_CurPos;
    for (int slot : {8, 9})
    {
        skill.m_dwExcelID = 3000 + static_cast<DWORD>(slot);
        skill.m_nKVID = slot;
        skill.m_CurPos.byX = static_cast<uint8_t>(slot - 8);
        skill.m_ServerPos = skill.m_CurPos;
        ASSERT_EQ(m_checker.InsertItem(&skill), S_OK);
        SPDItem entry = skill;
        entry.m_nType = 42;
        entry.m_nKVID = 10 + slot;
        entry.m_CurPos.nPanel = 5;
        entry.m_CurPos.byX = static_cast<uint8_t>(slot);
        ASSERT_EQ(m_checker.InsertItem(&entry), S_OK);
    }
    SPDItem* used = m_checker.GetPDItem(5, 8, 0);
    SPDItem* unused = m_checker.GetPDItem(5, 9, 0);
    ASSERT_NE(used, nullptr);
    ASSERT_NE(unused, nullptr);
    m_world.StepDisplay(10000);
    m_checker.SetAutoUse(1);
    m_bar.SelectPage(7);
    m_bar.Render(0, 0);
    EXPECT_EQ(m_checker.GetAutoUse(), 1);
    EXPECT_GT(used->m_fBeginStateTime, 0.0f);
    EXPECT_EQ(unused->m_fBeginStateTime, 0.0f);

    m_world.Scene().SetIdentity(170, &m_world.Map());
    m_bar.Render(0, 0);
    EXPECT_EQ(m_checker.GetAutoUse(), 0);
    m_world.Scene().SetIdentity(1, &m_world.Map());
}

// Losing the right to attack closes the skill switches once.
TEST_F(QuickBarTest, LosingTheRightToAttackClosesTheSwitchesOnce)
{
    SPDItem halo;
    halo.m_nType = 41;
    halo.m_nTrueItemType = 41;
    halo.m_dwExcelID = 3001;
    halo.m_nKVID = 1;
    halo.m_nSkillType = 1;
    halo.m_nSkillLevel = 1;
    halo.m_nState = 1;
    halo.m_CurPos.nPanel = 4;
    halo.m_ServerPos = halo.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&halo), S_OK);
    auto closes = []
    {
        int n = 0;
        for (const auto& s : playertest::DrainSent())
            if (!s.words.empty() && s.words[0] == 132) ++n;
        return n;
    };
    m_bar.Render(0, 0);
    EXPECT_EQ(closes(), 0);
    m_player.SetPlayerRights(2);
    m_bar.Render(0, 0);
    EXPECT_EQ(closes(), 1);
    m_bar.Render(0, 0);
    EXPECT_EQ(closes(), 0);
}

// The frame keeps the command buttons in step with riding, the PK mode and lying.
TEST_F(QuickBarTest, ButtonsFollowThePlayer)
{
    CUIWndBase& stand = Cmd(4);
    CUIWndBase& lie = Cmd(5);
    CUIWndBase& mount = Cmd(6);
    CUIWndBase& dismount = Cmd(7);
    m_player.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(17));
    m_player.pk = 2;
    CUIWndBase::SetTooltipsWnd(&mount);
    m_bar.UpdateCommandButtons();
    EXPECT_EQ(mount.IsRender(), 0);
    EXPECT_EQ(dismount.IsRender(), 1);
    EXPECT_EQ(CUIWndBase::GetTooltipsWnd(), &dismount);
    EXPECT_EQ(stand.IsDisableWindow(), 1);
    EXPECT_EQ(lie.IsDisableWindow(), 1);
    EXPECT_EQ(PK(2).IsRender(), 1);
    EXPECT_EQ(PK(0).IsRender() + PK(1).IsRender(), 0);

    m_player.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(0));
    m_player.pk = 0;
    m_bar.UpdateCommandButtons();
    EXPECT_EQ(mount.IsRender(), 1);
    EXPECT_EQ(dismount.IsRender(), 0);
    EXPECT_EQ(stand.IsDisableWindow(), 0);
    EXPECT_EQ(stand.IsRender(), 1);  // standing: the lie-down button
    EXPECT_EQ(lie.IsRender(), 0);
    EXPECT_EQ(PK(0).IsRender(), 1);

    m_player.SetPlayerState(2);
    m_bar.UpdateCommandButtons();
    EXPECT_EQ(stand.IsRender(), 0);
    EXPECT_EQ(lie.IsRender(), 1);
}

// Showing opens the current page's panel and flips the command bar; hiding closes the
// panels, folds the expand bar and hides the command bar, so that every showing after a hiding
// (each entry into the world after a leave) brings the command bar back.
TEST_F(QuickBarTest, ShowingOpensTheShownPages)
{
    // The layout showed the bar once: the command bar is on, child 37 shown, 38 hidden.
    EXPECT_EQ(hudtest::Shown(m_bar), 1);
    EXPECT_EQ(m_bar.IsCommandBarShown(), 1);
    EXPECT_EQ(hudtest::Shown(m_bar.GetCommandBar()), 1);
    EXPECT_EQ(m_bar.GetChild(37)->IsRender() * 10 + m_bar.GetChild(38)->IsRender(), 10);
    m_bar.ToggleExpand();
    EXPECT_EQ(hudtest::Shown(m_bar.GetExpandBar()), 1);
    TakePanels();
    m_bar.ShowWindow(0);
    EXPECT_EQ(TakePanels(), "-7 -6 -5");
    EXPECT_EQ(m_bar.IsExpanded(), 0);
    EXPECT_EQ(hudtest::Shown(m_bar.GetExpandBar()), 0);
    EXPECT_EQ(hudtest::Shown(m_bar), 0);
    EXPECT_EQ(m_bar.IsCommandBarShown(), 0);
    EXPECT_EQ(hudtest::Shown(m_bar.GetCommandBar()), 0);
    // Shown again, with the command bar on or folded by the player before the hiding.
    for (const bool folded : {false, true, false})
    {
        m_bar.ShowWindow(1);
        EXPECT_EQ(TakePanels(), "+5");
        EXPECT_EQ(m_bar.IsCommandBarShown(), 1) << folded;
        EXPECT_EQ(hudtest::Shown(m_bar.GetCommandBar()), 1) << folded;
        EXPECT_EQ(m_bar.GetChild(37)->IsRender() * 10 + m_bar.GetChild(38)->IsRender(), 10) << folded;
        if (folded) m_bar.ToggleCommandBar();
        m_bar.ShowWindow(0);
        EXPECT_EQ(TakePanels(), "-5");
        EXPECT_EQ(hudtest::Shown(m_bar.GetCommandBar()), 0) << folded;
        EXPECT_EQ(m_bar.GetChild(37)->IsRender() * 10 + m_bar.GetChild(38)->IsRender(), 1) << folded;
    }
}

// Nothing shows before the layout; the layout places the bar at the bottom centre, the
// command bar on child 38, the hidden expand bar on child 35, the side windows, the
// open-system bar and the player state, whose PK buttons the bar takes.
TEST_F(QuickBarWorld, LayoutPlacesTheWindows)
{
    const int32_t savedVersion = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 8;
    CNUITeamAsk ask;
    m_bar.ShowWindow(1);
    EXPECT_EQ(hudtest::Shown(m_bar), 0);
    ASSERT_EQ(m_bar.InitDialog(), 1);
    const LONG w = static_cast<LONG>(m_mng.GetWinCx());
    const LONG h = static_cast<LONG>(m_mng.GetWinCy());
    const LONG x = (w - 600) / 2;
    const LONG y = h + 1 - 60;
    EXPECT_EQ(m_bar.GetX(), x);
    EXPECT_EQ(m_bar.GetY(), y);
    EXPECT_EQ(m_bar.GetCommandBar().GetX(), x + 380 + 8 - 200);  // right edges of child 38 and the bar
    EXPECT_EQ(m_bar.GetCommandBar().GetY(), y - 40 + 3);
    EXPECT_EQ(m_bar.GetExpandBar().GetX(), x + 350 + 8 - 400);
    EXPECT_EQ(m_bar.GetExpandBar().GetY(), y - 50);
    // The request dialog: right edge on child 31's right edge, bottom on its top.
    EXPECT_EQ(ask.GetX() + static_cast<LONG>(ask.GetWindowWidth()), x + 310 + 8);
    EXPECT_EQ(ask.GetY() + static_cast<LONG>(ask.GetWindowHeight()), y);
    EXPECT_EQ(hudtest::Shown(m_bar.GetExpandBar()), 0);
    if (w == 800 && h == 600)
    {
        EXPECT_EQ(m_bar.GetUpWin().IsLaidOut(), 1);
        EXPECT_EQ(m_bar.GetUpWin().GetX() * 1000 + m_bar.GetUpWin().GetY(), 782516);
        EXPECT_EQ(m_bar.GetLeftWin().IsLaidOut() + m_bar.GetRightWin().IsLaidOut(), 0);
    }
    else
    {
        EXPECT_EQ(m_bar.GetLeftWin().GetX(), x - 50);
        EXPECT_EQ(m_bar.GetRightWin().GetX(), x + 600);
        EXPECT_EQ(m_bar.GetRightWin().GetY(), y + 20);
        EXPECT_EQ(m_bar.GetUpWin().IsLaidOut(), 0);
    }
    EXPECT_EQ(m_bar.GetOpenSystem().IsLaidOut(), 1);
    EXPECT_EQ(hudtest::Shown(m_bar.GetOpenSystem()), 1);
    EXPECT_EQ(m_bar.GetChild(32)->IsRender(), 0);  // no game shop below version 9
    EXPECT_EQ(m_bar.GetChild(30)->IsDisableWindow(), 1);
    EXPECT_NE(m_bar.GetChild(14)->GetWindowHandle(), 0u);
    EXPECT_NE(m_bar.GetChild(24)->GetWindowHandle(), 0u);

    EXPECT_EQ(m_state.IsCreated(), 1);
    EXPECT_EQ(hudtest::Shown(m_state), 1);
    EXPECT_EQ(m_bar.GetPKButton(0), m_state.GetChild(41));
    EXPECT_EQ(m_bar.GetPKButton(1), m_state.GetChild(42));
    EXPECT_EQ(m_bar.GetPKButton(2), m_state.GetChild(47));
    EXPECT_EQ(PK(0).IsRender() * 100 + PK(1).IsRender() * 10 + PK(2).IsRender(), 100);
    for (int hidden : {19, 10, 18, 20, 21, 25}) EXPECT_EQ(m_state.GetChild(hidden)->IsRender(), 0) << hidden;
    EXPECT_EQ(m_bar.GetCommandButton(5)->IsRender(), 0);
    EXPECT_EQ(m_bar.GetCommandButton(10)->IsDisableWindow(), 1);

    // Restricted mode 0 disables the real buttons.
    gFormulaParaSet.g_CustomVersion = 0;
    ApplyRestrictedMode();
    for (CUIWndBase* b :
         {m_bar.GetOpenSystem().GetChild(1), m_bar.GetOpenSystem().GetChild(3), m_bar.GetChild(31), m_bar.GetChild(29),
          m_bar.GetCommandButton(1), m_bar.GetCommandButton(2), m_bar.GetCommandButton(3), &PK(0), &PK(1), &PK(2)})
        EXPECT_EQ(b->IsDisableWindow(), 1);
    EXPECT_EQ(m_bar.GetOpenSystem().GetChild(2)->IsDisableWindow(), 0);
    gFormulaParaSet.g_CustomVersion = savedVersion;
}

// A click on the player state's PK button and on the command bar reaches the commands.
TEST_F(QuickBarTest, ClicksOnThePKButtonsAndTheCommandBar)
{
    m_world.StepDisplay(10000);
    Sent();
    hudtest::ClickOn(m_state, 41, 1);
    EXPECT_EQ(m_bar.GetFirstFlag(), 1);
    EXPECT_EQ(PK(1).IsRender(), 1);
    EXPECT_EQ(Sent().size(), 1u);
    TakeBalls();
    hudtest::ClickOn(m_bar.GetCommandBar(), 4, 1);  // lie down
    EXPECT_EQ(Sent(), std::vector<WORD>{4374});
    EXPECT_EQ(CUIWndBase::GetTooltipsWnd(), &Cmd(5));
    m_player.Kill();
    hudtest::ClickOn(m_bar.GetCommandBar(), 6, 1);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T26725"});
}

// Clicks on the bar: right uses a slot of the current page, the page buttons expand, the
// segments flip the experience detail; a dead player's clicks only show 26725.
TEST_F(QuickBarTest, ClicksOnTheBar)
{
    SPDItem skill;
    skill.m_nType = 41;
    skill.m_nTrueItemType = 41;
    skill.m_dwExcelID = 3001;
    skill.m_nKVID = 1;
    skill.m_nSkillType = 2;
    skill.m_CurPos.nPanel = 4;
    skill.m_ServerPos = skill.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&skill), S_OK);
    SPDItem entry = skill;
    entry.m_nType = 42;
    entry.m_nKVID = 2;
    entry.m_CurPos.nPanel = 5;
    entry.m_CurPos.byX = 2;
    ASSERT_EQ(m_checker.InsertItem(&entry), S_OK);
    m_player.SetPlayerRights(2);
    hudtest::ClickOn(m_bar, 16, 3);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T33014"});
    hudtest::ClickOn(m_bar, 16, 1);  // left: the entry goes onto the mouse
    EXPECT_NE(m_checker.GetPDItem(0, 0, 0), nullptr);
    hudtest::ClickOn(m_bar, 33, 1);
    EXPECT_EQ(m_bar.IsExpanded(), 1);
    EXPECT_EQ(hudtest::Shown(m_bar.GetExpandBar()), 1);
    const BOOL detail = g_CfgMirvane.m_UI.ui_HideExpDetailData;
    hudtest::ClickOn(m_bar, 7, 1);
    EXPECT_NE(g_CfgMirvane.m_UI.ui_HideExpDetailData, detail);
    g_CfgMirvane.m_UI.ui_HideExpDetailData = detail;

    m_player.Kill();
    hudtest::ClickOn(m_bar, 33, 1);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T26725"});
    EXPECT_EQ(m_bar.IsExpanded(), 1);
    hudtest::ClickOn(m_bar, 32, 1);
    EXPECT_TRUE(TakeBalls().empty());
}

// The shop button asks the server to open the shop, or hides the shown one.
TEST_F(QuickBarTest, ShopButtonOpensOrHidesTheShop)
{
    Sent();
    hudtest::ClickOn(m_bar, 32, 1);
    EXPECT_EQ(Sent(), (std::vector<WORD>{4503, 4215}));
    CNUIGameshop shop;
    shop.ShowWindow(1);
    Sent();
    hudtest::ClickOn(m_bar, 32, 1);
    EXPECT_EQ(shop.IsShown(), 0);
    EXPECT_EQ(Sent(), std::vector<WORD>{4215});
}

// The corps entry toggles the corps list and asks the corps window to show.
TEST_F(QuickBarTest, CorpsEntryTogglesTheListAndAsksForTheWindow)
{
    CNUIListFaction list;
    CNUICorps corps;
    Sent();
    hudtest::ClickOn(m_bar, 39, 1);
    EXPECT_EQ(list.IsShown(), 1);
    EXPECT_EQ(corps.IsShown(), 0);                // no corps: refused
    EXPECT_EQ(Sent(), std::vector<WORD>{18150});  // the list request
    hudtest::ClickOn(m_bar, 39, 1);
    EXPECT_EQ(list.IsShown(), 0);
}

// The friends button and the command bar's forge button toggle their dialogs (the friends
// dialog also without the shell), but not while the mouse holds an item.
TEST_F(QuickBarTest, SystemButtonTogglesItsDialog)
{
    CNUIMakeFriendDlg friends;
    CNUIEquipForgeGroup forge;
    hudtest::ClickOn(m_bar, 36, 1);
    hudtest::ClickOn(m_bar.GetCommandBar(), 13, 1);
    EXPECT_EQ(friends.IsShown() * 10 + forge.IsOpen(), 11);
    hudtest::ClickOn(m_bar, 36, 1);
    hudtest::ClickOn(m_bar.GetCommandBar(), 13, 1);
    EXPECT_EQ(friends.IsShown() * 10 + forge.IsOpen(), 0);

    SPDItem skill;
    skill.m_nType = 41;
    skill.m_nTrueItemType = 41;
    skill.m_dwExcelID = 3001;
    skill.m_nKVID = 1;
    skill.m_CurPos.nPanel = 4;
    skill.m_ServerPos = skill.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&skill), S_OK);
    m_checker.TakeupPDItem(m_checker.GetPDItem(4, 0, 0), 1);
    ASSERT_NE(m_checker.GetPDItem(0, 0, 0), nullptr);
    hudtest::ClickOn(m_bar, 36, 1);
    hudtest::ClickOn(m_bar.GetCommandBar(), 13, 1);
    EXPECT_EQ(friends.IsShown() * 10 + forge.IsOpen(), 0);
}

// A skill slot shows the icon its entry carries, rounded to whole pixels; an item slot gets
// the item tooltip; an empty slot shows nothing and carries no tooltip.
TEST_F(QuickBarTest, SlotPicturesFollowTheEntries)
{
    std::filesystem::create_directories(m_dir.File("Data"));
    const std::string idx = m_dir.File("Data/Icon.idx");
    DWORD iconID = 0;
    {
        CIconLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Icon", 1), S_OK);
        kvtest::Bytes record;
        record.u32(0).u32(12).f32(32.4f).f32(63.6f).f32(32.0f).f32(31.5f);
        const std::string path =
            m_dir.WriteFile("in/skill.icon", std::string(record.vec().begin(), record.vec().end()));
        ASSERT_EQ(writer.Import(path.c_str(), &iconID), S_OK);
    }
    CIconLib icons;
    ASSERT_EQ(icons.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    iconID = icons.GetItemByIndex(0)->GetID();

    SPDItem skill;
    skill.m_nType = 41;
    skill.m_nTrueItemType = 41;
    skill.m_dwExcelID = 3001;
    skill.m_nKVID = 1;
    skill.m_nSkillType = 2;
    skill.m_CurPos.nPanel = 4;
    skill.m_ServerPos = skill.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&skill), S_OK);
    SPDItem entry = skill;
    entry.m_nType = 42;
    entry.m_nKVID = 2;
    entry.m_dwSkillIcon[0] = iconID;
    entry.m_CurPos.nPanel = 5;
    entry.m_CurPos.byX = 1;
    ASSERT_EQ(m_checker.InsertItem(&entry), S_OK);
    m_bar.RefreshAllSlots();
    const SQuickSlotView* view = m_bar.GetSlotView(5, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->iconTexture, 12u);
    EXPECT_EQ(std::vector<int32_t>(view->iconRect, view->iconRect + 4), (std::vector<int32_t>{32, 64, 32, 32}));
    EXPECT_EQ(m_bar.GetSlotView(5, 2)->iconTexture, 0xFFFFFFFFu);
    EXPECT_EQ(m_bar.GetChild(16)->GetItemTips(), nullptr);
    // Without the skill window a skill slot shows its picture and no more: its state is kept.
    const_cast<SQuickSlotView*>(m_bar.GetSlotView(5, 1))->overlayMode = 7;
    m_skill.reset();
    m_bar.RefreshSlot(5, 1, 0);
    EXPECT_EQ(m_bar.GetSlotView(5, 1)->iconTexture, 12u);
    EXPECT_EQ(m_bar.GetSlotView(5, 1)->overlayMode, 7);
    m_skill = std::make_unique<CNUISkill>();
    m_bar.RefreshSlot(5, 1, 0);
    EXPECT_NE(m_bar.GetSlotView(5, 1)->overlayMode, 7);

    SPDItem potion;
    potion.m_nType = 1;
    potion.m_nTrueItemType = 1;
    potion.m_dwExcelID = 5000;
    potion.m_nKVID = 3;
    potion.m_dwCount = 1;
    potion.m_CurPos.nPanel = 1;
    potion.m_ServerPos = potion.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&potion), S_OK);
    SPDItem potionEntry = potion;
    potionEntry.m_nType = 42;
    potionEntry.m_nKVID = 4;
    potionEntry.m_CurPos.nPanel = 5;
    potionEntry.m_CurPos.byX = 2;
    ASSERT_EQ(m_checker.InsertItem(&potionEntry), S_OK);
    m_bar.RefreshAllSlots();
    EXPECT_EQ(m_bar.GetSlotView(5, 2)->hasTips, 1);
    EXPECT_NE(m_bar.GetChild(16)->GetItemTips(), nullptr);
}
