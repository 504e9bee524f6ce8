#include "client/items/bag/DepotDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/UIEnterStoragePinDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/notices/PlayerDataUICallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/trade_layouts.h"
#include "rules/data/schemas/ItemTables.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;

class DepotWindow : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        kvtest::LayoutWriter writer;
        bagtest::AddBagLayout(writer);
        itemtest::AddNumInputLayout(writer);
        tradetest::AddDepotLayout(writer);
        BuildUI(writer);
        LoadTexts({1806, 2216, 26788, 26789});
        m_clock.SetTickCount(100000);
        ASSERT_EQ(m_bag.Create(), 1);
        ASSERT_EQ(m_input.Create(), 1);
        ASSERT_EQ(m_pin.Create(), 1);
        ASSERT_EQ(m_depot.InitDialog(), 1);
    }
    static std::vector<uint8_t> Word(uint32_t v) { return noticetest::Words({v}); }
    static void Notice(int id, int p1, int p2, int p3, const std::vector<uint8_t>& data)
    {
        PlayerDataMsgCallBack(id, p1, p2, p3, data.empty() ? nullptr : data.data(), static_cast<int>(data.size()),
                              nullptr);
    }
    int PageShown(int page) { return m_depot.GetChild(CDepotDlg::kFirstPageButton + page - 1)->IsRender(); }
    SPDItem* Put(int kvid, int excel, int panel, int x, int y)
    {
        SPDItem item = noticetest::MakeItem(0, kvid, panel, x, y);
        item.m_dwExcelID = static_cast<DWORD>(excel);
        item.GetServerPos() = item.GetCurPos();
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItemByKVID(kvid);
    }

    plat::TestClock m_clock;
    CNUIShellDlg m_shell;
    CUIEnterStoragePinDlg m_pin;
    CInputNumDlg m_input;
    CNUIItem m_bag;
    CDepotDlg m_depot;
};
}  // namespace

// Notice 13523 stores the page count and opens the depot with the bag beside it; its PIN word
// shows the PIN entry instead; short data changes nothing.
TEST_F(DepotWindow, NoticeOpensWithItsPagesOrAsksThePin)
{
    EXPECT_EQ(std::u16string(m_depot.GetCaption()), TextOf(2216));
    EXPECT_EQ(m_depot.GetX(), 50);
    Notice(13523, 19, 3, 0, {0, 0, 0});  // the word cut short
    EXPECT_EQ(m_depot.IsShown(), 0);
    Notice(13523, 19, 3, 0, Word(0));
    EXPECT_EQ(m_data->GetNumSafeDepotBag(), 3);
    EXPECT_EQ(m_depot.IsShown(), 1);
    EXPECT_EQ(m_bag.IsShown(), 1);
    EXPECT_EQ(m_bag.GetX(), 415);
    EXPECT_EQ(m_bag.GetY(), 100);
    const int shown3[] = {1, 1, 1, 0, 0};
    for (int page = 1; page <= 5; ++page) EXPECT_EQ(PageShown(page), shown3[page - 1]) << page;

    m_data->SetNumSafeDepotBag(1);
    m_depot.ShowWindow(1);
    for (int page = 2; page <= 5; ++page) EXPECT_EQ(PageShown(page), 0) << page;
    m_data->SetNumSafeDepotBag(4);
    m_depot.RefreshPageTabs();
    EXPECT_EQ(PageShown(4), 1);
    EXPECT_EQ(PageShown(5), 0);

    Notice(13523, 33, 2, 0, Word(1));
    EXPECT_EQ(m_pin.IsShown(), 1);
}

// Page buttons switch only to another page; every switch attempt sends 4576 with page - 1,
// also one the radio group refuses; keys walk the shown pages.
TEST_F(DepotWindow, PagesSwitchAndAnnounceEveryAttempt)
{
    m_data->SetNumSafeDepotBag(2);
    m_depot.Open();
    Sent();
    bagtest::ClickControl(m_depot, 18);  // the current page: nothing
    EXPECT_TRUE(Sent().empty());
    bagtest::ClickControl(m_depot, 19);
    EXPECT_EQ(m_depot.GetPanel(), 19);
    EXPECT_EQ(m_depot.GetPage(), 2);
    m_depot.SwitchPage(9);  // no such page: refused, announced
    EXPECT_EQ(m_depot.GetPanel(), 19);
    m_depot.KeyDown(0, 0, 0, 0);  // next shown page wraps to page 1
    EXPECT_EQ(m_depot.GetPanel(), 9);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    const int pages[] = {1, 8, 0};
    for (size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].id, 4576);
        EXPECT_EQ(sent[i].p1, pages[i]);
        EXPECT_EQ(sent[i].p2, 0);
        EXPECT_EQ(sent[i].p3, 0);
    }
}

