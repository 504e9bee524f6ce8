#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/shops/ShopPage.h"
#include "client/items/tooltips/GoodsTooltip.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/notices/RebuyCoolDownTable.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/player_world.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "system/config/SystemConfig.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
using itemtest::TextOf;
using noticetest::Words;

// "NpcTradeDlg" (0 end button, grid 15, scroll bar 19, page buttons 20-24, pictures 26 and
// 27, check boxes 28-30, button 31) and "NpcTradeDlgBlacksmith" (0 end button, grid 14,
// scroll bar 18, check boxes 22 and 23, button 24, page buttons 25-29); the others labels.
void AddShopLayouts(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(11);
    const uint32_t button = writer.AddClass(1);
    const uint32_t radio = writer.AddClass(4, {0, 0, 0, 0});
    const uint32_t grid = writer.AddClass(14, {0});
    const uint32_t check = writer.AddClass(3);
    const uint32_t pic = writer.AddClass(12);
    const uint32_t bar = writer.AddClass(9);
    auto add = [&](const char* name, int count, const std::map<int, uint32_t>& kinds, int gridId)
    {
        kvtest::LayoutDialog d;
        d.name = name;
        d.width = 400;
        d.height = 500;
        for (int i = 0; i < count; ++i)
        {
            const auto it = kinds.find(i);
            const uint32_t kind = it == kinds.end() ? label : it->second;
            if (i == gridId)
                d.ctrls.push_back({kind, 240, 240, 0, 0, 10, 10, "grid"});
            else
                d.ctrls.push_back(
                    {kind, 20, 16, 0, 0, 5 + (i % 12) * 30, 300 + (i / 12) * 30, "c" + std::to_string(i)});
        }
        writer.AddDialog(d);
    };
    add("NpcTradeDlg", 32,
        {{0, button},
         {15, grid},
         {19, bar},
         {20, radio},
         {21, radio},
         {22, radio},
         {23, radio},
         {24, radio},
         {26, pic},
         {27, pic},
         {28, check},
         {29, check},
         {30, check},
         {31, button}},
        15);
    add("NpcTradeDlgBlacksmith", 30,
        {{0, button},
         {14, grid},
         {18, bar},
         {22, check},
         {23, check},
         {24, button},
         {25, radio},
         {26, radio},
         {27, radio},
         {28, radio},
         {29, radio}},
        14);
}

std::u16string ToU16(int64_t value)
{
    std::u16string out;
    for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
    return out;
}

// A SellItems row: shop, page, item, column 25 (points price) and more cells.
std::string SellRow(int shop, int page, int item, int points, std::map<int, std::string> more = {})
{
    more[0] = std::to_string(shop);
    more[1] = std::to_string(page);
    more[2] = std::to_string(item);
    more[25] = std::to_string(points);
    return kvtest::TableRow(26, more);
}

class NpcShopTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        kvtest::LayoutWriter writer;
        AddShopLayouts(writer);
        bagtest::AddBagLayout(writer);
        itemtest::AddNumInputLayout(writer);
        BuildUI(writer);
        m_data->SetNumBagInHand(1);
        m_data->SetMoney(5000);
        m_savedFormula = gFormulaParaSet;
        ASSERT_EQ(m_bag.Create(), 1);
        ASSERT_EQ(m_shop.InitDialog(), 1);
        ASSERT_EQ(m_smith.InitDialog(), 1);
        ASSERT_EQ(m_input.Create(), 1);
        m_world.Place(&m_self, 1.5f, 1.5f);
        m_checker = std::make_unique<playertest::TestCheckerEx>();
        m_checker->SetCurrentPlayerCRID(m_self.GetCRID());
        LoadTexts({900, 901, 902, 903, 26796, 26795, 26802, 7062, 1816, 1817, 26800, 26806, 5054, 1821, 26809, 18557,
                   5056, 24582});
    }
    void TearDown() override
    {
        gFormulaParaSet = m_savedFormula;
        GetRebuyCoolDownTable().entries.clear();
        m_checker.reset();
        ItemsFixture::TearDown();
    }
    // Opens the shop with the notice data of a shop id, caption 900 and page texts 901...
    int Open(CNpcTradeDlg& shop, uint32_t id, int pages, int texts)
    {
        std::vector<uint32_t> words{id, 900};
        for (int i = 0; i < texts; ++i) words.push_back(901 + i);
        std::vector<uint8_t> data(words.size() * 4);
        std::memcpy(data.data(), words.data(), data.size());
        return shop.OpenWithGoods(data.data(), static_cast<int>(data.size()), pages);
    }
    DWORD Cmd() { return m_checker->GetAnalysedCmd().m_dwCmdID; }
    // The requests queued, without the player data's panel openings (4278).
    static std::vector<itemtest::SItemRequest> Sent()
    {
        std::vector<itemtest::SItemRequest> out;
        for (const itemtest::SItemRequest& r : ItemsFixture::Sent())
            if (r.id != 4278) out.push_back(r);
        return out;
    }
    int Checked(CUIWndDialog& dlg, int id) { return dlg.GetCheckBox(id).IsSelect(); }
    std::vector<std::u16string> SentBalls()
    {
        std::vector<std::u16string> out = BallTexts();
        m_balls = std::make_unique<CUIMessageBallMng>();
        CUIMessageBallMng::s_pMsgBallDlg = m_balls.get();
        return out;
    }
    static SShopGoods Goods(int row, uint32_t item, int w, int h)
    {
        SShopGoods g;
        g.nRow = row;
        g.dwItemID = item;
        g.nWidth = w;
        g.nHeight = h;
        return g;
    }

    SFormulaParameter m_savedFormula;
    CNUIItem m_bag;
    CInputNumDlg m_input;
    CNpcTradeDlg m_shop;
    CNpcTradeBlacksmithDlg m_smith;
    objtest::World m_world{2};
    playertest::TestSoldier m_self;
    std::unique_ptr<playertest::TestCheckerEx> m_checker;
};
}  // namespace

