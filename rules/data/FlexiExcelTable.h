#pragma once
// CFlexiExcelTable: a typed data table with text columns. A text cell that differs from its
// column default stores the index of its text in the table's string pool; the pool is
// written into the table header of the binary file.

#include "rules/data/FSDExcelTable.h"
#include "rules/data/TextArena.h"

class CStringField;

class CFlexiExcelTable : public CFSDExcelTable
{
public:
    CFlexiExcelTable(int colCount, int idCol);
    ~CFlexiExcelTable() override;

    // Typed header, then the pool (reading appends to the pool).
    void Serialize(CBXArchive& ar) override;
    void CleanUp() override;
    using CFSDExcelTable::FindLn;
    // The first row whose text cell equals `text` (case-sensitive); rows holding the column
    // default are never found. -1 for a numeric column or none.
    int FindLn(int col, const char* text) override;
    using CFSDExcelTable::Get;
    // Copies a text cell (its pooled text, or the column default; `def` is not used) and
    // returns 1; a numeric column leaves `buf` unchanged and returns 0.
    int Get(int row, int col, char* buf, int size, const char* def) override;
    void Reset() override;
    // Shifts the pool indexes of the rows just read by the number of texts pooled before.
    void BuildFieldIndex() override;

    // The text of a cell: the pooled text, or the column default; null for a numeric
    // column or a pool index past the pool. Owned by the table.
    const char* GetString(int row, int col);

    // Appends a text to the pool (texts are not shared); returns its index.
    int AddPoolString(const char* text);
    int GetPoolSize() const { return m_Pool.Size(); }
    const char* GetPoolString(int index) const { return m_Pool.Get(index); }
    void EmptyPool();

private:
    const CStringField* TextField(int col) const;

    int m_nPoolBase = 0;     // texts pooled before the last binary read
    int m_nFirstNewRow = 0;  // rows before the last binary read
    CTextArena m_Pool;
};
