#pragma once
// CFSDExcelTable: the typed data table of the rules library. Each column has a field object
// giving its value type and default; rows keep only the cells that differ from their
// defaults (CFSDExcelTableItem).

#include <cstdint>
#include <memory>
#include <vector>

#include "base/tables/ExcelTableMng.h"
#include "rules/data/FSDExcelTableField.h"

class CFSDExcelTableItem;
class CTableFileBytes;

class CFSDExcelTable : public CExcelTableMng
{
public:
    // An ID column of -2 leaves the base's -1.
    CFSDExcelTable(int colCount, int idCol);
    ~CFSDExcelTable() override;

    // In binary mode (m_bReadBinFile) reads the binary file at `path`. Otherwise reads the
    // text file under the table's own ID column (the argument is ignored): S_OK, S_FALSE for
    // a file without rows, E_FAIL for a table without columns or a file that cannot be read.
    HRESULT ReadFromExcelTextFile(const char* path, int idCol, int option1, int option2) override;
    // E_FAIL for a loaded table; the file layer's error when the file cannot be opened;
    // E_FAIL for a damaged file, which leaves the table empty and not loaded.
    HRESULT Read(const char* path) override;
    HRESULT Save(const char* path) override;
    void Serialize(CBXArchive& ar) override;
    // Also destroys the columns.
    void CleanUp() override;
    void Reset() override;
    SExcelTableItem* NewItemArray(DWORD count, DWORD& stride) const override;
    void DeleteItemArray(SExcelTableItem* rows, DWORD count) const override;
    void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const override;
    int ReadExcelTable(const char* path, int option1, int option2) override;
    int GetMaxCol() const override { return m_nColCount; }
    using CExcelTableMng::FindLn;
    // The row whose cell equals `value`: by the index on the ID column, by a scan elsewhere;
    // -1 when none.
    int FindLn(int col, int value) override;
    // Up to `max` rows whose cell equals `value`, in order; their number.
    int GetDupLns(int col, int value, int* rows, int max) override;
    using CExcelTableMng::Get;
    int Get(int row, int col, uint64_t& out, uint64_t def) override { return GetUInt64Value(row, col, out, def); }
    int Get(int row, int col, int64_t& out, int64_t def) override { return GetInt64Value(row, col, out, def); }
    int Get(int row, int col, DWORD& out, DWORD def) override { return GetDWORDValue(row, col, out, def); }
    int Get(int row, int col, float& out, float def) override { return GetFloatValue(row, col, out, def); }
    int Get(int row, int col, int& out, int def) override { return GetIntValue(row, col, out, def); }
    TABLE_ITEM_VALUE_TYPE GetColValueType(int col) const override;
    // The body of Read; `name` names the file in reports.
    HRESULT ReadFromVirtualFile(IVirtualFile& file, const char* name) override;
    // Called after a binary read; nothing here.
    virtual void BuildFieldIndex();

    // Column registration: 1, or 0 for a column outside the table.
    int SetIntField(int col, int def);
    int SetDWORDField(int col, DWORD def);
    int SetFloatField(int col, float def);
    int SetInt64Field(int col, int64_t def);
    int SetStringField(int col, const char* def);
    // Columns first to last: 1, or 0 at the first column that fails.
    int SetIntFields(int first, int last, int def);
    int SetDWORDFields(int first, int last, DWORD def);
    int SetFloatFields(int first, int last, float def);
    // Row data size = the sum of the columns' value sizes.
    void UpdateRowDataSize();

    // Cell readers. A row outside the table returns 0 and leaves `out`; a column outside it
    // gives the default and 0; otherwise the stored value or the column default, converted.
    int GetIntValue(int row, int col, int& out, int def);
    int GetFloatValue(int row, int col, float& out, float def);
    int GetDWORDValue(int row, int col, DWORD& out, DWORD def);
    int GetUInt64Value(int row, int col, uint64_t& out, uint64_t def);
    int GetInt64Value(int row, int col, int64_t& out, int64_t def);
    // As GetIntValue without a default: 0 when nothing was read.
    int GetIntCell(int row, int col, int& out);

    const CFSDExcelTableFieldBase* GetField(int col) const
    {
        return (col >= 0 && col < m_nColCount) ? m_ppFields[col].get() : nullptr;
    }
    int GetRowDataSize() const { return m_nRowDataSize; }
    int GetFileColCount() const { return m_nFileColCount; }
    const CFSDExcelTableItem* GetRow(int row) const;

    // While 0, destroyed rows keep their data.
    static int m_bReleaseRowData;

protected:
    CFSDExcelTableItem* GetRowForUpdate(int row);

    std::unique_ptr<std::unique_ptr<CFSDExcelTableFieldBase>[]> m_ppFields;
    int m_nColCount = 0;
    int m_nRowDataSize = 0;
    int m_nFileColCount = 0;

private:
    friend class CFSDExcelTableItem;

    template <class F, class... A>
    int SetField(int col, A... args);
    template <class T>
    int ReadCell(int row, int col, T& out, T def, int (CFSDExcelTableFieldBase::*stored)(T&, const uint8_t*) const,
                 int (CFSDExcelTableFieldBase::*fallback)(T&) const);
    // Reads the row count and the rows of a binary file.
    HRESULT LoadRows(CBXArchive& ar);

    // Room for `size` bytes of a row being read from a binary file, taken from the block
    // that holds all rows of that read; null outside a read.
    uint8_t* TakeRowBlock(uint64_t size)
    {
        if (!m_bLoadBudget || size > static_cast<uint64_t>(m_pRowBlockEnd - m_pRowBlockCur)) return nullptr;
        uint8_t* p = m_pRowBlockCur;
        m_pRowBlockCur += size;
        return p;
    }

    // Bytes a binary read may still take for rows; rows check their data size against it.
    uint64_t m_qwLoadBytesLeft = 0;
    bool m_bLoadBudget = false;
    // The data of rows read from binary files: one block per read, released with the rows.
    std::vector<std::unique_ptr<uint8_t[]>> m_vRowBlocks;
    uint8_t* m_pRowBlockCur = nullptr;
    uint8_t* m_pRowBlockEnd = nullptr;
    // The file Read has open, whose bytes the rows may keep in place of a copy.
    CTableFileBytes* m_pReadFile = nullptr;
};