// Pages are runs of the page column; a run beyond the page count ends the loading with a
// warning; rows without goods are warned about. The window, its buttons and the bag open.
TEST_F(NpcShopTest, OpensWithPagesGroupedByRuns)
{
    kvtest::ScopedTableLoad<CNpcSellItemsTable> table(g_NpcSellItemsTable,
                                                      SellRow(7, 1, 500, 0) + SellRow(7, 1, 501, 0) +
                                                          SellRow(8, 1, 502, 0) + SellRow(7, 2, 503, 0) +
                                                          SellRow(7, 1, 504, 0),
                                                      kvtest::ScopedTableLoad<CNpcSellItemsTable>::TEXT);
    {
        kvtest::ErrorLogCapture capture;
        ASSERT_EQ(Open(m_shop, 7, 3, 3), 1);
        int missing = 0;
        for (const std::string& line : capture.Lines()) missing += line.find("isn't found") != std::string::npos;
        EXPECT_EQ(missing, 4);
    }
    ASSERT_EQ(m_shop.GetShop().pages.size(), 3u);
    EXPECT_EQ(std::u16string(m_shop.GetCaption()), TextOf(900));
    EXPECT_EQ(std::u16string(m_shop.GetShop().pages[2].pCaption), TextOf(903));
    EXPECT_EQ(m_shop.IsShown(), 1);
    EXPECT_EQ(m_shop.GetX(), 40);
    EXPECT_EQ(m_shop.GetY(), 100);
    EXPECT_EQ(m_shop.GetItemActionMode(), 0);
    EXPECT_EQ(m_shop.GetShopID(), 7u);
    for (int b = 20; b <= 24; ++b) EXPECT_EQ(m_shop.GetChild(b)->IsRender(), b <= 22 ? 1 : 0) << b;
    EXPECT_EQ(std::u16string(m_shop.GetChild(21)->GetCaption()), TextOf(902));
    EXPECT_EQ(m_bag.IsShown(), 1);
    EXPECT_EQ(m_bag.GetX(), 415);
    EXPECT_EQ(m_bag.GetY(), 100);
    EXPECT_EQ(m_shop.GetGrid().GetPageIndex(), 0);
    // The page keys cycle forwards, or backwards with the third argument, wrapping.
    m_shop.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_shop.GetGrid().GetPageIndex(), 1);
    m_shop.KeyDown(0, 0, 1, 0);
    m_shop.KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_shop.GetGrid().GetPageIndex(), 2);
    m_shop.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_shop.GetGrid().GetPageIndex(), 0);
    bagtest::ClickControl(m_shop, 22);
    EXPECT_EQ(m_shop.GetGrid().GetPageIndex(), 2);

    {
        kvtest::ErrorLogCapture capture;
        ASSERT_EQ(Open(m_shop, 7, 2, 2), 1);
        int overflow = 0;
        for (const std::string& line : capture.Lines()) overflow += line.find("Overflow") != std::string::npos;
        EXPECT_EQ(overflow, 1);
    }
    EXPECT_EQ(m_shop.GetShop().pages.size(), 2u);

    // Closing: mode -1, hidden, page index -1, the bag hidden.
    m_shop.CloseTrade();
    EXPECT_EQ(m_shop.GetItemActionMode(), -1);
    EXPECT_EQ(m_shop.IsShown(), 0);
    EXPECT_EQ(m_shop.GetGrid().GetPageIndex(), -1);

    // Refusals: six pages, shop id 0, fewer texts than pages (mended), a shop without rows.
    EXPECT_EQ(Open(m_shop, 7, 6, 6), 0);
    EXPECT_EQ(Open(m_shop, 0, 1, 1), 0);
    EXPECT_EQ(Open(m_shop, 7, 3, 2), 0);
    EXPECT_EQ(Open(m_shop, 9, 1, 1), 0);
    EXPECT_EQ(m_shop.IsShown(), 0);
    EXPECT_EQ(m_shop.GetItemActionMode(), -1);
}

