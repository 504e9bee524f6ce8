#include "quillet/TextRes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ResFormat.h"
#include "win32/host_path.h"

namespace
{
struct TextTable
{
    std::vector<uint32_t> ids;      // ascending
    std::vector<uint32_t> offsets;  // start of each text in `pool`
    std::u16string pool;            // every text followed by its terminator
};

const char16_t kEmpty[1] = {0};

std::unique_ptr<TextTable>& Loaded()
{
    static std::unique_ptr<TextTable> table;
    return table;
}

// Reads the file whole; 0 when read, else a QUILLET_E_ code.
int ReadWholeFile(const char* path, std::string& bytes)
{
    std::FILE* f = std::fopen(plat::HostPath(path).c_str(), "rb");
    if (!f) return QUILLET_E_OPEN;
    char chunk[65536];
    size_t got;
    while (bytes.size() <= quillet::kResMaxFileSize && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, got);
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return QUILLET_E_OPEN;
    return bytes.size() > quillet::kResMaxFileSize ? QUILLET_E_CORRUPT : 0;
}

class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    size_t Left() const { return m_bytes.size() - m_pos; }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte(m_pos + i)) << (8 * i);
        m_pos += 4;
        return v;
    }
    char16_t Unit()
    {
        const auto v = static_cast<char16_t>(Byte(m_pos) | (Byte(m_pos + 1) << 8));
        m_pos += 2;
        return v;
    }

private:
    unsigned Byte(size_t at) const { return static_cast<unsigned char>(m_bytes[at]); }
    const std::string& m_bytes;
    size_t m_pos = 0;
};

int Parse(const std::string& bytes, TextTable& table)
{
    using namespace quillet;
    if (bytes.size() < kResHeaderSize) return QUILLET_E_CORRUPT;
    if (bytes.compare(0, 4, kResMagic, 4) != 0) return QUILLET_E_FORMAT;
    Reader in(bytes);
    in.U32();
    if (in.U32() != kResVersion) return QUILLET_E_FORMAT;
    const uint32_t count = in.U32();
    if (count > in.Left() / kResEntryHeaderSize) return QUILLET_E_CORRUPT;
    table.ids.reserve(count);
    table.offsets.reserve(count);
    table.pool.reserve((in.Left() - size_t{count} * kResEntryHeaderSize) / 2 + count);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (in.Left() < kResEntryHeaderSize) return QUILLET_E_CORRUPT;
        const uint32_t id = in.U32();
        const uint32_t length = in.U32();
        if (id < 1 || id > kResMaxId) return QUILLET_E_CORRUPT;
        if (!table.ids.empty() && id <= table.ids.back()) return QUILLET_E_CORRUPT;
        if (length > in.Left() / 2) return QUILLET_E_CORRUPT;
        table.ids.push_back(id);
        table.offsets.push_back(static_cast<uint32_t>(table.pool.size()));
        for (uint32_t k = 0; k < length; ++k)
        {
            const char16_t c = in.Unit();
            if (c == 0) return QUILLET_E_CORRUPT;
            table.pool += c;
        }
        table.pool += u'\0';
    }
    return in.Left() == 0 ? static_cast<int>(count) : QUILLET_E_CORRUPT;
}
}  // namespace

int Quillet_LoadRes(const char* path)
{
    if (!path || !*path) return QUILLET_E_OPEN;
    std::string bytes;
    if (const int read = ReadWholeFile(path, bytes); read < 0) return read;
    auto table = std::make_unique<TextTable>();
    const int result = Parse(bytes, *table);
    if (result >= 0) Loaded() = std::move(table);
    return result;
}

void Quillet_UnloadRes()
{
    Loaded().reset();
}

const char16_t* Quillet_GetStringW(uint32_t id)
{
    const TextTable* table = Loaded().get();
    if (!table || id == 0) return kEmpty;
    const auto it = std::lower_bound(table->ids.begin(), table->ids.end(), id);
    if (it == table->ids.end() || *it != id) return kEmpty;
    return table->pool.c_str() + table->offsets[static_cast<size_t>(it - table->ids.begin())];
}
