// Crashes on purpose for the crash-report tests: bugtrap_crasher <report folder> segv|abort|fpe|
// shown (a 3 x 2 frame on the screen, then segv).
// Started again by the handler with the crash switch, it writes "<report>.post".
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bugtrap/BugTrap.h"
#include "win32/screen.h"

namespace
{
void WritePostMarker(INT_PTR param)
{
    const std::string marker = std::string(BT_GetCrashReportFile()) + ".post";
    // Written aside and renamed, so that the marker appears whole.
    const std::string aside = marker + ".tmp";
    if (std::FILE* out = std::fopen(aside.c_str(), "wb"))
    {
        std::fprintf(out, "param=%ld", static_cast<long>(param));
        std::fclose(out);
        std::rename(aside.c_str(), marker.c_str());
    }
}

volatile int g_crasherZero = 0;
}  // namespace

int main(int argc, char** argv)
{
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    BT_SetAppName("Crash<Test>");
    BT_SetPostErrHandler(WritePostMarker, 7);
    if (BT_RunCrashProcess(argc, argv)) return 0;
    if (argc < 3) return 2;
    BT_InstallSehFilter();
    BT_SetReportFilePath(argv[1]);
    BT_SetFlags(0x25);
    if (std::strcmp(argv[2], "abort") == 0) std::abort();
    if (std::strcmp(argv[2], "fpe") == 0) std::raise(SIGFPE);
    if (std::strcmp(argv[2], "shown") == 0)
    {
        const uint32_t frame[] = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203};
        plat::ScreenStoreCopy(frame, 3, 2);
    }
    volatile int* nowhere = reinterpret_cast<volatile int*>(static_cast<uintptr_t>(16 + g_crasherZero));
    *nowhere = 1;
    return 0;
}
