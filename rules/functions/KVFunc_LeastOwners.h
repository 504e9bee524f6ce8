#pragma once
// Rules that other features own and the soul operations call; their owners give them their
// full bodies.

#include <string>

#include "win32/types.h"

class CKVItem;
class CKVPlayer;

// The description of the item's additional-effect slots 16-23, one line each.
void BuildItemAddEffectText(CKVItem* item, std::u16string& out);
// Gives the player the essence of the giving soul back and consumes it: 1 consumed, else 0.
int ReturnSoldEssence(CKVPlayer* player, CKVItem* item, DWORD* others);
