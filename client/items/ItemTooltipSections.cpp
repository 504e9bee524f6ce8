#include "client/items/ItemTooltipSections.h"

void AddItemTipsAttribs(SPDItem*, UI_ITEM_TOOTIPS_DESC*, int, int) {}
void AddItemTipsStarSoulValue(SPDItem*, UI_ITEM_TOOTIPS_DESC*) {}
void AddItemTipsGemAttribs(SPDItem*, UI_ITEM_TOOTIPS_DESC*) {}
void AddItemTipsScrollGemAttribs(SPDItem*, UI_ITEM_TOOTIPS_DESC*) {}
void AddItemTipsSuit(SPDItem*, UI_ITEM_TOOTIPS_DESC*) {}
