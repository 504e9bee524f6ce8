#include "FuzzTempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kvfuzz
{
namespace fs = std::filesystem;

namespace
{
struct SFolder
{
    SFolder()
    {
        std::string tmpl = (fs::temp_directory_path() / "kvfuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
        {
            std::perror("mkdtemp");
            std::abort();
        }
        path = tmpl;
    }
    ~SFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

SFolder& Folder()
{
    static SFolder folder;
    return folder;
}
}  // namespace

const std::string& TempDir()
{
    return Folder().path;
}

std::string WriteTempFile(std::string_view rel, const uint8_t* data, size_t size)
{
    const std::string path = TempDir() + "/" + std::string(rel);
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

std::string WriteTempFile(std::string_view rel, std::string_view bytes)
{
    return WriteTempFile(rel, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb"))
    {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof(buf), f)) > 0;) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

void ClearTempDir()
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(TempDir(), ec)) fs::remove_all(entry.path(), ec);
}
}  // namespace kvfuzz
