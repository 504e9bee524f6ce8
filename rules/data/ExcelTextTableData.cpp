#include "rules/data/ExcelTextTableData.h"

#include <climits>

#include "base/tables/ExcelTableMng.h"

namespace
{
// The table holding the key's row, and the row; null when not found.
CExcelTableMng* FindByKey(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int& row)
{
    DWORD keyCol = 1;
    CExcelTableMng* table = GetExcelTextTableFromType(type, &keyCol);
    if (!table || keyCol == 0xFFFFFFFFu) return nullptr;
    row = table->FindLn(static_cast<int>(keyCol), static_cast<int>(key));
    return row >= 0 ? table : nullptr;
}

// The table when it has the row; null when not found.
CExcelTableMng* FindByRow(ENUM_EXCELTEXTTABLETYPE type, int row)
{
    CExcelTableMng* table = GetExcelTextTableFromType(type, nullptr);
    if (!table || row < 0 || static_cast<DWORD>(row) >= table->GetMaxLn()) return nullptr;
    return table;
}

template <class T>
T ReadCell(CExcelTableMng* table, int row, int col, T fallback, int* found)
{
    if (found) *found = table ? 1 : 0;
    if (!table) return T{};
    T value = fallback;
    table->Get(row, col, value, fallback);
    return value;
}

template <class T>
T ReadByKey(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, T fallback, int* found)
{
    int row = -1;
    CExcelTableMng* table = FindByKey(type, key, row);
    return ReadCell<T>(table, row, col, fallback, found);
}

const char* ReadText(CExcelTableMng* table, int row, int col, char* buf, DWORD size, int* found)
{
    if (found) *found = table ? 1 : 0;
    if (!table) return nullptr;
    table->Get(row, col, buf, size > INT_MAX ? INT_MAX : static_cast<int>(size), "");
    return buf;
}
}  // namespace

DWORD GetExcelTextTableDataDWORD(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, int* found)
{
    return ReadByKey<DWORD>(type, key, col, 0xFFFFFFFFu, found);
}

DWORD GetExcelTextTableDataDWORDByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, int* found)
{
    return ReadCell<DWORD>(FindByRow(type, row), row, col, 0xFFFFFFFFu, found);
}

float GetExcelTextTableDataFloat(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, int* found)
{
    return ReadByKey<float>(type, key, col, 0.0f, found);
}

float GetExcelTextTableDataFloatByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, int* found)
{
    return ReadCell<float>(FindByRow(type, row), row, col, 0.0f, found);
}

int GetExcelTextTableDataInt(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, int* found)
{
    return ReadByKey<int>(type, key, col, -1, found);
}

int GetExcelTextTableDataIntByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, int* found)
{
    return ReadCell<int>(FindByRow(type, row), row, col, -1, found);
}

uint64_t GetExcelTextTableDataDWORD64(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, int* found)
{
    return ReadByKey<uint64_t>(type, key, col, 0, found);
}

uint64_t GetExcelTextTableDataDWORD64ByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, int* found)
{
    return ReadCell<uint64_t>(FindByRow(type, row), row, col, 0, found);
}

const char* GetExcelTextTableDataString(ENUM_EXCELTEXTTABLETYPE type, DWORD key, int col, char* buf, DWORD size,
                                        int* found)
{
    int row = -1;
    CExcelTableMng* table = FindByKey(type, key, row);
    return ReadText(table, row, col, buf, size, found);
}

const char* GetExcelTextTableDataStringByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col, char* buf, DWORD size,
                                             int* found)
{
    return ReadText(FindByRow(type, row), row, col, buf, size, found);
}
