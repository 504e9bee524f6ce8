#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/sys_msg_drain.h"
#include "netclient/NewNetClient.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/sound/SceneSound.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/core/MouseInfo.h"
#include "ui/core/UICore.h"
#include "win32/cfile.h"
#include "win32/clock.h"
#include "win32/keyboard.h"

namespace
{
// "NUI_PLAYERSTATE" (300 x 100): pictures 0, 10-37, 45, 46; bars 4-9 (100 x 10; HP 7 at
// (20, 4), MP 8 at (20, 20)); buttons 41, 42, 47; labels elsewhere (38 and 39 over the HP and
// MP bars, 40 below them).
std::unique_ptr<CUIResourceFile> LoadPlayerStateLayout(const std::string& path)
{
    kvtest::LayoutWriter w;
    const uint32_t label = w.AddClass(11);
    const uint32_t button = w.AddClass(1, {0, 0, 0, 0});
    const uint32_t bar = w.AddClass(8, {0, 0, 0});
    const uint32_t pic = w.AddClass(12, {0});
    kvtest::LayoutDialog d;
    d.name = "NUI_PLAYERSTATE";
    d.width = 300;
    d.height = 100;
    for (int i = 0; i < 48; ++i)
    {
        const bool isBar = i >= 4 && i <= 9;
        const bool isPic = i == 0 || (i >= 10 && i <= 37) || i == 45 || i == 46;
        const bool isButton = i == 41 || i == 42 || i == 47;
        kvtest::LayoutCtrl c{
            isBar ? bar : isPic ? pic : isButton ? button : label, 8, 8, 0, 0, 200 + i, 60, "s" + std::to_string(i)};
        if (i == 7) c = {bar, 100, 10, 0, 0, 20, 4, "s7"};
        if (i == 8) c = {bar, 100, 10, 0, 0, 20, 20, "s8"};
        if (i == 38) c = {label, 102, 12, 0, 0, 19, 3, "s38"};
        if (i == 39) c = {label, 102, 14, 0, 0, 19, 19, "s39"};
        if (i == 40) c = {label, 100, 10, 0, 0, 20, 34, "s40"};
        d.ctrls.push_back(c);
    }
    w.AddDialog(d);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(w.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

class PlayerStateWorld : public hudtest::HudPlayerWorld
{
protected:
    void SetUp() override
    {
        LoadTexts({2093, 8989, 8990, 8991, 8992, 8993, 15864, 17759, 17760});
        m_layouts = LoadPlayerStateLayout(m_dir.File("UIResource.dat"));
        ASSERT_EQ(1, m_core.Build(nullptr));
        m_mng.Build();
        m_mng.EnterState(MODULE_GAME);
        m_game.StartAppClock(1);
        m_game.Run();
        m_savedUI = g_CfgMirvane.m_UI;
        m_savedInterval = gFormulaParaSet.ClientReportInterval;
        gFormulaParaSet.ClientReportInterval = -1.0f;
        m_player.OnNewObjAttrib();
        SetValues(100, 1000, 50, 200);
        m_checker.SetStamina(80.0f);
        m_checker.SetStaminaMax(100.0f);
        m_checker.SetStaminaMax0(0.0f);
        ASSERT_EQ(1, m_state.Create());
        Bar(7).SetWindowSize(100, 10);  // bars take their size from their pictures: give them one
        Bar(8).SetWindowSize(100, 10);
        hudtest::DrainSysMessages();
    }
    void TearDown() override
    {
        g_CfgMirvane.m_UI = m_savedUI;
        gFormulaParaSet.ClientReportInterval = m_savedInterval;
        m_game.StartAppClock(0);
        hudtest::DrainSysMessages();
        m_checker.GetPoisonEatEffect().clear();
        // A warning still playing stops outside the game.
        m_mng.EnterState(MODULE_LOGIN);
        m_state.uicore_task();
    }
    void SetValues(float hp, float maxHp, float mp, float maxMp)
    {
        m_player.SetHP(hp);
        m_player.SetMaxHP(maxHp);
        m_player.SetMaxHP0(0.0f);
        m_player.SetMana(mp);
        m_player.SetMaxMana(maxMp);
        m_player.SetMaxMana0(0.0f);
    }
    // One frame of `ms` game milliseconds.
    void Frame(uint64_t ms = 16)
    {
        m_clock.Advance(ms);
        m_game.PassDisplay();
        m_state.Render(0, 0);
    }
    // A potion (type 1) in bag cell (x, 0) restoring hp or mp.
    SPDItem* AddPotion(uint32_t id, int hp, int mp, int x)
    {
        auto item = std::make_unique<SPDItem>();
        item->SetType(1);
        item->SetTrueItemType(1);
        item->m_dwExcelID = id;
        item->m_nKVID = 2000 + x;
        item->SetCurNum(1);
        item->m_nDrug[0] = hp > 0;
        item->m_nDrug[1] = hp;
        item->m_nDrug[2] = mp > 0;
        item->m_nDrug[3] = mp;
        item->GetCurPos().nPanel = 1;
        item->GetCurPos().byX = static_cast<uint8_t>(x);
        EXPECT_EQ(m_checker.InsertItem(item.get()), S_OK);
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }
    // The potion automatic use chose since the last call (0: none).
    uint32_t Used()
    {
        const uint32_t id = m_state.GetLastAutoUsed();
        return id == m_usedBefore ? 0 : (m_usedBefore = id);
    }
    uint32_t m_usedBefore = 0;
    CUICtrlProgressBar& Bar(int id) { return m_state.GetProgressBar(static_cast<DWORD>(id)); }
    void ClickChild(int child, DWORD button, LONG x, LONG y)
    {
        SMOUSEINFO m;
        m.x = x;
        m.y = y;
        ASSERT_EQ(m_state.ForceLogicChild(m, child), 1) << child;
        m_state.Click(button, x, y);
    }

    plat::TestClock m_clock;
    CGameClock& m_game = *CGameClock::GetClock();
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::vector<std::unique_ptr<SPDItem>> m_items;
    CNUIPlayerState m_state;
    SConfigUI m_savedUI;
    float m_savedInterval = 0.0f;
};

TEST_F(PlayerStateWorld, BarsAndTextsChangeOnlyWithTheirValues)
{
    Frame();
    EXPECT_EQ(Bar(7).GetMaxValue(), 1000);
    EXPECT_EQ(Bar(7).GetPos(), 100);
    EXPECT_EQ(Bar(8).GetPos(), 50);
    EXPECT_EQ(Bar(9).GetPos(), 80);
    EXPECT_EQ(std::u16string(m_state.GetValueText(0)), u"100/1000");
    EXPECT_EQ(std::u16string(m_state.GetValueText(2)), u"80/100");
    EXPECT_EQ(m_state.GetValueTextX(1), 130);  // centred on x 130 (no font: width 0)
    const int writes = m_state.GetTextWrites();
    EXPECT_EQ(writes, 3);
    Frame();
    m_player.SetHP(100.7f);  // the same truncated value
    Frame();
    EXPECT_EQ(m_state.GetTextWrites(), writes);
    m_player.SetHP(250.0f);
    Frame();
    EXPECT_EQ(m_state.GetTextWrites(), writes + 1);
    EXPECT_EQ(std::u16string(m_state.GetValueText(0)), u"250/1000");
}

TEST_F(PlayerStateWorld, TheLevelTakesItsDigitSlots)
{
    const struct
    {
        DWORD level;
        std::vector<int> shown;
        const char16_t* tip;
    } cases[] = {
        {9, {22}, u"T2093:9"},
        {10, {24, 25}, u"T2093:10"},
        {100, {21, 22, 23}, u"T2093:100"},
        {999, {21, 22, 23}, u"T2093:999"},
        {1000, {}, u"T2093:1000"},
    };
    for (const auto& c : cases)
    {
        m_player.SetLevel(c.level);
        Frame();
        for (int slot = 21; slot <= 25; ++slot)
        {
            const bool want = std::find(c.shown.begin(), c.shown.end(), slot) != c.shown.end();
            EXPECT_EQ(m_state.GetChild(slot)->IsRender(), want ? 1 : 0) << c.level << " slot " << slot;
        }
        EXPECT_EQ(std::u16string(m_state.GetChild(44)->GetTootips().GetString()), c.tip);
    }
}

TEST_F(PlayerStateWorld, TextClicksFlipTheirSwitchesAndRightClicksSetThresholds)
{
    g_CfgMirvane.m_UI.ui_HideAttrHPData = 0;
    ClickChild(38, 1, 30, 6);
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_HideAttrHPData, 1);
    ClickChild(38, 1, 30, 6);
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_HideAttrHPData, 0);
    EXPECT_EQ(m_state.GetHPThreshold(), 0.0f);  // a left click sets no threshold

    g_CfgMirvane.m_UI.ui_HideAttrStrData = 0;
    ClickChild(40, 3, 30, 36);
    EXPECT_EQ(g_CfgMirvane.m_UI.ui_HideAttrStrData, 1);
    EXPECT_EQ(std::u16string(m_state.GetChild(40)->GetTootips().GetString()), u"T17759");

    ClickChild(38, 3, 20, 6);  // the left end of the HP bar
    EXPECT_FLOAT_EQ(m_state.GetHPThreshold(), 0.0f);
    ClickChild(38, 3, 119, 6);  // its right end
    EXPECT_FLOAT_EQ(m_state.GetHPThreshold(), 0.99f);
    ClickChild(39, 3, 45, 22);
    EXPECT_FLOAT_EQ(m_state.GetMPThreshold(), 0.25f);
    ClickChild(39, 3, 45, 31);  // on the label, below the MP bar: nothing
    EXPECT_FLOAT_EQ(m_state.GetMPThreshold(), 0.25f);
}

// A held item of true type 1 lights the portrait; a click with Ctrl held only links the
// position; without Ctrl an item of type 42 whose cell is taken is used and deleted.
TEST_F(PlayerStateWorld, ThePortraitTakesAHeldItemUnlessCtrlIsHeld)
{
    SPDItem record;
    record.SetType(42);
    record.SetTrueItemType(1);
    record.m_dwExcelID = 410001;
    record.m_nKVID = 3000;
    record.SetCurNum(1);
    record.GetCurPos().nPanel = 0;  // on the mouse
    ASSERT_EQ(m_checker.InsertItem(&record), S_OK);
    ASSERT_NE(m_checker.GetMousePDItem(), nullptr);
    SMOUSEINFO m;
    m.x = 201;
    m.y = 61;
    ASSERT_EQ(m_state.ForceLogicChild(m, 0), 1);
    m_state.MouseOn(m.x, m.y, 0);
    EXPECT_EQ(m_state.IsPortraitLit(), 1);
    m_state.MouseOut();
    EXPECT_EQ(m_state.IsPortraitLit(), 0);

    SPDItemPos& cell = m_checker.GetType42Cell();
    cell.nPanel = 1;
    cell.byX = 6;
    cell.byY = 0;
    plat::SetKeyDown(17, true);
    m_mng.GetKBMng()->Refresh();
    ClickChild(0, 1, 201, 61);
    EXPECT_NE(m_checker.GetMousePDItem(), nullptr);  // Ctrl: the item stays on the mouse
    plat::SetKeyDown(17, false);
    m_mng.GetKBMng()->Refresh();
    AddPotion(410005, 50, 0, 6);  // the cell is taken: the held item is used up
    ClickChild(0, 1, 201, 61);
    EXPECT_EQ(m_checker.GetMousePDItem(), nullptr);
    ASSERT_NE(m_checker.GetPDItem(1, 6, 0), nullptr);
    EXPECT_EQ(m_checker.GetPDItem(1, 6, 0)->GetExcelID(), 410005u);
}

TEST_F(PlayerStateWorld, ThePotionClosestToTheMissingAmountIsUsedBelowTheThreshold)
{
    AddPotion(410001, 300, 0, 0);
    AddPotion(410002, 1000, 0, 1);
    AddPotion(410003, 300, 0, 2);  // the same amount: the first is kept
    AddPotion(480103, 900, 0, 3);  // never taken automatically
    m_state.RefreshStateIcons();
    ASSERT_EQ(m_state.GetHPPotions().size(), 3u);
    EXPECT_EQ(m_state.GetHPPotions().at(300).itemId, 410001u);
    EXPECT_TRUE(m_state.GetMPPotions().empty());
    m_state.SetThresholds(0.1f, 0.0f);
    Frame();  // 100 of 1000: missing 900, the 1000 potion is nearer than 300
    EXPECT_EQ(Used(), 410002u);
    TakeBalls();

    m_player.SetHP(500.0f);  // above the threshold: nothing
    Frame();
    EXPECT_EQ(Used(), 0u);

    // MP at 0 with no MP potion: the warning ball.
    m_player.SetMana(0.0f);
    Frame();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"注意：恢复魔法值的药品用完了！"});

    // A zero maximum is never below a threshold.
    SetValues(0.0f, 0.0f, 0.0f, 0.0f);
    m_state.SetThresholds(1.0f, 1.0f);
    Frame();
    EXPECT_EQ(Used(), 0u);
    EXPECT_TRUE(TakeBalls().empty());
}

