#include "rules/data/FSDExcelTableField.h"

#include <cstring>
#include <type_traits>

#include "brelix/ExcelTextTable.h"
#include "rules/data/FieldConvert.h"

int CFSDExcelTableFieldBase::GetUInt64(uint64_t&, const uint8_t*) const
{
    return 0;
}
int CFSDExcelTableFieldBase::GetInt64(int64_t&, const uint8_t*) const
{
    return 0;
}
int CFSDExcelTableFieldBase::GetFloat(float&, const uint8_t*) const
{
    return 0;
}
int CFSDExcelTableFieldBase::GetDWORD(DWORD&, const uint8_t*) const
{
    return 0;
}
int CFSDExcelTableFieldBase::GetInt(int&, const uint8_t*) const
{
    return 0;
}
int CFSDExcelTableFieldBase::IsNumeric() const
{
    return 1;
}
TABLE_ITEM_VALUE_TYPE CFSDExcelTableFieldBase::GetValueType() const
{
    return TIVT_NONE;
}
int CFSDExcelTableFieldBase::GetDefaultDWORD(DWORD&) const
{
    return 0;
}
int CFSDExcelTableFieldBase::GetDefaultUInt64(uint64_t&) const
{
    return 0;
}
int CFSDExcelTableFieldBase::GetDefaultInt64(int64_t&) const
{
    return 0;
}
int CFSDExcelTableFieldBase::GetDefaultFloat(float&) const
{
    return 0;
}
int CFSDExcelTableFieldBase::GetDefaultInt(int&) const
{
    return 0;
}

namespace
{
template <class T>
constexpr int ValueTypeOf()
{
    if constexpr (std::is_same_v<T, float>)
        return TIVT_FLOAT;
    else if constexpr (std::is_same_v<T, int>)
        return TIVT_INT;
    else if constexpr (std::is_same_v<T, DWORD>)
        return TIVT_DWORD;
    else
        return TIVT_INT64;
}

template <class T>
T Load(const uint8_t* stored)
{
    T v;
    std::memcpy(&v, stored, sizeof(T));
    return v;
}

template <class To, class T>
int Put(To& out, T v)
{
    out = fsdconv::Convert<To>(v);
    return 1;
}

// Whether a cell read from a text file is worth storing against its column default.
template <class T>
bool DiffersFromDefault(T cell, T def)
{
    if constexpr (std::is_same_v<T, float>)
    {
        const float diff = cell - def;
        return diff >= 0.0001f || diff <= -0.0001f;
    }
    else
    {
        return cell != def;
    }
}
}  // namespace

template <class T>
CFSDExcelTableField<T>::CFSDExcelTableField(T def) : m_Default(def), m_nValueType(ValueTypeOf<T>())
{
}

template <class T>
int CFSDExcelTableField<T>::GetUInt64(uint64_t& out, const uint8_t* stored) const
{
    return Put(out, Load<T>(stored));
}
template <class T>
int CFSDExcelTableField<T>::GetInt64(int64_t& out, const uint8_t* stored) const
{
    return Put(out, Load<T>(stored));
}
template <class T>
int CFSDExcelTableField<T>::GetFloat(float& out, const uint8_t* stored) const
{
    return Put(out, Load<T>(stored));
}
template <class T>
int CFSDExcelTableField<T>::GetDWORD(DWORD& out, const uint8_t* stored) const
{
    return Put(out, Load<T>(stored));
}
template <class T>
int CFSDExcelTableField<T>::GetInt(int& out, const uint8_t* stored) const
{
    return Put(out, Load<T>(stored));
}
template <class T>
int CFSDExcelTableField<T>::GetDefaultDWORD(DWORD& out) const
{
    return Put(out, m_Default);
}
template <class T>
int CFSDExcelTableField<T>::GetDefaultUInt64(uint64_t& out) const
{
    return Put(out, m_Default);
}
template <class T>
int CFSDExcelTableField<T>::GetDefaultInt64(int64_t& out) const
{
    return Put(out, m_Default);
}
template <class T>
int CFSDExcelTableField<T>::GetDefaultFloat(float& out) const
{
    return Put(out, m_Default);
}
template <class T>
int CFSDExcelTableField<T>::GetDefaultInt(int& out) const
{
    return Put(out, m_Default);
}

template <class T>
int CFSDExcelTableField<T>::ReadFromExcelTable(const CExcelTextTable* table, int row, int col, uint8_t* dest) const
{
    if (!table || !dest) return 0;
    T cell = m_Default;
    if constexpr (std::is_same_v<T, int>)
    {
        int32_t v = m_Default;
        table->Get(row, col, v, m_Default);
        cell = v;
    }
    else
    {
        table->Get(row, col, cell, m_Default);
    }
    if (!DiffersFromDefault(cell, m_Default)) return 0;
    std::memcpy(dest, &cell, sizeof(T));
    return 1;
}

template class CFSDExcelTableField<float>;
template class CFSDExcelTableField<int>;
template class CFSDExcelTableField<DWORD>;
template class CFSDExcelTableField<int64_t>;
