#include "base/log/OperaLog.h"

#include <algorithm>
#include <cstdio>

#include "base/log/LogKindTable.h"

COperaLogSystem::COperaLogSystem() : CLogSystem("OperatorLog", "OperatorLog") {}

int COperaLogSystem::Init(const char* path, const char* settingsFolder)
{
    EnableBinary(1);
    return CLogSystem::Init(path, LOGSAVEMODE_DAILY, LOGFILETYPE_PACKED, settingsFolder);
}

int COperaLogSystem::WriteOpera(ENUM_OPERA_LOG_TYPE type, DWORD level, const CLogPara* params, int count,
                                const char* file, int line)
{
    char text[LOG_TEXT_SIZE] = {};
    size_t used = 0;
    for (int i = 0; params && i < count && used < sizeof text - 1; ++i)
    {
        const CLogPara& p = params[i];
        const size_t room = sizeof text - used;
        int n;
        switch (p.nKind)
        {
            case CLogPara::KIND_UINT:
                n = std::snprintf(text + used, room, "%u\t", p.dwValue);
                break;
            case CLogPara::KIND_FLOAT:
                n = std::snprintf(text + used, room, "%f\t", static_cast<double>(p.fValue));
                break;
            default:
                n = std::snprintf(text + used, room, "%d\t", p.nValue);
                break;
        }
        if (n < 0) break;
        used += std::min(static_cast<size_t>(n), room - 1);
    }
    return WriteLog(static_cast<DWORD>(type), level, text, file, line, 0, CTime());
}

int COperaLogSystem::WriteOpera(const STableCurrencyLog& record)
{
    return WriteLog(record);
}

CGMCommandLogSystem::CGMCommandLogSystem() : CLogSystem("GMCommandLog", "GMCommandLog") {}

int CGMCommandLogSystem::Init(const char* path, const char* settingsFolder)
{
    EnableBinary(1);
    return CLogSystem::Init(path, LOGSAVEMODE_DAILY, LOGFILETYPE_PACKED, settingsFolder);
}

int CGMCommandLogSystem::WriteGMCommandLog(ENUM_GMCMD_LOG_TYPE type, DWORD level, const char* text, const char* file,
                                           int line, int extra1, int extra2)
{
    return WriteLog(static_cast<DWORD>(type), level, text, file, line, extra1, extra2, 0, CTime());
}

int InitOperaLogSystem()
{
    return CreateLogOfKind(LOGKIND_OPERA, nullptr);
}

int ReleaseOperaLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_OPERA);
}

int InitGMCommandLogSystem()
{
    return CreateLogOfKind(LOGKIND_GMCOMMAND, nullptr);
}

int ReleaseGMCommandLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_GMCOMMAND);
}

int OutputOperaLog(const STableCurrencyLog& record)
{
    auto* log = static_cast<COperaLogSystem*>(GetLogOfKind(LOGKIND_OPERA));
    return log ? log->WriteOpera(record) : 0;
}

int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, DWORD level, const CLogPara* params, int count, const char* file, int line)
{
    auto* log = static_cast<COperaLogSystem*>(GetLogOfKind(LOGKIND_OPERA));
    return log ? log->WriteOpera(type, level, params, count, file, line) : 0;
}

int OutputGMCmdLog(ENUM_GMCMD_LOG_TYPE type, DWORD level, const char* text, const char* file, int line, int extra1,
                   int extra2)
{
    auto* log = static_cast<CGMCommandLogSystem*>(GetLogOfKind(LOGKIND_GMCOMMAND));
    return log ? log->WriteGMCommandLog(type, level, text, file, line, extra1, extra2) : 0;
}
