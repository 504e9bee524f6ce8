#pragma once
// The depot PIN as it travels: four 32-bit words folded from the MD5 text of the PIN's
// UTF-16LE code units, and the two records that carry them (enter 4215, setting 4264).

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SStoragePinDigest
{
    uint32_t dwWord[4];
};
static_assert(sizeof(SStoragePinDigest) == 16);

struct SStoragePinSetting
{
    // Bit 0: a new PIN digest is present; bit 1: the current one; bits 2..21: lock value.
    uint32_t dwFlags;
    SStoragePinDigest first;
    SStoragePinDigest second;
};
static_assert(sizeof(SStoragePinSetting) == 36);
static_assert(offsetof(SStoragePinSetting, dwFlags) == 0);
static_assert(offsetof(SStoragePinSetting, first) == 4);
static_assert(offsetof(SStoragePinSetting, second) == 20);
#pragma pack(pop)

constexpr uint32_t kStoragePinNewFlag = 1u << 0;
constexpr uint32_t kStoragePinCurrentFlag = 1u << 1;
constexpr uint32_t kStoragePinLockShift = 2;
constexpr uint32_t kStoragePinLockMask = 0xFFFFFu;

// Folds 32 hexadecimal characters into four words: each of "0"-"9", "a"-"f" and "A"-"F"
// adds (word * 16 + its distance from "0", "a" or "A"); any other character is skipped.
SStoragePinDigest FoldStoragePinText(const char* hex);
// The digest of `length` UTF-16 code units (little-endian bytes, no terminator).
SStoragePinDigest StoragePinDigest(const char16_t* pin, int length);
// The flags word of the setting record.
uint32_t StoragePinSettingFlags(bool newPin, bool currentPin, uint32_t lockValue);
// Overwrites a buffer that held a PIN or its digest; the stores are not optimised away.
void WipeStoragePinBuffer(void* buffer, size_t size);
