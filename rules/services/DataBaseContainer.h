#pragma once
// A database user's hold on one driver: forwards to it, formats and times statements, and
// answers sensibly while no driver is attached.
//
// Bit 31 of the container flag means the container owns the driver and deletes it; the
// other bits are the owner's. Used by one thread at a time.

#include <cstdarg>
#include <cstdint>

#include "rules/services/VirtualDB.h"
#include "win32/types.h"

class CBackgroundThread;
class CDataBaseResult;

class CDataBaseContainer
{
public:
    static constexpr DWORD OWNS_DRIVER = 0x80000000u;
    // Room for a formatted statement: 4095 characters and the terminator.
    static constexpr uint32_t STATEMENT_BUFFER = 4096;
    // Statements taking longer than this are reported by the query time monitor.
    static constexpr DWORD QUERY_LIMIT_MS = 240;

    explicit CDataBaseContainer(CVirtualDB* pDB = nullptr, DWORD dwFlag = 0);
    virtual ~CDataBaseContainer();
    CDataBaseContainer(const CDataBaseContainer&) = delete;
    CDataBaseContainer& operator=(const CDataBaseContainer&) = delete;

    // Attaches `pDB`. With bit 31 set the previous driver is deleted and null returned
    // (attaching the driver already held deletes nothing); otherwise the previous driver
    // is returned to the caller.
    CVirtualDB* SetNewDBPtr(CVirtualDB* pDB);
    CVirtualDB* GetDBPtr() const { return m_pDB; }

    DWORD GetContainerFlag() const { return m_dwContainerFlag; }
    void ResetContainerFlag(DWORD v) { m_dwContainerFlag = v; }
    void SetContainerFlag(DWORD v) { m_dwContainerFlag |= v; }
    void ClrContainerFlag(DWORD v) { m_dwContainerFlag &= ~v; }

    // Forwarders: the driver's answer, or -1 (null, 0, nothing) without a driver.
    int ConnectHost(const char* host, int port, const char* user, const char* password, const char* extra);
    // Formatted with printf rules. A text longer than 4095 characters is refused with -1
    // and an error stored in the driver: a statement is never sent cut.
    int OpenDB(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int QueryPure(const char* statement);
    int Query(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int QueryList(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // Binds `count` typed parameters to the `?` placeholders of `statement`; timed as Query.
    int QueryPrepared(const char* statement, const SDBParam* params, uint32_t count, CDataBaseResult* result = nullptr);
    int CloseDB();
    int AffectedRows();
    int GetStoreResult(CDataBaseResult* result);
    int ListTables(CDataBaseResult* result);
    int ListDataBase(CDataBaseResult* result);
    char* GetRealString(char* dest, uint32_t destSize, const char* src, uint32_t srcLen, uint32_t* written);
    DWORD GetFlag();
    void ResetFlag(DWORD flags);
    void SetFlag(DWORD flags);
    void ClrFlag(DWORD flags);
    DWORD GetUnSupportFlag(DWORD flags);

    // The driver's error store; without a driver: 0, 0, "", nothing, 0, "Null DataBase Impl".
    int SetErrors(int number, const char* text);
    int SetErrno(int number);
    const char* SetErrors(const char* text);
    void ClearError();
    int GetErrno();
    const char* GetError();

protected:
    CBackgroundThread* GetThreadHandle() const { return m_pBackgroundThread; }

private:
    // Formats into `buffer` (STATEMENT_BUFFER bytes); false, with the error stored, when
    // the text does not fit.
    bool Format(char* buffer, const char* format, va_list args);
    int TimedQuery(const char* statement);

    CVirtualDB* m_pDB;
    DWORD m_dwContainerFlag;
    CBackgroundThread* m_pBackgroundThread;
};
