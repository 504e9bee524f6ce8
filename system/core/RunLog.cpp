#include "system/core/RunLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "system/core/ExeFolder.h"
#include "win32/file.h"
#include "win32/host_path.h"

namespace
{
bool s_bRunLogStarted = false;
char s_szRunLogFolder[520];

void BuildRunLogPath(char* path)
{
    JoinPathText(path, 520, s_szRunLogFolder, "..\\log\\Run.log");
}
}  // namespace

void MirvaneSaveLog(const char* format, ...)
{
    char path[520];
    if (!s_bRunLogStarted)
    {
        s_bRunLogStarted = true;
        GetExeFolder(s_szRunLogFolder, sizeof(s_szRunLogFolder));
        BuildRunLogPath(path);
        DeleteFileA(path);
    }
    else
    {
        BuildRunLogPath(path);
    }

    char text[2048] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);

    FILE* file = std::fopen(plat::HostPath(path).c_str(), "a+");
    if (!file) return;
    std::fputs(text, file);
    std::fputs("\n", file);
    std::fclose(file);
}

void RestartRunLogForTest()
{
    s_bRunLogStarted = false;
}
