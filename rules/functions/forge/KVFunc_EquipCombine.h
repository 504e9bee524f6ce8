#pragma once
// Equipment combination: three pieces of an "EquipUpdate_1" recipe in the combination panel
// (27) become one new piece for points; three scrolls there go to the scroll upgrade. And the
// carry-over of sockets, gems, effects and star level from an old item to a new one.

class CKVItem;
class CKVPlayer;

// The combination request: 1 on success (code 13), else 0 with the code (0 without a code for
// a null player).
int ComEquid(CKVPlayer* player, unsigned short& code);
// 1 for an item of item-table type 2 or 10 whose UI type is not 31; null 11, else 2.
int IsGoodsCanCom(CKVItem* item, unsigned short& code);
int LgcEquipCombine(CKVPlayer* player);
// Carries sockets, gems (up to three, also reported in `gems`), effects and star level from
// `oldItem` to `newItem`: 1, or 0 for a null player or item, the same item twice, or gems
// without sockets (`gemsMoved` 1).
int InheritBuffFromLowItem(CKVPlayer* player, CKVItem* oldItem, CKVItem* newItem, CKVItem** gems, int& gemsMoved);
// One socket opened on the item through the socket item 423372; attribute 47 becomes
// `base` + 1.
void OpenSocketOnItem(CKVPlayer* player, CKVItem* item, int base);
