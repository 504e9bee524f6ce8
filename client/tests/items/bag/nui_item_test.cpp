#include "client/items/bag/NUIItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/records/StoreBoxRecords.h"
#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/kit_icons.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/upgrade_windows_fixture.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitActors.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "testing/game_server_items.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"
#include "win32/keyboard.h"

namespace
{
using itemtest::TextOf;

class BagWindow : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        kvtest::LayoutWriter writer;
        bagtest::AddBagLayout(writer);
        itemtest::AddNumInputLayout(writer);
        std::map<int, uint32_t> treasureKinds = {{1, 1}, {3, 1}};
        for (int id : CNUIFaBaoDlg::kCellPictures) treasureKinds[id] = 12;
        upgradetest::AddIdLayout(writer, "NUI_FABAO", 141, treasureKinds);  // the treasure window's
        BuildUI(writer);
        m_data->SetNumBagInHand(1);
        m_data->SetMoney(5000);
        ASSERT_EQ(m_bag.Create(), 1);
        ASSERT_EQ(m_input.Create(), 1);
        m_clock.SetTickCount(100000);
    }
    int TabShown(int control) { return m_bag.GetChild(control)->IsRender(); }
    SPDItem* Put(int kvid, int panel, int x, int y, int special)
    {
        SPDItem item = noticetest::MakeItem(0, kvid, panel, x, y);
        item.m_nSpecialItem = special;
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItemByKVID(kvid);
    }

    plat::TestClock m_clock;
    CInputNumDlg m_input;
    CNUIItem m_bag;
};
}  // namespace

// The tabs follow the bag count at every show and every frame: tab k from k + 1 bags, the
// extended-bag button only with 5.
TEST_F(BagWindow, PagesFollowTheBagCount)
{
    EXPECT_EQ(m_bag.GetX(), 20);  // the layout's own place is kept
    m_bag.ShowWindow(1);
    EXPECT_EQ(m_bag.IsShown(), 1);
    for (int control : {23, 24, 25, 29}) EXPECT_EQ(TabShown(control), 0) << control;
    for (int control : {22, 19}) EXPECT_EQ(TabShown(control), 1) << control;

    m_data->SetNumBagInHand(3);
    m_bag.Render(0, 0);
    EXPECT_EQ(TabShown(23), 1);
    EXPECT_EQ(TabShown(24), 1);
    EXPECT_EQ(TabShown(25), 0);
    m_data->SetNumBagInHand(5);
    m_bag.Render(0, 0);
    for (int control : {23, 24, 25, 29}) EXPECT_EQ(TabShown(control), 1) << control;
    m_data->SetNumBagInHand(4);
    m_bag.Render(0, 0);
    EXPECT_EQ(TabShown(29), 0);
    EXPECT_EQ(TabShown(25), 1);

    // Pages switch by tab and by key, wrapping over the visible tabs.
    m_bag.SwitchPage(2);
    EXPECT_EQ(m_bag.GetCurPanel(), 17);
    m_bag.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_bag.GetCurPanel(), 18);
    m_bag.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_bag.GetCurPanel(), 2);
    m_bag.KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_bag.GetCurPanel(), 18);
    m_bag.RefreshTabPage();
    EXPECT_EQ(m_bag.GetCurTab(), CNUIItem::kSpecialTab);
    m_bag.RefreshCurPage();
    EXPECT_EQ(m_bag.GetCurPanel(), 1);
}

// Clicks within 500 ms are ignored; the sort request goes at most once a second, with the
// current panel; both stamps survive the tick counter's wrap.
TEST_F(BagWindow, ClickAndSortStamps)
{
    m_data->SetNumBagInHand(2);
    m_bag.ShowWindow(1);
    m_clock.SetTickCount(0x100000000ull - 1000);  // the 32-bit tick wraps between the sorts
    bagtest::ClickControl(m_bag, 23);
    EXPECT_EQ(m_bag.GetCurPanel(), 16);
    m_clock.Advance(100);
    bagtest::ClickControl(m_bag, 22);  // within 500 ms: ignored
    EXPECT_EQ(m_bag.GetCurPanel(), 16);
    m_clock.Advance(500);
    bagtest::ClickControl(m_bag, 21);
    m_clock.Advance(600);
    bagtest::ClickControl(m_bag, 21);  // a click, but within a second of the sort
    m_clock.Advance(600);
    bagtest::ClickControl(m_bag, 21);
    std::vector<itemtest::SItemRequest> sent;
    for (const auto& r : Sent())
        if (r.id != 4278) sent.push_back(r);  // the panel requests of the page switches
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& r : sent)
    {
        EXPECT_EQ(r.id, 4367);
        EXPECT_EQ(r.p1, 16);
        EXPECT_EQ(r.p2, 0xFFFF);
        EXPECT_EQ(r.p3, 0xFFFF);
        EXPECT_TRUE(r.body.empty());
    }
    m_clock.Advance(600);
    bagtest::ClickControl(m_bag, 6);
    EXPECT_EQ(m_bag.IsShown(), 0);
}

// The money button: depositing while the depot shows, the money request when no trade-like
// window shows, else a ball.
TEST_F(BagWindow, MoneyButtonPurposes)
{
    LoadTexts({30692, 30693, 30694});
    m_bag.ShowWindow(1);
    CDepotDlg depot;
    depot.ShowWindow(1);
    bagtest::ClickControl(m_bag, 16);
    EXPECT_EQ(m_input.IsRender(), 1);
    EXPECT_EQ(m_input.GetMin(), 1);
    EXPECT_EQ(m_input.GetMax(), 5000);
    EXPECT_EQ(std::u16string(m_input.GetLabel(4).GetCaption()), TextOf(30692));
    m_input.OnCancel();

    depot.ShowWindow(0);
    m_clock.Advance(600);
    bagtest::ClickControl(m_bag, 16);
    EXPECT_EQ(m_input.GetMin(), 0);
    EXPECT_EQ(std::u16string(m_input.GetLabel(4).GetCaption()), TextOf(30694));
    m_input.OnCancel();

    CPlayerTradeDlg trade;
    trade.ShowWindow(1);
    m_input.Open(u"", 0, 7, 7, 0);
    m_input.OnCancel();
    m_clock.Advance(600);
    bagtest::ClickControl(m_bag, 16);
    EXPECT_EQ(m_input.GetMin(), 7);  // not opened again
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(30693)});
}

