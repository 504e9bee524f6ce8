#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/records/StoreBoxRecords.h"
#include "base/time/GameClock.h"
#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/forge/NUISoul.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/kit_icons.h"
#include "client/tests/support/player_world.h"
#include "datakit/client/ClientKitActors.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/core/SysGlobals.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "testing/vantor/headless_vantor.h"
#include "win32/clock.h"

namespace
{
using itemtest::SItemRequest;

std::string ItemExEquipRows()
{
    std::string rows;
    for (const char* id : {"90001", "510001", "110001", "120001", "210001"})
        rows += kvtest::TableRow(40, {{1, id}, {10, "0"}, {12, "-1"}});
    return rows;
}

// "NUI_ITEMEX": buttons 6, 9, 16-18, 20; radios 21-24; grids 12 and 13; labels elsewhere.
void AddItemExLayout(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(itemtest::kLayoutLabel);
    const uint32_t button = writer.AddClass(itemtest::kLayoutButton);
    const uint32_t radio = writer.AddClass(4);
    const uint32_t grid = writer.AddClass(itemtest::kLayoutGrid);
    kvtest::LayoutDialog d;
    d.name = "NUI_ITEMEX";
    d.width = 300;
    d.height = 220;
    for (int i = 0; i <= 27; ++i)
    {
        uint32_t cls = label;
        if (i == 6 || i == 9 || (i >= 16 && i <= 18) || i == 20) cls = button;
        if (i >= 21 && i <= 24) cls = radio;
        if (i == 12 || i == 13) cls = grid;
        const uint32_t w = cls == grid ? 240 : 20;
        const uint32_t h = cls == grid ? 144 : 12;
        d.ctrls.push_back({cls, w, h, 0, 0, 10, 10, "c" + std::to_string(i)});
    }
    writer.AddDialog(d);
}

class ExtendedBag : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({15479, 26788});
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_me.SetLevel(30);
        m_checker = std::make_unique<RepairChecker>();
        m_checker->SetCurrentPlayerCRID(m_me.GetCRID());
        kvtest::LayoutWriter writer;
        AddItemExLayout(writer);
        BuildUI(writer);
        ASSERT_EQ(1, m_bag.Create());
        m_bag.ShowWindow(1);
        ASSERT_EQ(1, m_bag.IsShown());
        Sent();
    }

    SPDItem* Add(int type, DWORD excelID, int panel, int x, int y = 0, int count = 1)
    {
        SPDItem item;
        item.SetType(type);
        item.m_dwExcelID = excelID;
        item.m_nKVID = ++m_kvid;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.GetCurPos().byY = static_cast<uint8_t>(y);
        item.m_ServerPos = item.GetCurPos();
        item.m_nWear = 1;
        item.SetCurNum(static_cast<DWORD>(count));
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItem(panel, x, y);
    }
    std::vector<WORD> SentIds()
    {
        std::vector<WORD> ids;
        for (const SItemRequest& r : Sent()) ids.push_back(r.id);
        return ids;
    }
    // A grid click a second after the last one.
    void GridClick(DWORD button, int x, int y, int shift = 0)
    {
        m_clock.Advance(1000);
        m_bag.OnGridCell(button, x, y, shift, 0);
    }

    plat::TestClock m_clock;
    kvtest::ScopedTableLoad<CItemAttribTable> m_table{g_EquipTable, ItemExEquipRows()};
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    playertest::TestSoldier m_me;
    struct RepairChecker : playertest::TestCheckerEx
    {
        int Mark() const { return m_bItemCellHover; }
    };
    std::unique_ptr<RepairChecker> m_checker;  // made after the player data it must not replace
    CNUIItemEx m_bag;
    int m_kvid = 300;
};

