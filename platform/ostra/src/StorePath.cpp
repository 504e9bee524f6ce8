#include "StorePath.h"

#include <mutex>
#include <vector>

#include "ostra/CNFile.h"
#include "win32/host_path.h"

namespace ostra
{
namespace
{
std::mutex g_rootLock;
std::string g_root;  // empty while the store is closed

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}
}  // namespace

void SetRoot(std::string root)
{
    std::lock_guard<std::mutex> lock(g_rootLock);
    g_root = std::move(root);
}

int MapPath(std::string_view path, std::string& host)
{
    std::string root;
    {
        std::lock_guard<std::mutex> lock(g_rootLock);
        root = g_root;
    }
    if (root.empty()) return NFILE_E_NOTINIT;
    if (path.empty() || IsSeparator(path.front()) || IsSeparator(path.back())) return NFILE_E_PATH;

    std::string rel;
    size_t pos = 0;
    while (pos <= path.size())
    {
        size_t end = pos;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string_view part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." || part.find(':') != std::string_view::npos) return NFILE_E_PATH;
        if (!rel.empty()) rel += '/';
        rel += part;
    }
    if (rel.empty()) return NFILE_E_PATH;
    host = plat::HostPath(root.back() == '/' ? root + rel : root + "/" + rel);
    return 0;
}
}  // namespace ostra
