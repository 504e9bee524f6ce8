#pragma once
// The tooltip's attribute, gem and suit sections: the item's own attribute slots with their
// refine counts, the attributes of inlaid gems and of the stones of scrolls (equal effects of
// several gems merged into one line), the star-soul value, the suit with its members and the
// soldier-soul suit and jewelry-set sections. The builder calls them in its order.

#include <cstdint>

#include "win32/types.h"

struct SPDItem;
struct UI_ITEM_TOOTIPS_DESC;

// Flag 0x10 restricts the lines to slot `value`.
void AddItemTipsAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value);
// The variant for use-effect items (war souls, stamps, scrolls, enchant books).
void AddItemTipsUseEffects(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value);
void AddItemTipsStarSoulValue(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsGemAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsScrollGemAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsSuit(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsSoldierSoulSuit(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsJewelrySets(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);

// The summed values of a later gem's fixed effects equal to `effectID` (only slot
// `checkIndex` when it is 0 or more), less 1.0 each in mode 1; the bits used are cleared in
// `mask`.
float SumGemEffect(const SPDItem* gem, DWORD& mask, int effectID, int checkIndex, int mode);
// The same over a stone's slots 16-23 (only `slot` when it is 16 or more).
float SumScrollGemEffect(const SPDItem* stone, DWORD& mask, int effectID, int slot, int mode);
// 1 for equal ids or equal stone kinds, 0 for other kinds or a stone without a gem row, -1
// when the other id has no gem row or no kind.
int IsSameGemKind(const SPDItem* stone, DWORD otherID);
