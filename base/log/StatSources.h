#pragma once
// The figures the statistics logs record come from source objects that the host implements.

#include <cstddef>
#include <cstdint>

#include "brelix/KVString.h"
#include "win32/types.h"

// The process's memory figures at one moment.
struct MemoryLogInfo
{
    DWORD dwPhysical = 0;      // physical memory in use, bytes
    DWORD dwPhysicalPeak = 0;  // physical peak, bytes
    DWORD dwVirtual = 0;       // virtual (page-file) usage, bytes
    DWORD dwPageFaults = 0;    // page faults
    int64_t llTime = 0;        // seconds since 1970; set when the record is stored
};
static_assert(sizeof(MemoryLogInfo) == 24);
static_assert(offsetof(MemoryLogInfo, llTime) == 16);

#pragma pack(push, 1)
// A command that took longer than the limit.
struct CmdStatWarningInfo
{
    int32_t nMsgID = 0;
    int32_t nExecTime = 0;  // ms
    int32_t nRoleID = 0;
    WORD wParam[4] = {};
    int64_t llTime = 0;  // seconds since 1970
};
#pragma pack(pop)
static_assert(sizeof(CmdStatWarningInfo) == 28);
static_assert(offsetof(CmdStatWarningInfo, llTime) == 20);

class CVirtualMemGetInfo
{
public:
    virtual ~CVirtualMemGetInfo() = default;
    // Fills the record with the process's current figures (its time is set by the log).
    virtual void GetMemoryInfo(MemoryLogInfo& info) = 0;
};

class VirtualQueueSizeStat
{
public:
    virtual ~VirtualQueueSizeStat() = default;
    virtual DWORD GetFastMPackSize() = 0;
    virtual DWORD GetSlowMPackSize() = 0;
    virtual DWORD GetCharacterQueueLostPackCount() = 0;
};

// The host's message statistics, read as text lines in one pass: received part, two steps
// between the parts, sent part. The line operations fill `line` and return non-zero while
// there is a line. Reserved3 to Reserved6 are not called by the log.
class VirtualGetCmdInfo
{
public:
    virtual ~VirtualGetCmdInfo() = default;
    virtual void BeginStat(int pass) = 0;
    virtual int GetFirstRecvStat(CKVString& line) = 0;
    virtual int GetNextRecvStat(CKVString& line) = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void EndStat() = 0;
    virtual void FinishRecvStat() = 0;
    virtual void PrepareSendStat() = 0;
    virtual int GetFirstSendStat(CKVString& line) = 0;
    virtual int GetNextSendStat(CKVString& line) = 0;
};
