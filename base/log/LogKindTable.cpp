#include "base/log/LogKindTable.h"

#include <cstdio>
#include <cstring>

#include "base/log/CmdStatLog.h"
#include "base/log/LogKinds.h"
#include "base/log/MemoryUsageLog.h"
#include "base/log/MessageQueueStatLog.h"
#include "base/log/OperaLog.h"
#include "win32/file.h"
#include "win32/system.h"

namespace
{
template <class T>
CLogSystem* Make()
{
    return new T();
}

const SLogKindInfo g_kinds[LOGKIND_COUNT] = {
    {"ErrorLog", "%s..\\log\\ErrorLog_%s_%s.log", "%s..\\log\\ErrorLog_%s.log", "ErrorLog.log", LOGFILETYPE_LOCAL, 0,
     &Make<CErrorLogSystem>},
    {"HeartJump", "%s..\\log\\HeartJump_%s_%s.log", "%s..\\log\\HeartJump_%s.log", "HeartJump.log", LOGFILETYPE_LOCAL,
     0, &Make<CHeartJumpLogSystem>},
    {"CustomLog", "%s..\\log\\CustomLog_%s_%s.log", "%s..\\log\\CustomLog_%s.log", "CustomLog.log", LOGFILETYPE_LOCAL,
     0, &Make<CCustomLogSystem>},
    {"LoseItemLog", "%s..\\log\\LoseItemLog_%s_%s.log", "%s..\\log\\LoseItemLog_%s.log", "LoseItemLog.log",
     LOGFILETYPE_LOCAL, 0, &Make<CLoseItemLogSystem>},
    {"SaveItemInfoLog", "%s..\\log\\SaveItemInfoLog_%s_%s.log", "%s..\\log\\SaveItemInfoLog_%s.log",
     "SaveItemInfoLog.log", LOGFILETYPE_LOCAL, 0, &Make<CSaveItemInfoLogSystem>},
    {"OperatorLog", nullptr, "OperatorLog\\OperatorLog.log", "OperatorLog\\OperatorLog.log", LOGFILETYPE_PACKED, 1,
     &Make<COperaLogSystem>},
    {"GMCommandLog", nullptr, "GMCommandLog\\GMCommandLog.log", "GMCommandLog\\GMCommandLog.log", LOGFILETYPE_PACKED, 1,
     &Make<CGMCommandLogSystem>},
    {"MemoryUsageLog", nullptr, "%s..\\log\\MemoryUsage_%s.log", "MemoryUsage.log", LOGFILETYPE_LOCAL, 0,
     &Make<CMemoryUsageLog>},
    {"CmdStatLog", nullptr, "%s..\\log\\CmdStat_%s.log", "CmdStat.log", LOGFILETYPE_LOCAL, 0, &Make<CCmdStatLog>},
    {"MsgQueueLog", nullptr, "%s..\\log\\MsgQueueStat_%s.log", "MsgQueueStat.log", LOGFILETYPE_LOCAL, 0,
     &Make<CMessageQueueStatLog>},
};

CLogSystem* g_apLog[LOGKIND_COUNT] = {};

constexpr size_t MAX_TAG = 260;

std::string Format(const char* format, const char* folder, const char* name, const char* tag)
{
    char buffer[1024];
    const int n = std::snprintf(buffer, sizeof buffer, format, folder, name, tag);
    return n < 0 ? std::string() : std::string(buffer);
}
}  // namespace

const SLogKindInfo& GetLogKindInfo(ELogKind kind)
{
    return g_kinds[kind];
}

CLogSystem* GetLogOfKind(ELogKind kind)
{
    return g_apLog[kind];
}

bool BuildLogKindPaths(ELogKind kind, const char* tag, std::string& path, std::string& settingsFolder)
{
    if (tag)
    {
        const size_t length = std::strlen(tag);
        if (length < 1 || length > MAX_TAG) return false;
    }
    const SLogKindInfo& info = g_kinds[kind];
    char module[1024] = {};
    if (GetModuleFileNameA(nullptr, module, sizeof module) == 0)
    {
        path = info.pszFallback;
        settingsFolder.clear();
        return true;
    }
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME];
    _splitpath(module, drive, dir, name, nullptr);
    const std::string folder = std::string(drive) + dir;
    path = tag && info.pszTagPath ? Format(info.pszTagPath, folder.c_str(), name, tag)
                                  : Format(info.pszPath, folder.c_str(), name, "");
    settingsFolder = folder + "..\\data";
    return true;
}

void StoreLogOfKind(ELogKind kind, CLogSystem* log)
{
    if (g_apLog[kind] && g_apLog[kind] != log) ReleaseLogOfKind(kind);
    g_apLog[kind] = log;
}

int CreateLogOfKind(ELogKind kind, const char* tag)
{
    std::string path, settingsFolder;
    if (!BuildLogKindPaths(kind, tag, path, settingsFolder)) return 0;
    const SLogKindInfo& info = g_kinds[kind];
    CLogSystem* log = info.pfnCreate();
    StoreLogOfKind(kind, log);
    log->EnableBinary(info.bBinary);
    return log->Init(path.c_str(), LOGSAVEMODE_DAILY, info.eFileType, settingsFolder.c_str());
}

int ReleaseLogOfKind(ELogKind kind)
{
    CLogSystem* log = g_apLog[kind];
    if (!log) return 1;
    log->Clean();
    g_apLog[kind] = nullptr;
    if (!log->HasWriterThread()) delete log;
    return 1;
}
