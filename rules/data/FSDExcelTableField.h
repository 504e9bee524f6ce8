#pragma once
// Column field objects of the typed data tables: each gives its column's value type and
// default, reads the column's cells from a text table and converts stored values.
//
// Every reading operation returns 1 when it produced a value, 0 when it did not. Stored
// values are the field's value in its native little-endian bytes, at any alignment.

#include <cstdint>

#include "base/tables/TableItemValueType.h"
#include "win32/types.h"

class CExcelTextTable;

class CFSDExcelTableFieldBase
{
public:
    virtual ~CFSDExcelTableFieldBase() = default;
    virtual int GetUInt64(uint64_t& out, const uint8_t* stored) const;
    virtual int GetInt64(int64_t& out, const uint8_t* stored) const;
    virtual int GetFloat(float& out, const uint8_t* stored) const;
    virtual int GetDWORD(DWORD& out, const uint8_t* stored) const;
    virtual int GetInt(int& out, const uint8_t* stored) const;
    // Reads cell (row, col); stores it at `dest` (GetDataSize bytes) and returns 1 when it
    // differs from the default, else writes nothing and returns 0.
    virtual int ReadFromExcelTable(const CExcelTextTable* table, int row, int col, uint8_t* dest) const = 0;
    virtual int GetDataSize() const = 0;
    virtual int IsNumeric() const;
    virtual TABLE_ITEM_VALUE_TYPE GetValueType() const;
    virtual int GetDefaultDWORD(DWORD& out) const;
    virtual int GetDefaultUInt64(uint64_t& out) const;
    virtual int GetDefaultInt64(int64_t& out) const;
    virtual int GetDefaultFloat(float& out) const;
    virtual int GetDefaultInt(int& out) const;
};

// T is float (type 7), int (5), DWORD (6) or int64_t (9).
template <class T>
class CFSDExcelTableField : public CFSDExcelTableFieldBase
{
public:
    explicit CFSDExcelTableField(T def);

    int GetUInt64(uint64_t& out, const uint8_t* stored) const override;
    int GetInt64(int64_t& out, const uint8_t* stored) const override;
    int GetFloat(float& out, const uint8_t* stored) const override;
    int GetDWORD(DWORD& out, const uint8_t* stored) const override;
    int GetInt(int& out, const uint8_t* stored) const override;
    int ReadFromExcelTable(const CExcelTextTable* table, int row, int col, uint8_t* dest) const override;
    int GetDataSize() const override { return static_cast<int>(sizeof(T)); }
    TABLE_ITEM_VALUE_TYPE GetValueType() const override { return static_cast<TABLE_ITEM_VALUE_TYPE>(m_nValueType); }
    int GetDefaultDWORD(DWORD& out) const override;
    int GetDefaultUInt64(uint64_t& out) const override;
    int GetDefaultInt64(int64_t& out) const override;
    int GetDefaultFloat(float& out) const override;
    int GetDefaultInt(int& out) const override;

    T GetDefault() const { return m_Default; }

private:
    T m_Default;
    int m_nValueType;
};

extern template class CFSDExcelTableField<float>;
extern template class CFSDExcelTableField<int>;
extern template class CFSDExcelTableField<DWORD>;
extern template class CFSDExcelTableField<int64_t>;
