#include "error_capture.h"

#include <cstdarg>
#include <cstdio>

#include "base/log/ErrorReport.h"

namespace kvtest
{
std::vector<ErrorRecord>& CapturedErrors()
{
    static std::vector<ErrorRecord> errors;
    return errors;
}

void ClearCapturedErrors()
{
    CapturedErrors().clear();
}
}  // namespace kvtest

int OutputError(DWORD code, const char* file, int line, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    kvtest::CapturedErrors().push_back({code, file ? file : "", line, text});
    // The real error log gets the report too, for tests that read it (kvtest::ErrorLogCapture).
    return OutputError(code, static_cast<const char*>(text), file, line);
}
