#include "system/core/ClientMonitor.h"

#include <cstdio>
#include <string>

#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "brelix/WinIniFile.h"
#include "system/core/PathMng.h"

CClientMonitor* CClientMonitor::m_pClientMonitor = nullptr;

void SQuvClientReport::Serialize(CBXArchive& ar)
{
    if (ar.IsLoading())
    {
        uint16_t version = 0;
        uint64_t fileVersion = 0;
        ar >> version >> dwNetPingBad >> dwNetPingNormal >> dwLogicPingBad >> dwLogicPingNormal >> dwPerformanceBad >>
            dwPerformanceNormal >> fileVersion;
        FileVersion.dwFileVersionMS = static_cast<uint32_t>(fileVersion);
        FileVersion.dwFileVersionLS = static_cast<uint32_t>(fileVersion >> 32);
        return;
    }
    ar << uint16_t{0} << dwNetPingBad << dwNetPingNormal << dwLogicPingBad << dwLogicPingNormal << dwPerformanceBad
       << dwPerformanceNormal << FileVersion.dwFileVersionMS << FileVersion.dwFileVersionLS;
}

namespace
{
float ClientMonitorAppTime()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock != nullptr ? clock->GetAppTime() : 0.0f;
}

// The bad share in per cent, from 64-bit sums so that large counts neither wrap nor lose
// their order.
double ClientStatRate(uint32_t bad, uint32_t normal)
{
    if (bad == 0) return 0.0;
    if (normal == 0) return 100.0;
    return static_cast<double>(bad) * 100.0 / static_cast<double>(static_cast<uint64_t>(bad) + normal);
}

std::string ClientStatLine(const char* head, const uint32_t* counts)
{
    // Each kind: normal, bad, total (bad + normal, 32-bit as the line shows it), rate.
    char line[512];
    auto total = [counts](int kind) { return counts[2 * kind] + counts[2 * kind + 1]; };
    std::snprintf(
        line, sizeof(line), "%s: NetPing(%u,%u/%u=%.2f%%),LogicPing(%u,%u/%u=%.2f%%),Performance(%u,%u/%u=%.2f%%)",
        head, counts[1], counts[0], total(0), ClientStatRate(counts[0], counts[1]), counts[3], counts[2], total(1),
        ClientStatRate(counts[2], counts[3]), counts[5], counts[4], total(2), ClientStatRate(counts[4], counts[5]));
    return line;
}
}  // namespace

CClientMonitor::CClientMonitor(const char* section, const char* second) : CLogSystem(section, second)
{
    m_pClientMonitor = this;
}

CClientMonitor::~CClientMonitor()
{
    if (m_pClientMonitor == this) m_pClientMonitor = nullptr;
}

int CClientMonitor::Init()
{
    const std::string logFile = std::string(g_PathMng.GetLogPath()) + "ClientStat.log";
    const std::string para = std::string(g_PathMng.GetDataPath()) + "Para.cfg";
    m_fLogInterval = static_cast<float>(LoadProfileDWord("ClientStatLog", "OutLogInterval", para.c_str(), 61)) * 60.0f;
    m_fLastLogTime = ClientMonitorAppTime();
    return CLogSystem::Init(logFile.c_str(), LOGSAVEMODE_DAILY, LOGFILETYPE_LOCAL, g_PathMng.GetDataPath());
}

void CClientMonitor::ReceiveReport(const SQuvClientReport& r)
{
    const uint32_t counts[6] = {r.dwNetPingBad,      r.dwNetPingNormal,  r.dwLogicPingBad,
                                r.dwLogicPingNormal, r.dwPerformanceBad, r.dwPerformanceNormal};
    for (int i = 0; i < 6; ++i)
    {
        m_dwCurrent[i] += counts[i];
        m_dwTotal[i] += counts[i];
    }
}

void CClientMonitor::Reset()
{
    for (int i = 0; i < 6; ++i) m_dwCurrent[i] = m_dwTotal[i] = 0;
}

void CClientMonitor::LogicFrame()
{
    if (!(m_fLogInterval > 0.0f)) return;
    const float now = ClientMonitorAppTime();
    if (now < m_fLastLogTime + m_fLogInterval) return;
    m_fLastLogTime = now;
    LogStat();
}

void CClientMonitor::LogStat()
{
    // A period without reports writes nothing (and so does a run without any).
    bool any = false;
    for (uint32_t c : m_dwCurrent) any = any || c != 0;
    if (!any) return;
    WriteLog(0, 0, "\n---- Client Status Stat Begin-----(Normail,Bad/Total=Rate)", nullptr, 0, 1, CTime());
    WriteLog(0, 0, ClientStatLine("Current", m_dwCurrent).c_str(), nullptr, 0, 1, CTime());
    WriteLog(0, 0, ClientStatLine("Total", m_dwTotal).c_str(), nullptr, 0, 1, CTime());
    for (uint32_t& c : m_dwCurrent) c = 0;
}
