#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/time/GameClock.h"
#include "client/hud/player/NUIReLive.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/relive_layout.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "win32/clock.h"

namespace
{
class ReLiveTest : public hudtest::HudPlayerWorld
{
protected:
    void SetUp() override
    {
        LoadTexts({6907, 7044, 8928, 34702, 35286, 35287});
        m_layouts = hudtest::LoadReliveLayout(m_dir.File("UIResource.dat"));
        m_savedTime = gFormulaParaSet.PlayerReliveTime;
        gFormulaParaSet.PlayerReliveTime = 30.0f;
        m_game.StartAppClock(1);
        m_game.Run();
        m_player.SetPlayerState(8);
        ASSERT_EQ(1, m_relive.InitDialog());
        hudtest::DrainSysMessages();
    }
    void TearDown() override
    {
        // A relive click starts the room change's loading screen: none is left for other suites.
        if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->Stop(1);
        gFormulaParaSet.PlayerReliveTime = m_savedTime;
        m_game.StartAppClock(0);
        hudtest::DrainSysMessages();
    }
    // A relive item (type 6) of the bag at (x, 0).
    void AddItem(uint32_t id, uint32_t count, uint32_t wait, int x)
    {
        auto item = std::make_unique<SPDItem>();
        item->SetType(6);
        item->m_dwExcelID = id;
        item->m_nKVID = 1000 + x;
        item->SetCurNum(count);
        item->m_dwGhostCount = 70 + static_cast<uint32_t>(x);
        item->m_dwWaitDrugTime = wait;
        item->GetCurPos().nPanel = 1;
        item->GetCurPos().byX = static_cast<uint8_t>(x);
        ASSERT_EQ(m_checker.InsertItem(item.get()), S_OK);
        m_items.push_back(std::move(item));
    }
    void Advance(uint64_t ms)
    {
        m_clock.Advance(ms);
        m_game.Run();
    }
    // The ids of the messages sent since the last call.
    std::vector<hudtest::SSentMsg> Sent() { return hudtest::DrainSysMessages(); }

    plat::TestClock m_clock;
    CGameClock m_local;
    CGameClock& m_game = *CGameClock::GetClock();
    std::vector<std::unique_ptr<SPDItem>> m_items;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUIReLive m_relive;
    float m_savedTime = 0.0f;
};

TEST_F(ReLiveTest, WaitUnlocksTheButtonsAndTheyAskToRelive)
{
    EXPECT_EQ(m_relive.Top(), 100);
    m_relive.SetWaitFactor(0.33333334f);
    m_relive.ShowWindow(1);
    EXPECT_FLOAT_EQ(m_relive.GetWait(), 10.0f);
    for (int i = 0; i < 2; ++i)  // both button clocks run the wait
        EXPECT_EQ(m_relive.GetButtonClock(i).GetColorClock().GetClockCycle(), 10000u) << i;
    EXPECT_EQ(m_relive.GetButton(5).IsDisableWindow(), 1);
    Advance(9000);
    m_relive.Render(0, 0);
    EXPECT_EQ(m_relive.GetButton(5).IsDisableWindow(), 1);
    Advance(2000);
    m_relive.Render(0, 0);
    EXPECT_EQ(m_relive.GetButton(5).IsDisableWindow(), 0);
    EXPECT_EQ(m_relive.GetButton(13).IsDisableWindow(), 0);
    Sent();

    m_relive.ClickChild(5, 1);
    EXPECT_EQ(CChangeRoomLoading::GetChangeRoomLoading()->IsActive(), 1);  // the loading screen until the new room
    std::vector<hudtest::SSentMsg> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4309);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[0].p2, 0xFFFF);

    m_relive.ClickChild(13, 1);  // country 0: only the home-city request
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 2);

    m_player.SetPlayerState(0);  // alive again: the dialog hides itself
    m_relive.Render(0, 0);
    EXPECT_EQ(m_relive.IsShown(), 0);
}

