#pragma once
// SExcelTableItem: the base of every data-table row.

#include "win32/types.h"

class CBXArchive;
class CExcelTextTable;

struct SExcelTableItem
{
    SExcelTableItem() = default;
    SExcelTableItem(const SExcelTableItem&) = default;
    SExcelTableItem(SExcelTableItem&&) = default;
    SExcelTableItem& operator=(const SExcelTableItem&) = default;
    SExcelTableItem& operator=(SExcelTableItem&&) = default;
    virtual ~SExcelTableItem() = default;

    // Fills the row from line `row` of a text table.
    virtual void InitFromExcelTable(const CExcelTextTable* table, int row) = 0;
    // Writes or reads the row's binary record, by the archive's direction. A short file
    // throws the archive's exception.
    virtual void BinSerialize(CBXArchive& ar) = 0;

    DWORD m_dwID = 0xFFFFFFFF;  // the row ID; 0xFFFFFFFF for none
};
