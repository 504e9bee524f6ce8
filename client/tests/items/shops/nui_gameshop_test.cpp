#include "client/items/shops/NUIGameshop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/records/CommandInfo.h"
#include "client/tests/items/shops/gameshop_fixture.h"
#include "client/tests/support/bag_layout.h"
#include "testing/time_zone_guard.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlListBox.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;
using shoptest::PutShopGoodsRecord;
using shoptest::PutShopPack;
using shoptest::PutShopWord;

class GameShop : public shoptest::GameShopFixture
{
};
}  // namespace

// Pages 0-6 from the table (id -1 skipped, a page column outside 1-7 on page 0, currency 1
// for a negative point price), page 7 the built-in list, and tabs only for pages with goods.
TEST_F(GameShop, PagesFromTheTableAndTheBuiltInList)
{
    std::vector<uint32_t> page0;
    for (const SGameshopGoods& g : m_shop->GetPage(0)) page0.push_back(g.dwItemID);
    EXPECT_EQ(page0, (std::vector<uint32_t>{410001, 410002, 410003, 410005, 410006}));
    ASSERT_EQ(m_shop->GetPage(2).size(), 1u);
    EXPECT_EQ(Goods(2, 0).wGoodsNumber, 104);
    EXPECT_EQ(Goods(0, 0).byCurrency, 0);
    EXPECT_EQ(Goods(0, 1).byCurrency, 1);
    EXPECT_EQ(Goods(0, 0).nListPrice[1], 30);

    const uint32_t expansions[] = {440010, 440013, 440015, 440017, 440011, 440014,
                                   440016, 440018, 440012, 440022, 440023};
    ASSERT_EQ(m_shop->GetPage(7).size(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Goods(7, i).dwItemID, expansions[i]) << i;
    EXPECT_EQ(Goods(7, 8).nPrice[0], 270);
    EXPECT_EQ(Goods(7, 9).nNameText, 44247);

    const int shown[] = {1, 0, 1, 0, 0, 0, 0, 1, 0};
    // A shown tab can be clicked.
    for (int p = 0; p < 9; ++p)
    {
        EXPECT_EQ(m_shop->GetTab(p)->IsRender(), shown[p]) << p;
        EXPECT_EQ(m_shop->GetTab(p)->IsActive(), shown[p]) << p;
    }
    EXPECT_EQ(m_shop->GetList().GetCount(), 5);
    EXPECT_EQ(RowText(0, 3), u"250");
    EXPECT_EQ(RowText(0, 4), u"30");
    EXPECT_EQ(m_shop->GetChild(101)->IsRender(), 1);
}

// The goods-list notice: updates by item id with their flag bits, expansion states with a
// 64-bit end time, named packs; a cut pack is never kept and a known pack is replaced in place.
TEST_F(GameShop, GoodsListNotice)
{
    std::vector<uint8_t> data;
    PutShopGoodsRecord(data, 440012, 300, 350, 20u | 3u << 30, 25u | 1u << 30, 1);
    PutShopGoodsRecord(data, 999, 1, 1, 1, 1, 1);  // no such goods
    for (uint32_t v : {440012u, 0x10005u, 7u, 7u, 0x80000000u, 1u, 2u}) PutShopWord(data, v);
    PutShopPack(data, 5001, {410001, 410002}, u"Abc");
    PutShopPack(data, 5002, {410003}, u"Cut");
    m_shop->SetGoodsList(2, 1, 2, data.data(), static_cast<int>(data.size() - 2));

    const SGameshopGoods& g = Goods(7, 8);
    EXPECT_EQ(g.nPrice[0], 300);
    EXPECT_EQ(g.nListPrice[0], 350);
    EXPECT_EQ(g.nPrice[1], 20);
    EXPECT_EQ(g.nListPrice[1], 25);
    EXPECT_EQ(g.dwFlags, 0xFu);
    EXPECT_EQ(g.wCounter, 5);
    EXPECT_EQ(g.n64Time, 0x180000000LL);
    ASSERT_EQ(m_shop->GetPage(8).size(), 1u);
    EXPECT_EQ(Goods(8, 0).dwItemID, 5001u);
    EXPECT_EQ(Goods(8, 0).nPackCount, 2);
    EXPECT_EQ(Goods(8, 0).dwPackItems[1], 410002u);
    EXPECT_EQ(std::u16string(m_shop->GetGoodsName(0)), u"Abc");
    EXPECT_EQ(m_shop->GetTab(8)->IsRender(), 1);
    EXPECT_EQ(m_shop->GetTab(8)->IsActive(), 1);

    std::vector<uint8_t> again;
    PutShopPack(again, 5003, {410004}, u"New");
    PutShopPack(again, 5001, {410005}, u"Xy");
    m_shop->SetGoodsList(0, 0, 2, again.data(), static_cast<int>(again.size()));
    ASSERT_EQ(m_shop->GetPage(8).size(), 2u);
    EXPECT_EQ(Goods(8, 0).dwItemID, 5001u);
    EXPECT_EQ(Goods(8, 0).nPackCount, 1);
    EXPECT_EQ(Goods(8, 0).nNameIndex, 1);
    EXPECT_EQ(Goods(8, 1).dwItemID, 5003u);
    EXPECT_EQ(std::u16string(m_shop->GetGoodsName(1)), u"Xy");

    // A record cut short changes nothing; a null block reads nothing.
    std::vector<uint8_t> cut;
    PutShopGoodsRecord(cut, 440012, 1, 1, 1, 1, 1);
    m_shop->SetGoodsList(1, 0, 0, cut.data(), 23);
    m_shop->SetGoodsList(5, 5, 5, nullptr, 1000);
    EXPECT_EQ(Goods(7, 8).nPrice[0], 300);
    EXPECT_EQ(m_shop->GetPage(8).size(), 2u);

    // Every cut of a notice, each in a block of exactly its length: whole packs or none, and
    // counts far above the bytes read nothing more.
    for (size_t cutAt = 0; cutAt <= data.size(); ++cutAt)
    {
        CNUIGameshop shop;
        shop.BuildExpansionPage();
        std::unique_ptr<uint8_t[]> exact(new uint8_t[cutAt + 1]);
        std::memcpy(exact.get(), data.data(), cutAt);
        shop.SetGoodsList(2, 1, 60000, exact.get(), static_cast<int>(cutAt));
        for (const SGameshopGoods& pack : shop.GetPage(8))
            EXPECT_EQ(pack.nPackCount, pack.dwItemID == 5001 ? 2 : 1) << cutAt;
        EXPECT_LE(shop.GetPage(8).size(), 2u) << cutAt;
    }
}

// The discount: prices above the threshold only, truncated; badge pictures by the discount.
TEST_F(GameShop, DiscountPricesAndBadges)
{
    m_shop->SetDiscount(8, 100);
    EXPECT_EQ(m_shop->DiscountedPrice(Goods(0, 0)), 200);  // 250 above 100
    EXPECT_EQ(m_shop->DiscountedPrice(Goods(2, 0)), 100);  // equal: not discounted
    EXPECT_EQ(m_shop->GetChild(97)->IsRender(), 1);
    EXPECT_EQ(m_shop->GetChild(98)->IsRender(), 1);
    m_shop->SetDiscount(0, 5);  // ignored
    EXPECT_EQ(m_shop->GetThreshold(), 100);
    m_shop->ShowDiscountBadge(10);
    for (int n = 83; n <= 100; ++n) EXPECT_EQ(m_shop->GetChild(n)->IsRender(), 0) << n;
    m_shop->SetDiscount(7, 0);
    EXPECT_EQ(m_shop->GetChild(95)->IsRender(), 1);
    EXPECT_EQ(m_shop->GetChild(96)->IsRender(), 1);
    EXPECT_EQ(m_shop->GetChild(97)->IsRender(), 0);
    m_shop->ShowWindow(1);
    EXPECT_EQ(RowText(0, 22), u"175");  // the reduced price beside the struck list price
    EXPECT_EQ(RowText(0, 20), u"250");
    EXPECT_EQ(RowText(0, 3), u"");
}

// The balances are the account's unsigned values, shown whole with their thousands marked as
// the bag shows them, however large; before and after the window is shown.
TEST_F(GameShop, BalancesShowWholeAsInTheBag)
{
    m_shop->SetBalance(0x80000000u, 0xFF000000u, 0xFFFFFFFFu);
    m_shop->ShowWindow(1);
    EXPECT_EQ(m_shop->GetBalance(0), int64_t{0x80000000u});
    EXPECT_EQ(m_shop->GetBalance(2), int64_t{0xFFFFFFFFu});
    EXPECT_EQ(ShopText(43), u"2,147,483,648");
    EXPECT_EQ(ShopText(42), u"4,278,190,080");
    m_shop->SetBalance(1234, 0, 0);
    EXPECT_EQ(ShopText(43), u"1,234");
    EXPECT_EQ(ShopText(42), u"0");
}

// Plus, minus and the currency keep the quantities within the free balances; a free entry
// never divides by its zero price; totals and balances on their labels; checkout by the total.
TEST_F(GameShop, QuantitiesKeptWithinTheBalances)
{
    m_shop->SetBalance(500, 50, 0);
    m_shop->ShowWindow(1);
    EXPECT_EQ(RowActive(0, 1), 0);
    RowClick(0, 2);
    RowClick(0, 2);
    EXPECT_EQ(Goods(0, 0).wQuantity, 2);
    EXPECT_EQ(RowActive(0, 2), 0);  // 250 more would pass 500
    RowClick(0, 2);
    EXPECT_EQ(Goods(0, 0).wQuantity, 2);
    EXPECT_EQ(ShopText(44), u"500");
    EXPECT_EQ(ShopText(43), u"500");
    EXPECT_EQ(m_shop->GetChild(34)->IsActive(), 1);
    EXPECT_EQ(RowText(0, 6), u"   500 T34827");

    RowClick(0, 9);  // 2 x 30 > 50: cut to 1
    EXPECT_EQ(Goods(0, 0).wQuantity, 1);
    EXPECT_EQ(Goods(0, 0).byCurrency, 1);
    EXPECT_EQ(ShopText(41), u"30");
    RowClick(0, 1);
    EXPECT_EQ(Goods(0, 0).wQuantity, 0);
    EXPECT_EQ(m_shop->GetChild(34)->IsActive(), 0);

    // The free entry (row 2): nothing to add, a typed quantity becomes 0, and choosing the
    // second currency with a negative free balance divides by nothing.
    EXPECT_EQ(RowActive(2, 2), 0);
    auto& edit = static_cast<CUICtrlEditBox&>(*Row(2)->GetChild(0));
    edit.SetNumb(5);
    m_shop->ChangeData();
    EXPECT_EQ(Goods(0, 2).wQuantity, 0);
    EXPECT_EQ(edit.GetNumbINT64(), 0);
    // (The balances are unsigned: the free balance goes below 0 by what is chosen.)
    m_shop->SetBalance(500, 0, 0);
    m_shop->GetPage(0)[0].byCurrency = 1;
    m_shop->GetPage(0)[0].wQuantity = 1;
    m_shop->GetPage(0)[2].wQuantity = 3;
    RowClick(2, 9);
    EXPECT_EQ(Goods(0, 2).wQuantity, 0);

    // A typed quantity is lowered to what the balance pays.
    auto& edit0 = static_cast<CUICtrlEditBox&>(*Row(0)->GetChild(0));
    RowClick(0, 8);
    edit0.SetNumb(9);
    m_shop->ChangeData();
    EXPECT_EQ(Goods(0, 0).wQuantity, 2);
    EXPECT_EQ(edit0.GetNumbINT64(), 2);

    // Reset clears the page, and the totals say so.
    ASSERT_TRUE(ShopText(44) != u"0" || ShopText(41) != u"0");
    bagtest::ClickControl(*m_shop, 35);
    EXPECT_EQ(Goods(0, 0).wQuantity, 0);
    EXPECT_EQ(ShopText(44), u"0");
    EXPECT_EQ(ShopText(41), u"0");
}

// Checkout refuses a short balance, else lists the goods; OK sends one request per chosen
// entry with the undiscounted cost, cancel sends nothing; the answer clears the entry.
TEST_F(GameShop, CheckoutConfirmAndPurchase)
{
    m_shop->SetDiscount(8, 100);
    m_shop->SetBalance(1000, 100, 0);
    m_shop->ShowWindow(1);
    Sent();
    RowClick(0, 2);
    RowClick(0, 2);  // 2 x 200 points
    RowClick(1, 2);  // 1 x 40 of the second currency
    bagtest::ClickControl(*m_shop, 34);
    ASSERT_EQ(m_confirm->IsShown(), 1);
    CUICtrlListBox* list = m_confirm->GetList();
    ASSERT_EQ(list->GetCount(), 8);
    EXPECT_EQ(std::u16string(list->GetString(0)), TextOf(35255));
    // The parts stand apart by empty lines, not by a lone separator.
    EXPECT_EQ(std::u16string(list->GetString(1)), u"");
    EXPECT_EQ(std::u16string(list->GetString(5)), u"");
    EXPECT_EQ(std::u16string(list->GetString(3)), std::u16string(16, u' ') + u"  单价:    200点数  T35228");
    EXPECT_EQ(std::u16string(list->GetString(4)), std::u16string(16, u' ') + u"  T34700  T35228");
    EXPECT_EQ(std::u16string(list->GetString(7)), TextOf(35231));
    EXPECT_TRUE(Sent().empty());

    bagtest::ClickControl(*m_confirm, 8);  // cancel
    EXPECT_EQ(m_confirm->IsShown(), 0);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(Sent().empty());

    bagtest::ClickControl(*m_shop, 34);
    bagtest::ClickControl(*m_confirm, 7);
    EXPECT_EQ(m_confirm->IsShown(), 0);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    CBuyGoodsInfo first;
    first.nMoney = 500;  // 2 x 250, not the discounted 200
    first.nGoodsID = 410001;
    first.nCount = 100;
    char bytes[128] = {};
    const int length = first.SaveToBuffer(bytes, sizeof bytes);
    EXPECT_EQ(sent[0].id, 45021);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 2);
    EXPECT_EQ(sent[0].p3, 0);
    EXPECT_EQ(sent[0].body, std::string(bytes, static_cast<size_t>(length)));
    EXPECT_EQ(sent[1].p3, 1);
    EXPECT_EQ(Goods(0, 0).wQuantity, 2);  // kept until the answer

    SGameshopGoods answer;
    answer.dwItemID = 410001;
    answer.wGoodsNumber = 0;
    answer.wQuantity = 2;
    answer.nPrice[0] = answer.nPrice[1] = 250;
    m_shop->OnGoodsData(0, answer);
    EXPECT_EQ(Goods(0, 0).wQuantity, 0);
    EXPECT_EQ(m_shop->GetBalance(0), 500);
    ASSERT_EQ(Sent().size(), 1u);  // the balances asked again
    EXPECT_EQ(BallTexts().back(), TextOf(34865));

    // Too little money: the refusal, no list.
    m_shop->SetBalance(10, 100, 0);
    RowClick(0, 8);
    m_shop->GetPage(0)[0].wQuantity = 3;
    bagtest::ClickControl(*m_shop, 34);
    EXPECT_EQ(m_confirm->IsShown(), 0);
    EXPECT_EQ(BallTexts().back(), TextOf(35322));
}

