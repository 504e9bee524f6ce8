#include "client/items/bag/StoragePinDigest.h"

#include <gtest/gtest.h>

#include <string>

// Letters count from 0 ("a", "A" and "0" alike), digits as themselves; other characters are
// skipped; each word takes its own 8 characters.
TEST(StoragePinDigest, FoldCountsLettersFromZero)
{
    const struct
    {
        std::string hex;
        SStoragePinDigest words;
    } cases[] = {
        {"12345678000000090000000aFFFFFFff", {{0x12345678u, 9u, 0u, 0x55555555u}}},
        {"0000000f0000000F0000000500000000", {{5u, 5u, 5u, 0u}}},
        {"g0000001xxxxxxxx9zzzzzzz00000010", {{1u, 0u, 9u, 16u}}},
        {"d41d8cd98f00b204e9800998ecf8427e", {{0x34138239u, 0x85001204u, 0x49800998u, 0x42584274u}}},
    };
    for (const auto& c : cases)
    {
        const SStoragePinDigest d = FoldStoragePinText(c.hex.c_str());
        for (int j = 0; j < 4; ++j) EXPECT_EQ(d.dwWord[j], c.words.dwWord[j]) << c.hex << " " << j;
    }
}

// The PIN is hashed as its UTF-16LE code units, as typed: an empty PIN gives the digest of no
// bytes, and two PINs that differ only in case give different words.
TEST(StoragePinDigest, HashesTheUtf16CodeUnitsAsTyped)
{
    const struct
    {
        std::u16string pin;
        SStoragePinDigest words;
    } cases[] = {
        {u"", {{0x34138239u, 0x85001204u, 0x49800998u, 0x42584274u}}},
        {u"1234", {{0x05037584u, 0x29947534u, 0x54582595u, 0x50585507u}}},
        {u"Ab", {{0x16035161u, 0x82353048u, 0x00424753u, 0x20515593u}}},
        {u"aB", {{0x75449396u, 0x71851049u, 0x86049213u, 0x12351200u}}},
    };
    for (const auto& c : cases)
    {
        const SStoragePinDigest d = StoragePinDigest(c.pin.c_str(), static_cast<int>(c.pin.size()));
        for (int j = 0; j < 4; ++j) EXPECT_EQ(d.dwWord[j], c.words.dwWord[j]) << j;
    }
}

// The setting record's flags: bits 0 and 1, the lock value in bits 2..21, nothing above.
TEST(StoragePinDigest, SettingFlagsPackTheLockValue)
{
    EXPECT_EQ(StoragePinSettingFlags(false, false, 0), 0u);
    EXPECT_EQ(StoragePinSettingFlags(true, false, 1440), 1u | (1440u << 2));
    EXPECT_EQ(StoragePinSettingFlags(false, true, 60), 2u | (60u << 2));
    EXPECT_EQ(StoragePinSettingFlags(true, true, 0xFFFFFu), 0x3FFFFFu);
    EXPECT_EQ(StoragePinSettingFlags(false, false, 0xFFFFFFFFu), 0x3FFFFCu);
}