// Special items go only to the special page, others only to the bag pages; the page placed
// on stays shown.
TEST_F(BagWindow, PutItemToFreeCellKeepsSpecialItemsApart)
{
    const auto row = [](int id, int sizeClass)
    {
        return kvtest::TableRow(g_EquipTable.GetMaxCol(),
                                {{0, "1"}, {1, std::to_string(id)}, {20, std::to_string(sizeClass)}});
    };
    kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, row(210001, 0) + row(210002, 7));
    m_data->SetNumBagInHand(2);
    m_bag.ShowWindow(1);
    SPDItem* special = Put(71, 1, 3, 3, 1);
    SPDItem* normal = Put(72, 2, 5, 5, 0);
    SPDItem* large = Put(73, 2, 0, 0, 0);
    ASSERT_NE(large, nullptr);
    special->m_dwExcelID = 210001;
    normal->m_dwExcelID = 210001;
    large->m_dwExcelID = 210002;
    ASSERT_NE(special, nullptr);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(m_bag.PutItemToFreeCell(special, 0), 1);
    EXPECT_EQ(special->GetConstCurPos().nPanel, 2);
    EXPECT_EQ(m_bag.GetCurTab(), CNUIItem::kSpecialTab);
    EXPECT_EQ(m_bag.PutItemToFreeCell(normal, 0), 1);
    EXPECT_EQ(normal->GetConstCurPos().nPanel, 1);
    EXPECT_EQ(m_bag.GetCurTab(), 0);
    EXPECT_EQ(m_bag.PutItemToFreeCell(nullptr, 0), 0);
    // A normal item goes to the current bag page first.
    m_bag.SwitchPage(1);
    EXPECT_EQ(m_bag.PutItemToFreeCell(large, 0), 1);
    EXPECT_EQ(large->GetConstCurPos().nPanel, 16);
    // Nothing fits (an item without a size): 0, and the tab that was current comes back.
    m_bag.SwitchPage(CNUIItem::kSpecialTab);
    SPDItem* sizeless = Put(74, 1, 9, 5, 0);
    ASSERT_NE(sizeless, nullptr);
    EXPECT_EQ(m_bag.PutItemToFreeCell(sizeless, 0), 0);
    EXPECT_EQ(m_bag.GetCurTab(), CNUIItem::kSpecialTab);
    EXPECT_EQ(sizeless->GetConstCurPos().nPanel, 1);
    Sent();
}

// Hiding the bag ends the trades that may not outlive it; OpenAt hides the bag again only
// when the bag closed one of them.
TEST_F(BagWindow, HideEndsTradesAndOpenAtFollows)
{
    CNUIShellDlg shell;
    CNpcTradeDlg shop;
    CPlayerTradeDlg trade;
    shell.SetCurNpcTradeWnd(&shop);
    m_bag.OpenAt(415, 100, 1, 4);
    EXPECT_EQ(m_bag.GetX(), 415);
    EXPECT_EQ(m_bag.GetTooltipMode(), 4);
    m_bag.ShowWindow(0);  // nothing to end
    EXPECT_EQ(m_bag.IsClosedByBag(), 0);
    m_bag.OpenAt(415, 100, 0, 0);
    EXPECT_EQ(m_bag.IsShown(), 0);
    m_bag.OpenAt(415, 100, 1, 0);
    m_bag.OpenAt(415, 100, 0, 0);  // a trade window closing itself leaves the bag open
    EXPECT_EQ(m_bag.IsShown(), 1);
    Sent();

    shop.ShowWindow(1);
    trade.ShowWindow(1);
    m_bag.ShowWindow(0);
    EXPECT_EQ(m_bag.IsClosedByBag(), 1);
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 4275);
    EXPECT_EQ(sent.back().id, 4235);  // the trade's cancel request
    EXPECT_EQ(sent.back().p1, 8);
    m_bag.ShowWindow(1);
    m_bag.OpenAt(415, 100, 0, 12);
    EXPECT_EQ(m_bag.IsShown(), 0);
    EXPECT_EQ(m_bag.IsClosedByBag(), 0);
    EXPECT_EQ(m_bag.GetTooltipMode(), 12);
    Sent();
}

// A cell redraw reaches only the current page's cells while the bag shows.
TEST_F(BagWindow, RefreshCellRedrawsOnlyTheCurrentPage)
{
    m_bag.ShowWindow(1);
    CUICtrlGrid& grid = m_bag.GetGrid(12);
    CTexture marker;
    bagtest::MarkCell(grid, marker, 3, 2);
    m_bag.RefreshCell(16, 3, 2, 1);
    m_bag.RefreshCell(1, 10, 2, 1);
    EXPECT_EQ(bagtest::IsMarked(grid, 3, 2), 1);
    m_bag.RefreshCell(1, 3, 2, 1);
    EXPECT_EQ(bagtest::IsMarked(grid, 3, 2), 0);
    EXPECT_EQ(m_bag.GetItemAtScreenPos(-5, -5, 1), nullptr);
}

// The horse-bag button needs a horse in the mount's slot (the player data's horse flag) with
// wear; the compounding button needs compounding items.
TEST_F(BagWindow, HorseBagAndCompoundButtons)
{
    m_bag.RefreshHorseBagButton();
    EXPECT_EQ(m_bag.GetChild(18)->IsDisableWindow(), 1);
    SPDItem* ride = Put(80, 3, 9, 0, 0);
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(m_data->IsHaveItemInEquip(9), 1);
    ride->SetWear(1);
    m_bag.RefreshHorseBagButton();
    EXPECT_EQ(m_bag.GetChild(18)->IsDisableWindow(), 0);
    ride->SetWear(0);
    m_bag.RefreshHorseBagButton();
    EXPECT_EQ(m_bag.GetChild(18)->IsDisableWindow(), 1);
    // The horse taken off: no horse, the button stays disabled.
    ride->SetWear(1);
    ASSERT_EQ(m_data->DeleteItem(ride), S_OK);
    EXPECT_EQ(m_data->IsHaveItemInEquip(9), 0);
    m_bag.RefreshHorseBagButton();
    EXPECT_EQ(m_bag.GetChild(18)->IsDisableWindow(), 1);
    m_bag.RefreshCompoundButton();
    EXPECT_EQ(m_bag.GetChild(17)->IsDisableWindow(), 1);
}

