// Fuzz target: Quillet_LoadRes, the text-resource file. The whole input is the file.
//
// A file that loads is read text by text: the IDs it names must give their texts, every text
// ends within the file's bytes, and a refused file leaves the texts loaded before in place.

#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "quillet/Quillet.h"

namespace
{
uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// A small file loaded before each input: a refused input must leave it in place.
const char16_t kKeep[] = u"keep";
void LoadKeep()
{
    static const std::string path = []
    {
        std::string b("QTXR\x01\x00\x00\x00\x01\x00\x00\x00\x07\x00\x00\x00\x04\x00\x00\x00", 20);
        for (const char16_t* p = kKeep; *p; ++p) b += static_cast<char>(*p), b += '\0';
        return kvfuzz::WriteTempFile("keep.bin", b);
    }();
    KV_FUZZ_CHECK(Quillet_LoadRes(path.c_str()) == 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadKeep();
    const std::string path = kvfuzz::WriteTempFile("TxtRes.bin", data, size);
    const int loaded = Quillet_LoadRes(path.c_str());
    KV_FUZZ_CHECK(loaded >= QUILLET_E_CORRUPT);
    if (loaded < 0)
    {
        KV_FUZZ_CHECK(std::u16string(Quillet_GetStringW(7)) == kKeep);
        return 0;
    }
    KV_FUZZ_CHECK(size >= 12 && U32(data + 8) == static_cast<uint32_t>(loaded));
    // Walk the entries as the file lays them out and look each one up.
    size_t pos = 12;
    for (int i = 0; i < loaded; ++i)
    {
        KV_FUZZ_CHECK(pos + 8 <= size);
        const uint32_t id = U32(data + pos);
        const uint32_t length = U32(data + pos + 4);
        pos += 8;
        KV_FUZZ_CHECK(length <= (size - pos) / 2);
        const char16_t* text = Quillet_GetStringW(id);
        KV_FUZZ_CHECK(quillet::WcsLen(text) == length);
        KV_FUZZ_CHECK(length == 0 || std::memcmp(text, data + pos, length * 2) == 0);
        pos += size_t{length} * 2;
    }
    KV_FUZZ_CHECK(pos == size);
    KV_FUZZ_CHECK(Quillet_GetStringW(0)[0] == 0);
    KV_FUZZ_CHECK(Quillet_GetStringW(0xFFFFFFFFu)[0] == 0);
    return 0;
}
