#include "rules/data/FSDExcelTable.h"

#include <new>

#include "base/tables/ExcelItemArray.h"
#include "base/tables/ShareTableHelper.h"
#include "rules/data/FSDExcelTableItem.h"
#include "rules/data/StringField.h"

int CFSDExcelTable::m_bReleaseRowData = 1;

CFSDExcelTable::CFSDExcelTable(int colCount, int idCol)
{
    if (colCount >= 1)
    {
        m_ppFields = std::make_unique<std::unique_ptr<CFSDExcelTableFieldBase>[]>(static_cast<size_t>(colCount));
        m_nColCount = colCount;
    }
    if (idCol != -2) SetIDCol(idCol);
}

CFSDExcelTable::~CFSDExcelTable()
{
    CFSDExcelTable::CleanUp();
}

void CFSDExcelTable::Reset()
{
    CExcelTableMng::Reset();
    m_vRowBlocks.clear();
}

void CFSDExcelTable::CleanUp()
{
    CExcelTableMng::CleanUp();
    m_vRowBlocks.clear();
    m_ppFields.reset();
    m_nColCount = 0;
    m_nRowDataSize = 0;
    m_nFileColCount = 0;
}

SExcelTableItem* CFSDExcelTable::NewItemArray(DWORD count, DWORD& stride) const
{
    return TExcelItemArray<CFSDExcelTableItem>::New(count, stride);
}

void CFSDExcelTable::DeleteItemArray(SExcelTableItem* rows, DWORD count) const
{
    TExcelItemArray<CFSDExcelTableItem>::Delete(rows, count);
}

void CFSDExcelTable::MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const
{
    TExcelItemArray<CFSDExcelTableItem>::Move(dst, src, count);
}

const CFSDExcelTableItem* CFSDExcelTable::GetRow(int row) const
{
    if (row < 0 || !m_pItems || static_cast<DWORD>(row) >= m_dwNumItems) return nullptr;
    return static_cast<const CFSDExcelTableItem*>(m_pItems) + row;
}

CFSDExcelTableItem* CFSDExcelTable::GetRowForUpdate(int row)
{
    return const_cast<CFSDExcelTableItem*>(static_cast<const CFSDExcelTable*>(this)->GetRow(row));
}

template <class F, class... A>
int CFSDExcelTable::SetField(int col, A... args)
{
    if (col < 0 || col >= m_nColCount || !m_ppFields) return 0;
    m_ppFields[col].reset();
    try
    {
        m_ppFields[col].reset(new F(args...));
    }
    catch (const std::bad_alloc&)
    {
    }
    return 1;
}

int CFSDExcelTable::SetIntField(int col, int def)
{
    return SetField<CFSDExcelTableField<int>>(col, def);
}
int CFSDExcelTable::SetDWORDField(int col, DWORD def)
{
    return SetField<CFSDExcelTableField<DWORD>>(col, def);
}
int CFSDExcelTable::SetFloatField(int col, float def)
{
    return SetField<CFSDExcelTableField<float>>(col, def);
}
int CFSDExcelTable::SetInt64Field(int col, int64_t def)
{
    return SetField<CFSDExcelTableField<int64_t>>(col, def);
}
int CFSDExcelTable::SetStringField(int col, const char* def)
{
    return SetField<CStringField>(col, def);
}

int CFSDExcelTable::SetIntFields(int first, int last, int def)
{
    for (int c = first; c <= last; ++c)
        if (!SetIntField(c, def)) return 0;
    return 1;
}

int CFSDExcelTable::SetDWORDFields(int first, int last, DWORD def)
{
    for (int c = first; c <= last; ++c)
        if (!SetDWORDField(c, def)) return 0;
    return 1;
}

int CFSDExcelTable::SetFloatFields(int first, int last, float def)
{
    for (int c = first; c <= last; ++c)
        if (!SetFloatField(c, def)) return 0;
    return 1;
}

