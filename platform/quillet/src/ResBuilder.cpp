#include "quillet/ResBuilder.h"

#include <algorithm>
#include <cstdio>

#include "ResFormat.h"
#include "win32/host_path.h"

namespace quillet
{
namespace
{
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

bool BuildRes(std::vector<TextEntry> entries, std::string& bytes, std::string& error)
{
    std::sort(entries.begin(), entries.end(), [](const TextEntry& a, const TextEntry& b) { return a.id < b.id; });
    std::string out(kResMagic, sizeof kResMagic);
    PutU32(out, kResVersion);
    PutU32(out, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const TextEntry& e = entries[i];
        if (e.id < 1 || e.id > kResMaxId)
        {
            error = "id " + std::to_string(e.id) + " is outside 1 to 2147483647";
            return false;
        }
        if (i > 0 && entries[i - 1].id == e.id)
        {
            error = "id " + std::to_string(e.id) + " appears twice";
            return false;
        }
        if (e.text.find(u'\0') != std::u16string::npos)
        {
            error = "text " + std::to_string(e.id) + " holds a zero character";
            return false;
        }
        PutU32(out, e.id);
        PutU32(out, static_cast<uint32_t>(e.text.size()));
        for (char16_t c : e.text)
        {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
        if (out.size() > kResMaxFileSize)
        {
            error = "the texts are too large for one file";
            return false;
        }
    }
    bytes = std::move(out);
    return true;
}

bool WriteRes(const char* path, std::vector<TextEntry> entries, std::string& error)
{
    std::string bytes;
    if (!BuildRes(std::move(entries), bytes, error)) return false;
    const std::string host = plat::HostPath(path ? path : "");
    std::FILE* f = std::fopen(host.c_str(), "wb");
    if (!f)
    {
        error = "cannot create " + host;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed)
    {
        error = "cannot write " + host;
        return false;
    }
    return true;
}
}  // namespace quillet