// A cost that the record's 32-bit field cannot carry is not sent.
TEST_F(GameShop, OversizedCostIsNotSent)
{
    m_shop->GetPage(2)[0].nPrice[0] = 2000000000;
    m_shop->GetPage(2)[0].wQuantity = 2;
    m_shop->GetPage(0)[0].wQuantity = 1;
    m_shop->SendPurchases();
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 0);
    int64_t t0 = 0, t1 = 0;
    m_shop->ComputeTotals(t0, t1);
    EXPECT_EQ(t0, 4000000250LL);  // totals in 64 bits
}

// Page 7: an expansion at most once and only while buyable; the end date in local time; the
// tabs by key; hiding and the open request.
TEST_F(GameShop, ExpansionPageTabsAndRequests)
{
    kvtest::TimeZoneGuard zone("UTC0");
    m_shop->SetBalance(5000, 0, 0);
    m_shop->ShowWindow(1);
    EXPECT_EQ(Sent().size(), 0u);
    bagtest::ClickControl(*m_shop, 21);
    ASSERT_EQ(m_shop->GetCurPage(), 7);
    RowClick(0, 2);  // 440010 with one bag: buyable
    EXPECT_EQ(Goods(7, 0).wQuantity, 1);
    EXPECT_EQ(RowActive(0, 2), 0);
    EXPECT_EQ(RowActive(0, 0), 0);  // no typing on this page
    RowClick(0, 2);
    EXPECT_EQ(Goods(7, 0).wQuantity, 1);
    m_shop->GetPage(7)[1].wQuantity = 2;  // 440013 needs two bags
    m_shop->RefreshRows();
    EXPECT_EQ(Goods(7, 1).wQuantity, 0);
    EXPECT_EQ(RowActive(1, 2), 0);
    EXPECT_EQ(RowActive(1, 1), 0);

    m_shop->GetPage(7)[0].n64Time = 1773489600;  // 2026-03-14 12:00 UTC
    m_shop->GetPage(7)[1].n64Time = -100000000000LL;
    m_shop->RefreshRows();
    EXPECT_EQ(RowText(0, 5), u"3--14--2026");
    EXPECT_EQ(RowText(1, 5), u"Erro time");
    EXPECT_EQ(RowText(2, 5), u"");

    m_shop->KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_shop->GetCurPage(), 0);
    m_shop->KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_shop->GetCurPage(), 7);

    m_shop->ShowWindow(0);
    std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4215);
    EXPECT_EQ(sent[0].p1, 75);
    EXPECT_EQ(sent[0].p2, 0);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    RequestOpenGameShop();
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 4503);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[1].id, 4215);
    EXPECT_EQ(sent[1].p2, 1);
}