// Notice 13121 picks the blacksmith for p3 0 and the plain shop otherwise; 13129 shows the
// text of a known result code.
TEST_F(NpcShopTest, NoticesOpenTheCurrentShop)
{
    kvtest::ScopedTableLoad<CNpcSellItemsTable> table(g_NpcSellItemsTable, SellRow(7, 1, 500, 0),
                                                      kvtest::ScopedTableLoad<CNpcSellItemsTable>::TEXT);
    CNUIShellDlg shell;
    const std::vector<uint8_t> data = Words({0x3F800000u, 7, 900, 901});
    PlayerDataMsgCallBack(13121, 0, 1, 0, data.data(), static_cast<int>(data.size()), nullptr);
    EXPECT_EQ(shell.GetCurNpcTradeWnd(), &m_smith);
    EXPECT_EQ(m_smith.IsShown(), 1);
    EXPECT_EQ(m_smith.GetX(), 50);
    EXPECT_EQ(m_smith.GetY(), 180);
    PlayerDataMsgCallBack(13121, 1, 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(m_smith.IsShown(), 0);
    PlayerDataMsgCallBack(13121, 0, 1, 1, data.data(), static_cast<int>(data.size()) - 1, nullptr);
    EXPECT_EQ(shell.GetCurNpcTradeWnd(), &m_shop);
    EXPECT_EQ(m_shop.IsShown(), 0);  // the page text is cut: nothing opens

    EXPECT_EQ(NpcTradeErrorText(-1), 5054u);
    EXPECT_EQ(NpcTradeErrorText(-101), 24582u);
    EXPECT_EQ(NpcTradeErrorText(-115), 31757u);
    EXPECT_EQ(NpcTradeErrorText(-3), 0u);
    CUIMessageBoxDlg boxes;
    boxes.Build();
    PlayerDataMsgCallBack(13129, static_cast<uint16_t>(-2), 0, 0, nullptr, 0, nullptr);
    ASSERT_EQ(boxes.GetMessageBoxNumb(), 1);
    EXPECT_EQ(std::u16string(boxes.GetLogicMessageBox()->GetLabel()->GetCaption()), TextOf(5056));
    PlayerDataMsgCallBack(13129, static_cast<uint16_t>(-3), 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(boxes.GetMessageBoxNumb(), 1);
}

TEST_F(NpcShopTest, GoodsSizesAndPlacement)
{
    const struct
    {
        int code, w, h;
    } sizes[] = {{-1, 0, 0}, {1, 1, 2}, {2, 1, 3}, {3, 1, 4}, {4, 2, 1},
                 {5, 2, 2},  {6, 2, 3}, {7, 2, 4}, {0, 1, 1}, {8, 1, 1}};
    for (const auto& s : sizes)
    {
        int w = 0, h = 0;
        GoodsSizeOfCode(s.code, w, h);
        EXPECT_EQ(w, s.w) << s.code;
        EXPECT_EQ(h, s.h) << s.code;
    }

    // Eleven columns of row 0 taken and column 0 of rows 1-3: a 2 x 4 goods goes to the first
    // row where a whole 2 x 4 block is free.
    SShopPage page;
    page.Init(0, 12, 64);
    page.goods.push_back(Goods(0, 1, 11, 1));
    ASSERT_EQ(page.PlaceGoods(0), 1);
    page.goods.push_back(Goods(1, 2, 1, 3));
    ASSERT_EQ(page.PlaceGoods(1), 1);
    EXPECT_EQ(page.goods[1].x, 11);
    EXPECT_EQ(page.goods[1].y, 0);
    page.goods.push_back(Goods(2, 3, 2, 4));
    ASSERT_EQ(page.PlaceGoods(2), 1);
    EXPECT_EQ(page.goods[2].x, 0);
    EXPECT_EQ(page.goods[2].y, 1);
    EXPECT_EQ(page.nUsedRows, 5);
    EXPECT_EQ(page.CellAt(1, 4), 2u);
    page.goods.push_back(Goods(3, 4, 0, 0));  // no cells: the first free cell, none taken
    ASSERT_EQ(page.PlaceGoods(3), 1);
    EXPECT_EQ(page.goods[3].x, 2);
    EXPECT_EQ(page.goods[3].y, 1);
    EXPECT_EQ(page.CellAt(2, 1), 0xFFFFFFFFu);
    page.goods.push_back(Goods(4, 5, 13, 1));  // wider than the grid
    EXPECT_EQ(page.PlaceGoods(4), 0);
}

// Points price: column 25, 1 when -1; money price: 0 for a negative factor.
TEST_F(NpcShopTest, GoodsPrices)
{
    kvtest::ScopedTableLoad<CNpcSellItemsTable> table(
        g_NpcSellItemsTable, SellRow(7, 1, 500, -1) + SellRow(7, 1, 500, 0) + SellRow(7, 1, 500, 40, {{19, "-2"}}),
        kvtest::ScopedTableLoad<CNpcSellItemsTable>::TEXT);
    EXPECT_EQ(GetGoodsPointsPrice(Goods(0, 500, 1, 1)), 1);
    EXPECT_EQ(GetGoodsPointsPrice(Goods(1, 500, 1, 1)), 0);
    EXPECT_EQ(GetGoodsPointsPrice(Goods(2, 500, 1, 1)), 40);
    EXPECT_EQ(GetGoodsPrice(Goods(2, 500, 1, 1)), 0);
    EXPECT_EQ(GetGoodsPrice(Goods(1, 500, 1, 1)), 1);  // an item without a row costs 1
}

// The sell and special-repair check boxes toggle their modes and the controller's cursor;
// the controller's own cancel (flag 0x20) leaves its command alone; a held item blocks them.
TEST_F(NpcShopTest, PlainShopModes)
{
    m_shop.SetItemActionMode(0);
    m_shop.ShowWindow(1);
    bagtest::ClickControl(m_shop, 30);
    EXPECT_EQ(m_shop.GetItemActionMode(), 2);
    EXPECT_EQ(m_shop.IsItemActionMode2(), 1);
    EXPECT_EQ(Cmd(), 341u);
    bagtest::ClickControl(m_shop, 30);
    EXPECT_EQ(m_shop.GetItemActionMode(), 0);
    EXPECT_EQ(Cmd(), 0u);
    EXPECT_EQ(Checked(m_shop, 30), 0);

    bagtest::ClickControl(m_shop, 28);
    EXPECT_EQ(m_shop.GetItemActionMode(), 3);
    EXPECT_EQ(Cmd(), 48u);
    EXPECT_EQ(m_shop.ResetItemActionMode(0x20), 1);
    EXPECT_EQ(Cmd(), 48u);
    EXPECT_EQ(m_shop.ResetItemActionMode(0), 0);

    // The controller's cancel of the sell cursor leaves the current shop's mode.
    CNUIShellDlg shell;
    shell.SetCurNpcTradeWnd(&m_shop);
    bagtest::ClickControl(m_shop, 30);
    ASSERT_EQ(Cmd(), 341u);
    m_checker->CancelABSCommand();
    EXPECT_EQ(m_shop.GetItemActionMode(), 0);
    EXPECT_EQ(Checked(m_shop, 30), 0);

    SPDItem held = noticetest::MakeItem(5, 60, 0, 0, 0);
    ASSERT_EQ(m_data->InsertItem(&held), S_OK);
    bagtest::ClickControl(m_shop, 30);
    EXPECT_EQ(m_shop.GetItemActionMode(), 0);

    bagtest::ClickControl(m_shop, 0);
    const std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, 4275);
}

// Blacksmith: repair and sell exclude each other; repair-all only in mode 0, with 26809 when
// nothing is worn; its OK sends 4270 (3, 1) with a 4-byte 0.
TEST_F(NpcShopTest, BlacksmithModesAndRepairAll)
{
    EXPECT_EQ(m_smith.GetX(), 50);
    EXPECT_EQ(m_smith.GetY(), 180);
    EXPECT_EQ(CNpcTradeBlacksmithDlg::GetInstance(), &m_smith);
    EXPECT_EQ(CNpcTradeDlg::GetInstance(), &m_shop);
    m_smith.SetItemActionMode(0);
    m_smith.ShowWindow(1);
    bagtest::ClickControl(m_smith, 23);
    EXPECT_EQ(m_smith.GetItemActionMode(), 1);
    EXPECT_EQ(m_smith.IsItemActionMode1(), 1);
    EXPECT_EQ(Cmd(), 343u);
    bagtest::ClickControl(m_smith, 24);  // repair-all outside mode 0: nothing
    EXPECT_TRUE(SentBalls().empty());
    bagtest::ClickControl(m_smith, 22);
    EXPECT_EQ(m_smith.GetItemActionMode(), 2);
    EXPECT_EQ(Cmd(), 341u);
    EXPECT_EQ(Checked(m_smith, 23), 0);
    bagtest::ClickControl(m_smith, 22);
    EXPECT_EQ(m_smith.GetItemActionMode(), 0);
    EXPECT_EQ(Cmd(), 0u);

    Sent();
    bagtest::ClickControl(m_smith, 24);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(26809)});
    EXPECT_TRUE(Sent().empty());

    // Only the horse's item worn down: the question names the horse total alone.
    CNUIEquip equip;
    CHorseEquip horse;
    LoadTexts({18554, 18764, 2206});
    kvtest::ScopedTableLoad<CItemAttribTable> items(
        g_ItemTable,
        kvtest::TableRow(g_ItemTable.GetMaxCol(), {{0, "1"}, {1, "460001"}, {31, "7"}, {32, "1"}, {42, "0"}}));
    SPDItem saddle = noticetest::MakeItem(12, 70, 13, 2, 0);
    saddle.m_dwExcelID = 460001;
    saddle.m_nCanRepair = 1;
    saddle.SetExcelWearMax(-5);
    saddle.SetWear(-300);
    ASSERT_EQ(m_data->InsertItem(&saddle), S_OK);
    EXPECT_EQ(equip.HasWornItems(), 0);
    EXPECT_EQ(horse.HasWornItems(), 1);
    const int total = m_data->GetPDItemByKVID(70)->GetPrice(2);
    ASSERT_GE(total, 1);
    EXPECT_EQ(horse.GetRepairTotal(), total);
    bagtest::ClickControl(m_smith, 24);
    EXPECT_EQ(m_smith.GetMessageBox().IsRender(), 1);
    EXPECT_EQ(std::u16string(m_smith.GetMessageBox().GetLabel()->GetCaption()),
              TextOf(18554) + u"\r\n" + TextOf(18764) + ToU16(total) + TextOf(2206));
    m_smith.GetMessageBox().KeyDown(13);
    const std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4270);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_EQ(sent[0].body, std::string(4, '\0'));
}

