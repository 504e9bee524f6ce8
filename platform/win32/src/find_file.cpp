// Folder searches with '*' and '?' in the last component.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "file_info.h"
#include "kernel_object.h"
#include "path_chars.h"
#include "win32/file.h"
#include "win32/host_path.h"
#include "win32/last_error.h"

namespace plat::detail
{
namespace
{
class FindObject : public KernelObject
{
public:
    explicit FindObject(std::vector<WIN32_FIND_DATAA> entries)
        : KernelObject(ObjectKind::Find), m_entries(std::move(entries))
    {
    }

    bool Next(WIN32_FIND_DATAA* out)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_next >= m_entries.size()) return false;
        *out = m_entries[m_next++];
        return true;
    }

private:
    std::mutex m_lock;
    std::vector<WIN32_FIND_DATAA> m_entries;
    size_t m_next = 0;
};

bool SameChar(std::string_view a, size_t i, size_t na, std::string_view b, size_t j, size_t nb)
{
    if (na != nb) return false;
    if (na == 1) return FoldAscii(a[i]) == FoldAscii(b[j]);
    return a.compare(i, na, b.substr(j, nb)) == 0;
}

// Wildcard match by characters: '*' any run, '?' one character; ASCII case folded.
bool Matches(std::string_view pattern, std::string_view name)
{
    if (pattern == "*" || pattern == "*.*") return true;
    size_t p = 0, n = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size())
    {
        const size_t nl = CharLength(name, n);
        if (p < pattern.size())
        {
            const size_t pl = CharLength(pattern, p);
            if (pattern[p] == '*')
            {
                starP = p++;
                starN = n;
                continue;
            }
            if (pattern[p] == '?' || SameChar(pattern, p, pl, name, n, nl))
            {
                p += pl;
                n += nl;
                continue;
            }
        }
        if (starP == std::string_view::npos) return false;
        p = starP + 1;
        starN += CharLength(name, starN);
        n = starN;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string SortKey(const std::string& name)
{
    std::string key = name;
    for (char& c : key) c = FoldAscii(c);
    return key;
}

bool Before(const std::string& a, const std::string& b)
{
    auto rank = [](const std::string& s) { return s == "." ? 0 : s == ".." ? 1 : 2; };
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    const std::string ka = SortKey(a), kb = SortKey(b);
    return ka != kb ? ka < kb : a < b;
}

WIN32_FIND_DATAA Describe(const std::string& name, const struct stat& st)
{
    WIN32_FIND_DATAA data;
    std::memset(&data, 0, sizeof data);
    data.dwFileAttributes = AttributesOf(st);
    data.ftCreationTime = ToFileTime(st.st_ctim);
    data.ftLastAccessTime = ToFileTime(st.st_atim);
    data.ftLastWriteTime = ToFileTime(st.st_mtim);
    if (!S_ISDIR(st.st_mode))
    {
        const uint64_t size = static_cast<uint64_t>(st.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    name.copy(data.cFileName, std::min<size_t>(name.size(), MAX_PATH - 1));
    return data;
}
}  // namespace
}  // namespace plat::detail

using namespace plat::detail;

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data)
{
    if (!pattern || !data)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string_view whole(pattern);
    const size_t sep = LastSeparator(whole);
    const std::string folder(sep == std::string_view::npos ? std::string_view() : whole.substr(0, sep + 1));
    const std::string_view namePattern = sep == std::string_view::npos ? whole : whole.substr(sep + 1);
    if (namePattern.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    std::string host = plat::HostPath(folder.empty() ? "." : folder);
    if (host.empty()) host = ".";
    DIR* dir = ::opendir(host.c_str());
    if (!dir)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir))
        if (Matches(namePattern, e->d_name)) names.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end(), Before);

    if (host.back() != '/') host += '/';
    std::vector<WIN32_FIND_DATAA> entries;
    for (const std::string& name : names)
    {
        struct stat st;
        if (::stat((host + name).c_str(), &st) == 0) entries.push_back(Describe(name, st));
    }
    if (entries.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_shared<FindObject>(std::move(entries));
    find->Next(data);
    SetLastError(ERROR_SUCCESS);
    return OpenHandle(std::move(find));
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data)
{
    auto f = LookupAs<FindObject>(find, ObjectKind::Find);
    if (!f || !data)
    {
        SetLastError(f ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!f->Next(data))
    {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE find)
{
    return CloseHandleOf(find, true) ? TRUE : FALSE;
}