// Hiding ends an NPC trade (4275) and cancels a player trade (4235, p1 8), then closes panel 32.
TEST_F(ExtendedBag, HidingEndsTrades)
{
    m_bag.ShowWindow(0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(0, m_bag.IsHiddenByClose());
    CNUIShellDlg shell;
    CNpcTradeDlg npc;
    CPlayerTradeDlg trade;
    npc.ShowWindow(1);
    trade.ShowWindow(1);
    m_bag.ShowWindow(1);
    m_bag.ShowWindow(0);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(4275, sent[0].id);
    EXPECT_EQ(0xFFFF, sent[0].p1);
    EXPECT_EQ(4235, sent[1].id);
    EXPECT_EQ(8, sent[1].p1);
    EXPECT_EQ(1, m_bag.IsHiddenByClose());
    EXPECT_EQ(0, m_bag.IsShown());
}

// Clicks less than 500 ms apart are ignored; the arrange request goes at most once a second.
TEST_F(ExtendedBag, ClickGapAndArrangePacing)
{
    EXPECT_EQ(1, m_bag.OnChildClick(CNUIItemEx::kArrangeButton, 1));
    m_clock.Advance(300);
    EXPECT_EQ(0, m_bag.OnChildClick(CNUIItemEx::kArrangeButton, 1));
    m_clock.Advance(400);
    EXPECT_EQ(1, m_bag.OnChildClick(CNUIItemEx::kArrangeButton, 1));  // 700 ms after the request: none
    m_clock.Advance(500);
    EXPECT_EQ(1, m_bag.OnChildClick(CNUIItemEx::kArrangeButton, 1));
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(2u, sent.size());
    for (const SItemRequest& r : sent)
    {
        EXPECT_EQ(4367, r.id);
        EXPECT_EQ(32, r.p1);
        EXPECT_EQ(0xFFFF, r.p2);
    }
}

// Transfer stones: refused while dead and below level 210 for the two far stones; else 4601.
TEST_F(ExtendedBag, TransferStones)
{
    Add(0, 443514, 32, 3, 2);
    Add(0, 443420, 32, 5, 1);
    GridClick(3, 3, 2);
    EXPECT_EQ(u"等级不够", BallTexts().back());
    GridClick(3, 5, 1);
    std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4601, sent[0].id);
    EXPECT_EQ(5, sent[0].p1);
    EXPECT_EQ(1, sent[0].p2);
    EXPECT_EQ(32, sent[0].p3);
    uint32_t id = 0;
    ASSERT_EQ(4u, sent[0].body.size());
    std::memcpy(&id, sent[0].body.data(), 4);
    EXPECT_EQ(443420u, id);
    m_me.Kill();
    m_bag.UseAtCursor(32, 5, 1);
    GridClick(3, 5, 1);  // a dead player's grid clicks do nothing
    EXPECT_TRUE(Sent().empty());
}

// Shift on a single item gives the roll message; a click picks up and a second puts down.
TEST_F(ExtendedBag, MoveAndSplit)
{
    Add(2, 1, 32, 0, 0);
    GridClick(1, 0, 0, 1);
    EXPECT_EQ(itemtest::TextOf(26788), m_data->GetLastRollText());
    GridClick(1, 0, 0);
    ASSERT_NE(nullptr, m_data->GetMousePDItem());
    GridClick(1, 4, 3);
    ASSERT_NE(nullptr, m_data->GetPDItem(32, 4, 3));
    EXPECT_EQ(nullptr, m_data->GetMousePDItem());
}

// Equipping by use: into the empty place; a second use within half a second is refused;
// horse equipment needs a horse.
TEST_F(ExtendedBag, EquipByUse)
{
    plat::TestClock clock;
    CGameClock local;
    CGameClock& game = *CGameClock::GetClock();
    game.StartAppClock(1);
    game.Run();
    CNUIEquip equip;
    CHorseEquip horse;
    SPDItem* armour = Add(9, 90001, 32, 0, 0);
    EXPECT_EQ(1, m_bag.EquipByUse(armour));
    ASSERT_NE(nullptr, m_data->GetPDItem(3, 0, 0));
    SPDItem* saddle = Add(25, 510001, 32, 1, 0);
    EXPECT_EQ(0, m_bag.EquipByUse(saddle));
    EXPECT_TRUE(BallTexts().empty());
    clock.Advance(600);
    game.Run();
    EXPECT_EQ(0, m_bag.EquipByUse(saddle));
    EXPECT_EQ(itemtest::TextOf(15479), BallTexts().back());
    EXPECT_EQ(saddle, m_data->GetPDItem(32, 1, 0));
    if (&game != &local) game.StartAppClock(0);
}

