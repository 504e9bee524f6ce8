#include "client/items/trade/StallBuyItemsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/trade/NUIStallInput.h"
#include "client/items/trade/StallInfoDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/trade_layouts.h"
#include "objects/playerdata/ClientStallMng.h"
#include "win32/clock.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;

class StallBuying : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        kvtest::LayoutWriter writer;
        bagtest::AddBagLayout(writer);
        tradetest::AddStallLayouts(writer);
        BuildUI(writer);
        LoadTexts({2363, 2364, 5051, 5054, 16064, 31749});
        m_clock.SetTickCount(100000);
        ASSERT_EQ(m_bag.Create(), 1);
        ASSERT_EQ(m_input.Create(), 1);
        ASSERT_EQ(m_buy.InitDialog(), 1);
        ASSERT_EQ(m_list.InitDialog(), 1);
    }
    static void Notice(int id, int p1, int p2, int p3, const std::vector<uint8_t>& data)
    {
        std::unique_ptr<uint8_t[]> exact(data.empty() ? nullptr : new uint8_t[data.size()]);
        if (!data.empty()) std::memcpy(exact.get(), data.data(), data.size());
        PlayerDataMsgCallBack(id, p1, p2, p3, exact.get(), static_cast<int>(data.size()), nullptr);
    }
    // A goods record at (x, y) with its money and points prices.
    static std::vector<uint8_t> Goods(DWORD id, int x, int y, DWORD money, DWORD points)
    {
        SSTOCUpdateItemWholeInfo rec;
        rec.Clear();
        rec.sItemInfo.dwKVID = id;
        rec.sItemInfo.dwExcelID = 500;
        rec.sItemInfo.byPos[1] = static_cast<uint8_t>(x);
        rec.sItemInfo.byPos[2] = static_cast<uint8_t>(y);
        rec.sItemInfo.nCurNum = 1;
        rec.sItemInfo.dwReserve1 = money;
        rec.sItemInfo.dwState = points;
        std::vector<uint8_t> bytes(8000);
        const int saved = rec.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
        EXPECT_GT(saved, 0);
        bytes.resize(static_cast<size_t>(saved > 0 ? saved : 0));
        return bytes;
    }

    plat::TestClock m_clock;
    CNUIShellDlg m_shell;
    CClientStallMng m_stalls;
    CNUIItem m_bag;
    CNUIStallInput m_input;
    CStallBuyItemsDlg m_buy;
    CStallInfoDlg m_list;
};
}  // namespace

// 13015 opens with the stall index and its time, 13179/1 appends goods records read only
// within the notice (a cut record ends the loading), 13179/3 removes one, 13015/0 closes.
TEST_F(StallBuying, GoodsArriveAndLeave)
{
    Notice(13015, 1, 3, 0, noticetest::Words({0x42200000u}));  // 40.0f
    EXPECT_EQ(m_buy.IsShown(), 1);
    EXPECT_EQ(m_buy.GetStallIndex(), 3);
    EXPECT_FLOAT_EQ(m_buy.GetStallTime(), 40.0f);
    EXPECT_EQ(m_bag.IsShown(), 1);
    m_buy.Render(0, 0);  // counted down by the frame time, never below 0
    EXPECT_EQ(m_bag.IsShown(), 1) << "the stall hid the bag it opened beside it";
    EXPECT_GE(m_buy.GetStallTime(), 0.0f);
    EXPECT_LE(m_buy.GetStallTime(), 40.0f);

    std::vector<uint8_t> data = Goods(11, 0, 0, 100, 0);
    const std::vector<uint8_t> second = Goods(12, 2, 1, 0, 5);
    data.insert(data.end(), second.begin(), second.end());
    const std::vector<uint8_t> third = Goods(13, 4, 4, 1, 1);
    data.insert(data.end(), third.begin(), third.begin() + static_cast<std::ptrdiff_t>(third.size() / 2));
    Notice(13179, 3, 1, 3, data);
    ASSERT_EQ(m_buy.GetItemCount(), 2);
    int x = 0, y = 0;
    ASSERT_EQ(m_buy.GetItemCell(1, x, y), 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(m_buy.GetItemAsPDItem(0)->GetKVID(), 11);
    EXPECT_EQ(m_buy.GetItemAsPDItem(2), nullptr);

    Notice(13179, 3, 3, 0, noticetest::Words({11}));
    ASSERT_EQ(m_buy.GetItemCount(), 1);
    EXPECT_EQ(m_buy.GetItemAsPDItem(0)->GetKVID(), 12);

    Sent();
    m_buy.OnChildClick(CStallBuyItemsDlg::kLeaveButton, 0, 0);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4269);
    EXPECT_EQ(sent[0].p1, 1);

    Notice(13015, 0, 1, 0, {});
    EXPECT_EQ(m_buy.IsShown(), 0);
    EXPECT_EQ(m_buy.GetItemCount(), 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(2363)});
}

