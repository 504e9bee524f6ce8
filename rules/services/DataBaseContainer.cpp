#include "rules/services/DataBaseContainer.h"

#include <cstdio>

#include "base/time/TimeMonitor.h"
#include "rules/services/BackgroundThread.h"

namespace
{
const char kNoDriver[] = "Null DataBase Impl";
const char kTooLong[] = "statement longer than 4095 characters refused";
const char kNoStatement[] = "no statement given";
constexpr int kRefusedErrno = -1;
}  // namespace

CDataBaseContainer::CDataBaseContainer(CVirtualDB* pDB, DWORD dwFlag)
    : m_pDB(pDB), m_dwContainerFlag(dwFlag), m_pBackgroundThread(&g_DataBaseBackgroundThread)
{
}

CDataBaseContainer::~CDataBaseContainer()
{
    if ((m_dwContainerFlag & OWNS_DRIVER) && m_pDB) delete m_pDB;
    m_pDB = nullptr;
}

CVirtualDB* CDataBaseContainer::SetNewDBPtr(CVirtualDB* pDB)
{
    CVirtualDB* previous = m_pDB;
    m_pDB = pDB;
    if (!(m_dwContainerFlag & OWNS_DRIVER)) return previous;
    if (previous != pDB) delete previous;
    return nullptr;
}

int CDataBaseContainer::ConnectHost(const char* host, int port, const char* user, const char* password,
                                    const char* extra)
{
    return m_pDB ? m_pDB->ConnectHost(host, port, user, password, extra) : -1;
}

bool CDataBaseContainer::Format(char* buffer, const char* format, va_list args)
{
    buffer[0] = '\0';
    if (!format)
    {
        m_pDB->SetErrors(kRefusedErrno, kNoStatement);
        return false;
    }
    const int length = std::vsnprintf(buffer, STATEMENT_BUFFER, format, args);
    if (length >= 0 && static_cast<uint32_t>(length) < STATEMENT_BUFFER) return true;
    buffer[0] = '\0';
    m_pDB->SetErrors(kRefusedErrno, kTooLong);
    return false;
}

int CDataBaseContainer::OpenDB(const char* format, ...)
{
    if (!m_pDB) return -1;
    char name[STATEMENT_BUFFER];
    va_list args;
    va_start(args, format);
    const bool fits = Format(name, format, args);
    va_end(args);
    return fits ? m_pDB->OpenDB(name) : -1;
}

int CDataBaseContainer::QueryPure(const char* statement)
{
    return m_pDB ? m_pDB->Query(statement) : -1;
}

int CDataBaseContainer::Query(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = QueryList(format, args);
    va_end(args);
    return result;
}

int CDataBaseContainer::QueryList(const char* format, va_list args)
{
    if (!m_pDB) return -1;
    char statement[STATEMENT_BUFFER];
    if (!Format(statement, format, args)) return -1;
    return TimedQuery(statement);
}

int CDataBaseContainer::TimedQuery(const char* statement)
{
    CTimeMonitor monitor(TMT_DB_QUERY_TOTAL, 0, QUERY_LIMIT_MS);
    return m_pDB->Query(statement);
}

int CDataBaseContainer::QueryPrepared(const char* statement, const SDBParam* params, uint32_t count,
                                      CDataBaseResult* result)
{
    if (!m_pDB) return -1;
    CTimeMonitor monitor(TMT_DB_QUERY_TOTAL, 0, QUERY_LIMIT_MS);
    return m_pDB->QueryPrepared(statement, params, count, result);
}

int CDataBaseContainer::CloseDB()
{
    return m_pDB ? m_pDB->CloseDB() : -1;
}

int CDataBaseContainer::AffectedRows()
{
    return m_pDB ? m_pDB->AffectedRows() : -1;
}

int CDataBaseContainer::GetStoreResult(CDataBaseResult* result)
{
    return m_pDB ? m_pDB->GetStoreResult(result) : -1;
}

int CDataBaseContainer::ListTables(CDataBaseResult* result)
{
    return m_pDB ? m_pDB->ListTables(result) : -1;
}

int CDataBaseContainer::ListDataBase(CDataBaseResult* result)
{
    return m_pDB ? m_pDB->ListDataBase(result) : -1;
}

char* CDataBaseContainer::GetRealString(char* dest, uint32_t destSize, const char* src, uint32_t srcLen,
                                        uint32_t* written)
{
    return m_pDB ? m_pDB->GetRealString(dest, destSize, src, srcLen, written) : nullptr;
}

DWORD CDataBaseContainer::GetFlag()
{
    return m_pDB ? m_pDB->GetFlag() : 0;
}

void CDataBaseContainer::ResetFlag(DWORD flags)
{
    if (m_pDB) m_pDB->ResetFlag(flags);
}

void CDataBaseContainer::SetFlag(DWORD flags)
{
    if (m_pDB) m_pDB->SetFlag(flags);
}

void CDataBaseContainer::ClrFlag(DWORD flags)
{
    if (m_pDB) m_pDB->ClrFlag(flags);
}

DWORD CDataBaseContainer::GetUnSupportFlag(DWORD flags)
{
    return m_pDB ? m_pDB->GetUnSupportFlag(flags) : 0xFFFFFFFFu;
}

int CDataBaseContainer::SetErrors(int number, const char* text)
{
    return m_pDB ? m_pDB->SetErrors(number, text) : 0;
}

int CDataBaseContainer::SetErrno(int number)
{
    return m_pDB ? m_pDB->SetErrno(number) : 0;
}

const char* CDataBaseContainer::SetErrors(const char* text)
{
    return m_pDB ? m_pDB->SetErrors(text) : "";
}

void CDataBaseContainer::ClearError()
{
    if (m_pDB) m_pDB->ClearError();
}

int CDataBaseContainer::GetErrno()
{
    return m_pDB ? m_pDB->GetErrno() : 0;
}

const char* CDataBaseContainer::GetError()
{
    return m_pDB ? m_pDB->GetError() : kNoDriver;
}
