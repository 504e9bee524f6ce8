#include "rules/data/items/NpcTradeRows.h"

#include "rules/data/schemas/NpcTables.h"

namespace
{
constexpr int kSellerCol = 0;
constexpr int kItemCol = 2;
constexpr int kPriceRateCol = 19;
constexpr int kCountRateCol = 25;

bool InTable(int row)
{
    return row >= 0 && static_cast<DWORD>(row) < g_NpcSellItemsTable.GetMaxLn();
}
}  // namespace

int ReadNpcTradeRow(int sellerKey, int row, uint32_t itemID)
{
    if (sellerKey < 1 || !InTable(row) || itemID == 0xFFFFFFFF) return -1;
    int seller = 0;
    int item = 0;
    g_NpcSellItemsTable.GetIntValue(row, kSellerCol, seller, -1);
    g_NpcSellItemsTable.GetIntValue(row, kItemCol, item, -1);
    return (seller == sellerKey && static_cast<uint32_t>(item) == itemID) ? row : -1;
}

float GetNpcTradePriceRate(int row)
{
    if (!InTable(row)) return 1.0f;
    float rate = 1.0f;
    g_NpcSellItemsTable.GetFloatValue(row, kPriceRateCol, rate, 0.0f);
    return rate;
}

int GetNpcTradeCountRate(int row)
{
    if (!InTable(row)) return 1;
    int rate = 1;
    g_NpcSellItemsTable.GetIntValue(row, kCountRateCol, rate, -1);
    return rate;
}