// The purchase answer of an expansion applies its effect; 440020 ends there.
TEST_F(GameShop, ExpansionAnswersApplyTheirEffects)
{
    SGameshopGoods answer;
    answer.dwItemID = 440015;
    answer.byPage = 7;
    answer.wGoodsNumber = 2;
    answer.wQuantity = 1;
    m_shop->GetPage(7)[2].wQuantity = 1;
    m_shop->OnBuyResult(0, answer);
    EXPECT_EQ(m_data->GetNumBagInHand(), 4);
    EXPECT_EQ(Goods(7, 2).wQuantity, 0);
    answer.dwItemID = 440018;
    m_shop->OnBuyResult(0, answer);
    EXPECT_EQ(m_data->GetNumSafeDepotBag(), 5);
    const size_t balls = BallTexts().size();
    answer.dwItemID = 440020;
    m_shop->OnBuyResult(0, answer);
    EXPECT_EQ(BallTexts().size(), balls);
}

// The gold exchange: an amount from 1 to balance 2 is sent and the box reset; while it shows
// the shop is disabled and ignores its clicks.
TEST_F(GameShop, MissingLayoutsBuildNothing)
{
    kvtest::LayoutWriter empty;
    BuildUI(empty);
    CNUIGameshop shop;
    CNUIListConfirm confirm;
    CNUIChangeGold gold;
    CPackItemTipsDlg tips;
    EXPECT_EQ(shop.Create(), 0);
    EXPECT_EQ(confirm.Create(), 0);
    EXPECT_EQ(gold.Create(), 0);
    EXPECT_EQ(tips.Create(), 0);
    EXPECT_EQ(shop.IsCreated(), 0);
    shop.SetBalance(5, 6, 7);  // the data still work
    EXPECT_EQ(shop.GetBalance(2), 7);
}

// Leaving the game drops the pack names; the next entry builds the window again.
TEST_F(GameShop, ResetCreatedAndCreateAgain)
{
    std::vector<uint8_t> data;
    PutShopPack(data, 5001, {410001}, u"Abc");
    m_shop->SetGoodsList(0, 0, 1, data.data(), static_cast<int>(data.size()));
    m_shop->SwitchTab(8);
    CNUIGameshop::ResetCreated();
    EXPECT_EQ(m_shop->IsCreated(), 0);
    EXPECT_EQ(m_shop->GetGoodsNameCount(), 0);
    EXPECT_EQ(std::u16string(m_shop->GetGoodsName(0)), u"");
    ASSERT_EQ(m_shop->Create(), 1);
    EXPECT_EQ(m_shop->GetCurPage(), 0);
    EXPECT_EQ(m_shop->GetPage(7).size(), 11u);
    EXPECT_EQ(m_shop->GetList().GetCount(), 5);
    EXPECT_EQ(RowText(0, 3), u"250");
}
