// The table of string resources.

#include "win32/string_resource.h"

#include <map>
#include <mutex>
#include <string>

#include "win32/cstring.h"

namespace
{
std::mutex g_stringResourceLock;
std::map<UINT, std::string> g_stringResources;
}  // namespace

namespace plat
{
void SetStringResource(UINT id, const char* text)
{
    std::lock_guard<std::mutex> guard(g_stringResourceLock);
    if (text)
        g_stringResources[id] = text;
    else
        g_stringResources.erase(id);
}
}  // namespace plat

BOOL CString::LoadString(UINT id)
{
    std::lock_guard<std::mutex> guard(g_stringResourceLock);
    auto it = g_stringResources.find(id);
    if (it == g_stringResources.end())
    {
        m_str.clear();
        return FALSE;
    }
    m_str = it->second;
    return TRUE;
}
