#include "rules/services/VirtualDB.h"

#include <algorithm>
#include <cstring>

SDBParam SDBParam::Text(const char* text)
{
    if (!text) return Null();
    return Bytes(text, static_cast<uint32_t>(std::strlen(text)));
}

char* CVirtualDB::GetRealString(char* dest, uint32_t destSize, const char* src, uint32_t srcLen, uint32_t* written)
{
    if (!dest || !src) return dest;
    const uint32_t count = std::min(destSize, srcLen);
    std::memmove(dest, src, count);
    if (written) *written = count;
    return dest;
}

int CVirtualDB::QueryPrepared(const char*, const SDBParam*, uint32_t, CDataBaseResult*)
{
    SetErrors(-1, "prepared statements are not supported by this driver");
    return -1;
}

int CVirtualDB::SetErrors(int number, const char* text) const
{
    m_nErrno = number;
    m_strError = text ? text : "";
    m_pStoredError = &m_nErrno;
    return number;
}

int CVirtualDB::SetErrno(int number) const
{
    m_nErrno = number;
    m_pStoredError = &m_nErrno;
    return number;
}

const char* CVirtualDB::SetErrors(const char* text) const
{
    m_strError = text ? text : "";
    m_pStoredError = &m_nErrno;
    return m_strError.c_str();
}

void CVirtualDB::ClearError() const
{
    m_pStoredError = nullptr;
    m_strError.clear();
    m_nErrno = 0;
}

int CVirtualDB::GetErrno() const
{
    return m_pStoredError ? m_nErrno : GetDBErrno();
}

const char* CVirtualDB::GetError() const
{
    return m_pStoredError ? m_strError.c_str() : GetDBError();
}
