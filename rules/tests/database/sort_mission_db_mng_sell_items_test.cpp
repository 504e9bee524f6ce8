// The game shop's data of the ranking-mission manager: default goods dropped on exchange,
// packages, and special goods with their stock.
#include <gtest/gtest.h>

#include <vector>

#include "rules/data/items/SellItemTradePackage.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/database/SortMissionDBMng.h"
#include "testing/base/table_load.h"
#include "win32/clock.h"

namespace
{
class SellItemsTestDB : public CSortMissionDBMng
{
public:
    SellItemsTestDB() : CSortMissionDBMng(nullptr, 0, 0) {}
    using CSortMissionDBMng::SwapSellItemInfo;
    using CSortMissionDBMng::SwapSellItemPackageInfo;
    using CSortMissionDBMng::SwapSpecialSellItem;
};

SSellItemTrade SellItemsTestGood(uint32_t id, int price, uint32_t price2 = 0, uint8_t kind = 0)
{
    SSellItemTrade good;
    good.dwItemID = id;
    good.nPrice = price;
    good.nUpperPrice = price;
    good.dwPrice2 = price2;
    good.dwUpperPrice2 = price2 & SSellItemTrade::PRICE_MASK;
    good.byKind = kind;
    return good;
}
}  // namespace

TEST(SortMissionDBMngSellItems, GoodsEqualToTheirDefaultsAreDropped)
{
    plat::TestClock clock;
    clock.SetTime(1000);
    kvtest::ScopedTableLoad sale(
        g_PropSaleSysData, kvtest::TableRow(14, {{0, "1"}, {1, "500001"}, {3, "80"}, {4, "3"}}), kvtest::TABLE_TEXT);
    SellItemsTestDB db;
    std::vector<SSellItemTrade> list = {
        SellItemsTestGood(500001, 80, 3),               // the defaults: dropped
        SellItemsTestGood(440022, 15),                  // a functional item's defaults: dropped
        SellItemsTestGood(500001, 80, 3, 1),            // a package record stays
        SellItemsTestGood(500001, 81, 3),               // another price stays
        SellItemsTestGood(500001, 80, 3 | (1u << 30)),  // flag A stays
        SellItemsTestGood(500002, 0),                   // no row: defaults 0, 0: dropped
    };
    db.SwapSellItemInfo(&list);
    EXPECT_EQ(db.GetSellItemFlushTime(), 1000);
    ASSERT_EQ(db.GetSellItemInfoSize(), 3u);
    EXPECT_EQ(db.GetSellItemInfoBegin()->byKind, 1);
    EXPECT_EQ(db.GetSellItemInfo(500001)->byKind, 1);
    EXPECT_EQ(db.GetSellItemInfoByIndex(1)->nPrice, 81);
    EXPECT_EQ(db.GetSellItemInfoByIndex(3), nullptr);
    EXPECT_TRUE(list.empty()) << "the caller gets the previous list";

    std::vector<SSellItemTrade> only = {SellItemsTestGood(500001, 80, 3)};
    clock.SetTime(2000);
    db.SwapSellItemInfo(&only);
    EXPECT_EQ(db.GetSellItemInfoBegin(), nullptr);
    EXPECT_EQ(db.GetSellItemFlushTime(), 2000);
}

TEST(SortMissionDBMngSellItems, PackagesAndTheirByteSize)
{
    SellItemsTestDB db;
    EXPECT_EQ(db.GetSellItemPackageInfo(0), nullptr);
    SSellItemTradePackageVector list;
    for (uint32_t id : {7u, 9u})
    {
        SSellItemTradePackage* package = NewSellItemTradePackage(28 + 4 * id);
        package->dwID = id;
        package->SetEntryCount(id);
        list.push_back(package);
    }
    db.SwapSellItemPackageInfo(&list);
    EXPECT_EQ(db.GetSellItemPackageInfoSize(), 2u);
    EXPECT_EQ(db.GetSellItemPackageByteSize(), 28u + 28 + 28 + 36);
    EXPECT_EQ(db.GetSellItemPackageInfo(9), db.GetSellItemPackageInfoByIndex(1));
    EXPECT_EQ(db.GetSellItemPackageInfoByIndex(2), nullptr);
    db.SwapSellItemPackageInfo(nullptr);
    EXPECT_EQ(db.GetSellItemPackageInfoSize(), 0u);
}

TEST(SortMissionDBMngSellItems, SpecialGoodsKeepTheirStock)
{
    plat::TestClock clock;
    clock.SetTime(500);
    SellItemsTestDB db;
    SSpecialSellItemMap map;
    map[{1, 5, 40001}] = {0, 2, 100};
    map[{1, 5, 40002}] = {0, -4, 100};
    db.SwapSpecialSellItem(&map);
    EXPECT_EQ(db.GetSpecialSellItemNumber(40001, 5, 1), 2);
    EXPECT_EQ(db.GetSpecialSellItemNumber(40002, 5, 1), 0) << "a negative stock reads 0";
    EXPECT_EQ(db.GetSpecialSellItemNumber(40001, 5, 2), -1);
    EXPECT_TRUE(db.BuySpecialSellItem(40001, 5, 2, 3)) << "no stock kept: no limit";
    EXPECT_FALSE(db.BuySpecialSellItem(40001, 5, 1, -1));
    EXPECT_TRUE(db.BuySpecialSellItem(40001, 5, 1, 0));
    EXPECT_FALSE(db.BuySpecialSellItem(40001, 5, 1, 3));
    EXPECT_TRUE(db.BuySpecialSellItem(40001, 5, 1, 2));
    EXPECT_EQ(db.GetSpecialSellItemNumber(40001, 5, 1), 0);
    const SSpecialSellItemData& sold = db.GetSpecialSellItemInfo().at({1, 5, 40001});
    EXPECT_EQ(sold.nSoldDelta, 2);
    EXPECT_EQ(sold.tTime, 500);

    // Sales made meanwhile carry over into a freshly loaded map.
    SSpecialSellItemMap fresh;
    fresh[{1, 5, 40001}] = {3, 10, 400};
    db.SwapSpecialSellItem(&fresh);
    EXPECT_EQ(db.GetSpecialSellItemInfo().at({1, 5, 40001}).nSoldDelta, 5);
    EXPECT_EQ(db.GetSpecialSellItemInfo().at({1, 5, 40001}).tTime, 500);
    EXPECT_EQ(db.GetSpecialSellItemNumber(40002, 5, 1), -1);
}