// Inlaying: refusals by kind, the missing restriction table, and the confirmation.
TEST_F(BagWindow, TryInlayGem)
{
    SPDItem equip = noticetest::MakeItem(9, 90, 1, 0, 0);
    SPDItem gem = noticetest::MakeItem(3, 91, 1, 2, 0);
    equip.m_nMaxStoneNum = 2;
    EXPECT_EQ(m_bag.TryInlayGem(nullptr, &gem), 0);
    SPDItem notGem = gem;
    notGem.SetType(4);
    EXPECT_EQ(m_bag.TryInlayGem(&equip, &notGem), 0);
    SPDItem notEquip = equip;
    notEquip.SetType(24);
    EXPECT_EQ(m_bag.TryInlayGem(&notEquip, &gem), 0);
    SPDItem limited = gem;
    limited.m_dwExcelID = 431744;
    EXPECT_EQ(m_bag.TryInlayGem(&equip, &limited), -5);  // no restriction table loaded
    {
        kvtest::ScopedTableLoad<CHaveBesetLimitExTable> limits(g_HaveBesetLimitExTable,
                                                               kvtest::TableRow(1, {{0, "501"}}));
        EXPECT_EQ(m_bag.TryInlayGem(&equip, &limited), 0);  // the table lacks the equipment
    }
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{u"没有镶嵌限制表", u"宝石不能镶嵌到该装备"}));
    SPDItem full = equip;
    full.m_nMaxStoneNum = 0;
    EXPECT_EQ(m_bag.TryInlayGem(&full, &gem), 0);
    EXPECT_EQ(m_bag.TryInlayGem(&equip, &gem), 1);
    m_bag.OnMessageBoxOK(nullptr);
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, 4378);
}

// The store box refuses while a box is opening and without a player: the treasure box
// shows the reason's text, and the refusal during an opening leaves the opening as it is.
TEST_F(BagWindow, UseStoreBoxRefusals)
{
    LoadTexts({45234, 45243});
    CNUITreasureBoxDlg treasure;
    SPDItem box = noticetest::MakeItem(0, 95, 1, 0, 0);
    treasure.SetOpening(1, 1);
    m_bag.UseStoreBox(&box);
    EXPECT_EQ(treasure.IsOpening(), 1);
    treasure.SetOpening(0, 0);
    m_bag.UseStoreBox(&box);
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(45234), TextOf(45243)}));
    for (const auto& r : Sent()) EXPECT_NE(r.id, 4561);
}

// With an item held on the mouse, pointing at a tab opens its page and pointing at the grid
// opens the page the held item belongs on; the sort and money buttons do nothing.
TEST_F(BagWindow, HeldItemLeadsThePages)
{
    m_data->SetNumBagInHand(2);
    m_bag.ShowWindow(1);
    SPDItem* held = Put(60, 0, 0, 0, 1);
    ASSERT_EQ(m_data->GetMousePDItem(), held);
    const auto point = [&](int control)
    {
        SMOUSEINFO m;
        m.x = m_bag.GetChild(control)->GetX() + 2;
        m.y = m_bag.GetChild(control)->GetY() + 2;
        m_bag.ForceLogicChild(m, control);
        m_bag.MouseOn(m.x, m.y, 0);
    };
    point(23);
    EXPECT_EQ(m_bag.GetCurPanel(), 16);
    point(12);  // a special item: the special page
    EXPECT_EQ(m_bag.GetCurTab(), CNUIItem::kSpecialTab);
    held->m_nSpecialItem = 0;
    point(12);
    EXPECT_EQ(m_bag.GetCurTab(), 0);

    bagtest::ClickControl(m_bag, 21);
    m_clock.Advance(600);
    bagtest::ClickControl(m_bag, 16);
    EXPECT_EQ(m_input.IsRender(), 0);
    for (const auto& r : Sent()) EXPECT_NE(r.id, 4367);
}

// The controller's repair cursors mark the item under the mouse: command 343 any item that
// needs repair but food and alcohol, command 48 only those; leaving clears the mark in 343.
TEST_F(BagWindow, RepairCursorMarksTheItemUnderTheMouse)
{
    struct RepairChecker : playertest::TestCheckerEx
    {
        int Mark() const { return m_bItemCellHover; }
    } checker;
    const itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    kvtest::ScopedTableLoad<CItemAttribTable> table(
        g_EquipTable,
        kvtest::TableRow(g_EquipTable.GetMaxCol(),
                         {{0, "1"}, {1, "210001"}, {19, std::to_string(datakit::kKitCapeShapeID)}, {20, "0"}}));
    m_bag.ShowWindow(1);
    const auto put = [&](int kvid, int x, int type, int suit, bool worn)
    {
        SPDItem* item = Put(kvid, 1, x, 0, 0);
        item->m_dwExcelID = 210001;
        item->SetType(type);
        item->SetTrueItemType(type);
        item->m_nSuitID = suit;
        item->m_nCanRepair = 1;
        item->SetExcelWearMax(-5);
        item->SetWear(worn ? -300 : -5);
    };
    put(3000, 0, 9, -1, true);   // worn equipment
    put(3001, 1, 1, 3, true);    // worn food
    put(3002, 2, 9, -1, false);  // sound equipment
    m_bag.RefreshAll(0);
    CUICtrlGrid& grid = m_bag.GetGrid(12);
    const auto hover = [&](int column)
    {
        SMOUSEINFO m;
        int px = 0;
        for (int c = 0, r = 0; px < 1000; ++px)
        {
            c = px;
            r = 2;
            grid.WindowToGrid(c, r);
            if (c == column) break;
        }
        m.x = grid.GetX() + px + 1;
        m.y = grid.GetY() + 2;
        m_bag.ForceLogicChild(m, 12);
        m_bag.MouseOn(m.x, m.y, 0);
        return checker.Mark();
    };
    EXPECT_EQ(hover(0), 0);  // no repair cursor: nothing set
    checker.SetAbsCmd_Repair();
    EXPECT_EQ(hover(0), 1);
    EXPECT_EQ(hover(1), 0);
    EXPECT_EQ(hover(2), 0);
    EXPECT_EQ(hover(0), 1);
    m_bag.MouseOut();
    EXPECT_EQ(checker.Mark(), 0);
    EXPECT_EQ(hover(4), 0);  // an empty cell
    checker.SetAbsCmd_Cooking();
    EXPECT_EQ(hover(1), 1);
    EXPECT_EQ(hover(0), 0);
    hover(1);
    m_bag.MouseOut();  // command 48 keeps its mark
    EXPECT_EQ(checker.Mark(), 1);
    m_bag.GetGrid(12).DelAll();
}