TEST_F(PlayerStateWorld, PendingRestoresFillThePreviewsAndRunOutOncePerSecond)
{
    Frame();
    std::vector<SEatPoisonUnit>& pending = m_checker.GetPoisonEatEffect();
    pending.resize(2);
    pending[0].nAddHP = pending[1].nAddHP = 600;
    m_state.RefreshMPBar();
    EXPECT_EQ(Bar(6).GetMaxValue(), 1000);
    EXPECT_EQ(Bar(6).GetPos(), 1000);  // 100 + 1200, at most the maximum
    EXPECT_EQ(Bar(4).GetPos(), 50);    // nothing pending for MP
    EXPECT_EQ(Bar(7).IsFlicker(), 1);
    EXPECT_EQ(Bar(8).IsFlicker(), 0);

    Frame(600);
    EXPECT_EQ(pending.size(), 2u);
    Frame(600);  // more than a second since the last step
    EXPECT_EQ(pending.size(), 1u);
    Frame(1100);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(Bar(6).GetMaxValue(), 100);
    EXPECT_EQ(Bar(6).GetPos(), 0);
    EXPECT_EQ(Bar(7).IsFlicker(), 0);
}

TEST_F(PlayerStateWorld, NetworkBarsFollowThePing)
{
    CNewNetClient local;  // the first client made is the one read
    CNewNetClient& net = *CNewNetClient::m_pNewNetClient;
    const uint32_t savedPing = net.m_dwPingTime;
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const struct
    {
        int ping, bars;
    } cases[] = {{ui.ui_NetState0, 5},
                 {ui.ui_NetState0 + 1, 4},
                 {ui.ui_NetState2, 3},
                 {ui.ui_NetState3, 2},
                 {ui.ui_NetState3 + 1, 1}};
    for (const auto& c : cases)
    {
        net.m_dwPingTime = static_cast<uint32_t>(c.ping);
        Frame();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m_state.GetChild(std::vector<int>{34, 33, 35, 36, 37}[i])->IsRender(), i < c.bars ? 1 : 0)
                << c.ping << " bar " << i;
        EXPECT_EQ(std::u16string(m_state.GetChild(43)->GetTootips().GetString()), hudtest::TextOf(8994 - c.bars));
    }
    net.m_dwPingTime = savedPing;
}

