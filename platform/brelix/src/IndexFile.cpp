#include "IndexFile.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "win32/host_path.h"
#include "win32/text_parse.h"

namespace bxindex
{
namespace
{
struct IndexFileFileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using IndexFileFilePtr = std::unique_ptr<std::FILE, IndexFileFileCloser>;

// Sequential little-endian reads that never pass the end of the file.
class Cursor
{
public:
    explicit Cursor(std::FILE* f) : m_file(f)
    {
        if (::fseeko(f, 0, SEEK_END) == 0)
        {
            off_t end = ::ftello(f);
            m_size = end > 0 ? static_cast<uint64_t>(end) : 0;
        }
        ::fseeko(f, 0, SEEK_SET);
    }
    uint64_t Left() const { return m_size - m_pos; }
    uint64_t Pos() const { return m_pos; }
    bool Raw(void* p, size_t n)
    {
        if (n > Left() || std::fread(p, 1, n, m_file) != n) return false;
        m_pos += n;
        return true;
    }
    bool U32(uint32_t& v)
    {
        unsigned char b[4];
        if (!Raw(b, 4)) return false;
        v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
            static_cast<uint32_t>(b[3]) << 24;
        return true;
    }
    bool Text(uint32_t n, std::string& out)
    {
        if (n > Left()) return false;
        out.resize(n);
        return n == 0 || Raw(out.data(), n);
    }
    bool Skip(uint32_t n)
    {
        if (n > Left() || ::fseeko(m_file, static_cast<off_t>(n), SEEK_CUR) != 0) return false;
        m_pos += n;
        return true;
    }

private:
    std::FILE* m_file;
    uint64_t m_size = 0;
    uint64_t m_pos = 0;
};

void PutU32(std::string& out, uint32_t v)
{
    char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                 static_cast<char>(v >> 24)};
    out.append(b, 4);
}

bool HasNul(std::string_view s)
{
    return s.find('\0') != std::string_view::npos;
}
}  // namespace

bool ValidName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxName || HasNul(name) || name == "." || name == "..") return false;
    return plat::text::FindAscii(name, '\\') == std::string_view::npos &&
           plat::text::FindAscii(name, '/') == std::string_view::npos &&
           plat::text::FindAscii(name, ':') == std::string_view::npos;
}

bool ValidSubFolder(std::string_view sub)
{
    if (sub.size() > kMaxSubFolder || HasNul(sub) || plat::text::FindAscii(sub, ':') != std::string_view::npos)
        return false;
    if (!sub.empty() && (sub[0] == '\\' || sub[0] == '/')) return false;
    // No ".." component, with either separator.
    size_t start = 0;
    for (size_t i = 0; i <= sub.size(); ++i)
    {
        bool sep = i == sub.size() || sub[i] == '\\' || sub[i] == '/';
        if (!sep)
        {
            if (plat::text::IsGbkPair(sub, i)) ++i;
            continue;
        }
        if (sub.substr(start, i - start) == "..") return false;
        start = i + 1;
    }
    return true;
}

bool Read(std::string_view path, bool keepBytes, Contents& out)
{
    out = Contents();
    IndexFileFilePtr f(std::fopen(plat::HostPath(path).c_str(), "rb"));
    if (!f) return false;
    Cursor in(f.get());

    char magic[4];
    uint32_t version, subLen, count;
    if (!in.Raw(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return false;
    if (!in.U32(version) || version != kVersion) return false;
    if (!in.U32(out.flags) || !in.U32(out.nextID) || !in.U32(subLen)) return false;
    if (subLen > kMaxSubFolder || !in.Text(subLen, out.subFolder) || !ValidSubFolder(out.subFolder)) return false;
    if (!in.U32(count)) return false;
    // Every item takes at least 13 bytes: ID, name length, one name byte, data length.
    if (count > in.Left() / 13) return false;

    out.records.resize(count);
    for (Record& r : out.records)
    {
        uint32_t nameLen;
        if (!in.U32(r.id) || r.id == 0xFFFFFFFFu) return false;
        if (!in.U32(nameLen) || nameLen > kMaxName || !in.Text(nameLen, r.name) || !ValidName(r.name)) return false;
        if (!in.U32(r.size) || r.size > in.Left()) return false;
        r.offset = in.Pos();
        if (keepBytes)
        {
            if (!in.Text(r.size, r.bytes)) return false;
            r.held = true;
        }
        else if (!in.Skip(r.size))
            return false;
    }
    return in.Left() == 0;
}

bool ReadAt(std::string_view path, uint64_t offset, uint32_t size, std::string& out)
{
    out.clear();
    if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
    IndexFileFilePtr f(std::fopen(plat::HostPath(path).c_str(), "rb"));
    if (!f || ::fseeko(f.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    out.resize(size);
    if (size > 0 && std::fread(out.data(), 1, size, f.get()) != size)
    {
        out.clear();
        return false;
    }
    return true;
}

std::string Write(Contents& c)
{
    bool stream = (c.flags & kStreamFlag) != 0;
    std::string out(kMagic, 4);
    PutU32(out, kVersion);
    PutU32(out, c.flags);
    PutU32(out, c.nextID);
    PutU32(out, static_cast<uint32_t>(c.subFolder.size()));
    out += c.subFolder;
    PutU32(out, static_cast<uint32_t>(c.records.size()));
    for (Record& r : c.records)
    {
        PutU32(out, r.id);
        PutU32(out, static_cast<uint32_t>(r.name.size()));
        out += r.name;
        uint32_t size = stream ? static_cast<uint32_t>(r.bytes.size()) : 0;
        PutU32(out, size);
        r.offset = out.size();
        r.size = size;
        if (stream) out += r.bytes;
    }
    return out;
}
}  // namespace bxindex
