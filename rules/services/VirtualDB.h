#pragma once
// The database driver interface. The rules library talks to its SQL database only through a
// driver derived from CVirtualDB, which the game server attaches at run time; the library
// itself carries no driver.
//
// Beside the driver's own last error (GetDBErrno / GetDBError) the interface keeps an error
// store: once a number or text is stored, GetErrno and GetError answer from the store until
// ClearError, whatever the driver says meanwhile.

#include <cstdint>
#include <string>

#include "win32/types.h"

class CDataBaseResult;

// One typed parameter of a prepared statement (a `?` placeholder). The bytes of a BYTES
// parameter are not copied: they must live until the statement has run.
struct SDBParam
{
    enum EType : int32_t
    {
        DBP_NULL = 0,
        DBP_INT = 1,
        DBP_DOUBLE = 2,
        DBP_BYTES = 3
    };

    EType eType = DBP_NULL;
    int64_t nValue = 0;
    double dValue = 0.0;
    const char* pData = nullptr;
    uint32_t nSize = 0;

    static SDBParam Null() { return SDBParam{}; }
    static SDBParam Int(int64_t v) { return SDBParam{DBP_INT, v, 0.0, nullptr, 0}; }
    static SDBParam Double(double v) { return SDBParam{DBP_DOUBLE, 0, v, nullptr, 0}; }
    static SDBParam Bytes(const void* data, uint32_t size)
    {
        return SDBParam{DBP_BYTES, 0, 0.0, static_cast<const char*>(data), size};
    }
    // A terminated text without its terminator; a null text is SQL NULL.
    static SDBParam Text(const char* text);
};

class CVirtualDB
{
public:
    CVirtualDB() = default;
    virtual ~CVirtualDB() = default;
    CVirtualDB(const CVirtualDB&) = delete;
    CVirtualDB& operator=(const CVirtualDB&) = delete;

    // 0 on success. The meaning of `extra` is the driver's.
    virtual int ConnectHost(const char* host, int port, const char* user, const char* password, const char* extra) = 0;
    virtual int OpenDB(const char* name) = 0;
    // Runs one complete statement; 0 on success.
    virtual int Query(const char* statement) = 0;
    virtual int CloseDB() = 0;
    virtual int GetStoreResult(CDataBaseResult* result) = 0;
    virtual int AffectedRows() = 0;
    // Escapes `srcLen` bytes of `src` into `dest` for use inside a quoted statement text and
    // stores the length written in `written` when given; returns `dest`. This default
    // escapes nothing: it copies min(destSize, srcLen) bytes unchanged, unterminated, and
    // copies nothing for a null `dest` or `src`. Drivers replace it with their escaping.
    virtual char* GetRealString(char* dest, uint32_t destSize, const char* src, uint32_t srcLen, uint32_t* written);
    virtual int ListTables(CDataBaseResult* result) = 0;
    virtual int ListDataBase(CDataBaseResult* result) = 0;
    virtual DWORD GetFlag() { return 0; }
    virtual void ResetFlag(DWORD) {}
    virtual void SetFlag(DWORD) {}
    virtual void ClrFlag(DWORD) {}
    // The bits of `flags` the driver does not support.
    virtual DWORD GetUnSupportFlag(DWORD flags) { return flags; }
    virtual int GetDBErrno() const = 0;
    virtual const char* GetDBError() const = 0;

    // Runs a statement with `?` placeholders bound to `count` typed parameters, so that no
    // outside text is ever spliced into it. With a result set and a non-null `result`,
    // fills it and returns the row count; otherwise returns the affected rows. Negative on
    // failure. This default supports none: -1 with an error stored.
    virtual int QueryPrepared(const char* statement, const SDBParam* params, uint32_t count, CDataBaseResult* result);

    // The error store.
    int SetErrors(int number, const char* text) const;
    int SetErrno(int number) const;
    const char* SetErrors(const char* text) const;
    void ClearError() const;
    int GetErrno() const;
    const char* GetError() const;

private:
    mutable int m_nErrno = 0;
    mutable std::string m_strError;
    mutable const int* m_pStoredError = nullptr;
};
