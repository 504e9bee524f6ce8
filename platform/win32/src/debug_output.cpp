// Debugger output: kept for tests, echoed to stderr on request.

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>

#include "win32/system.h"

namespace
{
constexpr size_t kKeptLines = 256;

std::mutex g_outputLock;
std::deque<std::string> g_lines;
}  // namespace

void OutputDebugStringA(LPCSTR text)
{
    if (!text) return;
    if (std::getenv("KV_DEBUG_OUTPUT")) std::fputs(text, stderr);
    std::lock_guard<std::mutex> guard(g_outputLock);
    g_lines.emplace_back(text);
    if (g_lines.size() > kKeptLines) g_lines.pop_front();
}

namespace plat
{
std::vector<std::string> DebugOutput()
{
    std::lock_guard<std::mutex> guard(g_outputLock);
    return {g_lines.begin(), g_lines.end()};
}

void ClearDebugOutput()
{
    std::lock_guard<std::mutex> guard(g_outputLock);
    g_lines.clear();
}
}  // namespace plat
