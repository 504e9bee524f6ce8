#pragma once
// Scoped guard that times a span of work: each span is added to its type's statistics and
// a span that runs past its limit is written to the error log together with the marks
// the guarded code recorded on the way.
//
// Statistics and marks are shared by every guard on every thread; they are atomics, so
// guards on different threads never lose a count. Nested guards overwrite each other's
// marks: a report shows the values present when its span ends.

#include <atomic>
#include <cstdint>

#include "base/time/TimeMonitorType.h"
#include "win32/types.h"

// Marks recorded by the guarded code (see the RecordTimeMonitor_ functions).
extern std::atomic<int32_t> g_nTimeMonitorNumber;
extern std::atomic<DWORD> g_nTimeMonitorStartTime1;
extern std::atomic<DWORD> g_nTimeMonitorStartTime2;
extern std::atomic<DWORD> g_nTimeMonitorStartTime3;
extern std::atomic<int32_t> g_nTimeMonitorDBNumber;
extern std::atomic<int32_t> g_nTimeMonitorDB_Param1;
extern std::atomic<int32_t> g_nTimeMonitorDB_Param2;

class CTimeMonitor
{
public:
    // A limit that no span exceeds.
    static constexpr DWORD NO_LIMIT = 0xFFFFFFFFu;

    // Statistics of one type; times in ms.
    struct STimeNode
    {
        std::atomic<DWORD> dwTotalTime{0};
        std::atomic<DWORD> dwCount{0};
        std::atomic<DWORD> dwMaxTime{0};
        std::atomic<DWORD> dwMinTime{NO_LIMIT};  // 4294967295 while no span was counted
    };
    static STimeNode m_aTimeNode[TMT_COUNT];

    // Starts the span now; clears g_nTimeMonitorNumber and sets the three start-time marks
    // to the start.
    CTimeMonitor(ENUM_TIME_MONITOR_TYPE type, int id, DWORD limit);
    // Ends the span: counts it and reports it when it ran past the limit.
    ~CTimeMonitor();
    CTimeMonitor(const CTimeMonitor&) = delete;
    CTimeMonitor& operator=(const CTimeMonitor&) = delete;

    // Takes over the other guard's type and ID, keeping this guard's start and limit, and
    // disarms the other: it then neither counts nor reports.
    void swap(CTimeMonitor& other);

    // Clears the statistics of every type.
    static void InitArray();
    static void DestoryArray();
    // Writes the statistics of every type that counted a span to the error log (the
    // database types 2 and 36 are left out).
    static void OutPutTimeMonitorInfo();

private:
    void ReportOverLimit(DWORD elapsed) const;

    int32_t m_nType;
    int32_t m_nID;
    DWORD m_dwStart;
    DWORD m_dwLimit;
    bool m_bArmed = true;
};

void RecordTimeMonitor_Number(int number);
void RecordTimeMonitor_DB(int number);
void RecordTimeMonitor_DB_Param1(int value);
void RecordTimeMonitor_DB_Param2(int value);
// Store the current tick count in the matching start-time mark.
void RecordTimeMonitor_StartTime1();
void RecordTimeMonitor_StartTime2();
void RecordTimeMonitor_StartTime3();
