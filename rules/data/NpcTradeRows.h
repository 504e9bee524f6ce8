#pragma once
// Readers of the NPC sale table (g_NpcSellItemsTable) for an NPC purchase: the check of a
// sale row and its price and count factors.

#include <cstdint>

// The row when it lies in the table and holds `sellerKey` in column 0 and `itemID` in
// column 2; -1 otherwise, and for a seller key below 1 or the item ID 0xFFFFFFFF.
int ReadNpcTradeRow(int sellerKey, int row, uint32_t itemID);
// Column 19 of the row; 1.0 for a row outside the table.
float GetNpcTradePriceRate(int row);
// Column 25 of the row; 1 for a row outside the table.
int GetNpcTradeCountRate(int row);