namespace
{
// For one shop kind: a shop made later is reached until a shop's window is opened again, and the
// reached shop going leaves none (not the one before it).
template <class TShop>
void ExpectLatestOrReopenedShopReached(TShop& opened)
{
    SCOPED_TRACE(typeid(TShop).name());
    ASSERT_EQ(TShop::GetInstance(), &opened);
    auto later = std::make_unique<TShop>();
    EXPECT_EQ(TShop::GetInstance(), later.get());
    ASSERT_EQ(opened.InitDialog(), 1);
    EXPECT_EQ(TShop::GetInstance(), &opened);
    later.reset();
    EXPECT_EQ(TShop::GetInstance(), &opened);
    later = std::make_unique<TShop>();
    later.reset();
    EXPECT_EQ(TShop::GetInstance(), nullptr);
    ASSERT_EQ(opened.InitDialog(), 1);
    EXPECT_EQ(TShop::GetInstance(), &opened);
}
}  // namespace

// Both shop kinds follow the rule; the blacksmith's shops never take the plain shop's place.
TEST_F(NpcShopTest, LatestOrReopenedShopIsReached)
{
    ExpectLatestOrReopenedShopReached(m_shop);
    ExpectLatestOrReopenedShopReached(m_smith);
    EXPECT_EQ(CNpcTradeDlg::GetInstance(), &m_shop);
}

