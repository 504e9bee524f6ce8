#include "base/log/ErrorReport.h"

#include <cstdarg>
#include <cstdio>

#include "base/log/ErrorLevel.h"
#include "base/log/LogKindTable.h"
#include "base/log/LogSystem.h"
#include "base/log/ProcessFlags.h"
#include "brelix/BXSafeStr.h"

namespace
{
constexpr DWORD CUSTOM_CODE = 0xE0010000u;
constexpr DWORD CUSTOM_LEVEL = 4;

const char* const PREFIX_ERROR = "Error： ";
const char* const PREFIX_BADLY = "BadlyError： ";
const char* const PREFIX_WARNING = "Warning： ";
const char* const PREFIX_INFO = "Info： ";
const char* const PREFIX_LOSE_ITEM = "LoseItem： ";
const char* const PREFIX_ITEM_INFO = "SaveItemInfo： ";

int Report(ELogKind kind, DWORD code, DWORD level, const char* prefix, const char* file, int line, const char* format,
           va_list args) __attribute__((format(printf, 7, 0)));

// The prefix and the formatted text share one buffer of the entry's text size.
int Report(ELogKind kind, DWORD code, DWORD level, const char* prefix, const char* file, int line, const char* format,
           va_list args)
{
    CLogSystem* log = GetLogOfKind(kind);
    if (!log) return -1;
    if (!log->CheckOutLogCondition(code, level)) return 0;
    char message[LOG_TEXT_SIZE] = {};
    if (format)
    {
        const uint32_t used = BX_SafeStrCpy(message, sizeof message, prefix);
        std::vsnprintf(message + used, sizeof message - used, format, args);
    }
    return log->WriteLog(code, level, message, file, line, 0, CTime());
}

int ReportText(ELogKind kind, DWORD code, DWORD level, const char* prefix, const char* text, const char* file, int line)
{
    CLogSystem* log = GetLogOfKind(kind);
    if (!log) return -1;
    if (!log->CheckOutLogCondition(code, level)) return 0;
    char message[LOG_TEXT_SIZE] = {};
    BX_SafeStrCpy(message, sizeof message, prefix);
    BX_SafeStrCat(message, sizeof message, text);
    return log->WriteLog(code, level, message, file, line, 0, CTime());
}

DWORD LevelOf(DWORD code)
{
    return static_cast<DWORD>(GetErrorLevel(code));
}
}  // namespace

#define KV_REPORT_FORMATTED(kind, code, level, prefix, file, line, format)          \
    va_list args;                                                                   \
    va_start(args, format);                                                         \
    const int result = Report(kind, code, level, prefix, file, line, format, args); \
    va_end(args);                                                                   \
    return result

int OutputError(DWORD code, const char* file, int line, const char* format, ...)
{
    KV_REPORT_FORMATTED(LOGKIND_ERROR, code, LevelOf(code), PREFIX_ERROR, file, line, format);
}

int OutputBadlyError(DWORD code, const char* file, int line, const char* format, ...)
{
    KV_REPORT_FORMATTED(LOGKIND_ERROR, code, LevelOf(code), PREFIX_BADLY, file, line, format);
}

int OutputWarning(DWORD code, const char* file, int line, const char* format, ...)
{
    KV_REPORT_FORMATTED(LOGKIND_ERROR, code, LevelOf(code), PREFIX_WARNING, file, line, format);
}

int OutputInformation(DWORD code, const char* file, int line, const char* format, ...)
{
    KV_REPORT_FORMATTED(LOGKIND_ERROR, code, LevelOf(code), PREFIX_INFO, file, line, format);
}

int OutputError(DWORD code, const char* text, const char* file, int line)
{
    return ReportText(LOGKIND_ERROR, code, LevelOf(code), PREFIX_ERROR, text, file, line);
}

int OutputBadlyError(DWORD code, const char* text, const char* file, int line)
{
    return ReportText(LOGKIND_ERROR, code, LevelOf(code), PREFIX_BADLY, text, file, line);
}

int OutputWarning(DWORD code, const char* text, const char* file, int line)
{
    return ReportText(LOGKIND_ERROR, code, LevelOf(code), PREFIX_WARNING, text, file, line);
}

int OutputInformation(DWORD code, const char* text, const char* file, int line)
{
    return ReportText(LOGKIND_ERROR, code, LevelOf(code), PREFIX_INFO, text, file, line);
}

int OutPutloseItemLog(DWORD code, const char* file, int line, const char* format, ...)
{
    if (!IsVovedLoseItemLog()) return -1;
    va_list args;
    va_start(args, format);
    int result;
    try
    {
        result = Report(LOGKIND_LOSEITEM, code, LevelOf(code), PREFIX_LOSE_ITEM, file, line, format, args);
    }
    catch (...)
    {
        result = -1;
    }
    va_end(args);
    return result;
}

int OutSaveItemInfoLog(DWORD code, const char* file, int line, const char* format, ...)
{
    if (!IsSaveItemInfoLog()) return -1;
    va_list args;
    va_start(args, format);
    int result;
    try
    {
        result = Report(LOGKIND_SAVEITEMINFO, code, LevelOf(code), PREFIX_ITEM_INFO, file, line, format, args);
    }
    catch (...)
    {
        result = -1;
    }
    va_end(args);
    return result;
}

int OutputCustomLog(const char* file, int line, const char* format, ...)
{
    KV_REPORT_FORMATTED(LOGKIND_CUSTOM, CUSTOM_CODE, CUSTOM_LEVEL, "", file, line, format);
}

int OutputCustomLog(const char* text, const char* file, int line)
{
    return ReportText(LOGKIND_CUSTOM, CUSTOM_CODE, CUSTOM_LEVEL, "", text, file, line);
}

int OutputHeartJumpLog(const char* file, int line, const char* format, ...)
{
    KV_REPORT_FORMATTED(LOGKIND_HEARTJUMP, CUSTOM_CODE, CUSTOM_LEVEL, "", file, line, format);
}

int OutputHeartJumpLog(const char* text, const char* file, int line)
{
    return ReportText(LOGKIND_HEARTJUMP, CUSTOM_CODE, CUSTOM_LEVEL, "", text, file, line);
}

#undef KV_REPORT_FORMATTED
