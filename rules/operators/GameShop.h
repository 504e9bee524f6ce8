#pragma once
// Helpers of the game shop's purchases: goods resolved to items, the built-in price list of the
// functional items and the shop's notices and logs.

#include <vector>

#include "win32/types.h"

class CKVItem;
class CKVOperatorMng;
class CKVPlayer;

// Resolves the goods (a goods ID of 0 or more, or a sale package by its negation) to goods IDs
// and creates `count` items of every goods ID that is no functional item: 0, or 1313 (unknown
// package), 1235 (a package of more than 10), 8939 (an item could not be made; nothing kept).
int CreateGoodsItems(std::vector<CKVItem*>& items, std::vector<int>& goodsIDs, int goodsID, int count);
// The built-in price of a functional item's (goods ID, entry number): true with the price.
bool GetGameShopBuiltinPrice(int goodsID, int entry, int& price);
// Destroys the items and empties the list.
void DestroyGoodsItems(std::vector<CKVItem*>& items);
// Pack 13705 (code, word1, count) with the purchase record {total, goods, entry}.
void SendBuyGoodsResult(CKVPlayer* player, WORD code, WORD word1, WORD count, int total, int goodsID, int entry);
// The operation-log line of the shop: the player's name and account and the numbers.
void WriteGameShopLog(CKVOperatorMng& mng, CKVPlayer* player, int type, const char* text);
// count x price within the 32-bit range; false when the product leaves it.
bool GameShopTotal(int count, int price, int& total);
