#include "win32/host_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace plat
{
namespace
{
bool Exists(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Finds `name` in `folder` ignoring ASCII case; empty when absent.
std::string FindNoCase(const std::string& folder, std::string_view name)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* e = ::readdir(dir))
    {
        if (EqualNoCase(e->d_name, name))
        {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::string ToSlashes(std::string_view path)
{
    std::string s(path);
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x81 && b <= 0xFE && i + 1 < s.size())
            ++i;  // a GBK double-byte character: its second byte may be 0x5C
        else if (s[i] == '\\')
            s[i] = '/';
    }
    if (s.size() >= 2 && s.compare(0, 2, "//") == 0) return "unc/" + s.substr(2);
    if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')))
    {
        std::string rest = s.substr(2);
        while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
        return std::string("drive_") + Lower(s[0]) + (rest.empty() ? "" : "/" + rest);
    }
    return s;
}
}  // namespace

std::string HostPath(std::string_view path)
{
    std::string s = ToSlashes(path);
    if (s.empty() || Exists(s)) return s;

    std::string out;
    size_t pos = 0;
    if (s[0] == '/')
    {
        out = "/";
        pos = 1;
    }
    bool resolving = true;  // stop searching once a component is missing
    while (pos <= s.size())
    {
        size_t next = s.find('/', pos);
        if (next == std::string::npos) next = s.size();
        std::string_view comp(s.data() + pos, next - pos);
        if (!comp.empty())
        {
            std::string candidate = out + std::string(comp);
            if (resolving && !Exists(candidate) && comp != "." && comp != "..")
            {
                std::string folder = out.empty() ? std::string(".") : out;
                std::string match = FindNoCase(folder, comp);
                if (!match.empty())
                    candidate = out + match;
                else
                    resolving = false;
            }
            out = candidate;
            if (next < s.size()) out += '/';
        }
        else if (next < s.size() && !out.empty() && out.back() != '/')
        {
            out += '/';
        }
        pos = next + 1;
    }
    return out;
}

std::string HostPathAsWritten(std::string_view path)
{
    return ToSlashes(path);
}

bool PathExists(std::string_view path)
{
    return Exists(HostPath(path));
}
}  // namespace plat
