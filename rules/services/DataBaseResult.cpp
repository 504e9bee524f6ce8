#include "rules/services/DataBaseResult.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace
{
// Whole decimal text, optional sign and surrounding blanks; false for anything else.
bool ParseAtomInteger(const char* text, long long& value)
{
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ') ++end;
    return *end == '\0';
}

bool AtomDigits(const char* text, int from, int count, int& value)
{
    value = 0;
    for (int i = from; i < from + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

CDataBaseResultAtom::CDataBaseResultAtom(const char* data, uint32_t size) : m_bNull(false)
{
    if (data && size) m_Bytes.assign(data, size);
}

char& CDataBaseResultAtom::operator[](int i)
{
    if (i < 0 || static_cast<size_t>(i) >= std::strlen(m_Bytes.c_str())) throw std::out_of_range("out_of_range");
    return m_Bytes[static_cast<size_t>(i)];
}

CDataBaseResultAtom::ENUM_ATOM_TYPE_CAST_ERROR CDataBaseResultAtom::CheckTypeCast(const void* target) const
{
    if (!target) return ATOM_CANNOT_WRITE;
    if (m_nWidth == 1) return ATOM_EMPTY;
    if (m_bNull) return ATOM_CANNOT_READ;
    // A value longer than its column lost its terminator in a fixed buffer.
    if (m_nWidth != 0 && m_Bytes.size() > m_nWidth) return ATOM_NOT_TERMINATED;
    return ATOM_OK;
}

CDataBaseResultAtom::ENUM_ATOM_TYPE_CAST_ERROR CDataBaseResultAtom::getvalue(int32_t* out) const
{
    if (const auto code = CheckTypeCast(out)) return code;
    long long value = 0;
    if (!ParseAtomInteger(m_Bytes.c_str(), value) || value < INT32_MIN || value > UINT32_MAX) return ATOM_CANNOT_READ;
    *out = static_cast<int32_t>(value);
    return ATOM_OK;
}

CDataBaseResultAtom::ENUM_ATOM_TYPE_CAST_ERROR CDataBaseResultAtom::getvalue(uint32_t* out) const
{
    if (const auto code = CheckTypeCast(out)) return code;
    long long value = 0;
    if (!ParseAtomInteger(m_Bytes.c_str(), value) || value < INT32_MIN || value > UINT32_MAX) return ATOM_CANNOT_READ;
    *out = static_cast<uint32_t>(value);
    return ATOM_OK;
}

CDataBaseResultAtom::ENUM_ATOM_TYPE_CAST_ERROR CDataBaseResultAtom::getvalue(float* out) const
{
    if (const auto code = CheckTypeCast(out)) return code;
    char* end = nullptr;
    const double value = std::strtod(m_Bytes.c_str(), &end);
    if (end == m_Bytes.c_str()) return ATOM_CANNOT_READ;
    *out = static_cast<float>(value);
    return ATOM_OK;
}

CDataBaseResultAtom::ENUM_ATOM_TYPE_CAST_ERROR CDataBaseResultAtom::getvalue(std::tm* out) const
{
    if (const auto code = CheckTypeCast(out)) return code;
    std::memset(out, 0, sizeof(*out));
    const char* t = m_Bytes.c_str();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (m_Bytes.size() < 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':' ||
        !AtomDigits(t, 0, 4, year) || !AtomDigits(t, 5, 2, month) || !AtomDigits(t, 8, 2, day) ||
        !AtomDigits(t, 11, 2, hour) || !AtomDigits(t, 14, 2, minute) || !AtomDigits(t, 17, 2, second) || year < 1900 ||
        year > 2100)
        return ATOM_CANNOT_READ;
    out->tm_year = year - 1900;
    out->tm_mon = month - 1;
    out->tm_mday = day;
    out->tm_hour = hour;
    out->tm_min = minute;
    out->tm_sec = second;
    out->tm_isdst = -1;
    return ATOM_OK;
}

CDataBaseResultAtom::ENUM_ATOM_TYPE_CAST_ERROR CDataBaseResultAtom::getvalue(std::string* out) const
{
    if (const auto code = CheckTypeCast(out)) return code;
    *out = m_Bytes;
    return ATOM_OK;
}

CDataBaseResult::CDataBaseResult(uint32_t fieldNum, const uint32_t* sizes)
{
    Reset(fieldNum, sizes);
}

void CDataBaseResult::Reset(uint32_t fieldNum, const uint32_t* sizes)
{
    m_Rows.clear();
    m_nFieldNum = fieldNum;
    if (sizes)
        m_FieldSizes.assign(sizes, sizes + fieldNum);
    else
        m_FieldSizes.assign(fieldNum, 0);
}

void CDataBaseResult::AddRow(CDataBaseResultRow row)
{
    for (size_t i = 0; i < row.size() && i < m_FieldSizes.size(); ++i) row[i].SetWidth(m_FieldSizes[i]);
    m_Rows.push_back(std::move(row));
}
