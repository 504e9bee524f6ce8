#pragma once
// Consolidation of equipment with scroll materials (panel 28), the daily clearing of its
// consolidation value for points, and the upgrade of three fully consolidated scrolls into
// the scroll of the next quality (panel 27).

class CKVItem;
class CKVPlayer;

// The consolidation request: 1 on success (code 13, or 30 for a great success), else 0.
int ConsolidateEquip(CKVPlayer* player, unsigned short& code);
// The clearing request: 1 on success (code 25), else 0.
int ClearConsolidateEquip(CKVPlayer* player, unsigned short& code);
// Consumes the materials of panel 28 (slots 1-6).
void DeleteScrollCP(CKVPlayer* player);
// 1 when the item's experience fills its grade and its level is grade x 10.
int IsFullLevel(CKVItem* item);
// The success rate of a scroll upgrade: b's experience x 2 over the grade maxima of both.
float ReturnSucValue(CKVItem* a, CKVItem* b);
// The scroll upgrade: 1 on success, else 0 with the code.
int ScrollUp(CKVPlayer* player, unsigned short& code);
void DealScrollOthAttr(CKVPlayer* player, CKVItem* item);