void CFSDExcelTable::UpdateRowDataSize()
{
    int size = 0;
    for (int c = 0; c < m_nColCount; ++c)
        if (m_ppFields[c]) size += m_ppFields[c]->GetDataSize();
    m_nRowDataSize = size;
}

TABLE_ITEM_VALUE_TYPE CFSDExcelTable::GetColValueType(int col) const
{
    const CFSDExcelTableFieldBase* field = GetField(col);
    return field ? field->GetValueType() : TIVT_NONE;
}

template <class T>
int CFSDExcelTable::ReadCell(int row, int col, T& out, T def,
                             int (CFSDExcelTableFieldBase::*stored)(T&, const uint8_t*) const,
                             int (CFSDExcelTableFieldBase::*fallback)(T&) const)
{
    CShareTableScope scope(this);
    if (row < 0 || static_cast<DWORD>(row) >= m_dwNumItems) return 0;
    const CFSDExcelTableItem* item = GetRow(row);
    const CFSDExcelTableFieldBase* field = GetField(col);
    int ok = 0;
    if (item && field)
    {
        const uint8_t* value = item->GetStored(col, field->GetDataSize());
        ok = value ? (field->*stored)(out, value) : (field->*fallback)(out);
    }
    if (!ok) out = def;
    return ok;
}

int CFSDExcelTable::GetIntValue(int row, int col, int& out, int def)
{
    return ReadCell(row, col, out, def, &CFSDExcelTableFieldBase::GetInt, &CFSDExcelTableFieldBase::GetDefaultInt);
}

int CFSDExcelTable::GetFloatValue(int row, int col, float& out, float def)
{
    return ReadCell(row, col, out, def, &CFSDExcelTableFieldBase::GetFloat, &CFSDExcelTableFieldBase::GetDefaultFloat);
}

int CFSDExcelTable::GetDWORDValue(int row, int col, DWORD& out, DWORD def)
{
    return ReadCell(row, col, out, def, &CFSDExcelTableFieldBase::GetDWORD, &CFSDExcelTableFieldBase::GetDefaultDWORD);
}

int CFSDExcelTable::GetUInt64Value(int row, int col, uint64_t& out, uint64_t def)
{
    return ReadCell(row, col, out, def, &CFSDExcelTableFieldBase::GetUInt64,
                    &CFSDExcelTableFieldBase::GetDefaultUInt64);
}

int CFSDExcelTable::GetInt64Value(int row, int col, int64_t& out, int64_t def)
{
    return ReadCell(row, col, out, def, &CFSDExcelTableFieldBase::GetInt64, &CFSDExcelTableFieldBase::GetDefaultInt64);
}

int CFSDExcelTable::GetIntCell(int row, int col, int& out)
{
    CShareTableScope scope(this);
    const CFSDExcelTableItem* item = GetRow(row);
    const CFSDExcelTableFieldBase* field = GetField(col);
    if (!item || !field) return 0;
    const uint8_t* value = item->GetStored(col, field->GetDataSize());
    return value ? field->GetInt(out, value) : field->GetDefaultInt(out);
}

int CFSDExcelTable::FindLn(int col, int value)
{
    if (col < 0 || col >= m_nColCount) return -1;
    if (col == m_nIDCol) return static_cast<int>(GetIndexByID(static_cast<DWORD>(value)));
    for (DWORD r = 0; r < m_dwNumItems; ++r)
    {
        int v = 0;
        if (GetIntCell(static_cast<int>(r), col, v) && v == value) return static_cast<int>(r);
    }
    return -1;
}

int CFSDExcelTable::GetDupLns(int col, int value, int* rows, int max)
{
    if (!rows || max <= 0) return 0;
    for (int i = 0; i < max; ++i) rows[i] = 0;
    int found = 0;
    for (DWORD r = 0; r < m_dwNumItems && found < max; ++r)
    {
        int v = 0;
        if (GetIntCell(static_cast<int>(r), col, v) && v == value) rows[found++] = static_cast<int>(r);
    }
    return found;
}

void CFSDExcelTable::BuildFieldIndex() {}