// Selling: only the item panels, refusing bound items and ghost stacks; cheap items go at
// once, others after the question (or at once in sell mode).
TEST_F(NpcShopTest, SellingItems)
{
    SPDItem item = noticetest::MakeItem(5, 61, 1, 0, 0);
    m_shop.SellItem(5, &item, 0);
    m_shop.SellItem(1, nullptr, 0);
    EXPECT_TRUE(Sent().empty());
    item.m_byFlag[1] = 1;
    m_shop.SellItem(1, &item, 0);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(26796)});
    item.m_byFlag[1] = 0;
    SPDItem ghost = noticetest::MakeItem(7, 62, 1, 1, 0);
    ghost.SetCurNum(2);
    m_shop.SellItem(1, &ghost, 0);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(26795)});
    EXPECT_TRUE(Sent().empty());

    m_shop.SellItem(16, &item, 0);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4276);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 16);
    EXPECT_EQ(sent[0].p3, 1);
    EXPECT_EQ(sent[0].body, std::string("\x3D\x00\x00\x00", 4));
    EXPECT_EQ(m_shop.GetPendingKVID(), -1);
    EXPECT_EQ(m_shop.GetPendingPanel(), 1);

    // Confirmed sales ask first; OK sends.
    m_shop.SellItem(2, &item, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_shop.GetMessageBox().IsRender(), 1);
    m_shop.GetMessageBox().KeyDown(13);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p2, 2);

    // In sell mode with the window shown the sale goes at once; a stack, which goes whole, is
    // asked first with its count.
    m_shop.SetItemActionMode(2);
    m_shop.ShowWindow(1);
    m_shop.SellItem(3, &item, 1);
    EXPECT_EQ(Sent().size(), 1u);
    SPDItem stack = noticetest::MakeItem(5, 64, 1, 1, 0);
    stack.m_nCanUnite = 1;
    stack.SetContain(20);
    m_shop.SellItem(1, &stack, 0);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(m_shop.GetMessageBox().IsRender(), 1);
    EXPECT_NE(std::u16string(m_shop.GetMessageBox().GetLabel()->GetCaption()).find(u" x 20"), std::u16string::npos);
    m_shop.GetMessageBox().KeyDown(13);
    EXPECT_EQ(Sent().size(), 1u);
}

// In the current shop's sell mode a left click on a bag cell sells the item under it at once;
// an empty cell sells nothing.
TEST_F(NpcShopTest, BagClicksSellInSellMode)
{
    plat::TestClock clock;
    clock.SetTickCount(50000000);
    CNUIShellDlg shell;
    shell.SetCurNpcTradeWnd(&m_shop);
    m_shop.SetItemActionMode(2);
    m_shop.ShowWindow(1);
    m_bag.ShowWindow(1);
    SPDItem item = noticetest::MakeItem(5, 61, 1, 0, 0);
    ASSERT_EQ(m_data->InsertItem(&item), S_OK);
    // The test world has no item icons: the item's cell is filled by hand.
    CUICtrlGrid& grid = m_bag.GetGrid(12);
    CTexture marker;
    bagtest::MarkCell(grid, marker, 0, 0);
    LONG gx = 0, gy = 0;
    grid.GetScreenPosition(gx, gy);
    Sent();
    m_bag.OnGridClick(1, static_cast<int>(gx + 2), static_cast<int>(gy + 2));
    const std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4276);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[0].body, std::string("\x3D\x00\x00\x00", 4));
    clock.Advance(600);
    m_bag.OnGridClick(1, static_cast<int>(gx + 2 + 24 * 3), static_cast<int>(gy + 2));
    EXPECT_TRUE(Sent().empty());
    grid.DelAll();
    shell.SetCurNpcTradeWnd(nullptr);
}