// A Ctrl click links the cell's item into the chat input; right clicks open a store box
// through the bag's request, keep the cooling special items back and run the ghost rules.
TEST_F(ExtendedBag, LinksAndSpecialItems)
{
    CNUIChatDlgMng chat;
    SPDItem* linked = Add(2, 1, 32, 9, 5);
    m_clock.Advance(1000);
    m_bag.OnGridCell(1, 9, 5, 0, 1);
    EXPECT_EQ(linked, chat.GetChatInput().GetLinkedItem());
    EXPECT_EQ(nullptr, m_data->GetMousePDItem());

    CNUISoul soul;  // offered every right-clicked item first
    CNUIItem mainBag;
    CNUITreasureBoxDlg treasure;
    kvtest::ScopedTableLoad<CStoreKeyBoxExc> keys(
        g_StoreKeyBoxExc, kvtest::TableRow(g_StoreKeyBoxExc.GetMaxCol(), {{0, "0"}, {1, "610001"}, {2, "442001"}}));
    Add(0, 442001, 32, 0, 0);
    GridClick(3, 0, 0);  // no key held
    EXPECT_EQ(0, treasure.IsOpening());
    Add(0, 610001, 1, 5, 5);
    m_data->SetNumBagInHand(1);
    Sent();
    GridClick(3, 0, 0);
    EXPECT_EQ(1, treasure.IsOpening());
    EXPECT_NE(nullptr, soul.FindLast("PutItem"));
    std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4561, sent[0].id);
    CTOS_CStoreBox record;
    ASSERT_GT(record.LoadFromBuffer(sent[0].body.data(), static_cast<unsigned>(sent[0].body.size())), 0);
    EXPECT_EQ(442001u, record.dwValue[0]);
    EXPECT_EQ(610001u, record.dwValue[3]);
    EXPECT_EQ(32, record.wValue[3]);

    Add(0, 443508, 32, 2, 0);
    m_me.SetSpecialItemCooling(1);
    GridClick(3, 2, 0);
    ASSERT_FALSE(BallTexts().empty());
    EXPECT_EQ(u"冷却时间还没到", BallTexts().back());
    const size_t balls = BallTexts().size();
    m_me.SetSpecialItemCooling(0);
    GridClick(3, 2, 0);
    EXPECT_EQ(balls, BallTexts().size());

    LoadTexts({26585});
    kvtest::ScopedTableLoad<CGhostPotTable> ghosts(
        g_GhostPotTable, kvtest::TableRow(g_GhostPotTable.GetMaxCol(), {{1, "570002"}, {2, "1"}, {3, "3"}, {4, "0"}}));
    Add(0, 570002, 32, 4, 0)->SetContain(5);
    GridClick(3, 4, 0);
    EXPECT_EQ(itemtest::TextOf(26585), BallTexts().back());
}

// A two-handed weapon sends both worn weapons into the extended bag; when the second finds no
// room everything goes back to where it was.
TEST_F(ExtendedBag, TwoHandedWeaponByUse)
{
    plat::TestClock clock;
    CGameClock local;
    CGameClock& game = *CGameClock::GetClock();
    game.StartAppClock(1);
    game.Run();
    CNUIEquip equip;
    SPDItem* five = Add(14, 110001, 3, 5);
    SPDItem* four = Add(13, 120001, 3, 4);
    SPDItem* sword = Add(14, 210001, 32, 0, 0);
    std::vector<SPDItem*> fillers;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            if (x + y > 0) fillers.push_back(Add(2, 1, 32, x, y));
    EXPECT_EQ(0, m_bag.EquipByUse(sword));
    EXPECT_EQ(five, m_data->GetPDItem(3, 5, 0));
    EXPECT_EQ(four, m_data->GetPDItem(3, 4, 0));
    EXPECT_EQ(sword, m_data->GetPDItem(32, 0, 0));
    EXPECT_EQ(1, m_data->IsUpdatePDItemPosMsg());
    for (int i = 0; i < 2; ++i) m_data->PutPDItemTo(fillers[i], 1, static_cast<BYTE>(i), 0, nullptr, 0);
    clock.Advance(600);
    game.Run();
    EXPECT_EQ(1, m_bag.EquipByUse(sword));
    EXPECT_EQ(sword, m_data->GetPDItem(3, 5, 0));
    EXPECT_EQ(nullptr, m_data->GetPDItem(3, 4, 0));
    EXPECT_EQ(32, five->GetConstCurPos().nPanel);
    EXPECT_EQ(32, four->GetConstCurPos().nPanel);
    if (&game != &local) game.StartAppClock(0);
}
}  // namespace