// The kit's bag items as the loopback server gives them, with the kit's texts and item table:
// the tooltip of the cell under the mouse shows, also when the mouse moves straight on to the
// next cell; its first lines name the clicks of the player's mouse mode, then come the name and
// (for the sword) the kind, and no line is empty.
TEST_F(BagWindow, TheKitsItemsTooltipsFollowTheMouseAndNameTheClicksOfTheMode)
{
    const std::string kit = datakit::ClientFixtureFolder();
    ASSERT_GT(Quillet_LoadRes((kit + "/Region/CHINESEPRC/TxtRes.bin").c_str()), 0);
    struct SKitEquipTable
    {
        SKitEquipTable() { g_EquipTable.Reset(); }
        ~SKitEquipTable() { g_EquipTable.Reset(); }
    } equipTable;
    CExcelTableMng::EnableReadBinFile(1);
    ASSERT_EQ(g_EquipTable.Read((kit + "/KVData/data/Equip_0.bin").c_str()), S_OK);
    const itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    for (const std::vector<uint8_t>& pack : kvtest::BagItemPacks())
        m_data->ReceiveUpdatePDItemMsg(pack.data(), static_cast<int>(pack.size()));
    ASSERT_NE(m_data->GetPDItem(1, 0, 0), nullptr);
    ASSERT_NE(m_data->GetPDItem(1, 1, 0), nullptr);

    const int savedMode = g_CfgMirvane.m_UI.ui_MouseButtonMode;
    m_bag.ShowWindow(1);
    CUICtrlGrid& grid = m_bag.GetGrid(12);
    // The text lines of the tooltip shown after the mouse moved to a cell ("-" for a rule).
    const auto tipAt = [&](int column)
    {
        LONG x = 0, y = 0;
        grid.GetScreenPosition(x, y);
        x += column * CUICtrlGrid::kPitch + 12;
        y += 12;
        m_core->ReceiveMsg(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        std::vector<std::u16string> lines;
        const CUIWndBase* shown = CUIWndBase::s_pTooltipsWnd;
        const UI_ITEM_TOOTIPS_DESC* tips = shown ? const_cast<CUIWndBase*>(shown)->GetItemTips() : nullptr;
        EXPECT_EQ(shown, &grid);
        for (DWORD i = 0; tips && i < tips->m_nLineNumb; ++i)
            lines.push_back(tips->m_Lines[i].bSeparator ? u"-" : tips->m_Lines[i].strText.GetString());
        return lines;
    };
    using V = std::vector<std::u16string>;
    for (const int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        g_CfgMirvane.m_UI.ui_MouseButtonMode = mode;
        m_bag.RefreshAll(0);
        const std::u16string wear =
            mode ? u"Right click: wear (equipment window open)" : u"Double click: wear (equipment window open)";
        const V sword = tipAt(0);
        EXPECT_EQ(sword, (V{u"Mouse:", wear, u"-", u"Iron Sword", u"(One-handed weapon)"}));
        const V cape = tipAt(1);  // straight from the sword
        EXPECT_EQ(cape, (V{u"Mouse:", wear, u"-", u"Blue Cape"}));
        EXPECT_EQ(tipAt(0), sword);
        for (const V& lines : {sword, cape})
            for (const std::u16string& line : lines)
            {
                EXPECT_FALSE(line.empty());
                EXPECT_EQ(line.find(u"()"), std::u16string::npos) << std::string(line.begin(), line.end());
            }
    }
    g_CfgMirvane.m_UI.ui_MouseButtonMode = savedMode;
    grid.DelAll();
    Quillet_UnloadRes();
}

// The use delay runs three game seconds from the last use.
TEST_F(BagWindow, UseDelay)
{
    m_bag.SetLastUseTime(CNUIItem::GameSeconds());
    EXPECT_EQ(m_bag.IsInUseDelay(), 1);
    m_clock.Advance(2900);
    EXPECT_EQ(m_bag.IsInUseDelay(), 1);
    m_clock.Advance(200);
    EXPECT_EQ(m_bag.IsInUseDelay(), 0);
}

// A full redraw draws at most 60 items of the current panel (the list's order, items beyond
// column 10 counted but not drawn), with the count rule of kind 7 and the grey mask of a
// worn-out food, and stops at the first item whose icon has no texture.
TEST_F(BagWindow, FullRedrawDrawsTheCurrentPanel)
{
    const itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    const auto row = [](int id, int shape)
    {
        return kvtest::TableRow(g_EquipTable.GetMaxCol(),
                                {{0, "1"}, {1, std::to_string(id)}, {19, std::to_string(shape)}, {20, "0"}});
    };
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable,
                                                        row(210001, datakit::kKitCapeShapeID) + row(210002, 99));
        m_bag.ShowWindow(1);
        const auto put = [&](int kvid, int x, int y, DWORD id)
        {
            SPDItem* item = Put(kvid, 1, x, y, 0);
            if (item) item->m_dwExcelID = id;
            return item;
        };
        put(1000, 10, 0, 210001);  // beyond the grid: counted, not drawn
        for (int i = 0; i < 59; ++i) put(1001 + i, i % 10, i / 10, 210001);
        put(1100, 9, 5, 210001);  // the 61st item
        SPDItem* stack = m_data->GetPDItemByKVID(1001);
        stack->SetType(7);
        stack->SetContain(5);
        SPDItem* food = m_data->GetPDItemByKVID(1002);
        food->SetTrueItemType(1);
        food->m_nSuitID = 3;
        food->SetWear(0);
        m_bag.RefreshAll(4);
        CUICtrlGrid& grid = m_bag.GetGrid(12);
        // The whole field shows: 10 x 6 cells of 25 pixels, so it never scrolls down.
        EXPECT_EQ(grid.GetWindowWidth(), 250u);
        EXPECT_EQ(grid.GetWindowHeight(), 150u);
        grid.SetFirstShowGrid(0, 5);
        EXPECT_EQ(grid.GetFirstRow(), 0);
        EXPECT_EQ(bagtest::IsMarked(grid, 8, 5), 1);
        EXPECT_EQ(bagtest::IsMarked(grid, 9, 5), 0);
        EXPECT_EQ(grid.GetGridInfo(0, 0)->nCount, 4);  // kind 7: the contain less one
        EXPECT_EQ(grid.GetGridInfo(1, 0)->dwEffectColor, 0xFF4F4F4Fu);
        EXPECT_EQ(grid.GetGridInfo(2, 0)->dwEffectColor, 0u);

        // A page whose third item has no icon texture shows only the first two.
        m_bag.SwitchPage(CNUIItem::kSpecialTab);
        for (int i = 0; i < 4; ++i)
        {
            SPDItem* item = Put(2000 + i, 2, i, 0, 1);
            item->m_dwExcelID = i == 2 ? 210002 : 210001;
            item->m_nDefaultIconID = 77;  // no such icon either
        }
        m_bag.RefreshAll(0);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(bagtest::IsMarked(grid, x, 0), x < 2 ? 1 : 0) << x;
        grid.DelAll();
    }
}

