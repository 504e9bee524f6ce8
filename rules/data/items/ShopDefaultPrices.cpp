#include "rules/data/items/ShopDefaultPrices.h"

#include "rules/data/schemas/NpcTables.h"

namespace
{
struct SShopFunctionalPrice
{
    int nItem;
    int nPrice;
};
constexpr SShopFunctionalPrice kShopFunctionalPrices[] = {
    {440010, 400}, {440011, 272}, {440012, 270}, {440013, 540}, {440014, 400}, {440015, 600}, {440016, 540},
    {440017, 700}, {440018, 650}, {440020, 699}, {440021, 999}, {440022, 15},  {440023, 20},
};

const SShopFunctionalPrice* FindShopFunctionalPrice(int itemID)
{
    for (const SShopFunctionalPrice& entry : kShopFunctionalPrices)
        if (entry.nItem == itemID) return &entry;
    return nullptr;
}
}  // namespace

bool IfFunctionalItem(int itemID)
{
    return FindShopFunctionalPrice(itemID) != nullptr;
}

bool GetFunctionalItemDefaultPrice(int itemID, int& price, int& price2)
{
    const SShopFunctionalPrice* entry = FindShopFunctionalPrice(itemID);
    price = entry ? entry->nPrice : 0;
    price2 = 0;
    return entry != nullptr;
}

bool GetSellItemDefaultPrice(int itemID, int& price, int& price2)
{
    if (IfFunctionalItem(itemID)) return GetFunctionalItemDefaultPrice(itemID, price, price2);
    const int row = g_PropSaleSysData.FindLn(1, itemID);
    if (row < 0)
    {
        price = 0;
        price2 = 0;
        return false;
    }
    price = -1;
    price2 = -1;
    g_PropSaleSysData.GetIntValue(row, 3, price, -1);
    g_PropSaleSysData.GetIntValue(row, 4, price2, -1);
    return true;
}
