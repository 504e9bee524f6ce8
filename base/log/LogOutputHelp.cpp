#include "base/log/LogOutputHelp.h"

#include <cstdarg>
#include <cstdio>

#include "base/log/ErrorReport.h"
#include "base/log/LogRecord.h"

namespace log_help
{
CLogOutputHelp& CLogOutputHelp::SetFilePos(DWORD kind, const char* file, DWORD line)
{
    m_dwKind = kind;
    m_pszFile = file;
    m_dwLine = line;
    return *this;
}

int CLogOutputHelp::ShowLog(DWORD code, const char* format, ...)
{
    char message[LOG_TEXT_SIZE] = {};
    if (format)
    {
        va_list args;
        va_start(args, format);
        std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
    }
    const int line = static_cast<int>(m_dwLine);
    switch (m_dwKind)
    {
        case LOG_INFORMATION:
            return OutputInformation(code, message, m_pszFile, line);
        case LOG_WARNING:
            return OutputWarning(code, message, m_pszFile, line);
        case LOG_ERROR:
            return OutputError(code, message, m_pszFile, line);
        case LOG_BADLY_ERROR:
            return OutputBadlyError(code, message, m_pszFile, line);
        default:
            OutputError(0xE0010000u, "无法处理的一个日志请求", "LogSystem", 2677);
            return OutputError(code, message, m_pszFile, line);
    }
}
}  // namespace log_help
