#pragma once
// The row-block operations of a table whose rows are of one class, for the three row-block
// overrides of CExcelTableMng:
//
//   SExcelTableItem* NewItemArray(DWORD n, DWORD& stride) const override
//   { return TExcelItemArray<SMyRow>::New(n, stride); }
//
// Rows move with their move assignment, so a row may own memory.

#include <new>
#include <utility>

#include "base/tables/ExcelTableItem.h"

template <class Row>
struct TExcelItemArray
{
    // `count` default rows in one block; null for 0 rows or when memory is short.
    static SExcelTableItem* New(DWORD count, DWORD& stride)
    {
        if (count == 0) return nullptr;
        Row* rows = new (std::nothrow) Row[count];
        if (!rows) return nullptr;
        stride = sizeof(Row);
        return rows;
    }
    static void Delete(SExcelTableItem* rows, DWORD) { delete[] static_cast<Row*>(rows); }
    static void Move(SExcelTableItem* dst, SExcelTableItem* src, DWORD count)
    {
        Row* d = static_cast<Row*>(dst);
        Row* s = static_cast<Row*>(src);
        for (DWORD i = 0; i < count; ++i) d[i] = std::move(s[i]);
    }
};
