#pragma once
// Client status reports: the counts of normal and bad network pings, logic pings and frame
// rates a client sends, and the log that sums them into "ClientStat.log" every
// "OutLogInterval" minutes.

#include <cstdint>

#include "base/log/LogSystem.h"
#include "brelix/FileVersion.h"

class CBXArchive;

struct SQuvClientReport
{
    // Serialised size: record version (2 bytes), six counts, the file version.
    static constexpr uint32_t kRecordSize = 34;

    SQuvClientReport() = default;

    // Stores (version 0, the counts, the version's two words) or loads by the archive's
    // mode; a short read throws CBXArchiveException.
    void Serialize(CBXArchive& ar);

    uint32_t dwNetPingBad = 0;
    uint32_t dwNetPingNormal = 0;
    uint32_t dwLogicPingBad = 0;
    uint32_t dwLogicPingNormal = 0;
    uint32_t dwPerformanceBad = 0;
    uint32_t dwPerformanceNormal = 0;
    SFileVersion FileVersion;
};

class CClientMonitor : public CLogSystem
{
public:
    CClientMonitor(const char* section = nullptr, const char* second = nullptr);
    ~CClientMonitor() override;

    // The monitor most recently constructed.
    static CClientMonitor* GetClientMonitor() { return m_pClientMonitor; }

    // Opens "<log folder>ClientStat.log" (a daily file) and reads the interval from the data
    // folder's "Para.cfg"; the log system's result.
    int Init();
    void ReceiveReport(const SQuvClientReport& report);
    void Reset();
    // Writes the statistics when the interval has passed since the last time.
    void LogicFrame();
    // The current period's and the run's counts and rates; nothing for a period without reports.
    void LogStat();

    float GetLogInterval() const { return m_fLogInterval; }
    const uint32_t* GetTotal() const { return m_dwTotal; }
    const uint32_t* GetCurrent() const { return m_dwCurrent; }

private:
    static CClientMonitor* m_pClientMonitor;

    uint32_t m_dwTotal[6] = {};
    uint32_t m_dwCurrent[6] = {};
    float m_fLastLogTime = 0.0f;
    float m_fLogInterval = -1.0f;
};