// The active frame of an activatable item: 108, 107, 106 for one cell wide and one to three
// high, none for other sizes; other items keep their frame.
TEST_F(BagWindow, ActiveItemFrameBySize)
{
    CUICtrlGrid& grid = m_bag.GetGrid(12);
    CTexture marker;
    bagtest::MarkCell(grid, marker, 0, 0);
    SPDItem item = noticetest::MakeItem(0, 5, 1, 0, 0);
    item.m_nAmuletType = -1;
    item.SetActiveState(1);
    const struct
    {
        DWORD w, h, frame;
    } sizes[] = {{24, 24, 108}, {24, 48, 107}, {24, 72, 106}, {48, 24, 0}, {24, 96, 0}};
    for (const auto& c : sizes)
    {
        CNUIItem::SetActiveItemFrame(&grid, &item, c.w, c.h);
        EXPECT_EQ(grid.GetGridInfo(0, 0)->FrontGfx.dwGfxID, c.frame) << c.w << "x" << c.h;
    }
    CNUIItem::SetActiveItemFrame(&grid, &item, 24, 24);
    item.SetActiveState(0);
    CNUIItem::SetActiveItemFrame(&grid, &item, 24, 48);  // not active: left as it is
    item.SetActiveState(1);
    item.m_nAmuletType = 0;
    CNUIItem::SetActiveItemFrame(&grid, &item, 24, 48);  // not activatable
    EXPECT_EQ(grid.GetGridInfo(0, 0)->FrontGfx.dwGfxID, 108u);
    grid.DelAll();
}

// With a player and a key held the box request goes out as 4561 carrying the record's ten
// fields in order, and the treasure-box window is marked opening; without a key: code 1.
TEST_F(BagWindow, UseStoreBoxSendsTheRecord)
{
    objtest::World world{2};
    playertest::TestSoldier me;
    world.Place(&me, 10.5f, 20.5f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    CNUITreasureBoxDlg treasure;
    const auto keyRow = [](int flag, int key, int box)
    {
        return kvtest::TableRow(g_StoreKeyBoxExc.GetMaxCol(),
                                {{0, std::to_string(flag)}, {1, std::to_string(key)}, {2, std::to_string(box)}});
    };
    kvtest::ScopedTableLoad<CStoreKeyBoxExc> keys(g_StoreKeyBoxExc, keyRow(0, 610001, 620001) + keyRow(1, 610002, 0));
    SPDItem* box = Put(300, 1, 0, 0, 0);
    ASSERT_NE(box, nullptr);
    box->m_dwExcelID = 620001;
    LoadTexts({45167});
    m_bag.UseStoreBox(box);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(45167)});  // no key held
    EXPECT_EQ(treasure.IsOpening(), 0);
    Sent();

    SPDItem* key = Put(301, 16, 4, 2, 0);
    ASSERT_NE(key, nullptr);
    key->m_dwExcelID = 610002;  // the universal key
    m_data->SetNumBagInHand(2);
    m_bag.UseStoreBox(box);
    EXPECT_EQ(treasure.IsOpening(), 1);
    EXPECT_EQ(treasure.GetOpeningBox(), 620001u);
    std::vector<itemtest::SItemRequest> sent;
    for (const auto& r : Sent())
        if (r.id == 4561) sent.push_back(r);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    CTOS_CStoreBox record;
    ASSERT_GT(record.LoadFromBuffer(sent[0].body.data(), static_cast<unsigned>(sent[0].body.size())), 0);
    EXPECT_EQ(record.dwValue[0], 620001u);
    EXPECT_EQ(record.dwValue[1], 300u);
    EXPECT_EQ(record.dwValue[3], 610002u);
    EXPECT_EQ(record.dwValue[4], 301u);
    EXPECT_EQ(record.wValue[0], 1);  // the first bag with room
    EXPECT_EQ(record.wValue[2], 1);  // the universal key's row
    EXPECT_EQ(record.wValue[3], 1);
    EXPECT_EQ(record.wValue[4], 16);
    // "StoreBox" does not list the box: level -1 and row 0xFFFF.
    EXPECT_EQ(record.dwValue[2], 0xFFFFFFFFu);
    EXPECT_EQ(record.wValue[1], 0xFFFF);

    // Listed on its table's third row (level 4, bound): the level and that row, not the bind
    // flag.
    const auto boxRow = [](const char* box, const char* level, const char* bind) {
        return kvtest::TableRow(g_StoreBoxExc.GetMaxCol(), {{0, box}, {1, level}, {2, bind}});
    };
    kvtest::ScopedTableLoad<CStoreBoxExc> boxes(
        g_StoreBoxExc, boxRow("620002", "1", "0") + boxRow("620003", "2", "1") + boxRow("620001", "4", "1"));
    treasure.SetOpening(0, 0);
    m_bag.UseStoreBox(box);
    sent.clear();
    for (const auto& r : Sent())
        if (r.id == 4561) sent.push_back(r);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GT(record.LoadFromBuffer(sent[0].body.data(), static_cast<unsigned>(sent[0].body.size())), 0);
    EXPECT_EQ(record.dwValue[2], 4u);
    EXPECT_EQ(record.wValue[1], 2);
}