TEST_F(ReLiveTest, ItemsAreSummedReportedAndUsedAfterTheirWait)
{
    AddItem(480300, 2, 5, 0);
    AddItem(480301, 1, 0, 1);
    AddItem(480300, 3, 5, 2);  // the same id: one entry
    m_relive.ShowWindow(1);
    ASSERT_EQ(m_relive.GetItems().size(), 2u);
    EXPECT_EQ(m_relive.GetItems()[0].count, 5u);
    std::vector<hudtest::SSentMsg> sent = Sent();
    ASSERT_FALSE(sent.empty());
    const hudtest::SSentMsg& report = sent.back();
    EXPECT_EQ(report.id, 4560);
    EXPECT_EQ(report.p3, 2);
    ASSERT_EQ(report.body.size(), 48u);
    uint32_t words[12];
    std::memcpy(words, report.body.data(), 48);
    EXPECT_EQ(words[0], 70u);  // the word after the first stack's count
    EXPECT_EQ(words[1], 5u);
    EXPECT_EQ(words[3], 0u);
    EXPECT_EQ(words[4], 0u);
    // Each filled slot: the count on its clock, the item's wait as its cool-down, and the
    // tooltip; the empty slots show nothing.
    EXPECT_EQ(m_relive.GetSlotClock(0).GetPillString().GetString(), std::u16string(u"5"));
    EXPECT_EQ(m_relive.GetSlotClock(0).GetColorClock().GetClockCycle(), 5000u);
    EXPECT_EQ(m_relive.GetSlotClock(1).GetColorClock().GetClockCycle(), 0u);
    EXPECT_NE(m_relive.GetChild(8)->GetItemTips(), nullptr);
    EXPECT_EQ(m_relive.GetSlotClock(2).GetPillString().GetLength(), 0);
    EXPECT_EQ(m_relive.GetSlotClock(2).GetColorClock().GetClockCycle(), 0u);

    // A use clears the checker's selection; a refused one leaves it.
    m_checker.SetBeSelectUnitCRID(m_player.GetCRID());
    m_relive.UseReliveItem(0);  // shortcut: entry 0 waits 5 s
    EXPECT_EQ(m_checker.GetBeSelectUnitCRID(), m_player.GetCRID());
    m_relive.ClickChild(8, 3);  // a right click before the wait uses nothing
    EXPECT_TRUE(Sent().empty());
    Advance(5000);
    m_checker.SetBeSelectUnitCRID(m_player.GetCRID());
    m_relive.UseReliveItem(0);
    EXPECT_EQ(m_checker.GetBeSelectUnitCRID(), 0xFFFFFFFFu);
    m_relive.ShowWindow(0);
    m_checker.SetBeSelectUnitCRID(m_player.GetCRID());
    m_relive.UseReliveItem(1);  // only while shown
    EXPECT_EQ(m_checker.GetBeSelectUnitCRID(), m_player.GetCRID());
}

TEST_F(ReLiveTest, AutomaticUseOutsideTheListedScenesAndTheOthersSwitch)
{
    AddItem(480300, 1, 0, 0);
    m_checker.SetAutoRelive(1);
    m_relive.ShowWindow(1);
    Sent();
    const DWORD saved = gFormulaParaSet.m_dwNoAutoSceneID[1];
    gFormulaParaSet.m_dwNoAutoSceneID[1] = m_player.GetSceneID();  // as scene 170
    m_relive.Render(0, 0);
    EXPECT_EQ(m_relive.IsAutoUsed(), 0);
    gFormulaParaSet.m_dwNoAutoSceneID[1] = saved;
    m_relive.Render(0, 0);
    EXPECT_EQ(m_relive.IsAutoUsed(), 1);
    Sent();

    m_relive.ClickChild(14, 1);
    std::vector<hudtest::SSentMsg> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4539);
}
}  // namespace
