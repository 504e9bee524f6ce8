// _splitpath and _makepath.

#include <string>
#include <string_view>

#include "path_chars.h"
#include "win32/file.h"

namespace
{
using namespace plat::detail;

// Copies `part` into `out` (size bytes with the terminator), cut at a character boundary.
void CopyPart(std::string_view part, char* out, size_t size)
{
    if (!out) return;
    size_t n = 0;
    while (n < part.size())
    {
        const size_t len = CharLength(part, n);
        if (n + len > size - 1) break;
        n += len;
    }
    part.copy(out, n);
    out[n] = '\0';
}

size_t LastDot(std::string_view s)
{
    size_t last = std::string_view::npos;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (s[i] == '.') last = i;
    return last;
}

bool EndsWithSeparator(std::string_view s)
{
    size_t last = std::string_view::npos;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i)) last = i;
    return last != std::string_view::npos && IsSeparator(s[last]);
}
}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext)
{
    std::string_view rest = path ? std::string_view(path) : std::string_view();
    std::string_view drivePart;
    if (rest.size() >= 2 && rest[1] == ':' && !IsLeadByte(rest[0]))
    {
        drivePart = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    std::string_view dirPart;
    const size_t sep = LastSeparator(rest);
    if (sep != std::string_view::npos)
    {
        dirPart = rest.substr(0, sep + 1);
        rest.remove_prefix(sep + 1);
    }
    std::string_view extPart;
    const size_t dot = LastDot(rest);
    if (dot != std::string_view::npos)
    {
        extPart = rest.substr(dot);
        rest = rest.substr(0, dot);
    }
    CopyPart(drivePart, drive, _MAX_DRIVE);
    CopyPart(dirPart, dir, _MAX_DIR);
    CopyPart(rest, fname, _MAX_FNAME);
    CopyPart(extPart, ext, _MAX_EXT);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext)
{
    if (!path) return;
    std::string out;
    if (drive && *drive)
    {
        out += drive[0];
        out += ':';
    }
    if (dir && *dir)
    {
        out += dir;
        if (!EndsWithSeparator(dir)) out += '\\';
    }
    if (fname) out += fname;
    if (ext && *ext)
    {
        if (ext[0] != '.') out += '.';
        out += ext;
    }
    CopyPart(out, path, _MAX_PATH);
}
