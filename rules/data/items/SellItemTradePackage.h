#pragma once
// SSellItemTradePackage: a game-shop package, a variable-length record of a 28-byte head, E
// 4-byte entries and a name of L UTF-16 units; records lie back to back.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SSellItemTradePackage
{
    static constexpr uint32_t MAX_NAME_LEN = 20;
    static constexpr uint32_t MAX_ENTRIES = 15;
    static constexpr uint32_t HEAD_SIZE = 28;

    uint32_t dwID;
    uint32_t dwField[4];
    uint32_t dwFlags;
    uint32_t dwCounts;

    // Sets bit 0 of the flags and leaves every other byte as the storage holds it (made in
    // place over a buffer).
    SSellItemTradePackage() { reinterpret_cast<unsigned char*>(this)[20] |= 1u; }
    SSellItemTradePackage(const SSellItemTradePackage&) = delete;

    uint32_t GetEntryCount() const { return dwCounts & 0xFu; }
    uint32_t GetNameLen() const { return (dwCounts >> 4) & 0x1Fu; }
    uint32_t GetByteSize() const { return HEAD_SIZE + 4 * GetEntryCount() + 2 * GetNameLen(); }
    // Sets E (0 .. 15); the name must be set after it.
    void SetEntryCount(uint32_t count) { dwCounts = (dwCounts & ~0xFu) | (count & 0xFu); }

    uint8_t* GetEntries() { return reinterpret_cast<uint8_t*>(this) + HEAD_SIZE; }
    const uint8_t* GetEntries() const { return reinterpret_cast<const uint8_t*>(this) + HEAD_SIZE; }
    uint32_t GetEntry(uint32_t index) const;
    void SetEntry(uint32_t index, uint32_t value);

    // The first name unit (unaligned storage: read it with memcpy).
    char16_t* GetName() { return reinterpret_cast<char16_t*>(GetEntries() + 4 * GetEntryCount()); }
    const char16_t* GetName() const { return reinterpret_cast<const char16_t*>(GetEntries() + 4 * GetEntryCount()); }
    // The text up to its terminator, at most 20 units.
    void SetName(const char16_t* text);
    // min(count, 20) units.
    void SetName(const char16_t* text, uint32_t count);

    SSellItemTradePackage* GetNextPtr()
    {
        return reinterpret_cast<SSellItemTradePackage*>(reinterpret_cast<uint8_t*>(this) + GetByteSize());
    }
    const SSellItemTradePackage* GetNextPtr() const
    {
        return reinterpret_cast<const SSellItemTradePackage*>(reinterpret_cast<const uint8_t*>(this) + GetByteSize());
    }

    // Copies the other record's whole size onto this one; the storage must have room for it.
    SSellItemTradePackage& operator=(const SSellItemTradePackage& other);
};
#pragma pack(pop)
static_assert(sizeof(SSellItemTradePackage) == SSellItemTradePackage::HEAD_SIZE);

// A package in zeroed storage of `byteSize` bytes (at least the head); freed with
// DeleteSellItemTradePackage.
SSellItemTradePackage* NewSellItemTradePackage(uint32_t byteSize);
void DeleteSellItemTradePackage(SSellItemTradePackage* package);
static_assert(offsetof(SSellItemTradePackage, dwFlags) == 20 && offsetof(SSellItemTradePackage, dwCounts) == 24);
