#pragma once
// BuildItemTooltip: the tooltip of an item of the local player's data, section by section,
// each line in the configured colour that tells whether it applies to the player.
//
// Flags: 0x01 restriction lines and gem slots, 0x02 the caller's price (`value`) and the point
// price, 0x04 the sell price, 0x08 the repair section, 0x10 one attribute only (index
// `value`), 0x40 no usage hint, 0x80 append to what the descriptor holds.

#include <cstdint>

class CUICtrlPic;
struct SPDItem;
struct UI_ITEM_TOOTIPS_DESC;

// 0 for a null item (the descriptor untouched); else 1.
int BuildItemTooltip(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value, const SPDItem* shortcut);

// An equipment slot's picture: the item's tooltip built with `flags`, or none without an item.
void SetSlotPicTooltip(CUICtrlPic* pic, SPDItem* item, int flags);

void AddItemTipsTitle(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, const SPDItem* shortcut);
void AddItemTipsSuitName(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsName(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsStrNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsWisdomNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsConNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsDexNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsLevelNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsRaceNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsProfessionNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsSexNeed(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsWear(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsContain(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsRepair(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags);
void AddItemTipsStallTime(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsBindBit0(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsBindBit1(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsLimits(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags);
void AddItemTipsMarks(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsGrade(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsExtraNote(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsRideExtraAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsPrice(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value);
void AddItemTipsDescription(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);
void AddItemTipsBodyguard(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc);

// The item's binding flags: its own byte when 1-199, else column 21 of its row.
uint32_t GetItemBindFlags(const SPDItem* item);
