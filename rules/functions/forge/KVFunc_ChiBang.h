#pragma once
// Wings upgraded into the next wing of their table row, and general souls raised one level at
// one of their eight positions.

#include "win32/types.h"

class CKVPlayer;

// The wing's Excel ID when the compound work panel (12) holds exactly one item and a wing
// upgrade row names it; -1 otherwise.
int Is_ChiBangSengjiItem(CKVPlayer* player);
// Upgrades that wing: 1 done; -1 refused (nothing taken) or the product merged into a stack;
// 0 when the wing is gone. The materials are taken only once the product exists and fits.
int ChiBangSengji(CKVPlayer* player);
// Position 0-7 of the materials 423495-423502; -1 for any other ID.
int JiangHunUpdateLevelPos(int excelID);
// Raises one position of the general soul of panel 51 (column 0) with the material of column
// 1: 1 done, 0 refused with its roll text. The code is not written.
int JiangHunUpdateLevel(CKVPlayer* player, WORD& code);