TEST_F(PlayerStateWorld, TheClientReportGoesOutEveryIntervalAndStartsAgain)
{
    g_CfgMirvane.m_UI.ui_SenseTime = 1;
    gFormulaParaSet.ClientReportInterval = 2.9f;  // clear of the frames' rounding
    std::vector<hudtest::SSentMsg> sent;
    int frames = 0;
    for (; frames < 20 && sent.empty(); ++frames)
    {
        Frame(500);
        for (auto& m : hudtest::DrainSysMessages())
            if (m.id == 18133) sent.push_back(m);
    }
    EXPECT_EQ(frames, 6);  // the report time starts at 0.5 and reaches 2.9 after five frames
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 65535);
    EXPECT_EQ(sent[0].p3, 65535);
    ASSERT_EQ(sent[0].body.size(), 34u);
    EXPECT_EQ(sent[0].body[0], 0);
    EXPECT_EQ(sent[0].body[1], 0);
    const SQuvClientReport& report = m_state.GetQuality().report;
    EXPECT_EQ(report.dwNetPingBad + report.dwNetPingNormal, 0u);  // counted from 0 again
    EXPECT_EQ(m_state.GetQuality().reportTime, 0.0f);

    gFormulaParaSet.ClientReportInterval = -1.0f;  // never
    for (int i = 0; i < 20; ++i) Frame(500);
    for (auto& m : hudtest::DrainSysMessages()) EXPECT_NE(m.id, 18133);
}

