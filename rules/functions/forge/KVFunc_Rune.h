#pragma once
// Runes: summoned at random into the summon panel (36) from level 200, upgraded along their
// lines in the upgrade panel (35) with an optional protection item, both counted per day and
// paid in points after the free ones.

class CKVItem;
class CKVPlayer;

// The summon: 1 when a rune was summoned, else 0 with the code.
int FuWenZhaoHuan(CKVPlayer* player, unsigned short& code);
// The upgrade: 1 when the rune was upgraded, else 0 with the code.
int FuWenShengJi(CKVPlayer* player, unsigned short& code);
// The inlay: always 1, nothing changes.
int FuWenXiangQian(CKVPlayer* player, unsigned short& code);
// Points of the summon and the upgrade after `done` of them today.
int GetFuWenZhaoHuanCost(int done);
int GetFuWenShengJiCost(int done);
// The upgrade chance in percent of the rune's Excel ID; -1 when it cannot be upgraded.
int GetFuWenShengJiChance(int excelID);
// Caps the effects of a new rune (Excel IDs 431662-431691).
void CapNewFuWen(CKVItem* rune);
