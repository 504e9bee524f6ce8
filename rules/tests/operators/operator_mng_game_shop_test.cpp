// The game shop: purchase requests checked and sent to the account database, and the answers
// delivered, confirmed and rolled back.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "base/records/CommandInfo.h"
#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/WorldServerAnswers.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::TableRow;

constexpr int kShopGoods = 440300;
constexpr time_t kShopNow = 1800000000;  // 2027-01-15 in every zone east of UTC-8

std::string ShopRows()
{
    return TableRow(14, {{0, "0"}, {1, std::to_string(kShopGoods)}, {3, "10"}, {4, "5"}}) +
           TableRow(14, {{0, "1"}, {1, "440301"}, {3, "50000000"}, {4, "1"}});
}

class ShopPurchaseTest : public testing::Test
{
protected:
    ShopPurchaseTest()
    {
        CORE_Init();
        m_clock.SetTime(kShopNow);
        gFormulaParaSet.g_CustomVersion = 9;
        gFormulaParaSet.SHOPPINGMIN.Shopping_Item_Min = 5;
        gFormulaParaSet.SHOPITEMDISCOUNT.Shop_Item_Discount = 8;
        gFormulaParaSet.ShoppingInfo_Time[0] = 0;
        gFormulaParaSet.ShoppingInfo_Time[1] = 0;
        m_player->SetPoint(100);
        m_player->SetIDUser(77);
    }
    void Buy(int total, int goods, int entry, WORD count, WORD payType)
    {
        CBuyGoodsInfo info;
        info.nMoney = total;
        info.nGoodsID = goods;
        info.nCount = entry;
        uint8_t bytes[64] = {};
        const int length = info.SaveToBuffer(bytes, sizeof(bytes));
        ASSERT_GT(length, 0);
        std::vector<int> data(16, 0);
        std::memcpy(data.data(), bytes, static_cast<size_t>(length));
        m_mng->BuyGoodsFromSys(m_player, 7, count, payType, data.data(), length);
    }
    std::vector<int> Results() const
    {
        std::vector<int> out;
        for (const auto& pack : m_host.PacksOf(13705)) out.push_back(pack.p1);
        return out;
    }
    static int Word(const std::vector<uint8_t>& bytes, size_t at)
    {
        int v = 0;
        std::memcpy(&v, bytes.data() + at, sizeof(v));
        return v;
    }
    BUY_GOODS_RETURN Answer(int goods, int entry, int count, int code = 0)
    {
        BUY_GOODS_RETURN answer{};
        answer.nLength = 48;
        answer.nSerial = 3;
        answer.nCode = code;
        answer.nGlobalID = 1014;
        answer.nWord1 = 7;
        answer.nGoodsID = goods;
        answer.nEntry = entry;
        answer.nCount = count;
        answer.nCharge = 30;
        answer.nOrder = 555;
        return answer;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_params;
    plat::TestClock m_clock;
    kvtest::ScopedTableLoad<CPropSaleSysData> m_shop{g_PropSaleSysData, ShopRows()};
    kvtest::ScopedTableLoad<CItemAttribTable> m_itemRows{g_ItemTable, kvtest::FreeItemRows({kShopGoods, 440301})};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(ShopPurchaseTest, APurchaseReservesThePointsAndAsksTheDatabase)
{
    Buy(30, kShopGoods, 0, 3, 0);
    ASSERT_EQ(m_host.worldCmds.size(), 1u);
    const auto& cmd = m_host.worldCmds[0];
    EXPECT_EQ(cmd.header, (std::vector<WORD>{319, 2, 2, 0}));
    ASSERT_EQ(cmd.bytes.size(), 44u);
    const std::vector<int> want = {44, m_mng->m_nRequestSerial, 77, 1014, 7, kShopGoods, 0, 3, 0, 30, 0};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Word(cmd.bytes, 4 * i), want[i]) << i;
    EXPECT_EQ(m_player->GetCurrentPoint(), 70);
    EXPECT_TRUE(Results().empty());
}

TEST_F(ShopPurchaseTest, NothingBelowVersionNineAndSilentStops)
{
    gFormulaParaSet.g_CustomVersion = 8;
    Buy(30, kShopGoods, 0, 3, 0);
    gFormulaParaSet.g_CustomVersion = 9;
    Buy(30, -5, 0, 3, 0);      // a forged goods ID
    Buy(30, 440999, 0, 3, 0);  // unknown goods
    m_player->SetPoint(29);
    Buy(30, kShopGoods, 0, 3, 0);  // too few points
    EXPECT_TRUE(m_host.worldCmds.empty());
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(m_player->GetCurrentPoint(), 29);
}

TEST_F(ShopPurchaseTest, RefusedRequestsAnswerWithTheirCode)
{
    Buy(31, kShopGoods, 0, 3, 0);      // wrong total
    Buy(15, kShopGoods, 0, 3, 1);      // the second price
    Buy(655032704, 440301, 1, 99, 0);  // 99 x 50000000 leaves the 32-bit range
    Buy(540, 440013, 30003, 1, 0);     // bag extension 2 without 1
    EXPECT_EQ(Results(), (std::vector<int>{2, 2, 1}));
    ASSERT_EQ(m_host.worldCmds.size(), 1u);       // only the second-price purchase goes out
    EXPECT_EQ(m_player->GetCurrentPoint(), 100);  // pay type 1 reserves nothing
}

TEST_F(ShopPurchaseTest, TheDiscountWindowIsInclusive)
{
    std::tm local{};
    ASSERT_NE(plat::LocalTime(kShopNow, &local), nullptr);
    const int today = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    for (const auto& window : {std::pair{today, today + 5}, std::pair{today - 5, today}})
    {
        m_host.worldCmds.clear();
        gFormulaParaSet.ShoppingInfo_Time[0] = window.first;
        gFormulaParaSet.ShoppingInfo_Time[1] = window.second;
        Buy(30, kShopGoods, 0, 3, 0);
        ASSERT_EQ(m_host.worldCmds.size(), 1u);
        EXPECT_EQ(Word(m_host.worldCmds[0].bytes, 36), 24);  // 8 x 30 / 10
    }
    // A price of exactly the minimum is not discounted.
    gFormulaParaSet.SHOPPINGMIN.Shopping_Item_Min = 10;
    m_host.worldCmds.clear();
    Buy(30, kShopGoods, 0, 3, 0);
    ASSERT_EQ(m_host.worldCmds.size(), 1u);
    EXPECT_EQ(Word(m_host.worldCmds[0].bytes, 36), 30);
}

TEST_F(ShopPurchaseTest, TheAnswerDeliversAndConfirms)
{
    const BUY_GOODS_RETURN answer = Answer(kShopGoods, 0, 3);
    m_mng->BuyGoodsFromSysReturn(0, &answer);
    EXPECT_EQ(GetItemNumByExcelID(kShopGoods, m_player, 0), 3);
    ASSERT_EQ(m_host.worldCmds.size(), 1u);
    EXPECT_EQ(m_host.worldCmds[0].header, (std::vector<WORD>{319, 2, 4, 0}));
    ASSERT_EQ(m_host.worldCmds[0].bytes.size(), 20u);
    EXPECT_EQ(Word(m_host.worldCmds[0].bytes, 8), 555);
    EXPECT_EQ(Word(m_host.worldCmds[0].bytes, 12), 0);
    EXPECT_EQ(Results(), std::vector<int>{0});
    EXPECT_EQ(m_player->GetReflushRemnantMoneyState(), 1);
}

TEST_F(ShopPurchaseTest, AMissingExtensionRollsTheDeliveryBack)
{
    const BUY_GOODS_RETURN answer = Answer(440013, 30003, 1);
    m_mng->BuyGoodsFromSysReturn(0, &answer);
    EXPECT_FALSE(m_player->IfHaveFunctionalItem(440013));
    ASSERT_EQ(m_host.worldCmds.size(), 1u);
    EXPECT_EQ(Word(m_host.worldCmds[0].bytes, 12), 5);
    EXPECT_EQ(Results(), std::vector<int>{5});

    CKVPlayer::SFunctionalItem first;
    first.nExcelID = 440010;
    m_player->AddFunctionalItem(first);
    m_mng->BuyGoodsFromSysReturn(0, &answer);
    EXPECT_TRUE(m_player->IfHaveFunctionalItem(440013));
    EXPECT_EQ(Results(), (std::vector<int>{5, 0}));
    EXPECT_EQ(m_host.PacksOf(13730).size(), 1u);
}

TEST_F(ShopPurchaseTest, AnAnswerMetByABusyFlagDeliversNothing)
{
    m_player->SetPointChargeFlag(1);
    m_player->SetPaidOptFlag(1);
    const BUY_GOODS_RETURN answer = Answer(kShopGoods, 0, 3);
    m_mng->BuyGoodsFromSysReturn(0, &answer);
    EXPECT_EQ(GetItemNumByExcelID(kShopGoods, m_player, 0), 0);
    EXPECT_TRUE(Results().empty());
    ASSERT_EQ(m_host.worldCmds.size(), 1u);
    EXPECT_EQ(Word(m_host.worldCmds[0].bytes, 12), 0);
    EXPECT_EQ(m_player->GetPointChargeFlag(), 0);
    EXPECT_EQ(m_player->GetPaidOptFlag(), 0);
}

TEST_F(ShopPurchaseTest, ADatabaseRefusalDeliversAndConfirmsNothing)
{
    const BUY_GOODS_RETURN answer = Answer(kShopGoods, 0, 3, 17);
    m_mng->BuyGoodsFromSysReturn(0, &answer);
    EXPECT_EQ(GetItemNumByExcelID(kShopGoods, m_player, 0), 0);
    EXPECT_TRUE(m_host.worldCmds.empty());
    EXPECT_EQ(Results(), std::vector<int>{17});
}
}  // namespace
