#pragma once
// CMemoryUsageLog: the process's memory figures and the largest allocation tags, and alarms
// when the page-file usage crosses the configured lines.
//
// Driven from the server's main thread: StoreMemoryUsage every store interval,
// WriteMemoryUsageLogFile every write interval, CheckMemoryException as the host likes.
// The alarm lines and the memory limit are byte counts of 64 bits.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/log/LogSystem.h"
#include "base/log/StatSources.h"
#include "kelmor/Kelmor.h"

class CMemoryUsageLog : public CLogSystem
{
public:
    // Entries of one tag snapshot.
    static constexpr int MAX_SNAPSHOT_TAGS = 20;
    // Tags asked of the allocator at most.
    static constexpr int MAX_QUERY_TAGS = 4096;

    // The largest tags at one moment.
    struct STagSnapshot
    {
        SKMTagUsage aTags[MAX_SNAPSHOT_TAGS];
        int nCount;
        int64_t llTime;
    };

    CMemoryUsageLog();
    ~CMemoryUsageLog() override;

    // Keeps the source, then a daily text log; on success reads the settings of section
    // "MemoryUsageLog" of the settings folder's "para.cfg". 1 or 0.
    int Init(const char* path, CVirtualMemGetInfo* source, const char* settingsFolder);

    // Alarms when the page-file usage crosses a line (once per crossing); -1 when it is
    // above the server memory limit (the host then closes the server), else 1. 1 without a
    // source.
    int CheckMemoryException();
    // Stores a stamped record from the source and queues a snapshot of the largest tags.
    void StoreMemoryUsage();
    // Writes the stored records and the queued snapshots.
    void WriteMemoryUsageLogFile(const char* file, int line);
    // Exchanges the current and write record lists when the write list is empty.
    void SwapLogData();

    DWORD GetWriteInterval() const { return m_dwWriteInterval; }
    DWORD GetStoreInterval() const { return m_dwStoreInterval; }
    uint64_t GetLowLine() const { return m_qwLowLine; }
    uint64_t GetHighLine() const { return m_qwHighLine; }
    uint64_t GetServerMaxMemory() const { return m_qwServerMaxMemory; }
    DWORD GetServerCloseMsgTime() const { return m_dwServerCloseMsgTime; }
    DWORD GetServerRestartTime() const { return m_dwServerRestartTime; }

    // The snapshot of the allocator's tags as StoreMemoryUsage takes it: by current size,
    // largest first (ties: allocation count, then maximum size, larger first), at most 20.
    static STagSnapshot TakeTagSnapshot(int64_t time);

private:
    struct SnapshotQueue;
    void ReadSettings();

    std::vector<MemoryLogInfo> m_CurRecords;
    std::vector<MemoryLogInfo> m_WriteRecords;
    DWORD m_dwWriteInterval = 5;
    DWORD m_dwStoreInterval = 10;
    uint64_t m_qwLowLine = 0;
    uint64_t m_qwHighLine = 0;
    uint64_t m_qwServerMaxMemory = 0;
    DWORD m_dwServerCloseMsgTime = 5;
    DWORD m_dwServerRestartTime = 30;
    std::string m_strSettingsFile;
    uint64_t m_qwLastUsage = 0;
    CVirtualMemGetInfo* m_pSource = nullptr;
    std::unique_ptr<SnapshotQueue> m_pSnapshots;
};

int InitMemoryUsageLogSystem(CVirtualMemGetInfo* source);
int ReleaseMemoryUsageLogSystem();
CMemoryUsageLog* GetMemoryUsageLogSystem();
