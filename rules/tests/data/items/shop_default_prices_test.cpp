#include <gtest/gtest.h>

#include "rules/data/items/ShopDefaultPrices.h"
#include "rules/data/schemas/NpcTables.h"
#include "testing/base/table_load.h"

TEST(ShopDefaultPrices, FunctionalItemsHaveFixedPrices)
{
    struct SCase
    {
        int item;
        bool functional;
        int price;
    };
    const SCase cases[] = {{440010, true, 400}, {440011, true, 272}, {440018, true, 650}, {440019, false, 0},
                           {440020, true, 699}, {440022, true, 15},  {440023, true, 20},  {440009, false, 0},
                           {440024, false, 0},  {-1, false, 0}};
    for (const SCase& c : cases)
    {
        EXPECT_EQ(IfFunctionalItem(c.item), c.functional) << c.item;
        int price = 7;
        int price2 = 7;
        EXPECT_EQ(GetFunctionalItemDefaultPrice(c.item, price, price2), c.functional) << c.item;
        EXPECT_EQ(price, c.price) << c.item;
        EXPECT_EQ(price2, 0) << c.item;
    }
}

TEST(ShopDefaultPrices, OtherItemsTakeTheItemSaleTable)
{
    kvtest::ScopedTableLoad sale(g_PropSaleSysData,
                                 kvtest::TableRow(14, {{0, "1"}, {1, "440019"}, {3, "80"}, {4, "3"}}) +
                                     kvtest::TableRow(14, {{0, "2"}, {1, "500100"}, {3, "12"}}) +
                                     kvtest::TableRow(14, {{0, "3"}, {1, "440022"}, {3, "1"}, {4, "1"}}),
                                 kvtest::TABLE_TEXT);
    struct SCase
    {
        int item;
        bool found;
        int price;
        int price2;
    };
    const SCase cases[] = {
        {440019, true, 80, 3},   // not functional: the table's row
        {500100, true, 12, -1},  // empty column 4: the read's start value
        {440022, true, 15, 0},   // functional: the fixed price, not the row
        {500101, false, 0, 0},   // no row
    };
    for (const SCase& c : cases)
    {
        int price = 7;
        int price2 = 7;
        EXPECT_EQ(GetSellItemDefaultPrice(c.item, price, price2), c.found) << c.item;
        EXPECT_EQ(price, c.price) << c.item;
        EXPECT_EQ(price2, c.price2) << c.item;
    }
}