// Sorting goes at most once a second (across the tick counter's wrap); hiding sends 4215 for
// the five panels in order; money out opens the number input; the money label has commas.
TEST_F(DepotWindow, SortHideMoneyAndItsLabel)
{
    m_data->SetDepotMoney(1234567);
    m_depot.Open();
    m_depot.Render(0, 0);
    EXPECT_EQ(std::u16string(m_depot.GetLabel(CDepotDlg::kMoneyLabel).GetCaption()), u"1,234,567");
    m_clock.SetTickCount(0x100000000ull - 400);
    Sent();
    for (int i = 0; i < 3; ++i)
    {
        bagtest::ClickControl(m_depot, CDepotDlg::kSortButton);
        m_clock.Advance(600);
    }
    std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    for (const SItemRequest& r : sent)
    {
        EXPECT_EQ(r.id, 4367);
        EXPECT_EQ(r.p1, 9);
        EXPECT_EQ(r.p2, 0xFFFF);
    }

    bagtest::ClickControl(m_depot, CDepotDlg::kMoneyButton);
    EXPECT_EQ(m_input.IsRender(), 1);
    EXPECT_EQ(std::u16string(m_input.GetLabel(4).GetCaption()), TextOf(1806));
    EXPECT_EQ(m_input.GetMin(), 1);
    EXPECT_EQ(m_input.GetMax(), 1234567);
    m_input.OnCancel();

    Sent();
    m_depot.ShowWindow(0);
    sent = Sent();
    std::vector<int> panels;
    for (const SItemRequest& r : sent)
        if (r.id == 4215)
        {
            panels.push_back(r.p1);
            EXPECT_EQ(r.p2, 0);
            EXPECT_EQ(r.p3, 0xFFFF);
        }
    EXPECT_EQ(panels, (std::vector<int>{9, 19, 20, 21, 33}));
    EXPECT_EQ(m_depot.IsShown(), 0);
}

// Items the item table does not allow in the depot are refused with sound and text; others
// go to the first free place of the page and the positions are flushed.
TEST_F(DepotWindow, QuickStoreAndGridClicks)
{
    const auto row = [](int id, int storable)
    {
        return kvtest::TableRow(g_EquipTable.GetMaxCol(),
                                {{0, "1"}, {1, std::to_string(id)}, {46, std::to_string(storable)}});
    };
    kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, row(210001, 1) + row(210002, 0));
    m_depot.Open();
    SPDItem* keep = Put(71, 210001, 1, 0, 0);
    SPDItem* refused = Put(72, 210002, 1, 1, 0);
    EXPECT_EQ(m_depot.QuickStore(nullptr, 1), 0);
    EXPECT_EQ(m_depot.QuickStore(refused, 1), 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(26789)});
    EXPECT_EQ(refused->GetConstCurPos().nPanel, 1);
    EXPECT_EQ(m_depot.QuickStore(keep, 1), 1);
    EXPECT_EQ(keep->GetConstCurPos().nPanel, 9);

    // An item held over the grid: a refused one stays on the mouse.
    m_data->TakeupPDItem(refused, 1);
    ASSERT_EQ(m_data->GetMousePDItem(), refused);
    m_depot.OnGridCell(5, 5, 0);
    EXPECT_EQ(m_data->GetMousePDItem(), refused);

    // A single item cannot be split: the rolling text.
    m_data->CancelTakeupPDItem();
    m_depot.OnGridCell(keep->GetConstCurPos().byX, keep->GetConstCurPos().byY, 1);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);
    m_depot.OnGridCell(keep->GetConstCurPos().byX, keep->GetConstCurPos().byY, 0);
    EXPECT_EQ(m_data->GetMousePDItem(), keep);
}

// The panel callback redraws the depot's cells of its current panel only.
TEST_F(DepotWindow, PanelCellsRedrawOnlyOnTheCurrentPage)
{
    m_depot.Open();
    CUICtrlGrid& grid = m_depot.GetGrid(CDepotDlg::kGridChild);
    CTexture marker;
    bagtest::MarkCell(grid, marker, 4, 5);
    PlayerDataUICallBack(2, 19, 4, 5, nullptr, nullptr, 0);
    EXPECT_EQ(bagtest::IsMarked(grid, 4, 5), 1);
    PlayerDataUICallBack(2, 9, 4, 5, nullptr, nullptr, 0);
    EXPECT_EQ(bagtest::IsMarked(grid, 4, 5), 0);
    bagtest::MarkCell(grid, marker, 4, 5);
    m_depot.ClealLogicData();
    EXPECT_EQ(bagtest::IsMarked(grid, 4, 5), 0);
}

// A held item dropped on a free cell of the page goes there.
TEST_F(DepotWindow, HeldItemsGoToFreeCells)
{
    kvtest::ScopedTableLoad<CItemAttribTable> table(
        g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, "210001"}, {20, "0"}, {46, "1"}}));
    m_depot.Open();
    SPDItem* held = Put(82, 210001, 1, 4, 4);
    m_data->TakeupPDItem(held, 1);
    ASSERT_EQ(m_data->GetMousePDItem(), held);
    m_depot.OnGridCell(3, 3, 0);
    EXPECT_EQ(held->GetConstCurPos().nPanel, 9);
    EXPECT_EQ(held->GetConstCurPos().byX, 3);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);
}
