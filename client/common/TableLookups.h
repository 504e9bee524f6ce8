#pragma once
// Lookups in the data tables that dialogs all over the program share, two of them with a
// one-entry cache, and the online-time cell that its notice fills.

#include <cstdint>

#include "win32/types.h"

// Column 2 of the id's row in the NPC table; -1 without the table or the row.
int GetExcelTable10Value(int id);
// Column 94 of the id's NPC row; 0 when absent.
int GetExcelTable10Column94(DWORD id);
// The rules' prestige level of a prestige value.
int CalcPrestigeLevel(int prestige);
// Column 5 of the task's reward-task row; -1 without the table. A repeated id answers from
// the cache (first pair -1, -1).
int GetRewardTaskField5(int taskId);
// Column 2 of the task's ranking-task row, cached as above.
int GetExcelTable28Value(int taskId);
// Column 1 of the reward-task row; else 15 when a ranking task has the id; else 0.
int GetTaskTypeByID(int taskId);
// Expression-icon table, key id: column 4 for kinds 0, 2, 5, column 3 for kinds 1, 3, 4
// (0 when absent); 0xFFFFFFFF for other kinds.
DWORD GetTable18ColumnByKind(int kind, DWORD id);
// The online-time cell, 0 at first.
uint32_t* GetOnlineTimeNoticeCell();
// Forgets both caches (the state at program start).
void ResetTableLookupCaches();
