#pragma once
// Hireling items: their record at creation, the attributes of a summoned hireling, revival,
// and the two messages that show a hireling item to its owner. Game server only.

#include "win32/types.h"

class CKVItem;
class CKVPerson;
class CKVPlayer;
struct SKVItemHirelInfo;

// The hireling panel and the panel of training.
inline constexpr int HIRELING_PANEL = 22;
inline constexpr int HIRELING_EDUCATE_PANEL = 23;
// Client packs: the whole-item update and the hireling replies.
inline constexpr WORD HIRELING_PACK_ITEM = 13324;
inline constexpr WORD HIRELING_PACK_REPLY = 13790;

// The tables a hireling item reads: the NPC of its item-table row (column 13), the weights of
// its symbol-table row (strength, wisdom, agility, constitution: columns 2-5), their sum S
// (1 when 0 or less) and the base roll of column 8 (100 when missing).
struct SHirelingWeights
{
    int npcID = -1;
    int symbolRow = -1;
    int strength = 0;
    int wisdom = 0;
    int agility = 0;
    int constitution = 0;
    int sum = 1;
    int baseRoll = 100;
};
SHirelingWeights ReadHirelingWeights(int excelID);

// The item's whole-item update as pack 13324 {p1, 1, 0} to the net ID; with `panel` 0 or more
// the record's panel is that and its flag 1. 0 when nothing was sent (no item, no net ID or
// a record longer than `maxLength`).
int SendHirelingItemUpdate(int netID, CKVItem* item, WORD p1, int panel = -1, int maxLength = 6265);

// One lost-item log line, then the item deleted from the player (count 65535).
void DeleteHirelingPanelItem(CKVPlayer* player, CKVItem* item);

// Gives a hireling item its record at creation (phase held at 15, the four points rolled from
// the symbol table), awakens it when asked and sends it: 1.
int CalcHirelingAttribute(CKVItem* item, int phase, int netID, int awaken, int star);
// A summoned hireling's level, points, HP/MP, attack, defence, hit and dodge from the record
// (the birth item's own when null); a person without a birth item stops after HP/MP.
void ApplyHirelingAttributes(CKVPerson* person, int level, const SKVItemHirelInfo* record);
// Full HP and MP of the item's level from the raw weights; the record alive again.
void ReviveHirelingRecord(CKVItem* item);
// Clears the item's four points: 1; 0 when both are null.
int KV_Attrib_Housecarl_Compute(CKVPlayer* player, CKVItem* item);
// The hireling information of the item to the player (13790 {8, 1, 0}).
void KV_Attrib_Housecarl_UpdateInfo(CKVItem* item, CKVPlayer* player);
// The item with its level and phase to the player (13324 {22, 1, 0}).
void KV_Attrib_Housecarl_HCSymbol(CKVPlayer* player, CKVPerson* person, CKVItem* item);
