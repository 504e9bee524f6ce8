#pragma once
// Steps that the equipment forging rules share: the lost-item line of an item leaving the
// game, its deletion, the point charge's notices to the host and the client, and the packed
// daily counters (day number in the upper 16 bits, that day's count in the lower 16).

#include "win32/types.h"

class CKVItem;
class CKVPlayer;

// The lost-item line "读取角色<%d>文件疑似丢失道具 ..." of the item with the player's account ID
// and `number` in the panel field; the Excel ID is replaced by attribute 100 for the
// placeholder item. Nothing for a null item.
void WriteForgeLostLine(const CKVPlayer* player, const CKVItem* item, int number, const char* source, int line);
// The lost-item line, then the item deleted by the item manager (its 13327 with 0xFFFF).
void ConsumeForgeItem(CKVPlayer* player, CKVItem* item, int number, const char* source, int line);
// Host message 1029 (two zero words, the player's net ID): the character file is stored now.
void SendForgeSaveFileMsg(const CKVPlayer* player);
// Pack 13701 (0, 0xFFFF, 0xFFFF) with the player's points, 0 and the gold reserve.
void SendForgePointBalance(const CKVPlayer* player);
// Today's count of a packed daily counter; 0 for another day.
int ForgeDailyCount(DWORD counter);
// The packed counter of today with that count.
DWORD ForgeDailyCounter(int count);
