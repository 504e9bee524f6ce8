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

class CKVItem;

// The eight advanced-effect flags and effect numbers a bought item gets from its NPC sale
// row (pairs in columns 3 + 2k / 4 + 2k; column 20 keeps the item's own active effects).
// 0 for no item or a negative row, else 1.
int ReadNpcTradeItemEffects(const CKVItem* item, int row, int flags[8], unsigned char effects[8]);
// The same from an item sale row (columns 5 to 12, -1 empty; column 13 keeps).
int ReadSaleItemEffects(const CKVItem* item, int row, int flags[8], unsigned char effects[8]);
// Hand those flags and effects to the item (ChangeItemEffect): 1 done, 0 refused.
int ApplyNpcTradeItemEffects(CKVItem* item, int row);
int ApplySaleItemEffects(CKVItem* item, int row);
