#include "rules/drivers/mariadb/MariaDBDriver.h"

#include <mysql.h>

#include <cstring>
#include <mutex>
#include <string>

#include "rules/drivers/mariadb/ResultFill.h"
#include "rules/services/DataBaseResult.h"

namespace
{
void InitLibraryOnce()
{
    // The library's set-up is not thread-safe: done once, before any handle.
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}
}  // namespace

CMariaDBDriver::CMariaDBDriver()
{
    InitLibraryOnce();
}

CMariaDBDriver::~CMariaDBDriver()
{
    CloseDB();
}

void CMariaDBDriver::SetTimeouts(unsigned connectSeconds, unsigned readSeconds, unsigned writeSeconds)
{
    m_nConnectTimeout = connectSeconds;
    m_nReadTimeout = readSeconds;
    m_nWriteTimeout = writeSeconds;
}

int CMariaDBDriver::FailFromConnection()
{
    m_nLastErrno = static_cast<int>(mysql_errno(m_pMysql));
    m_strLastError = mysql_error(m_pMysql);
    return -1;
}

int CMariaDBDriver::FailLocal(const char* text)
{
    m_nLastErrno = LOCAL_ERRNO;
    m_strLastError = text;
    return -1;
}

void CMariaDBDriver::Succeeded()
{
    m_nLastErrno = 0;
    m_strLastError.clear();
}

int CMariaDBDriver::ConnectHost(const char* host, int port, const char* user, const char* password,
                                const char* socketPath)
{
    CloseDB();
    MYSQL* mysql = mysql_init(nullptr);
    if (!mysql) return FailLocal("out of memory for a connection");

    if (m_nConnectTimeout) mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &m_nConnectTimeout);
    if (m_nReadTimeout) mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &m_nReadTimeout);
    if (m_nWriteTimeout) mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &m_nWriteTimeout);
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, CHARSET);
    const unsigned noLocalFiles = 0;
    mysql_options(mysql, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);
    if (socketPath && *socketPath)
    {
        const unsigned protocol = MYSQL_PROTOCOL_SOCKET;
        mysql_options(mysql, MYSQL_OPT_PROTOCOL, &protocol);
    }

    // No client flags: in particular no multi-statements.
    const unsigned portNumber = port > 0 ? static_cast<unsigned>(port) : 0;
    if (!mysql_real_connect(mysql, host, user, password, nullptr, portNumber, socketPath, 0))
    {
        m_nLastErrno = static_cast<int>(mysql_errno(mysql));
        m_strLastError = mysql_error(mysql);
        mysql_close(mysql);
        return -1;
    }
    m_pMysql = mysql;
    Succeeded();
    return 0;
}

int CMariaDBDriver::OpenDB(const char* name)
{
    if (!m_pMysql) return FailLocal("not connected");
    if (!name) return FailLocal("no database name");
    DiscardPending();
    if (mysql_select_db(m_pMysql, name) != 0) return FailFromConnection();
    Succeeded();
    return 0;
}

void CMariaDBDriver::DiscardPending()
{
    if (m_bResultPending)
    {
        if (MYSQL_RES* res = mysql_store_result(m_pMysql)) mysql_free_result(res);
        m_bResultPending = false;
    }
    while (mysql_more_results(m_pMysql))
    {
        if (mysql_next_result(m_pMysql) != 0) break;
        if (MYSQL_RES* res = mysql_store_result(m_pMysql)) mysql_free_result(res);
    }
}

int CMariaDBDriver::Query(const char* statement)
{
    if (!m_pMysql) return FailLocal("not connected");
    if (!statement) return FailLocal("no statement");
    DiscardPending();
    if (mysql_real_query(m_pMysql, statement, std::strlen(statement)) != 0) return FailFromConnection();
    m_bResultPending = mysql_field_count(m_pMysql) > 0;
    Succeeded();
    return 0;
}

int CMariaDBDriver::CloseDB()
{
    if (m_pMysql) mysql_close(m_pMysql);
    m_pMysql = nullptr;
    m_bResultPending = false;
    return 0;
}

int CMariaDBDriver::GetStoreResult(CDataBaseResult* result)
{
    if (!result) return FailLocal("no result set to fill");
    if (!m_pMysql) return FailLocal("not connected");
    if (!m_bResultPending)
    {
        // The last statement gave no rows (an update, or the result was stored already).
        result->Reset(0, nullptr);
        Succeeded();
        return 0;
    }
    m_bResultPending = false;
    MYSQL_RES* res = mysql_store_result(m_pMysql);
    if (!res) return FailFromConnection();
    const int rows = kvmariadb::FillResult(res, result);
    mysql_free_result(res);
    Succeeded();
    return rows;
}

int CMariaDBDriver::AffectedRows()
{
    if (!m_pMysql) return FailLocal("not connected");
    const my_ulonglong rows = mysql_affected_rows(m_pMysql);
    if (rows == static_cast<my_ulonglong>(-1)) return -1;
    return kvmariadb::ClampCount(rows);
}

char* CMariaDBDriver::GetRealString(char* dest, uint32_t destSize, const char* src, uint32_t srcLen, uint32_t* written)
{
    if (written) *written = 0;
    if (!dest || !src)
    {
        FailLocal("no text to escape");
        return nullptr;
    }
    if (!m_pMysql)
    {
        FailLocal("not connected");
        return nullptr;
    }
    // The escaped text takes at most two bytes a byte and the terminator.
    const uint64_t worst = 2ull * srcLen + 1;
    unsigned long length = 0;
    if (destSize >= worst)
    {
        length = mysql_real_escape_string(m_pMysql, dest, src, srcLen);
        if (length == static_cast<unsigned long>(-1)) return nullptr;
    }
    else
    {
        std::string scratch(static_cast<size_t>(worst), '\0');
        length = mysql_real_escape_string(m_pMysql, scratch.data(), src, srcLen);
        if (length == static_cast<unsigned long>(-1) || length >= destSize) return nullptr;
        std::memcpy(dest, scratch.data(), length);
        dest[length] = '\0';
    }
    if (written) *written = static_cast<uint32_t>(length);
    return dest;
}

int CMariaDBDriver::ListTables(CDataBaseResult* result)
{
    if (!result) return FailLocal("no result set to fill");
    if (!m_pMysql) return FailLocal("not connected");
    DiscardPending();
    MYSQL_RES* res = mysql_list_tables(m_pMysql, nullptr);
    if (!res) return FailFromConnection();
    const int rows = kvmariadb::FillResult(res, result);
    mysql_free_result(res);
    Succeeded();
    return rows;
}

int CMariaDBDriver::ListDataBase(CDataBaseResult* result)
{
    if (!result) return FailLocal("no result set to fill");
    if (!m_pMysql) return FailLocal("not connected");
    DiscardPending();
    MYSQL_RES* res = mysql_list_dbs(m_pMysql, nullptr);
    if (!res) return FailFromConnection();
    const int rows = kvmariadb::FillResult(res, result);
    mysql_free_result(res);
    Succeeded();
    return rows;
}
