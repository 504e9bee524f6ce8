#pragma once
// The tooltip of a bare item id (suit name, name and kind, description), for prize items;
// the goods tooltip is SShopGoods::BuildGoodsTooltip (ShopPage.h).
// Kept beside the client code it belongs with: nothing in the program calls it yet; only its
// tests reach it.

#include <cstdint>

struct UI_ITEM_TOOTIPS_DESC;

// 0 for id 0 (the descriptor untouched); else clears it unless flag 0x80, adds the lines, 1.
int BuildItemTooltipByID(int32_t id, UI_ITEM_TOOTIPS_DESC* desc, int flags, int unused1, int unused2);
void AddIDTipsSuitName(int32_t id, UI_ITEM_TOOTIPS_DESC* desc);
void AddIDTipsName(int32_t id, UI_ITEM_TOOTIPS_DESC* desc);
void AddIDTipsDescription(int32_t id, UI_ITEM_TOOTIPS_DESC* desc);
