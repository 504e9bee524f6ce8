#include "base/log/MemoryUsageLog.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "base/log/LogKindTable.h"
#include "brelix/WinIniFile.h"
#include "win32/clock.h"
#include "win32/memory.h"

namespace
{
constexpr DWORD MEMORY_CODE = 0x60010000u;
constexpr const char* SECTION = "MemoryUsageLog";
constexpr uint64_t MB = 1000000;

int ReadInt(const CWinIniFile* ini, const char* key, int def)
{
    return ini ? ini->LoadProfileInt(SECTION, key, def) : def;
}

DWORD ReadDWord(const CWinIniFile* ini, const char* key, DWORD def)
{
    return ini ? ini->LoadProfileDWord(SECTION, key, def) : def;
}

uint64_t TotalPhysicalMemory()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

// Largest first: current size, then allocation count, then maximum size.
bool Larger(const SKMTagUsage& a, const SKMTagUsage& b)
{
    if (a.dwCurSize != b.dwCurSize) return a.dwCurSize > b.dwCurSize;
    if (a.dwAllocCount != b.dwAllocCount) return a.dwAllocCount > b.dwAllocCount;
    return a.dwMaxSize > b.dwMaxSize;
}
}  // namespace

struct CMemoryUsageLog::SnapshotQueue
{
    std::mutex lock;
    std::vector<STagSnapshot> queued;
};

CMemoryUsageLog::CMemoryUsageLog()
    : CLogSystem("MemoryUsageLog", "MemoryUsageLog"), m_pSnapshots(std::make_unique<SnapshotQueue>())
{
    // The defaults hold until the settings are read, so that a log without settings never
    // asks for a shutdown by a limit of 0.
    ReadSettings();
}

CMemoryUsageLog::~CMemoryUsageLog() = default;

int CMemoryUsageLog::Init(const char* path, CVirtualMemGetInfo* source, const char* settingsFolder)
{
    m_pSource = source;
    m_qwLastUsage = 0;
    EnableBinary(0);
    if (!CLogSystem::Init(path, LOGSAVEMODE_DAILY, LOGFILETYPE_LOCAL, settingsFolder)) return 0;
    m_strSettingsFile = settingsFolder ? std::string(settingsFolder) + "\\para.cfg" : std::string("para.cfg");
    ReadSettings();
    return 1;
}

void CMemoryUsageLog::ReadSettings()
{
    CWinIniFile file;
    const CWinIniFile* ini =
        !m_strSettingsFile.empty() && SUCCEEDED(file.Init(m_strSettingsFile.c_str())) ? &file : nullptr;
    const int64_t low = std::max(ReadInt(ini, "MemoryLowAlarmLine", 400), 100);
    const int64_t high = std::max<int64_t>(ReadInt(ini, "MemoryHighAlarmLine", 800), low);
    m_qwLowLine = static_cast<uint64_t>(low) * MB;
    m_qwHighLine = static_cast<uint64_t>(high) * MB;
    const int percent = std::clamp(ReadInt(ini, "ServerMaxMemory", 2000), 10, 200);
    m_qwServerMaxMemory = TotalPhysicalMemory() * static_cast<uint64_t>(percent) / 100;
    m_dwServerCloseMsgTime = std::min<DWORD>(ReadDWord(ini, "ServerCloseMsgTime", 5), 120);
    m_dwServerRestartTime = ReadDWord(ini, "ServerRestartTime", 30);
    m_dwWriteInterval = ReadDWord(ini, "OutLogInterval", 5);
    m_dwStoreInterval = ReadDWord(ini, "RecordLogInterval", 10);
}

int CMemoryUsageLog::CheckMemoryException()
{
    if (!m_pSource) return 1;
    MemoryLogInfo info;
    m_pSource->GetMemoryInfo(info);
    const uint64_t usage = info.dwVirtual;
    char text[LOG_TEXT_SIZE];
    if (m_qwLastUsage <= m_qwHighLine && usage > m_qwHighLine)
    {
        std::snprintf(text, sizeof text, "[内存异常]页面文件使用超过上限,当前页面文件使用量为 %u bytes",
                      info.dwVirtual);
        WriteLog(MEMORY_CODE, 0, text, "LogSystem", 1389, 0, CTime());
    }
    else if (m_qwLastUsage >= m_qwLowLine && usage < m_qwLowLine)
    {
        std::snprintf(text, sizeof text, "[内存异常]页面文件使用低于下限,当前页面文件使用量为 %u bytes",
                      info.dwVirtual);
        WriteLog(MEMORY_CODE, 0, text, "LogSystem", 1396, 0, CTime());
    }
    m_qwLastUsage = usage;
    if (usage > m_qwServerMaxMemory)
    {
        std::snprintf(text, sizeof text, "[系统关闭]虚拟内存使用量超过最大限制,虚拟内存使用量使用量为 %u bytes",
                      info.dwVirtual);
        WriteLog(MEMORY_CODE, 0, text, "LogSystem", 1405, 0, CTime());
        return -1;
    }
    return 1;
}