// The repair cursors mark the item under the mouse: command 343 one that needs repair but no
// food, command 48 only food; with an item held the mark stays; leaving clears it in 343.
TEST_F(ExtendedBag, RepairCursorMarksTheItemUnderTheMouse)
{
    const auto worn = [&](int type, int x, int suit)
    {
        SPDItem* item = Add(type, 90001, 32, x);
        item->SetTrueItemType(type);
        item->m_nSuitID = suit;
        item->m_nCanRepair = 1;
        item->SetExcelWearMax(-5);
        item->SetWear(-300);
    };
    worn(9, 0, -1);
    worn(1, 1, 3);
    CUICtrlGrid& grid = m_bag.GetGrid(CNUIItemEx::kGridChild);
    CTexture marker;
    bagtest::MarkCell(grid, marker, 0, 0);
    bagtest::MarkCell(grid, marker, 1, 0);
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
        m_bag.ForceLogicChild(m, CNUIItemEx::kGridChild);
        m_bag.MouseOn(m.x, m.y, 0);
        return m_checker->Mark();
    };
    m_checker->SetAbsCmd_Repair();
    EXPECT_EQ(hover(0), 1);
    EXPECT_EQ(hover(1), 0);  // food
    EXPECT_EQ(hover(0), 1);
    m_bag.MouseOut();
    EXPECT_EQ(m_checker->Mark(), 0);
    m_checker->SetAbsCmd_Cooking();
    EXPECT_EQ(hover(1), 1);
    EXPECT_EQ(hover(0), 0);
    EXPECT_EQ(hover(5), 0);  // an empty cell
    grid.DelAll();
}

// A redraw draws the page's items with their icons: kind 7 shows its count less one, others
// their count from 2, worn-out food is greyed, an item without an icon is left out; the panel
// callback redraws one cell of the page only.
TEST_F(ExtendedBag, RedrawDrawsThePageItems)
{
    const itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    const auto put = [&](int type, int x, int count, DWORD icon)
    {
        SPDItem* item = Add(type, 90001, 32, x, 0, count);
        item->SetContain(count);
        item->m_nDefaultIconID = static_cast<int32_t>(icon);
        return item;
    };
    put(7, 0, 5, datakit::kKitSwordIconID);
    put(2, 1, 3, datakit::kKitSwordIconID);
    SPDItem* food = put(1, 2, 1, datakit::kKitSwordIconID);
    food->SetTrueItemType(1);
    food->m_nSuitID = 3;
    food->SetWear(0);
    put(2, 3, 1, 77);  // no such icon
    m_bag.RefreshAll(0);
    CUICtrlGrid& grid = m_bag.GetGrid(CNUIItemEx::kGridChild);
    EXPECT_EQ(grid.GetGridInfo(0, 0)->nCount, 4);
    EXPECT_EQ(grid.GetGridInfo(1, 0)->nCount, 3);
    EXPECT_EQ(grid.GetGridInfo(1, 0)->dwEffectColor, 0u);
    EXPECT_EQ(grid.GetGridInfo(2, 0)->dwEffectColor, 0xFF4F4F4Fu);
    EXPECT_EQ(bagtest::IsMarked(grid, 3, 0), 0);

    food->SetWear(5);
    m_bag.RefreshCell(32, 2, 0, 1);
    EXPECT_EQ(grid.GetGridInfo(2, 0)->dwEffectColor, 0u);
    m_bag.RefreshCell(1, 0, 0, 1);  // another panel: the page keeps its cell
    EXPECT_EQ(bagtest::IsMarked(grid, 0, 0), 1);
    grid.DelAll();
}

// In the shop's sell mode a left click on an item of the page sells it at once (4276 with the
// page panel); an empty cell sells nothing.
TEST_F(ExtendedBag, ClicksSellInTheShopsSellMode)
{
    CNUIShellDlg shell;
    CNpcTradeDlg shop;
    shop.SetItemActionMode(2);
    shop.CUIWndDialog::ShowWindow(1);
    ASSERT_EQ(shop.IsItemActionMode2(), 1);
    Add(5, 90001, 32, 2, 1);
    Sent();
    GridClick(1, 2, 1);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4276);
    EXPECT_EQ(sent[0].p2, 32);
    GridClick(1, 5, 5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);  // nothing was picked up
}
