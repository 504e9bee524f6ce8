#include "win32/whole_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "win32/host_path.h"

namespace plat::wholefile
{
namespace
{
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool ReadAll(std::string_view path, std::string& out)
{
    out.clear();
    if (path.empty()) return false;
    FilePtr f(std::fopen(plat::HostPath(path).c_str(), "rb"));
    if (!f) return false;
    // A regular file is read straight into room for its size; more bytes, or a stream,
    // follow in chunks.
    struct stat st;
    if (::fstat(::fileno(f.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<uint64_t>(st.st_size) < out.max_size())
    {
        out.resize(static_cast<size_t>(st.st_size));
        const size_t got = std::fread(out.data(), 1, out.size(), f.get());
        if (got < out.size())
        {
            out.resize(got);
            return !std::ferror(f.get());
        }
    }
    char chunk[65536];
    for (;;)
    {
        size_t n = std::fread(chunk, 1, sizeof(chunk), f.get());
        out.append(chunk, n);
        if (n < sizeof(chunk)) break;
    }
    return !std::ferror(f.get());
}

bool WriteAll(std::string_view path, std::string_view bytes)
{
    if (path.empty()) return false;
    FilePtr f(std::fopen(plat::HostPath(path).c_str(), "wb"));
    if (!f) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    return std::fclose(f.release()) == 0;
}

bool Exists(std::string_view path)
{
    return !path.empty() && plat::PathExists(path);
}
}  // namespace plat::wholefile
