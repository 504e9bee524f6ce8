// The program's path, the host name and the process id.

#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "win32/system.h"

namespace
{
std::mutex g_moduleLock;
std::optional<std::string> g_moduleOverride;
std::optional<std::string> g_moduleDefault;
std::optional<std::string> g_hostOverride;
std::optional<std::string> g_userOverride;

std::string ProcessUserName()
{
    {
        std::lock_guard<std::mutex> guard(g_moduleLock);
        if (g_userOverride) return *g_userOverride;
    }
    char buffer[4096];
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name &&
        found->pw_name[0])
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user && user[0]) return user;
    return "user";
}

std::string ModulePath()
{
    {
        std::lock_guard<std::mutex> guard(g_moduleLock);
        if (g_moduleOverride) return *g_moduleOverride;
        if (g_moduleDefault) return *g_moduleDefault;
    }
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}
}  // namespace

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size)
{
    if (module != nullptr || (!buffer && size > 0))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string path = ModulePath();
    if (path.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (size == 0)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() >= size)
    {
        path.copy(buffer, size - 1);
        buffer[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(buffer, path.size());
    buffer[path.size()] = '\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

BOOL GetComputerNameA(LPSTR buffer, DWORD* size)
{
    if (!size)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    char host[HOST_NAME_MAX + 1] = {};
    std::optional<std::string> forced;
    {
        std::lock_guard<std::mutex> guard(g_moduleLock);
        forced = g_hostOverride;
    }
    if (forced) std::snprintf(host, sizeof host, "%s", forced->c_str());
    if ((forced && forced->empty()) || (!forced && ::gethostname(host, sizeof host - 1) != 0))
    {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    const DWORD length = static_cast<DWORD>(std::strlen(host));
    if (!buffer || *size <= length)
    {
        *size = length + 1;
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    std::memcpy(buffer, host, length + 1);
    *size = length;
    return TRUE;
}

BOOL GetUserNameA(LPSTR buffer, DWORD* size)
{
    if (!size)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string user = ProcessUserName();
    const DWORD needed = static_cast<DWORD>(user.size() + 1);
    if (!buffer || *size < needed)
    {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, user.c_str(), needed);
    *size = needed;
    return TRUE;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

namespace plat
{
void SetHostNameForTest(const char* name)
{
    std::lock_guard<std::mutex> guard(g_moduleLock);
    if (name)
        g_hostOverride = name;
    else
        g_hostOverride.reset();
}

void SetUserNameForTest(const char* name)
{
    std::lock_guard<std::mutex> guard(g_moduleLock);
    if (name)
        g_userOverride = name;
    else
        g_userOverride.reset();
}

void SetModuleFileNameForTest(const char* path)
{
    std::lock_guard<std::mutex> guard(g_moduleLock);
    if (path)
        g_moduleOverride = path;
    else
        g_moduleOverride.reset();
}

void SetDefaultModuleFileNameForTest(const char* path)
{
    std::lock_guard<std::mutex> guard(g_moduleLock);
    if (path)
        g_moduleDefault = path;
    else
        g_moduleDefault.reset();
}
}  // namespace plat