// A click on a goods cell selects it and asks the currency at its prices; goods the player
// can pay in neither currency are refused with text 5054; the purchase sends 4266 with the id.
TEST_F(StallBuying, ClickingGoodsAsksTheCurrencyAndBuys)
{
    Notice(13015, 1, 3, 0, noticetest::Words({0x42200000u}));
    std::vector<uint8_t> data = Goods(11, 0, 0, 100, 0);
    const std::vector<uint8_t> dear = Goods(12, 2, 1, 900, 9);
    data.insert(data.end(), dear.begin(), dear.end());
    Notice(13179, 3, 1, 2, data);
    ASSERT_EQ(m_buy.GetItemCount(), 2);
    // The test world has no item icons: the goods' cells are filled by hand.
    CUICtrlGrid& grid = m_buy.GetGrid(CStallBuyItemsDlg::kGrid);
    CTexture marker;
    grid.SetItem(&marker, 0, 0, 24, 24, 0, 0, 11, 0, nullptr, 0);
    grid.SetItem(&marker, 0, 0, 24, 24, 2, 1, 12, 0, nullptr, 0);
    m_data->SetMoney(500);
    m_data->SetMoneyPoint(5);
    Sent();

    m_buy.OnChildClick(CStallBuyItemsDlg::kGrid, 2, 1);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(5054)});
    EXPECT_EQ(m_input.IsShown(), 0);

    m_buy.OnChildClick(CStallBuyItemsDlg::kGrid, 0, 0);
    EXPECT_EQ(m_buy.GetSelectedItemId(), 11);
    EXPECT_EQ(m_input.IsShown(), 1);
    EXPECT_EQ(m_input.GetInputMode(), 1);
    EXPECT_EQ(m_input.GetPayCurrency(), 0);
    EXPECT_TRUE(Sent().empty());
    m_buy.SendBuySelected();
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4266);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].body, std::string("\x0b\0\0\0", 4));
    EXPECT_EQ(m_buy.GetSelectedItemId(), -1);
    grid.DelAll();
}

// Without a selection the purchase sends nothing.
TEST_F(StallBuying, NothingSelectedBuysNothing)
{
    Sent();
    m_buy.SendBuySelected();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_buy.GetSelectedItemId(), -1);
}

// The list opens on 13361/1 with the scroll range 0 for ten stalls or fewer; clicks select
// only inside a row's band, the close control sends 4304; another p1 hides it.
TEST_F(StallBuying, StallListRowsAndClose)
{
    Notice(13361, 1, 0, 0, {});
    EXPECT_EQ(m_list.IsShown(), 1);
    EXPECT_EQ(std::u16string(m_list.GetCaption()), TextOf(16064));
    ASSERT_NE(m_list.GetScrollBarCtrl(), nullptr);
    EXPECT_EQ(m_list.GetScrollBarCtrl()->GetMaxVal(), 0);
    m_list.MouseOn(10, 100, -1);  // no scene stalls: the list does not move
    EXPECT_EQ(m_list.GetFirstRow(), 0);

    m_list.OnChildClick(-1, 60 + 26 + 1);  // on the border between rows
    EXPECT_EQ(m_list.GetSelected(), -1);
    m_list.OnChildClick(-1, 60 + 2 * 26 + 10);
    EXPECT_EQ(m_list.GetSelected(), 2);
    m_list.OnChildClick(-1, 330);  // below the rows
    EXPECT_EQ(m_list.GetSelected(), 2);

    Sent();
    m_list.OnChildClick(0, 0);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4304);
    EXPECT_EQ(sent[0].p1, 1);
    Notice(13361, 0, 0, 0, {});
    EXPECT_EQ(m_list.IsShown(), 0);
}