// The money labels follow the player data each frame with thousands separators.
TEST_F(BagWindow, MoneyLabelsFollowEachFrame)
{
    m_data->SetMoney(1234567);
    m_data->SetMoneyPoint(4321);
    m_bag.Render(0, 0);
    EXPECT_EQ(std::u16string(m_bag.GetLabel(14).GetCaption()), u"1,234,567");
    EXPECT_EQ(std::u16string(m_bag.GetLabel(27).GetCaption()), u"4,321");
    EXPECT_EQ(std::u16string(m_bag.GetLabel(28).GetCaption()), u"点");
    m_data->SetMoney(0);
    m_bag.Render(0, 0);
    EXPECT_EQ(std::u16string(m_bag.GetLabel(14).GetCaption()), u"0");
}

namespace
{
// The bag with a living local player, pointing at cells by screen point.
class BagActions : public BagWindow
{
protected:
    void SetUp() override
    {
        BagWindow::SetUp();
        LoadTexts({26788, 26586, 18536, 26585, 26802, 1816, 26796, 15479});
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_me.SetLevel(30);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        m_bag.ShowWindow(1);
        Keys({});
        Sent();
    }
    void TearDown() override
    {
        Keys({});
        m_bag.GetGrid(12).DelAll();
        BagWindow::TearDown();
    }
    void Keys(std::initializer_list<int> held)
    {
        for (int key : {0x10, 0x11}) plat::SetKeyDown(static_cast<UINT>(key), false);
        for (int key : held) plat::SetKeyDown(static_cast<UINT>(key), true);
        m_states.GetKBMng()->Refresh();
    }
    SPDItem* Item(int kind, DWORD id, int kvid, int panel, int x, int y, int count = 1)
    {
        SPDItem* item = Put(kvid, panel, x, y, 0);
        if (!item) return nullptr;
        item->SetType(kind);
        item->m_dwExcelID = id;
        item->SetContain(count);
        item->SetCurNum(static_cast<DWORD>(count));
        item->SetWear(1);
        if (panel == 1) bagtest::MarkCell(m_bag.GetGrid(12), m_marker, x, y);
        return item;
    }
    // A grid click on a cell a second after the last one.
    void Cell(DWORD button, int x, int y)
    {
        m_clock.Advance(1000);
        LONG sx = 0, sy = 0;
        m_bag.GetScreenPosition(sx, sy);
        const CUIWndBase* grid = m_bag.GetChild(12);
        m_bag.OnGridClick(button, static_cast<int>(sx + grid->GetX()) + x * 25 + 3,
                          static_cast<int>(sy + grid->GetY()) + y * 25 + 3);
    }
    std::vector<itemtest::SItemRequest> Requests(WORD id)
    {
        std::vector<itemtest::SItemRequest> out;
        for (const auto& r : Sent())
            if (r.id == id) out.push_back(r);
        return out;
    }

    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    playertest::TestSoldier m_me;
    systest::TestChecker m_checker;
    CTexture m_marker;
};
}  // namespace

// Grid clicks come at most once per 500 ms and never from a dead player; in the shop's item
// modes the item under the point goes to repair, sale or special repair.
TEST_F(BagActions, ShopModesPacingAndDeath)
{
    CNUIShellDlg shell;
    CNpcTradeDlg shop;
    shell.SetCurNpcTradeWnd(&shop);
    shop.ShowWindow(1);
    SPDItem* item = Item(12, 210001, 50, 1, 2, 1);
    item->m_byFlag[1] = 1;  // bound: not for sale
    const auto shown = [&](uint32_t text)
    {
        const std::vector<std::u16string> balls = BallTexts();
        return std::find(balls.begin(), balls.end(), TextOf(text)) != balls.end();
    };
    LONG sx = 0, sy = 0;
    m_bag.GetScreenPosition(sx, sy);
    const int px = static_cast<int>(sx + m_bag.GetChild(12)->GetX()) + 2 * 25 + 3;
    const int py = static_cast<int>(sy + m_bag.GetChild(12)->GetY()) + 25 + 3;
    shop.SetItemActionMode(1);
    m_bag.OnGridClick(1, px, py);
    EXPECT_TRUE(shown(26802));
    m_clock.Advance(499);
    shop.SetItemActionMode(2);
    m_bag.OnGridClick(1, px, py);  // too soon
    EXPECT_FALSE(shown(26796));
    m_me.Kill();
    Cell(1, 2, 1);
    EXPECT_FALSE(shown(26796));
    m_me.SetBattleUnitLogic(BUL_IDLE);
    Cell(1, 2, 1);
    EXPECT_TRUE(shown(26796));
    shop.SetItemActionMode(3);
    Cell(1, 2, 1);
    EXPECT_TRUE(shown(1816));
    shop.ShowWindow(0);
}

