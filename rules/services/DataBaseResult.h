#pragma once
// Rows and cells of a query result, as a database driver fills them.
//
// A cell keeps the column's exact bytes (zero bytes included) and whether it was SQL NULL;
// c_str() adds a terminator after the bytes for readers of text columns.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class CDataBaseResultAtom
{
public:
    // A SQL NULL cell.
    CDataBaseResultAtom() = default;
    // A cell holding `size` bytes from `data` (null data with size 0 gives an empty cell).
    CDataBaseResultAtom(const char* data, uint32_t size);

    bool null() const { return m_bNull; }
    uint32_t size() const { return static_cast<uint32_t>(m_Bytes.size()); }
    // The bytes, terminated; "" for a NULL cell.
    const char* c_str() const { return m_Bytes.c_str(); }

private:
    std::string m_Bytes;
    bool m_bNull = true;
};

using CDataBaseResultRow = std::vector<CDataBaseResultAtom>;

class CDataBaseResult
{
public:
    CDataBaseResult() = default;
    // No rows; keeps `fieldNum` and copies that many sizes (zeros when `sizes` is null).
    CDataBaseResult(uint32_t fieldNum, const uint32_t* sizes);

    uint32_t GetFieldNum() const { return m_nFieldNum; }
    // The field widths, null when there are no fields.
    const uint32_t* GetFieldsSize() const { return m_FieldSizes.empty() ? nullptr : m_FieldSizes.data(); }

    // Drops the rows and sets the fields anew (drivers call it before they fill).
    void Reset(uint32_t fieldNum, const uint32_t* sizes);
    void AddRow(CDataBaseResultRow row) { m_Rows.push_back(std::move(row)); }

    const std::list<CDataBaseResultRow>& GetRows() const { return m_Rows; }
    uint32_t GetRowNum() const { return static_cast<uint32_t>(m_Rows.size()); }

private:
    std::list<CDataBaseResultRow> m_Rows;
    uint32_t m_nFieldNum = 0;
    std::vector<uint32_t> m_FieldSizes;
};
