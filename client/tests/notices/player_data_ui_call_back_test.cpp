#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillEx.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/tasks/NUITaskCue.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/MouseItemCursor.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/forge/NUIFuWenZhaoHuanDlg.h"
#include "client/items/tooltips/ResultCodeText.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/notices/PlayerDataUICallBack.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/kit_icons.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/relive_layout.h"
#include "datakit/client/ClientKitActors.h"
#include "datakit/client/ClientKitItemIcons.h"
#include "rules/data/formula/FormulaParameter.h"
#include "testing/temp_dir.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"

namespace
{
using noticetest::MakeItem;
using noticetest::TextOf;

class UICallBack : public noticetest::NoticeFixture
{
protected:
    void TearDown() override
    {
        ClearResultCodeTexts();
        NoticeFixture::TearDown();
    }
    // The bag built from its layout.
    void BuildBag(CNUIItem& bag)
    {
        kvtest::LayoutWriter layouts;
        bagtest::AddBagLayout(layouts);
        m_ui.Build(layouts, m_dir.File("UIResource.dat"));
        ASSERT_EQ(bag.Create(), 1);
    }
    bagtest::BagUI m_ui;
    CTexture m_marker;
    // The callback as the player data calls it.
    void Notice(int kind, int a, int b = 0, int c = 0, const char16_t* t1 = nullptr, const char16_t* t2 = nullptr,
                int n = 0)
    {
        m_data->UINotice(kind, a, b, c, reinterpret_cast<const char*>(t1), t2, n);
    }
};

TEST_F(UICallBack, CellRowsReachTheirDialogs)
{
    CNUIItemEx bagEx;
    CNUIEquip equip;
    CNUITeamAsk ask;
    CNUIOtherPlayerMng other;
    CNUIMakeFriendDlg friends;
    CNUITaskList tasks;
    CNUITaskCue cue;
    // Panel 61 of kind 1 gives the other player's view the look entries of the player data.
    m_data->GetOtherPlayerInfo().nPair[0][0] = 500;
    Notice(2, 61, 1, 5);
    EXPECT_EQ(other.GetSummary().dwLook[0], 500u);
    m_data->GetOtherPlayerInfo().ClearUp();
    // Panel 59 lists the player data's requests in the request panel.
    auto* request = new SApplyInfo;
    request->SetType(3);
    request->SetGlobleID(12);
    ASSERT_EQ(m_data->InsertApplyData(request), S_OK);
    Notice(2, 59, 4, 5);
    EXPECT_EQ(ask.GetRowCount(), 1);
    // Panel 63 rebuilds the friends window's groups from the player data.
    SFriendList_Person ann;
    ann.SetName(u"Ann");
    ann.dwGlobleID = 77;
    m_data->GetFriendList().m_Friend.vecPerson.push_back(ann);
    Notice(2, 63, 0, 0);
    ASSERT_EQ(friends.GetGroupList(0).size(), 1u);
    EXPECT_EQ(friends.GetGroupList(0)[0].strName, u"Ann");
    m_data->GetFriendList().m_Friend.vecPerson.clear();

    // Panel 66 rebuilds the task list's current tasks from the player data.
    m_data->GetTaskList().resize(2);
    m_data->GetTaskList()[1].nDone = 1;
    Notice(2, 66, 4, 5);
    EXPECT_EQ(tasks.GetCurrentTasks().size(), 1u);
    m_data->GetTaskList().clear();
    // Panel 70 rebuilds the task cue: a record of status 1 becomes its entry.
    tasks.AddRecord(7, 2, 1);
    Notice(2, 70, 4, 5);
    ASSERT_EQ(cue.GetEntryCount(), 1);
    EXPECT_EQ(cue.GetEntry(0).dwTaskID, 7u);

    // Panels without a row.
    for (int panel : {14, 24, 52, 58, 60, 64, 65, 71, -1}) Notice(2, panel, 4, 5);

    // The bag's pages: a cell of the page shown is redrawn (the marker laid there goes).
    kvtest::LayoutWriter layouts;
    bagtest::AddBagLayout(layouts);
    m_ui.Build(layouts, m_dir.File("UIResource.dat"));
    CNUIItem bag;
    ASSERT_EQ(bag.Create(), 1);
    m_data->SetNumBagInHand(4);
    bag.ShowWindow(1);
    CTexture marker;
    const struct
    {
        int panel, tab;
    } pages[] = {{1, 0}, {16, 1}, {17, 2}, {18, 3}, {2, 4}};
    for (const auto& page : pages)
    {
        bag.SwitchPage(page.tab);
        bagtest::MarkCell(bag.GetGrid(12), marker, 4, 5);
        Notice(2, page.panel == 1 ? 16 : 1, 4, 5);  // another page's cell
        EXPECT_EQ(bagtest::IsMarked(bag.GetGrid(12), 4, 5), 1) << page.panel;
        Notice(2, page.panel, 4, 5);
        EXPECT_EQ(bagtest::IsMarked(bag.GetGrid(12), 4, 5), 0) << page.panel;
        bag.GetGrid(12).DelAll();
    }
    bagtest::MarkCell(bag.GetGrid(12), marker, 4, 5);
    Notice(2, 32, 4, 5);  // the extended bag's panel is on no page
    EXPECT_EQ(bagtest::IsMarked(bag.GetGrid(12), 4, 5), 1);
    bag.GetGrid(12).DelAll();
    bag.ShowWindow(0);

    const int cursor = MouseItemCursorUpdates();
    Notice(2, 0, 4, 5);
    Notice(3, 0);
    EXPECT_EQ(MouseItemCursorUpdates(), cursor + 2);
}

// The mouse panel's notice puts the held item's icon on the mouse: the picture is the icon's
// rectangle of the kit's icon library, read in pixels (one bag cell a side); the panel's closing takes it off.
TEST_F(UICallBack, HeldItemPutsItsIconOnTheMouse)
{
    itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    CUIDriver driver;
    SBUILDUIDRIVER build{icons.Device(), nullptr, nullptr};
    ASSERT_EQ(driver.uidrvBuildUIDriver(&build), 1);
    CUICore core;
    ASSERT_EQ(core.Build(&driver), 1);
    SPDItem held = MakeItem(1, 803, 0, 0, 0);
    held.m_nDefaultIconID = static_cast<int32_t>(datakit::kKitSwordIconID);  // no shape: its own icon
    ASSERT_EQ(m_data->InsertItem(&held), S_OK);
    ASSERT_NE(m_data->GetMousePDItem(), nullptr);
    Notice(3, 0);
    ASSERT_NE(core.IsPicOnMouse(), 0);
    EXPECT_EQ(core.GetMouseIconWidth(), static_cast<DWORD>(datakit::kClientItemIconSide));
    EXPECT_EQ(core.GetMouseIconHeight(), static_cast<DWORD>(datakit::kClientItemIconSide));
    // Put down, the mouse panel closes and the icon leaves the mouse, the first time as every time.
    for (int round = 0; round < 2; ++round)
    {
        Notice(1, 0);
        EXPECT_EQ(core.IsPicOnMouse(), 0) << round;
        Notice(3, 0);
        ASSERT_NE(core.IsPicOnMouse(), 0) << round;
    }
    // Put down in the bag, the mouse holds nothing: its picture goes, though no texture of its
    // own was kept.
    ASSERT_EQ(m_data->PutPDItemTo(m_data->GetMousePDItem(), 1, 0, 0, nullptr, 0), S_OK);
    ASSERT_EQ(m_data->GetMousePDItem(), nullptr);
    EXPECT_EQ(core.IsPicOnMouse(), 0);
    core.SetMousePic(0, nullptr, 0, 0, 0, 0, 0, 0);
}

TEST_F(UICallBack, CellRowsRedrawTheItemsCopies)
{
    CNUIItem bag;
    BuildBag(bag);
    CNUIEquip equip;
    bag.ShowWindow(1);
    equip.ShowWindow(1);
    m_data->SetUICallBackFunc(nullptr);
    const SPDItem a = MakeItem(0, 31, 1, 0, 0);
    const SPDItem b = MakeItem(0, 31, 3, 2, 0);
    ASSERT_EQ(m_data->InsertItem(&a), S_OK);
    ASSERT_EQ(m_data->InsertItem(&b), S_OK);
    ASSERT_EQ(m_wnd.Create(), 0);
    bagtest::MarkCell(bag.GetGrid(12), m_marker, 0, 0);

    Notice(2, 3, 2, 0);
    EXPECT_EQ(bagtest::IsMarked(bag.GetGrid(12), 0, 0), 0);  // the bag's copy was redrawn
}

TEST_F(UICallBack, StallSetupCellsOnlyWhileShown)
{
    CStallPrepareDlg stall;
    CNUIItem bag;
    BuildBag(bag);
    bag.ShowWindow(1);
    m_data->SetUICallBackFunc(nullptr);
    const SPDItem a = MakeItem(0, 31, 10, 1, 1);
    const SPDItem b = MakeItem(0, 31, 1, 0, 0);
    ASSERT_EQ(m_data->InsertItem(&a), S_OK);
    ASSERT_EQ(m_data->InsertItem(&b), S_OK);
    ASSERT_EQ(m_wnd.Create(), 0);
    bagtest::MarkCell(bag.GetGrid(12), m_marker, 0, 0);

    Notice(2, 10, 1, 1);
    EXPECT_EQ(bagtest::IsMarked(bag.GetGrid(12), 0, 0), 1);  // hidden: not even the copies
    stall.ShowWindow(1);
    ASSERT_EQ(stall.IsShown(), 1);
    Notice(2, 10, 1, 1);
    EXPECT_EQ(bagtest::IsMarked(bag.GetGrid(12), 0, 0), 0);
}

TEST_F(UICallBack, WholePanels)
{
    CNUIItem bag;
    BuildBag(bag);
    CNUISkill skill;
    CNUISkillTab tab;
    hudtest::AudioGuard audio;
    CUICore core;
    ASSERT_EQ(core.Build(nullptr), 1);
    CNUISkillEx skillEx;
    bag.OpenAt(415, 100, 1, 4);
    bag.ShowWindow(0);
    Notice(3, 1);
    EXPECT_EQ(bag.GetTooltipMode(), 4);  // the bag is hidden
    bag.ShowWindow(1);
    Notice(3, 2);  // no row
    EXPECT_EQ(bag.GetTooltipMode(), 4);
    bagtest::MarkCell(bag.GetGrid(12), m_marker, 0, 0);
    Notice(3, 17);  // a full redraw in mode 0
    EXPECT_EQ(bag.GetTooltipMode(), 0);
    EXPECT_EQ(bagtest::IsMarked(bag.GetGrid(12), 0, 0), 0);

    Notice(3, 4);
    EXPECT_EQ(tab.GetRefreshCount(), 0);
    const int32_t savedVersion = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 6;  // the skill bar shows only above 5
    skillEx.ShowWindow(1);
    gFormulaParaSet.g_CustomVersion = savedVersion;
    const int barRefreshed = skillEx.GetRefreshCount();
    Notice(3, 4);
    EXPECT_EQ(skillEx.GetRefreshCount(), barRefreshed + 1);
    skill.Show(1);
    const int refreshed = tab.GetRefreshCount();  // showing the window refreshes its tabs itself
    Notice(3, 4);
    EXPECT_EQ(tab.GetRefreshCount(), refreshed + 1);
}

// Cells and whole shortcut panels reach the quick bar's slots: the current page and panel 8;
// a page that is not on screen is ignored.
TEST_F(UICallBack, ShortcutPanelsReachTheQuickBar)
{
    CNUIQuickBar quick;
    const SPDItem main = MakeItem(42, 40, 5, 4, 0);
    const SPDItem extra = MakeItem(42, 41, 8, 0, 0);
    ASSERT_EQ(m_data->InsertItem(&main), S_OK);
    ASSERT_EQ(m_data->InsertItem(&extra), S_OK);
    Notice(2, 5, 4, 0);
    ASSERT_NE(quick.GetSlotView(5, 4), nullptr);
    EXPECT_EQ(quick.GetSlotView(5, 4)->hasEntry, 1);
    Notice(2, 8, 0, 0);
    EXPECT_EQ(quick.GetSlotView(8, 0)->hasEntry, 1);
    Notice(2, 6, 4, 0);
    EXPECT_EQ(quick.GetSlotView(6, 4), nullptr);

    EXPECT_EQ(quick.GetSlotView(5, 3)->overlayColor, 0u);
    Notice(3, 7);  // not on screen
    EXPECT_EQ(quick.GetSlotView(5, 3)->overlayColor, 0u);
    Notice(3, 5);  // the whole page: its empty slots take the blocked shade
    EXPECT_EQ(quick.GetSlotView(5, 3)->overlayColor, CNUIQuickBar::kBlockedColor);
    EXPECT_EQ(quick.GetSlotView(5, 4)->hasEntry, 1);

    CNUISkillTab tab;  // a cell of the skill panel rebuilds the skill tab
    Notice(2, 4, 4, 5);
    EXPECT_EQ(tab.GetRefreshCount(), 1);
}

TEST_F(UICallBack, OpenCloseReliveAndRoomChange)
{
    kvtest::TempDir dir;
    auto layouts = hudtest::LoadReliveLayout(dir.File("UIResource.dat"));
    CNUIReLive relive;
    ASSERT_EQ(1, relive.InitDialog());
    Notice(0, 67);
    EXPECT_EQ(relive.IsShown(), 1);
    Notice(0, 72);  // no checker: nothing

    const int32_t position[3] = {10, -20, 30};
    Notice(2, 67, 0, 0, reinterpret_cast<const char16_t*>(position));
    EXPECT_EQ(relive.GetWaitMode(), 0);
    ASSERT_EQ(relive.HasWaitPos(), 1);
    EXPECT_EQ(relive.GetWaitPos()[1], -20);
    Notice(2, 67, 1, 0);
    EXPECT_EQ(relive.GetWaitMode(), 1);
    EXPECT_EQ(relive.HasWaitPos(), 0);

    CNUILoadingDlg loadingDlg;
    CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    ASSERT_NE(loading, nullptr);
    loading->Start(180.0f);
    Notice(1, 72);
    EXPECT_EQ(loading->IsStopping(), 1);
    loading->Stop(1);
}

TEST_F(UICallBack, RollingCompoundAndSystemMessages)
{
    Notice(4, -1, 0, -1);  // no prefix and no code text: nothing
    EXPECT_TRUE(Balls().empty());
    SetResultCodeText(33, u"thirty-three");
    Notice(4, 33, 2, 7, nullptr, u"link", 4);
    Notice(4, -1, 0, -1, u"alone");
    const auto balls = Balls();
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(balls[0].text, u"thirty-three");
    EXPECT_EQ(balls[0].type, 2);
    EXPECT_EQ(balls[0].data, 7u);
    EXPECT_EQ(balls[1].text, u"alone");

    CNUICompoundDlg compound;
    Notice(5, 11, 70, 2, nullptr, nullptr, 3);
    EXPECT_EQ(compound.CanCompound(), 0);
    // A placement's answer with the window hidden, and a result with no compound asked: nothing
    // (the window's own suite has the answers it takes).
    Notice(5, 12, 70, 2, nullptr, nullptr, 3);
    EXPECT_EQ(compound.CanCompound(), 0);
    Notice(5, 12, 1, 0);
    Notice(5, 12, 99, 0);
    EXPECT_TRUE(Balls().size() == 2u);

    CNUIChatDlgMng chat;
    Notice(6, 0, 0, 0, u"system line");
    ASSERT_EQ(chat.GetChatData().GetLines().size(), 1u);
    EXPECT_EQ(chat.GetChatData().GetLines()[0].channel, 7);

    for (int kind : {8, 100, -1}) Notice(kind, 1, 2, 3, u"x");
    EXPECT_EQ(Balls().size(), 2u);
    EXPECT_EQ(chat.GetChatData().GetLines().size(), 1u);
}

TEST_F(UICallBack, SceneEnteredShowsItsText)
{
    LoadTexts({26483, 900});
    Notice(7, 0, 5, 900);
    Notice(7, 0, 12345, 0);  // no scene library: text 26483 alone
    Notice(7, 0, 12345, -1);
    const auto texts = BallTexts();
    ASSERT_EQ(texts.size(), 2u);  // the second 26483 is the same text (level 0 duplicate)
    EXPECT_EQ(texts[0], TextOf(900));
    EXPECT_EQ(texts[1], TextOf(26483));
}
}  // namespace
