#pragma once
// Lookups that find one row of the task, prestige, effect-group, summon and hireling
// symbol tables by the key in its column 0 and copy it out. A failed lookup leaves the
// caller's record and values as they were.

#include "win32/types.h"

struct SRewardTaskTableData;
struct SSortTaskTableData;
struct SSortTaskPrizeTableData;
struct SPrestigeLevelTableData;

// Record cell k receives column k of the row (for cells read as float, the float's bits).
// 1 when copied; 0 for the ID 0xFFFFFFFF, a negative ID or level, or a key without a row.
int GetRewardTaskDataByID(DWORD id, SRewardTaskTableData& data);
int GetSortTaskDataByID(DWORD id, SSortTaskTableData& data);
int GetSortTaskPrizeDataByID(int id, SSortTaskPrizeTableData& data);
int GetPrestigeLevelDataByLevel(int level, SPrestigeLevelTableData& data);

// Slot s (0 to 7) of an effect group: the effect ID in column 1 + 2s, the value in 2 + 2s.
// 0 for the group -1, another slot or a group without a row.
int GetEffectByGroupID(int group, int slot, int& effectID, int& value);
// The effect ID in column `col` (0 to 89) of an extended effect group, and a value drawn
// between the bounds in columns col + 1 and col + 2 (cut toward zero). Every call seeds the
// random generator with the current time in seconds, so calls within one second draw the
// same value. 0 for the group -1, another column or a group without a row.
int GetEffectByGroupIDEx(int group, int col, int& effectID, int& value);

// Column 1 of the row keyed by the ID, owned by the table; null for 0xFFFFFFFF or no row.
const char* GetSummonIndexByExcelID(DWORD excelID);
const char* GetHousecarlSymbolSystemByNpcID(DWORD npcID);
