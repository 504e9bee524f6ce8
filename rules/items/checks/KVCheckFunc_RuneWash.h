#pragma once
// Changing one item in place during a compound: re-drawing a rune's advanced effects with a
// washing material, and the war-soul washing and level-up with their odds tables.

#include "win32/types.h"

class CKVItem;

// War-soul odds: the base odds by the war-soul item's attribute 18, and the bonus of up to
// ten material Excel IDs. Zero in this system, which leaves every war-soul roll failing.
inline constexpr int WAR_SOUL_LEVELS = 30;
inline constexpr int WAR_SOUL_MATERIALS = 10;
extern int g_WarSoulBaseOdds[WAR_SOUL_LEVELS];
extern DWORD g_WarSoulMaterialIDs[WAR_SOUL_MATERIALS];
extern int g_WarSoulMaterialOdds[WAR_SOUL_MATERIALS];

// 1 when at least one advanced effect was re-drawn, else 0. Draws r over 0-99 first.
int WashRuneEffects(CKVItem* rune, DWORD material);
// 1 for a null item, 0 after the re-draw, 2 when the roll fails.
int RollCompoundSpecialEffect(CKVItem* item, DWORD material);
// 1 for a null item, 0 after the upgrade (also when the next Excel ID has no item table),
// 2 when the roll fails.
int UpgradeWarSoulItem(CKVItem* item, DWORD material);
