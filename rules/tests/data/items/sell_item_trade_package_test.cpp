#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "rules/data/items/SellItemTradePackage.h"
#include "testing/bytes.h"

namespace
{
// A package made in place over storage filled with `fill`.
struct SShopPackageBuffer
{
    explicit SShopPackageBuffer(uint8_t fill) : bytes(256, fill) {}
    SSellItemTradePackage* Make(size_t offset = 0)
    {
        // The fill must stay visible to the new record: without this barrier the optimiser may
        // drop it as dead once the record's lifetime begins.
        asm volatile("" : : "r"(bytes.data()) : "memory");
        return new (bytes.data() + offset) SSellItemTradePackage;
    }
    std::vector<uint8_t> bytes;
};
}  // namespace

TEST(SellItemTradePackage, ConstructionSetsOnlyTheFirstFlagBit)
{
    SShopPackageBuffer buffer(0xA0);
    buffer.Make();
    std::vector<uint8_t> expected(256, 0xA0);
    expected[20] = 0xA1;
    EXPECT_EQ(buffer.bytes, expected);
}

TEST(SellItemTradePackage, LayoutSizeAndNextRecord)
{
    SShopPackageBuffer buffer(0);
    SSellItemTradePackage* first = buffer.Make();
    first->dwID = 0x01020304;
    first->dwCounts = 0xFFFFFE00u;  // bits outside E and L stay
    first->SetEntryCount(2);
    first->SetEntry(0, 0x11111111);
    first->SetEntry(1, 0x22222222);
    first->SetEntry(2, 0x33333333);  // beyond E: ignored
    first->SetName(u"AB");
    // 28 + 4 * 2 + 2 * 2: the record's table and size formula (not 36).
    EXPECT_EQ(first->GetByteSize(), 40u);
    EXPECT_EQ(first->GetNameLen(), 2u);
    EXPECT_EQ(first->dwCounts, 0xFFFFFE22u);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(first->GetNextPtr()) - buffer.bytes.data(), 40);
    const SSellItemTradePackage* constFirst = first;
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(constFirst->GetNextPtr()) - buffer.bytes.data(), 40);
    const std::vector<uint8_t> head = kvtest::Bytes{}.u32(0x01020304).fill(0, 16).u32(1).u32(0xFFFFFE22u).vec();
    const std::vector<uint8_t> tail = kvtest::Bytes{}.u32(0x11111111).u32(0x22222222).u16(u'A').u16(u'B').vec();
    EXPECT_EQ(std::vector<uint8_t>(buffer.bytes.begin(), buffer.bytes.begin() + 28), head);
    EXPECT_EQ(std::vector<uint8_t>(buffer.bytes.begin() + 28, buffer.bytes.begin() + 40), tail);
}

TEST(SellItemTradePackage, NamesAreCutAtTwentyUnits)
{
    struct SCase
    {
        const char16_t* text;
        int count;  // -1: up to the terminator
        uint32_t stored;
    };
    const SCase cases[] = {
        {u"abcdefghijklmnopqrstuvwxy", -1, 20},
        {u"", -1, 0},
        {u"abcdefghijklmnopqrstuvwxy", 25, 20},
        {u"abcdef", 3, 3},
        {nullptr, -1, 0},
    };
    for (const SCase& c : cases)
    {
        SShopPackageBuffer buffer(0xEE);
        SSellItemTradePackage* package = buffer.Make();
        package->dwCounts = 0x1F1u;  // E = 1, L = 31
        if (c.count < 0)
            package->SetName(c.text);
        else
            package->SetName(c.text, static_cast<uint32_t>(c.count));
        EXPECT_EQ(package->GetNameLen(), c.stored);
        EXPECT_EQ(package->GetEntryCount(), 1u);
        EXPECT_EQ(package->GetByteSize(), 32u + 2 * c.stored);
        if (c.stored)
        {
            EXPECT_EQ(std::memcmp(package->GetName(), c.text, 2 * c.stored), 0);
        }
        EXPECT_EQ(buffer.bytes[32 + 2 * c.stored], 0xEE) << "nothing written past the name";
    }
}

TEST(SellItemTradePackage, AssignmentCopiesTheWholeRecord)
{
    SShopPackageBuffer from(0);
    SSellItemTradePackage* source = from.Make();
    source->dwID = 7;
    source->dwField[2] = 99;
    source->SetEntryCount(3);
    source->SetEntry(2, 5);
    source->SetName(u"xyz");
    SShopPackageBuffer to(0x55);
    SSellItemTradePackage* copy = to.Make(4);
    *copy = *source;
    EXPECT_EQ(copy->GetByteSize(), 46u);
    EXPECT_EQ(std::memcmp(to.bytes.data() + 4, from.bytes.data(), 46), 0);
    EXPECT_EQ(to.bytes[50], 0x55);
    EXPECT_EQ(copy->GetEntry(2), 5u);
}
