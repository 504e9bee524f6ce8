#pragma once
// CLogOutputHelp: reports with a stored kind, source file and line, so that a call site can
// write the position and the report in one expression:
//
//   log_help::CLogOutputHelp().SetFilePos(2, "KVMain", 120).ShowLog(0xE0010000, "bad id %d", id);

#include "win32/types.h"

namespace log_help
{
class CLogOutputHelp
{
public:
    enum
    {
        LOG_INFORMATION = 0,
        LOG_WARNING = 1,
        LOG_ERROR = 2,
        LOG_BADLY_ERROR = 3,
    };

    CLogOutputHelp& SetFilePos(DWORD kind, const char* file, DWORD line);
    // Formats the message and reports it with the text form of OutputInformation,
    // OutputWarning, OutputError or OutputBadlyError by the kind. An unknown kind first reports
    // that it cannot be handled, then reports the message as an error.
    int ShowLog(DWORD code, const char* format, ...) __attribute__((format(printf, 3, 4)));

private:
    DWORD m_dwKind = LOG_INFORMATION;
    DWORD m_dwLine = 0;
    const char* m_pszFile = nullptr;
};
}  // namespace log_help
