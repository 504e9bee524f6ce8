// The command line from /proc/self/cmdline.

#include "win32/command_line.h"

#include <fstream>
#include <iterator>
#include <list>
#include <mutex>
#include <string>

namespace
{
std::mutex g_commandLineLock;
std::list<std::string> g_commandLineOverrides;  // kept, so earlier answers stay valid
std::string* g_commandLineOverride = nullptr;
std::string g_commandLine;
bool g_commandLineRead = false;

std::string JoinedProcessArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string joined;
    size_t start = 0;
    while (start < raw.size())
    {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        const std::string arg = raw.substr(start, end - start);
        if (!joined.empty()) joined += ' ';
        if (arg.empty() || arg.find_first_of(" \t") != std::string::npos)
            joined += '"' + arg + '"';
        else
            joined += arg;
        start = end + 1;
    }
    return joined;
}
}  // namespace

LPSTR GetCommandLineA()
{
    std::lock_guard<std::mutex> guard(g_commandLineLock);
    if (g_commandLineOverride) return g_commandLineOverride->data();
    if (!g_commandLineRead)
    {
        g_commandLine = JoinedProcessArguments();
        g_commandLineRead = true;
    }
    return g_commandLine.data();
}

namespace plat
{
void SetCommandLineForTest(const char* text)
{
    std::lock_guard<std::mutex> guard(g_commandLineLock);
    g_commandLineOverride = text ? &g_commandLineOverrides.emplace_back(text) : nullptr;
}
}  // namespace plat
