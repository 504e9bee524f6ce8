#pragma once
// Hireling items: the int columns of the item tables and the hireling maximum formulas.

#include <cstdint>

#include "win32/types.h"

class CKVItem;
class CKVObject;
class CKVPlayer;
struct SSTOCUpdateItemChildInfo;

// 1 while the GM has banned the hireling functions (summoning and fusing); 0 at load.
extern int gGMForbidGuard;

// Hireling items: Excel IDs 440592-440689, 440693-440700 and 442100-442544.
int IsHousecarlItem(DWORD excelID);

// An int cell of the item's row in its item attribute table (found flag optional): -1 for
// Excel ID -1 and for items whose table type has no attribute table (found untouched); 0
// with found 0 when the row is missing.
int GetItemTableDataInt(int excelID, int column, int* found);
// (c x C3 + a x C2 x b + d) x C1 of sections "KV_Attrib_Housecral_HPMAX" and "..._MPMAX":
// a the level, b the quality, c an attribute figure, d the NPC table's base.
float KV_Attrib_Housecral_HPMAX(int a, float b, int c, float d);
float KV_Attrib_Housecral_MPMAX(int a, float b, int c, float d);
// (c x g + a x b x f + d) x e: the same form with its three factors given.
float KV_Attrib_Housecarl_BaseValueEx(int a, float b, int c, float d, float e, float f, float g);
// A hireling's base attribute from its weight `value` out of `divisor` and its `base` level:
// (base + value) x value / divisor x Normal; the ByExcel form multiplies by the square root
// of the phase. Truncated toward zero, 0 when negative and for a divisor of 0.
int KV_GetHousecarlBaseValue(int value, int divisor, int ignored, float base);
int KV_GetHousecarlBaseValueByExcel(int value, int divisor, int ignored, float base, int phase);
// value x count x factor / divisor x Normal + addend, truncated, 0 when negative or for a
// divisor of 0.
int KV_Attrib_Housecarl_GetBaseValue(int value, int divisor, int count, float factor, int addend);
// (count x factor + value) x value / divisor x Addition, the same way.
int KV_Attrib_Housecarl_Addition(int value, int divisor, int count, float factor);
// count x factor x value / divisor, the same way, no parameter.
int KV_Attrib_Housecarl_GetAddValue(int value, int divisor, int count, float factor);
// points x C1 of the formula's section; 0.0 when negative.
float KV_Attrib_Housecarl_PAttack(int points);
float KV_Attrib_Housecral_PDefence(int points);
float KV_Attrib_Housecral_MAttack(int points);
float KV_Attrib_Housecral_MDefence(int points);
// (level x growth x C2 + points x C3 + base) x C1 of the formula's section; not clamped.
float KV_Attrib_Housecral_Hit(int level, float growth, int points, float base);
float KV_Attrib_Housecral_Hide_Hit(int level, float growth, int points, float base);
// The symbol effect of a symbol-table row by level: column 19 below level 1, else the band
// level x 5 / "SummonLevelLimit" (0-4) of columns 14-18, falling back over missing (-1)
// cells to lower bands and to column 19.
DWORD KV_GetHousecarlEffectIDByLevel(int symbolRow, int level);
// The same for the symbol-table row of the NPC.
DWORD KV_GetHousecarlEffectIDByNPCID(DWORD npcId, int level);
// The model of a phase: the NPC table's column 8 up to phase 2, else column 9 + phase / 3 - 1
// of the symbol-table row (phase held at 15); a missing cell gives -1.
DWORD KV_GetHousecarlShapeIDByPhase(int symbolRow, int phase, int npcRow);
// Sets up the item's hireling record from the tables (NPC ID from the item row's column 13,
// starting level, experience, phase, a rolled quality, the maximum HP and MP and the four
// base values) unless it has a record whose level is not 0; a record of level 0 keeps its
// other words (name, summoned flag).
void KV_InitHousecarlItemLevel(CKVItem* item);
// The same computation for the client, into the hireling fields of the update record (the
// next-level experience only while level + 1 is below 198); no record, no manager, no host.
void KV_InitHousecarAtClient(DWORD excelID, SSTOCUpdateItemChildInfo& info);
// The training step of the hireling items in a player's training panel, told of each
// experience gain of the player (HirelingEducate.cpp).
void KV_HCEducate_Running(CKVPlayer* player, int64_t gain);
// Adds (add nonzero) or takes back `value` of the hireling share behind bonus attribute
// 60-63 (bases 157, 160, 159, 158): the bonus becomes (base + extra) x factor + extra, cut
// toward zero. Any other attribute is set to 0.
void ChangeHousecarlAttrib(CKVObject* person, int attribute, int value, int add);
// Puts the hireling item's star effects on the player (on 1) or takes them off (on 0), once:
// the item's hireling-effect flag tells whether they are on. Nothing without a player, an
// item or its hireling record.
void HoursecarlEffectToPlayer(CKVPlayer* player, CKVItem* item, int on);
// The experience potion of the summoned hireling (item at panel 22, (0, 0)): `levels` levels
// up, its experience that of the new level (also in the item's record, whose level word
// stays), then the level-up and the hireling's data to the owner. 0 done, 1 nothing done.
int KV_Housecarl_ExpMedichion(CKVPlayer* player, int levels);
// Makes `count` (1-100) hireling items of the Excel ID for the player: wear at most 1, put
// into the bag with their hireling set-up (level capped at "GLB" "MaxHirelingLevel"); an item
// without room falls into the current room as a plain item, or is destroyed without one.
void BirthHireitemFun(CKVPlayer* player, int excelID, int count, int phase, int compound, int level);
