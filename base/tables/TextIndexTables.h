#pragma once
// The index tables a text read of a data table builds over its ID column: one table per run
// of IDs in which no more than kMaxGap IDs in a row are missing, so that memory follows the
// IDs present and not the distance between the lowest and the highest.

#include <memory>
#include <vector>

#include "base/tables/ETIndexTable.h"
#include "win32/types.h"

class CExcelTextTable;

class CTextIndexTables
{
public:
    static constexpr DWORD kMaxGap = 4096;  // as the compaction before a save

    // Tables over the IDs of column `idCol` (0xFFFFFFFF is no ID), every entry unset. S_OK,
    // S_FALSE when no row has an ID, E_OUTOFMEMORY. Throws std::bad_alloc as containers do.
    HRESULT Build(const CExcelTextTable& text, int idCol);
    bool IsEmpty() const { return m_tables.empty(); }
    // Sets the row of an ID inside one of the tables; an ID outside them is left out.
    void SetIndex(DWORD id, DWORD row);
    // Appends the tables to a table's save list.
    void MoveTo(CETIndexTableList& list);

private:
    std::vector<std::unique_ptr<CETIndexTable>> m_tables;  // ascending, disjoint
};
