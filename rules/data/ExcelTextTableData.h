#pragma once
// Typed cell reads from the catalogued tables, by key or by row number.
//
// By key: the row is the first whose cell in the type's key column equals the key (as an
// int); on the table's ID column that row comes from the ID index, which a table read from
// a text file does not have. By row: 0 to the row count - 1.
//
// Found: `found` (when given) is 1 and the result is the table's cell, or its column's
// default for a cell holding the default; the fallback (0xFFFFFFFF, 0.0, -1, 0, the empty
// text) only for a column outside the table. Not found (no table, a key column of -1, no
// such row): `found` is 0 and the result is 0, 0.0 or null.

#include <cstdint>

#include "rules/data/ExcelTextTableType.h"
#include "win32/types.h"

DWORD GetExcelTextTableDataDWORD(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, int* found);
DWORD GetExcelTextTableDataDWORDByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, int* found);
float GetExcelTextTableDataFloat(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, int* found);
float GetExcelTextTableDataFloatByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, int* found);
int GetExcelTextTableDataInt(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, int* found);
int GetExcelTextTableDataIntByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, int* found);
uint64_t GetExcelTextTableDataDWORD64(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, int* found);
uint64_t GetExcelTextTableDataDWORD64ByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, int* found);

// The table copies the cell's text into `buf` (at most size - 1 bytes and a terminator) and
// the buffer is returned. Only flexible tables have text columns; every other table copies
// the empty text, and a flexible table's numeric column leaves the buffer as it was. A null
// buffer or a size of 0 is written nothing (the result is still the buffer).
const char* GetExcelTextTableDataString(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, char* buf, DWORD size,
                                        int* found);
const char* GetExcelTextTableDataStringByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, char* buf, DWORD size,
                                             int* found);
