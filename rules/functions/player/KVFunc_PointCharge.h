#pragma once
// Small notices shared by the paid forging operations and the shop: the point balance to the
// client, the host's order to store the character file, and the lost-item line of an item
// about to be consumed.

#include <string>

#include "win32/types.h"

class CKVItem;
class CKVPlayer;

// Pack 13701 (code, 0xFFFF, 0xFFFF) with the money record {balance, second, reserve}: 1; 0
// for a null player or without a host.
int SendPointMoneyMsg(CKVPlayer* player, WORD code, int balance, int second, int reserve);
// Host message 1029 {0, 0} for the player's connection: the character file is stored now.
void PostSaveCharacterFile(CKVPlayer* player);
// The lost-item line of an item that an operation consumes (user ID, panel 0, Excel ID, the
// GUID as text); the stored real Excel ID stands for a placeholder item.
void WriteConsumedItemLine(DWORD userID, const CKVItem* item, const char* source, int line);
// The item when the player's panel lists exactly one (the last listed item otherwise with
// `last`); null for none, for several without `last`, or for a null player.
CKVItem* SoleItemOfPanel(CKVPlayer* player, int panel, bool last = false);
// The item's additional-effect description in the log's code page.
std::string ItemAddEffectTextGbk(CKVItem* item);
