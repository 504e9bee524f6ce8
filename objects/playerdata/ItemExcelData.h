#pragma once
// Cells of an item's own table, chosen by the item's table type (types 1, 7, 8, 9 the item
// table, 2, 10, 111-116 the equipment table, 3, 4, 5, 11 the four further item tables).

#include <cstdint>

#include "win32/types.h"

// The signed cell; -1 for Excel id -1, an item of no table, or a missing row.
int GetItemExcelDataInt(DWORD excelID, int column);
// The float cell; the largest finite float where GetItemExcelDataInt answers -1.
float GetItemExcelDataFloat(DWORD excelID, int column);
// Whether the item's table has a row for the id.
bool HasItemExcelRow(DWORD excelID);
// The footprint (height, width) of a size class: 1 -> 1x2, 2 -> 1x3, 3 -> 1x4, 4 -> 2x1,
// 5 -> 2x2, 6 -> 2x3, 7 -> 2x4, -1 -> 0x0, others 1x1.
void GetCubageBySizeClass(int sizeClass, int& height, int& width);

// Ghost items: UI item type 7.
int IsGhostItem(DWORD excelID);
// Columns 1 to 4 of the item's row in the ghost-pot table; the values are left as they were
// without the table or the row.
void GetGhostItemData(DWORD excelID, int& v1, int& v2, int& v3, int& v4);
