#include "client/items/bag/StoragePinDigest.h"

#include <vector>

#include "md5/Md5.h"

SStoragePinDigest FoldStoragePinText(const char* hex)
{
    SStoragePinDigest digest{};
    for (int j = 0; j < 4; ++j)
    {
        uint32_t word = 0;
        for (int i = 0; i < 8; ++i)
        {
            const char c = hex[8 * j + i];
            if (c >= '0' && c <= '9')
                word = word * 16 + static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                word = word * 16 + static_cast<uint32_t>(c - 'a');
            else if (c >= 'A' && c <= 'F')
                word = word * 16 + static_cast<uint32_t>(c - 'A');
        }
        digest.dwWord[j] = word;
    }
    return digest;
}

SStoragePinDigest StoragePinDigest(const char16_t* pin, int length)
{
    const size_t count = pin && length > 0 ? static_cast<size_t>(length) : 0;
    std::vector<uint8_t> bytes(count * 2 + 1);
    for (size_t i = 0; i < count; ++i)
    {
        bytes[2 * i] = static_cast<uint8_t>(pin[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(pin[i] >> 8);
    }
    char hex[MD5_TEXT_SIZE] = {};
    GetMD5Data(hex, bytes.data(), static_cast<uint32_t>(count * 2));
    const SStoragePinDigest digest = FoldStoragePinText(hex);
    WipeStoragePinBuffer(bytes.data(), bytes.size());
    WipeStoragePinBuffer(hex, sizeof(hex));
    return digest;
}

uint32_t StoragePinSettingFlags(bool newPin, bool currentPin, uint32_t lockValue)
{
    return (newPin ? kStoragePinNewFlag : 0u) | (currentPin ? kStoragePinCurrentFlag : 0u) |
           ((lockValue & kStoragePinLockMask) << kStoragePinLockShift);
}

void WipeStoragePinBuffer(void* buffer, size_t size)
{
    volatile uint8_t* p = static_cast<volatile uint8_t*>(buffer);
    for (size_t i = 0; i < size; ++i) p[i] = 0;
}
