#pragma once
// The database driver over the MariaDB client library: a CVirtualDB that a game server host
// (and the tests) attach to a database container at run time.
//
// Connection: the fifth ConnectHost text is the server's Unix socket path (null: the
// library's default). The connection character set is latin1, set before connecting, so
// that GBK and UTF-16 bytes in text columns travel unchanged; multi-statements are off; the
// connect, read and write time-outs bound every call, so no statement holds its thread
// forever. Cells keep their exact bytes and the NULL mark.
//
// Results: 0 on success and -1 on failure for ConnectHost, OpenDB, Query and CloseDB;
// GetStoreResult, ListTables and ListDataBase give the row count; AffectedRows the affected
// rows; all negative on failure, with the reason in GetDBErrno / GetDBError.
//
// One thread at a time uses a driver.

#include <cstdint>
#include <string>

#include "rules/services/VirtualDB.h"

struct st_mysql;

class CMariaDBDriver : public CVirtualDB
{
public:
    // The character set of every connection.
    static constexpr const char* CHARSET = "latin1";
    // Default time-outs in seconds.
    static constexpr unsigned DEFAULT_CONNECT_TIMEOUT = 10;
    static constexpr unsigned DEFAULT_READ_TIMEOUT = 30;
    static constexpr unsigned DEFAULT_WRITE_TIMEOUT = 30;
    // Error number of the driver's own refusals (no connection, bad arguments).
    static constexpr int LOCAL_ERRNO = -1;

    CMariaDBDriver();
    ~CMariaDBDriver() override;

    // Time-outs in seconds (0 keeps the library's default) for the next ConnectHost.
    void SetTimeouts(unsigned connectSeconds, unsigned readSeconds, unsigned writeSeconds);
    bool IsConnected() const { return m_pMysql != nullptr; }

    int ConnectHost(const char* host, int port, const char* user, const char* password,
                    const char* socketPath) override;
    int OpenDB(const char* name) override;
    int Query(const char* statement) override;
    int CloseDB() override;
    int GetStoreResult(CDataBaseResult* result) override;
    int AffectedRows() override;
    // The connection's escaping of `srcLen` bytes into `dest`, terminated; `written` gets
    // the escaped length. Null (and 0 written) when the escaped text and its terminator do
    // not fit in `destSize`, when an argument is null or there is no connection.
    char* GetRealString(char* dest, uint32_t destSize, const char* src, uint32_t srcLen, uint32_t* written) override;
    int ListTables(CDataBaseResult* result) override;
    int ListDataBase(CDataBaseResult* result) override;
    // The flag bits are kept for the caller; the driver supports none of them.
    DWORD GetFlag() override { return m_dwFlag; }
    void ResetFlag(DWORD flags) override { m_dwFlag = flags; }
    void SetFlag(DWORD flags) override { m_dwFlag |= flags; }
    void ClrFlag(DWORD flags) override { m_dwFlag &= ~flags; }
    int GetDBErrno() const override { return m_nLastErrno; }
    const char* GetDBError() const override { return m_strLastError.c_str(); }
    int QueryPrepared(const char* statement, const SDBParam* params, uint32_t count, CDataBaseResult* result) override;

private:
    // Records the failure of the last call and returns -1.
    int FailFromConnection();
    int FailLocal(const char* text);
    void Succeeded();
    // Reads and drops results of the last statement that nobody stored.
    void DiscardPending();

    st_mysql* m_pMysql = nullptr;
    bool m_bResultPending = false;
    unsigned m_nConnectTimeout = DEFAULT_CONNECT_TIMEOUT;
    unsigned m_nReadTimeout = DEFAULT_READ_TIMEOUT;
    unsigned m_nWriteTimeout = DEFAULT_WRITE_TIMEOUT;
    DWORD m_dwFlag = 0;
    int m_nLastErrno = 0;
    std::string m_strLastError;
};
