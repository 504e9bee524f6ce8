#include "base/time/TimeMonitor.h"

#include "base/log/ErrorReport.h"
#include "win32/clock.h"

std::atomic<int32_t> g_nTimeMonitorNumber{0};
std::atomic<DWORD> g_nTimeMonitorStartTime1{0};
std::atomic<DWORD> g_nTimeMonitorStartTime2{0};
std::atomic<DWORD> g_nTimeMonitorStartTime3{0};
std::atomic<int32_t> g_nTimeMonitorDBNumber{0};
std::atomic<int32_t> g_nTimeMonitorDB_Param1{0};
std::atomic<int32_t> g_nTimeMonitorDB_Param2{0};

CTimeMonitor::STimeNode CTimeMonitor::m_aTimeNode[TMT_COUNT];

namespace
{
constexpr DWORD kTimeMonitorErrorCode = 0xE0010000u;
constexpr const char* kTimeMonitorSource = "TimeMonitor";

void RaiseTo(std::atomic<DWORD>& slot, DWORD value)
{
    DWORD seen = slot.load(std::memory_order_relaxed);
    while (value > seen && !slot.compare_exchange_weak(seen, value, std::memory_order_relaxed))
    {
    }
}

void LowerTo(std::atomic<DWORD>& slot, DWORD value)
{
    DWORD seen = slot.load(std::memory_order_relaxed);
    while (value < seen && !slot.compare_exchange_weak(seen, value, std::memory_order_relaxed))
    {
    }
}

// A mark as an offset from the span's start, as reports show it.
int SinceStart(const std::atomic<DWORD>& mark, DWORD start)
{
    return static_cast<int>(mark.load(std::memory_order_relaxed) - start);
}
}  // namespace

CTimeMonitor::CTimeMonitor(ENUM_TIME_MONITOR_TYPE type, int id, DWORD limit)
    : m_nType(type), m_nID(id), m_dwStart(GetTickCount()), m_dwLimit(limit)
{
    g_nTimeMonitorNumber.store(0, std::memory_order_relaxed);
    g_nTimeMonitorStartTime1.store(m_dwStart, std::memory_order_relaxed);
    g_nTimeMonitorStartTime2.store(m_dwStart, std::memory_order_relaxed);
    g_nTimeMonitorStartTime3.store(m_dwStart, std::memory_order_relaxed);
}

CTimeMonitor::~CTimeMonitor()
{
    if (!m_bArmed) return;
    const DWORD elapsed = GetTickCount() - m_dwStart;
    if (m_nType >= 0 && m_nType < TMT_COUNT)
    {
        STimeNode& node = m_aTimeNode[m_nType];
        node.dwTotalTime.fetch_add(elapsed, std::memory_order_relaxed);
        node.dwCount.fetch_add(1, std::memory_order_relaxed);
        RaiseTo(node.dwMaxTime, elapsed);
        LowerTo(node.dwMinTime, elapsed);
    }
    if (elapsed > m_dwLimit) ReportOverLimit(elapsed);
}

void CTimeMonitor::ReportOverLimit(DWORD elapsed) const
{
    const char* name = GetTimeMonitorTypeName(m_nType);
    const int mark1 = SinceStart(g_nTimeMonitorStartTime1, m_dwStart);
    const int mark2 = SinceStart(g_nTimeMonitorStartTime2, m_dwStart);
    const int mark3 = SinceStart(g_nTimeMonitorStartTime3, m_dwStart);
    if (m_nType == TMT_DB_BACKGROUND)
    {
        OutputError(kTimeMonitorErrorCode, kTimeMonitorSource, 192,
                    "单次记录(%d:%s)DB超时报警(%d/%d)信息(%d:%d,%d)(%d,%d,%d)", m_nID, name, static_cast<int>(elapsed),
                    static_cast<int>(m_dwLimit), g_nTimeMonitorDBNumber.load(), g_nTimeMonitorDB_Param1.load(),
                    g_nTimeMonitorDB_Param2.load(), mark1, mark2, mark3);
    }
    else
    {
        OutputError(kTimeMonitorErrorCode, kTimeMonitorSource, 180, "单次记录(%d:%s)超时报警(%d/%d)信息(%d:%d,%d,%d)",
                    m_nID, name, static_cast<int>(elapsed), static_cast<int>(m_dwLimit), g_nTimeMonitorNumber.load(),
                    mark1, mark2, mark3);
    }
}

void CTimeMonitor::swap(CTimeMonitor& other)
{
    if (&other == this) return;
    m_nType = other.m_nType;
    m_nID = other.m_nID;
    other.m_dwLimit = NO_LIMIT;
    other.m_dwStart = 0;
    // A disarmed guard counts nothing: its start of 0 would otherwise add the whole tick
    // count since boot to the statistics.
    other.m_bArmed = false;
}

void CTimeMonitor::InitArray()
{
    for (STimeNode& node : m_aTimeNode)
    {
        node.dwTotalTime.store(0, std::memory_order_relaxed);
        node.dwCount.store(0, std::memory_order_relaxed);
        node.dwMaxTime.store(0, std::memory_order_relaxed);
        node.dwMinTime.store(NO_LIMIT, std::memory_order_relaxed);
    }
}

void CTimeMonitor::DestoryArray() {}

void CTimeMonitor::OutPutTimeMonitorInfo()
{
    for (int type = 0; type < TMT_COUNT; ++type)
    {
        if (type == TMT_DB_QUERY_TOTAL || type == TMT_DB_BACKGROUND) continue;
        const STimeNode& node = m_aTimeNode[type];
        const DWORD count = node.dwCount.load(std::memory_order_relaxed);
        if (count == 0) continue;
        OutputError(kTimeMonitorErrorCode, kTimeMonitorSource, 251,
                    "总时间<<<%8d>>>,\t运行次数<%4d>,\t最长时间<%8d>,\t<%s>:",
                    static_cast<int>(node.dwTotalTime.load(std::memory_order_relaxed)), static_cast<int>(count),
                    static_cast<int>(node.dwMaxTime.load(std::memory_order_relaxed)), GetTimeMonitorTypeName(type));
    }
}

void RecordTimeMonitor_Number(int number)
{
    g_nTimeMonitorNumber.store(number, std::memory_order_relaxed);
}
void RecordTimeMonitor_DB(int number)
{
    g_nTimeMonitorDBNumber.store(number, std::memory_order_relaxed);
}
void RecordTimeMonitor_DB_Param1(int value)
{
    g_nTimeMonitorDB_Param1.store(value, std::memory_order_relaxed);
}
void RecordTimeMonitor_DB_Param2(int value)
{
    g_nTimeMonitorDB_Param2.store(value, std::memory_order_relaxed);
}
void RecordTimeMonitor_StartTime1()
{
    g_nTimeMonitorStartTime1.store(GetTickCount(), std::memory_order_relaxed);
}
void RecordTimeMonitor_StartTime2()
{
    g_nTimeMonitorStartTime2.store(GetTickCount(), std::memory_order_relaxed);
}
void RecordTimeMonitor_StartTime3()
{
    g_nTimeMonitorStartTime3.store(GetTickCount(), std::memory_order_relaxed);
}