// Repairs: refusals by text; one item or all (KV id 0) with 4270 (panel, all, 0xFFFF); the
// special repair of food and drink once for each bag panel.
TEST_F(NpcShopTest, RepairRequests)
{
    SPDItem item = noticetest::MakeItem(1, 63, 3, 0, 0);
    m_shop.RepairItem(3, &item, 0);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(26802)});
    m_shop.RepairItem(3, nullptr, 0);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(26802)});
    m_shop.RepairItem(3, nullptr, 1);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4270);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_EQ(sent[0].body, std::string(4, '\0'));

    SPDItem food = noticetest::MakeItem(1, 64, 1, 0, 0);
    food.SetTrueItemType(2);
    m_shop.SpecialRepairItem(&food);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(1816)});
    food.SetTrueItemType(1);
    food.m_nSuitID = 3;
    food.m_nCanRepair = 0;
    m_shop.SpecialRepairItem(&food);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(1817)});
    food.m_nCanRepair = 1;
    food.SetExcelWearMax(0);
    food.SetWear(0);
    m_shop.SpecialRepairItem(&food);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(26800)});
    food.SetWear(-1);
    m_shop.SpecialRepairItem(&food);
    sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    const int panels[] = {1, 16, 17, 18, 32};
    for (size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].p1, panels[i]);
        EXPECT_EQ(sent[i].p2, 0);
        EXPECT_EQ(sent[i].body, std::string("\x40\x00\x00\x00", 4));
    }
}

// Buying: re-buy waits in hours, minutes and seconds refuse; points and money limits refuse
// in their order; otherwise 4276 (kind, page, quantity) with the item id and row.
TEST_F(NpcShopTest, BuyingGoods)
{
    kvtest::ScopedTableLoad<CNpcSellItemsTable> table(g_NpcSellItemsTable,
                                                      SellRow(7, 1, 500, 0) + SellRow(7, 1, 501, 30),
                                                      kvtest::ScopedTableLoad<CNpcSellItemsTable>::TEXT);
    SShopPage page;
    page.Init(0, 12, 64);
    page.goods.push_back(Goods(0, 500, 1, 1));
    page.goods.push_back(Goods(1, 501, 1, 1));
    ASSERT_EQ(page.PlaceGoods(0), 1);
    ASSERT_EQ(page.PlaceGoods(1), 1);
    CNpcItemGridCtrl& grid = m_shop.GetGrid();
    {
        kvtest::ErrorLogCapture capture;  // no icons: each goods is warned about
        grid.SetPage(&page, 2);
        int warned = 0;
        for (const std::string& line : capture.Lines()) warned += line.find("ExcelID") != std::string::npos;
        EXPECT_EQ(warned, 2);
    }
    Open(m_shop, 7, 1, 1);  // the shop id the re-buy entries are kept under
    grid.SetPage(&page, 2);
    Sent();

    // Re-buy waits: the entry's wait less the time passed, truncated.
    const struct
    {
        uint32_t wait;
        std::u16string text;
    } waits[] = {
        {7200, u"请在2.0小时后再购买此物品！"}, {90, u"请在1分钟后再购买此物品！"}, {59, u"请在59秒后再购买此物品！"}};
    for (const auto& w : waits)
    {
        GetRebuyCoolDownTable().entries = {{w.wait, 500, (7u << 14) | 3u, 0.0f}};
        grid.Click(1, 2, 2);
        EXPECT_EQ(SentBalls(), std::vector<std::u16string>{w.text}) << w.wait;
    }
    GetRebuyCoolDownTable().entries = {{0, 500, 7u << 14, 0.0f}};
    grid.Click(1, 2, 2);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{u"该物品目前缺货！"});
    GetRebuyCoolDownTable().entries.clear();
    EXPECT_TRUE(Sent().empty());

    // Money goods: 10 at 1 each with 5 money: text 5054; with MaxMoneyInTrade 6, 26806 first.
    m_data->SetMoney(5);
    grid.Select(0);
    grid.AskBuy(10, 1);
    gFormulaParaSet.MaxMoneyInTrade = 1000;
    grid.BuyGoods();
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(5054)});
    gFormulaParaSet.MaxMoneyInTrade = 6;
    grid.BuyGoods();
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(26806)});
    // Sums in 64 bits: 10 at 2,000,000,000 each stay above the trade limit.
    {
        kvtest::ScopedTableLoad<CItemAttribTable> items(
            g_ItemTable,
            kvtest::TableRow(g_ItemTable.GetMaxCol(), {{0, "1"}, {1, "460001"}, {31, "2000000000"}, {32, "1"}}));
        page.goods[0].dwItemID = 460001;
        ASSERT_EQ(GetGoodsPrice(page.goods[0]), 2000000000);
        m_data->SetMoney(4000000000u);
        gFormulaParaSet.MaxMoneyInTrade = 4000000000u;
        grid.Select(0);
        grid.AskBuy(10, 1);
        grid.BuyGoods();
        EXPECT_EQ(SentBalls(), std::vector<std::u16string>{TextOf(26806)});
        page.goods[0].dwItemID = 500;
    }
    // Points goods without points.
    grid.Select(1);
    grid.AskBuy(1, 0);
    EXPECT_EQ(SentBalls(), std::vector<std::u16string>{u"军公值不足!!!"});
    EXPECT_TRUE(Sent().empty());

    // Stackable goods ask for the number first (title 1822, 1 up to what fits); its OK asks
    // the question of that quantity.
    LoadTexts({1822, 26807});
    {
        kvtest::ScopedTableLoad<CItemAttribTable> items(
            g_ItemTable, kvtest::TableRow(g_ItemTable.GetMaxCol(), {{0, "1"}, {1, "460001"}, {21, "0"}, {27, "1"}}));
        page.goods[0].dwItemID = 460001;
        page.goods[0].nUIType = 2;
        grid.Click(1, 2, 2);
        EXPECT_EQ(m_input.IsRender(), 1);
        EXPECT_EQ(m_input.GetMin(), 1);
        EXPECT_GT(m_input.GetMax(), 1);
        EXPECT_EQ(m_input.GetMax(), m_data->CanPutItemNum(460001));
        m_input.OnOK();
        EXPECT_EQ(grid.GetQuantity(), 1);
        EXPECT_EQ(grid.GetMessageBox().IsRender(), 1);
        grid.GetMessageBox().KeyDown(27);
        EXPECT_EQ(grid.GetSelected(), -1);
        page.goods[0].dwItemID = 500;
    }
    page.goods[0].nUIType = 0;

    // A cheap goods bought with a right click goes out at once.
    m_data->SetMoney(5000);
    gFormulaParaSet.MaxMoneyInTrade = 100000;
    grid.Click(3, 2, 2);
    const std::vector<itemtest::SItemRequest> sent = Sent();
    EXPECT_TRUE(SentBalls().empty());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, 4276);
    EXPECT_EQ(sent.back().p1, 2);
    EXPECT_EQ(sent.back().p2, 2);
    EXPECT_EQ(sent.back().p3, 1);
    EXPECT_EQ(sent.back().body, std::string("\xF4\x01\x00\x00\x00\x00\x00\x00", 8));
    EXPECT_EQ(grid.GetSelected(), -1);
}