// A held jewelry-set enforce item over a soldier-soul set sends 11998 with the eight words;
// otherwise a held item is put down, a click takes an item up, shift on a single item shows
// the rolling text and control links the item into the chat.
TEST_F(BagActions, LeftClicksMoveLinkAndEnforce)
{
    SPDItem* set = Item(12, 7199950, 60, 1, 4, 2);
    SPDItem* enforce = Item(2, 443677, 61, 0, 0, 0);
    Cell(1, 4, 2);
    const auto sent = Requests(11998);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    ASSERT_EQ(sent[0].body.size(), 32u);
    uint32_t words[8] = {};
    std::memcpy(words, sent[0].body.data(), sizeof words);
    const uint32_t expected[8] = {1, 60, 4, 2, 0, 61, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(words[i], expected[i]) << i;
    EXPECT_EQ(m_data->GetMousePDItem(), enforce);
    // One answer is awaited, and one only.
    EXPECT_EQ(m_bag.TakeStrengthenAnswer(), 1);
    EXPECT_EQ(m_bag.TakeStrengthenAnswer(), 0);

    Cell(1, 7, 5);
    EXPECT_EQ(m_data->GetPDItem(1, 7, 5), enforce);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);

    Keys({0x10});
    Cell(1, 4, 2);
    EXPECT_EQ(m_data->GetLastRollText(), TextOf(26788));
    EXPECT_EQ(m_input.IsRender(), 0);
    Keys({0x11});
    CNUIChatDlgMng chat;
    Cell(1, 4, 2);
    EXPECT_EQ(chat.GetChatInput().GetLinkedItem(), set);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);
    Keys({});
    Cell(1, 4, 2);
    EXPECT_EQ(m_data->GetMousePDItem(), set);
}

// Right clicks: the trade refuses items with gems; teleport stones are refused while
// fighting (before auto-fight), in auto-fight and below level 210, else request 4601 goes.
TEST_F(BagActions, RightClicksTradeAndTeleport)
{
    {
        CPlayerTradeDlg trade;
        trade.ShowWindow(1);
        SPDItem* equip = Item(12, 210001, 70, 1, 0, 0);
        SPDItem gem = noticetest::MakeItem(3, 71, 1, 9, 9);
        equip->m_nMaxStoneNum = 1;
        if (equip->m_pInlaid[0])
            *equip->m_pInlaid[0] = gem;
        else
            equip->m_pInlaid[0] = new SPDItem(gem);
        Cell(3, 0, 0);
        EXPECT_EQ(BallTexts().back(), u"道具有镶嵌宝石, 不能交易");
    }
    SPDItem* stone = Item(0, 443514, 72, 1, 3, 1);
    ASSERT_TRUE(IsTransfItem(443514));
    m_me.SetPlayerState(1);
    m_data->SetAutoKIll(1);
    Cell(3, 3, 1);
    EXPECT_EQ(BallTexts().back(), u"战斗状态不能使用传送石");
    m_me.SetPlayerState(0);
    Cell(3, 3, 1);
    EXPECT_EQ(BallTexts().back(), u"挂机状态不能使用传送石");
    m_data->SetAutoKIll(0);
    Cell(3, 3, 1);
    EXPECT_EQ(BallTexts().back(), u"等级不够");
    EXPECT_TRUE(Requests(4601).empty());
    m_me.SetLevel(210);
    Cell(3, 3, 1);
    const auto sent = Requests(4601);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[0].p3, 1);
    uint32_t id = 0;
    ASSERT_EQ(sent[0].body.size(), 4u);
    std::memcpy(&id, sent[0].body.data(), 4);
    EXPECT_EQ(id, stone->GetExcelID());
}

// Rings go into the empty slot 6, then 7; with both filled and equal prices slot 6 is
// replaced and its ring goes to a free bag cell. A second equip within half a second of game
// time does nothing, and the position updates are never left held.
TEST_F(BagActions, EquipRingsAndPacing)
{
    std::string rows;
    for (const char* id : {"210001", "210002", "210003"})
        rows += kvtest::TableRow(g_EquipTable.GetMaxCol(), {{1, id}, {10, "0"}, {12, "-1"}});
    kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, rows);
    SPDItem* first = Item(15, 210001, 80, 1, 0, 0);
    SPDItem* second = Item(15, 210002, 81, 1, 1, 0);
    SPDItem* third = Item(15, 210003, 82, 1, 2, 0);
    EXPECT_EQ(m_bag.EquipItem(first), 1);
    EXPECT_EQ(m_data->GetPDItem(3, 6, 0), first);
    EXPECT_EQ(m_bag.EquipItem(second), 0);  // within half a second
    m_clock.Advance(600);
    EXPECT_EQ(m_bag.EquipItem(second), 1);
    EXPECT_EQ(m_data->GetPDItem(3, 7, 0), second);
    m_clock.Advance(600);
    EXPECT_EQ(m_bag.EquipItem(third), 1);
    EXPECT_EQ(m_data->GetPDItem(3, 6, 0), third);
    EXPECT_EQ(first->GetConstCurPos().nPanel, 1);
    EXPECT_EQ(m_data->IsUpdatePDItemPosMsg(), 1);
    Sent();
}

// A class-2 main weapon with a class-4 off-hand item: the off-hand item ends on the mouse and
// the weapon in slot 4. Horse equipment without a ride is refused with text 15479.
TEST_F(BagActions, EquipHandClassesAndHorseGear)
{
    std::string rows;
    for (const char* id : {"20001", "40001", "210001"})
        rows += kvtest::TableRow(g_EquipTable.GetMaxCol(), {{1, id}, {10, "0"}, {12, "-1"}});
    kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, rows);
    CNUIEquip equip;
    SPDItem* off = Item(14, 40001, 90, 3, 5, 0);
    SPDItem* sword = Item(13, 20001, 91, 1, 0, 0);
    EXPECT_EQ(m_bag.EquipItem(sword), 1);
    EXPECT_EQ(m_data->GetPDItem(3, 4, 0), sword);
    EXPECT_EQ(m_data->GetMousePDItem(), off);
    m_data->CancelTakeupPDItem();

    m_clock.Advance(600);
    SPDItem* saddle = Item(25, 210001, 92, 1, 3, 0);
    EXPECT_EQ(m_bag.EquipItem(saddle), 0);
    EXPECT_EQ(BallTexts().back(), TextOf(15479));
    EXPECT_EQ(m_data->GetPDItem(1, 3, 0), saddle);
    EXPECT_EQ(m_data->IsUpdatePDItemPosMsg(), 1);
    Sent();
}

