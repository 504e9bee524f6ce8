#include "win32/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>

extern char** environ;

namespace
{
std::atomic<PFN_SHELL_OPENER> g_shellOpener{nullptr};

bool ShellHasScheme(const char* file, const char* scheme)
{
    for (size_t i = 0; scheme[i]; ++i)
    {
        char c = file[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

bool ShellAddressAllowed(const char* file)
{
    if (!file) return false;
    for (const char* p = file; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) return false;
    for (const char* scheme : {"http:", "https:", "ftp:", "mailto:"})
        if (ShellHasScheme(file, scheme)) return true;
    return false;
}

int ShellDesktopOpen(const char* address)
{
    char opener[] = "xdg-open";
    char* argv[] = {opener, const_cast<char*>(address), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) return 0;
    // The opener is reaped in the background; the caller does not wait for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return 1;
}

HINSTANCE ShellResult(intptr_t code)
{
    return reinterpret_cast<HINSTANCE>(code);
}
}  // namespace

void SetShellOpener(PFN_SHELL_OPENER opener)
{
    g_shellOpener = opener;
}

HINSTANCE ShellExecuteA(HWND, const char* operation, const char* file, const char*, const char*, int)
{
    if ((operation && std::strcmp(operation, "open") != 0) || !ShellAddressAllowed(file))
        return ShellResult(SE_ERR_ACCESSDENIED);
    const PFN_SHELL_OPENER opener = g_shellOpener.load();
    const int ok = opener ? opener(file) : ShellDesktopOpen(file);
    return ShellResult(ok ? 42 : SE_ERR_NOASSOC);
}
