#pragma once
// Pushpins (map markers) as packed entries of variable length, and a pack of them.
//
// An entry is 10 + 2n bytes: a u32 word (bits 0-4 icon, 5-11 id, 12-20 the text length n in
// units, 21-30 section), u16 x, u16 y, then the n units of text from offset 8 and one spare
// unit. A pack is a u32 count and that many entries back to back.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SPushpinData
{
    // Byte size of an entry with a text of n units.
    static uint32_t GetLogicSize(uint32_t n) { return 2 * n + 10; }

    // Bits 12 to 20 of the first word.
    uint32_t GetTextLength() const { return (dwData >> 12) & 0x1FF; }
    // The entry that follows this one, 10 + 2n bytes further.
    SPushpinData* Next() { return reinterpret_cast<SPushpinData*>(reinterpret_cast<uint8_t*>(this) + Size()); }
    const SPushpinData* Next() const
    {
        return reinterpret_cast<const SPushpinData*>(reinterpret_cast<const uint8_t*>(this) + Size());
    }
    uint32_t Size() const { return GetLogicSize(GetTextLength()); }

    uint32_t dwData;
    uint16_t wX;
    uint16_t wY;
    char16_t szName[1];  // the text runs on past the head
};

struct SPushpinPack
{
    static constexpr uint32_t kHeadSize = 4;

    // The first entry, right after the count.
    SPushpinData* GetData() { return reinterpret_cast<SPushpinData*>(reinterpret_cast<uint8_t*>(this) + kHeadSize); }
    const SPushpinData* GetData() const
    {
        return reinterpret_cast<const SPushpinData*>(reinterpret_cast<const uint8_t*>(this) + kHeadSize);
    }

    // The pack in `size` received bytes, or null unless the count and all of its entries lie
    // within them.
    static const SPushpinPack* FromBuffer(const void* data, uint32_t size);

    uint32_t dwCount;
};
#pragma pack(pop)

static_assert(sizeof(SPushpinData) == 10 && offsetof(SPushpinData, wX) == 4 && offsetof(SPushpinData, szName) == 8);
static_assert(sizeof(SPushpinPack) == SPushpinPack::kHeadSize);