CMemoryUsageLog::STagSnapshot CMemoryUsageLog::TakeTagSnapshot(int64_t time)
{
    STagSnapshot snapshot{};
    snapshot.llTime = time;
    std::vector<SKMTagUsage> tags(static_cast<size_t>(std::clamp(KM_GetMemUsage(nullptr, 0), 0, MAX_QUERY_TAGS)));
    if (!tags.empty())
    {
        const int n = KM_GetMemUsage(tags.data(), static_cast<int>(tags.size()));
        tags.resize(static_cast<size_t>(std::clamp(n, 0, static_cast<int>(tags.size()))));
    }
    std::stable_sort(tags.begin(), tags.end(), &Larger);
    snapshot.nCount = static_cast<int>(std::min<size_t>(tags.size(), MAX_SNAPSHOT_TAGS));
    std::copy_n(tags.begin(), snapshot.nCount, snapshot.aTags);
    return snapshot;
}

void CMemoryUsageLog::StoreMemoryUsage()
{
    const int64_t now = plat::Time();
    if (m_pSource)
    {
        MemoryLogInfo info;
        m_pSource->GetMemoryInfo(info);
        info.llTime = now;
        m_CurRecords.push_back(info);
    }
    const STagSnapshot snapshot = TakeTagSnapshot(now);
    std::lock_guard<std::mutex> guard(m_pSnapshots->lock);
    m_pSnapshots->queued.push_back(snapshot);
}

void CMemoryUsageLog::SwapLogData()
{
    if (m_WriteRecords.empty()) m_WriteRecords.swap(m_CurRecords);
}

void CMemoryUsageLog::WriteMemoryUsageLogFile(const char* file, int line)
{
    SwapLogData();
    char text[LOG_TEXT_SIZE];
    for (const MemoryLogInfo& info : m_WriteRecords)
    {
        std::snprintf(text, sizeof text, "[Memory]物理%u Bytes,物理峰值%u Bytes,虚拟%u Bytes,页面错误%u",
                      info.dwPhysical, info.dwPhysicalPeak, info.dwVirtual, info.dwPageFaults);
        WriteLog(MEMORY_CODE, 0, text, file, line, 1, CTime(info.llTime));
    }
    m_WriteRecords.clear();

    std::vector<STagSnapshot> snapshots;
    {
        std::lock_guard<std::mutex> guard(m_pSnapshots->lock);
        snapshots.swap(m_pSnapshots->queued);
    }
    for (const STagSnapshot& snapshot : snapshots)
    {
        for (int i = 0; i < snapshot.nCount; ++i)
        {
            const SKMTagUsage& tag = snapshot.aTags[i];
            std::snprintf(text, sizeof text,
                          "[MemInfo]当前内存大小 %9u , 最大内存大小 %9u, 当前内存块 %8u , 最大内存块 %8u, "
                          "名字(\"%s\")",
                          tag.dwCurSize, tag.dwMaxSize, tag.dwCurBlocks, tag.dwMaxBlocks, tag.pszTag ? tag.pszTag : "");
            WriteLog(MEMORY_CODE, 0, text, file, line, 1, CTime(snapshot.llTime));
        }
    }
}

int InitMemoryUsageLogSystem(CVirtualMemGetInfo* source)
{
    return CreateSourceLogOfKind<CMemoryUsageLog>(LOGKIND_MEMORYUSAGE, source);
}

int ReleaseMemoryUsageLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_MEMORYUSAGE);
}

CMemoryUsageLog* GetMemoryUsageLogSystem()
{
    return static_cast<CMemoryUsageLog*>(GetLogOfKind(LOGKIND_MEMORYUSAGE));
}