// The goods tooltip: durability as "%s %d/%d" or with the low value marked, charges for wear
// type 2, the price or merit line, the stock line with its colour tag and limit, the re-buy
// wait; the by-id tooltip leaves the descriptor alone for id 0.
TEST_F(NpcShopTest, GoodsAndIdTooltips)
{
    const int id = 210001;
    auto itemRow = [&](int wearType, int maxWear, int rowId = 210001)
    {
        return kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"},
                                                           {1, std::to_string(rowId)},
                                                           {2, "910"},
                                                           {3, "911"},
                                                           {18, std::to_string(maxWear)},
                                                           {32, "7"},
                                                           {36, std::to_string(wearType)}});
    };
    LoadTexts({910, 911, 4511, 4632, 18539, 2206, 900, 901});
    const SConfigUI savedUI = g_CfgMirvane.m_UI;
    g_CfgMirvane.m_UI.WearMaxInvalid = 0xFF0A141Eu;
    kvtest::ScopedTableLoad<CNpcSellItemsTable> sells(
        g_NpcSellItemsTable, SellRow(7, 1, id, 0, {{22, "2"}}) + SellRow(8, 1, 210002, 30, {{19, "-1"}}),
        kvtest::ScopedTableLoad<CNpcSellItemsTable>::TEXT);
    UI_ITEM_TOOTIPS_DESC desc;
    auto lines = [&]
    {
        std::vector<std::u16string> out;
        for (DWORD i = 0; i < desc.m_nLineNumb; ++i) out.push_back(desc.m_Lines[i].strText.GetString());
        return out;
    };
    auto has = [&](const std::u16string& text)
    {
        for (const std::u16string& l : lines())
            if (l == text) return true;
        return false;
    };
    desc.AddString(u"kept", 0, 0, 0, 0, 0);
    EXPECT_EQ(BuildItemTooltipByID(0, &desc, 0, 0, 0), 0);
    ASSERT_EQ(lines(), std::vector<std::u16string>{u"kept"});

    SShopGoods goods = Goods(0, static_cast<uint32_t>(id), 1, 1);
    goods.nUIType = 12;
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, itemRow(0, 50));
        goods.BuildGoodsTooltip(&desc, 0, 0);
        ASSERT_FALSE(lines().empty());
        EXPECT_EQ(lines()[0], TextOf(910));
        EXPECT_TRUE(has(TextOf(4511) + u" 1/1"));
        EXPECT_TRUE(has(TextOf(18539) + ToU16(GetGoodsPrice(goods)) + TextOf(2206)));
        EXPECT_EQ(lines().back(), TextOf(911));
        EXPECT_FALSE(has(u"kept"));
    }
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, itemRow(0, 0));
        goods.BuildGoodsTooltip(&desc, 0, 0);
        EXPECT_TRUE(has(TextOf(4511) + u" &1030&199/0"));
    }
    // Without a wear type the item's own lines go, and the price stays.
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, itemRow(-1, 50));
        goods.BuildGoodsTooltip(&desc, 0, 0);
        EXPECT_FALSE(has(TextOf(4511) + u" 1/1"));
        EXPECT_TRUE(has(TextOf(18539) + ToU16(GetGoodsPrice(goods)) + TextOf(2206)));
    }
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, itemRow(2, 50));
        goods.BuildGoodsTooltip(&desc, 0, 0);
        EXPECT_TRUE(has(TextOf(4632) + u" 7"));
        EXPECT_FALSE(has(TextOf(4511) + u" 1/1"));

        // Stock and waits under the plain shop's id.
        Open(m_shop, 7, 1, 1);
        GetRebuyCoolDownTable().fFactor = 1.5f;
        const struct
        {
            uint32_t wait;
            std::u16string line;
        } waits[] = {
            {3600, u"请在1.0小时后再购买此物品"}, {3599, u"请在59分钟后再购买此物品"}, {59, u"请在59秒后再购买此物品"}};
        for (const auto& w : waits)
        {
            GetRebuyCoolDownTable().entries = {{w.wait, static_cast<uint32_t>(id), 7u << 14, 0.0f}};
            goods.BuildGoodsTooltip(&desc, 0, 0);
            EXPECT_TRUE(has(u"库存量: &20100200300&199/30")) << w.wait;
            EXPECT_TRUE(has(w.line)) << w.wait;
        }
    }
    // A profession need above 12 adds no line and reports the value.
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(
            g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, "210001"}, {10, "13"}, {36, "0"}}));
        kvtest::ErrorLogCapture capture;
        goods.BuildGoodsTooltip(&desc, 0, 0);
        int reported = 0;
        for (const std::string& line : capture.Lines()) reported += line.find(":13") != std::string::npos;
        EXPECT_EQ(reported, 1);
    }
    // Price 0 with a merit price: the merit line.
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, itemRow(0, 50, 210002));
        SShopGoods merit = Goods(1, 210002, 1, 1);
        merit.BuildGoodsTooltip(&desc, 0, 0);
        EXPECT_TRUE(has(u"买入军功值:30积分"));
    }

    // By id: name and description.
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, itemRow(0, 50));
        EXPECT_EQ(BuildItemTooltipByID(id, &desc, 0, 0, 0), 1);
        EXPECT_EQ(lines().front(), TextOf(910));
        EXPECT_EQ(lines().back(), TextOf(911));
        EXPECT_EQ(BuildItemTooltipByID(id, &desc, 0x80, 0, 0), 1);  // appended
        EXPECT_GE(lines().size(), 4u);
    }
    g_CfgMirvane.m_UI = savedUI;
}

