#pragma once
// The tooltip's attribute, gem and suit sections. The builder calls them in its order; each
// adds the lines of its kind of data and nothing yet.

struct SPDItem;
struct UI_ITEM_TOOTIPS_DESC;

void AddItemTipsAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value);
void AddItemTipsStarSoulValue(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsGemAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsScrollGemAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsSuit(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