// A ghost item of mode 2 with enough count asks first and the answer sends 4373 with the KV
// id; another mode shows text 26585; too few ghosts with a running use state show the ball
// of code 0xA201.
TEST_F(BagActions, GhostItemAsksThenSends)
{
    const auto row = [](const char* id, const char* mode) {
        return kvtest::TableRow(g_GhostPotTable.GetMaxCol(), {{1, id}, {2, mode}, {3, "3"}, {4, "0"}});
    };
    kvtest::ScopedTableLoad<CGhostPotTable> ghosts(g_GhostPotTable, row("570001", "2") + row("570002", "1"));
    CUIMessageBoxDlg boxes;
    SPDItem* ghost = Item(0, 570001, 95, 1, 0, 0, 5);
    m_bag.UseGhostItem(ghost);
    EXPECT_TRUE(Requests(4373).empty());
    ASSERT_EQ(boxes.GetMessageBoxNumb(), 1);
    boxes.CloseAllMessageBox();
    const auto sent = Requests(4373);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    ASSERT_EQ(sent[0].body.size(), 4u);
    uint32_t kvid = 0;
    std::memcpy(&kvid, sent[0].body.data(), 4);
    EXPECT_EQ(kvid, 95u);

    SPDItem* other = Item(0, 570002, 96, 1, 1, 0, 5);
    m_bag.UseGhostItem(other);
    EXPECT_EQ(BallTexts().back(), TextOf(26585));
    other->SetContain(1);
    SPDItemSingleUseState state{};
    state.nByGroup = 0;
    state.dwExcelID = 570002;
    state.nState = 2;
    m_data->GetDrugUseStateList().push_back(state);
    const size_t balls = BallTexts().size();
    m_bag.UseGhostItem(other);
    EXPECT_EQ(BallTexts().size(), balls + 1);
}

// With the magic-treasure window shown a treasure goes to slot 0 of panel 31 and other items
// to the first empty slot from 1; a soldier soul replaces a fitted one only with trait 6 and
// level 15, else the message box says so.
TEST_F(BagActions, RightClicksTreasuresAndSouls)
{
    {
        CNUIFaBaoDlg treasures;
        ASSERT_EQ(treasures.Create(), 1);
        treasures.ShowWindow(1);
        SPDItem* treasure = Item(20, 590071, 100, 1, 0, 0);
        SPDItem* first = Item(12, 210001, 101, 1, 1, 0);
        SPDItem* second = Item(12, 210002, 102, 1, 2, 0);
        Cell(3, 0, 0);
        EXPECT_EQ(m_data->GetPDItem(31, 0, 0), treasure);
        Cell(3, 1, 0);
        EXPECT_EQ(m_data->GetPDItem(31, 1, 0), first);
        Cell(3, 2, 0);
        EXPECT_EQ(m_data->GetPDItem(31, 2, 0), second);
        Sent();
    }
    CUIMessageBoxDlg boxes;
    CPlayerBingHunEquip souls;
    Item(33, 800013, 110, 37, 12, 0);
    SPDItem* weak = Item(33, 800023, 111, 1, 4, 0);
    Cell(3, 4, 0);
    EXPECT_EQ(boxes.GetMessageBoxNumb(), 1);
    EXPECT_EQ(m_data->GetPDItem(1, 4, 0), weak);
    SPDItem* strong = Item(33, 806013, 112, 1, 5, 0);
    SKVSoldierSoul record;
    record.nLevel = 15;
    strong->m_pSoldierSoul = new SKVSoldierSoul(record);
    Cell(3, 5, 0);
    EXPECT_EQ(boxes.GetMessageBoxNumb(), 1);
    weak->m_pSoldierSoul = new SKVSoldierSoul(record);  // level 15, but not six stars
    Cell(3, 4, 0);
    EXPECT_EQ(boxes.GetMessageBoxNumb(), 2);
}

// Activatable items switch their state (4519) unless they are bodyguards; the recall items
// 443508 and 443509 wait for the player's cool-down.
TEST_F(BagActions, RightClicksActivateAndCoolDown)
{
    SPDItem* amulet = Item(0, 440100, 120, 1, 0, 0);
    amulet->m_nAmuletType = -1;
    Cell(3, 0, 0);
    EXPECT_EQ(Requests(4519).size(), 1u);
    SPDItem* guard = Item(0, 440600, 121, 1, 1, 0);
    guard->m_nAmuletType = -1;
    Cell(3, 1, 0);
    EXPECT_TRUE(Requests(4519).empty());

    Item(0, 443508, 122, 1, 2, 0);
    m_me.SetSpecialItemCooling(1);
    Cell(3, 2, 0);
    ASSERT_FALSE(BallTexts().empty());
    EXPECT_EQ(BallTexts().back(), u"冷却时间还没到");
    const size_t balls = BallTexts().size();
    m_me.SetSpecialItemCooling(0);
    Cell(3, 2, 0);
    EXPECT_EQ(BallTexts().size(), balls);
}

// A two-slot weapon goes into slot 5: straight in with both hands empty; a filled main hand
// first goes to a free bag cell.
TEST_F(BagActions, EquipTwoSlotWeapons)
{
    std::string rows;
    for (const char* id : {"20001", "210005", "210006"})
        rows += kvtest::TableRow(g_EquipTable.GetMaxCol(), {{1, id}, {10, "0"}, {12, "-1"}, {20, "0"}});
    kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, rows);
    CNUIEquip equip;
    ASSERT_EQ(CNUIEquip::IsTwoSlotWeapon(210005), 1);
    SPDItem* bow = Item(14, 210005, 130, 1, 0, 0);
    EXPECT_EQ(m_bag.EquipItem(bow), 1);
    EXPECT_EQ(m_data->GetPDItem(3, 5, 0), bow);
    m_data->PutPDItemTo(bow, 1, 0, 0, nullptr, 0);

    SPDItem* sword = Item(13, 20001, 131, 3, 4, 0);
    SPDItem* second = Item(14, 210006, 132, 1, 1, 0);
    m_clock.Advance(600);
    EXPECT_EQ(m_bag.EquipItem(second), 1);
    EXPECT_EQ(m_data->GetPDItem(3, 5, 0), second);
    EXPECT_EQ(m_data->GetPDItem(3, 4, 0), nullptr);
    EXPECT_EQ(sword->GetConstCurPos().nPanel, 1);
    EXPECT_EQ(m_data->IsUpdatePDItemPosMsg(), 1);
    Sent();
}