// The module manager measured no frame yet (0 per second): the worst icon alone, and each
// period of "ui_SenseTime" seconds counts as a bad one with ball 15864.
TEST_F(PlayerStateWorld, ALowFrameRateShowsTheWorstIconAndBadPeriods)
{
    const int savedActive = g_bGameActive;
    g_bGameActive = 1;
    g_CfgMirvane.m_UI.ui_SenseTime = 1;
    TakeBalls();
    for (int i = 0; i < 4; ++i) Frame(500);
    for (int icon : {30, 29, 31}) EXPECT_EQ(m_state.GetChild(icon)->IsRender(), 0) << icon;
    EXPECT_EQ(m_state.GetChild(32)->IsRender(), 1);
    EXPECT_EQ(m_state.GetQuality().report.dwPerformanceBad, 1u);
    EXPECT_EQ(m_state.GetQuality().report.dwPerformanceNormal, 0u);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{hudtest::TextOf(15864)});
    g_bGameActive = savedActive;
}

TEST_F(PlayerStateWorld, LowStaminaInTheGameStartsOneWarningUntilItRises)
{
    m_state.uicore_task();
    EXPECT_EQ(CNUIPlayerState::GetWarningSound(), 0xFFFFFFFFu);
    m_checker.SetStamina(19.0f);
    m_state.uicore_task();
    const DWORD sound = CNUIPlayerState::GetWarningSound();
    EXPECT_TRUE(sound == 88 || sound == 102 || sound == 95 || sound == 109) << sound;
    m_checker.SetStamina(18.0f);
    m_state.uicore_task();
    EXPECT_EQ(CNUIPlayerState::GetWarningSound(), sound);  // still the one sound
    m_checker.SetStamina(21.0f);
    m_state.uicore_task();
    EXPECT_EQ(CNUIPlayerState::GetWarningSound(), 0xFFFFFFFFu);
    EXPECT_EQ(GetLastStoppedSound(), sound);

    m_mng.EnterState(MODULE_LOGIN);  // outside the game no warning starts
    m_checker.SetStamina(10.0f);
    m_state.uicore_task();
    EXPECT_EQ(CNUIPlayerState::GetWarningSound(), 0xFFFFFFFFu);
}
}  // namespace