// Ride goods carry the three lines of their extra-attribute row, each text a format.
TEST_F(NpcShopTest, RideGoodsTooltipLines)
{
    LoadTexts({}, {{31758, u"速度%d"}, {31759, u"耐力%d"}, {35281, u"成长%d"}});
    kvtest::ScopedTableLoad<CItemAttribTable> table(
        g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, "210001"}, {36, "0"}}));
    kvtest::ScopedTableLoad<CRideItemExtraAttribTable> rides(
        g_RideItemExtraAttribTable,
        kvtest::TableRow(g_RideItemExtraAttribTable.GetMaxCol(), {{0, "210001"}, {21, "5"}, {22, "6"}, {23, "7"}}));
    SShopGoods goods = Goods(0, 210001, 1, 1);
    UI_ITEM_TOOTIPS_DESC desc;
    const auto lines = [&]
    {
        std::vector<std::u16string> out;
        for (DWORD i = 0; i < desc.m_nLineNumb; ++i) out.push_back(desc.m_Lines[i].strText.GetString());
        return out;
    };
    const auto count = [&](const std::u16string& text)
    {
        const std::vector<std::u16string> shown = lines();
        return std::count(shown.begin(), shown.end(), text);
    };
    goods.nUIType = 12;
    goods.BuildGoodsTooltip(&desc, 0, 0);
    EXPECT_EQ(count(u"速度5"), 0);
    goods.nUIType = 17;
    goods.BuildGoodsTooltip(&desc, 0, 0);
    for (const char16_t* text : {u"速度5", u"耐力6", u"成长7"}) EXPECT_EQ(count(text), 1);
}
