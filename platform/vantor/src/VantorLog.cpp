#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "vantor/Vantor.h"
#include "win32/host_path.h"

void VantorSaveLog(int level, const char* format, ...)
{
    static std::mutex lock;
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    if (!format || cfg->szLogFile[0] == '\0' || level > cfg->eLogLevel) return;
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> guard(lock);
    std::FILE* f = std::fopen(plat::HostPath(cfg->szLogFile).c_str(), "ab");
    if (!f) return;
    std::fputs(line, f);
    std::fclose(f);
}
