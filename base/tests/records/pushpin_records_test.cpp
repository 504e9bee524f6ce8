#include "base/records/PushpinRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testing/bytes.h"

namespace
{
// One entry: icon, id, text length n (bits 12-20), section; x, y; n units and a spare unit.
kvtest::Bytes& Entry(kvtest::Bytes& b, uint32_t id, std::u16string_view text)
{
    const uint32_t n = static_cast<uint32_t>(text.size()) + 1;
    b.u32(3 | (id << 5) | (n << 12) | (7u << 21)).u16(100).u16(200);
    for (char16_t c : text) b.u16(c);
    return b.u16(0).u16(0);
}
}  // namespace

TEST(PushpinRecords, EntriesChainByTheirTextLength)
{
    EXPECT_EQ(SPushpinData::GetLogicSize(5), 20u);
    EXPECT_EQ(SPushpinData::GetLogicSize(0), 10u);

    kvtest::Bytes b;
    b.u32(3);
    Entry(b, 1, u"Home");
    Entry(b, 2, u"");
    Entry(b, 3, u"Mine");
    const std::vector<uint8_t> bytes = b.vec();
    const SPushpinPack* pack = SPushpinPack::FromBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_NE(pack, nullptr);
    const SPushpinData* entry = pack->GetData();
    std::vector<size_t> offsets;
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < pack->dwCount; ++i, entry = entry->Next())
    {
        offsets.push_back(static_cast<size_t>(reinterpret_cast<const uint8_t*>(entry) - bytes.data()));
        ids.push_back((entry->dwData >> 5) & 0x7F);
        EXPECT_EQ(uint16_t{entry->wY}, 200);
    }
    EXPECT_EQ(offsets, (std::vector<size_t>{4, 4 + 20, 4 + 20 + 12}));
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(pack->GetData()->GetTextLength(), 5u);
}

TEST(PushpinRecords, ReceivedPacksAreCheckedBeforeUse)
{
    kvtest::Bytes two;
    two.u32(2);
    Entry(two, 1, u"ab");
    Entry(two, 2, u"cde");
    const uint32_t full = static_cast<uint32_t>(two.size());

    const struct
    {
        const char* name;
        uint32_t count;
        uint32_t size;
        bool valid;
    } cases[] = {
        {"sound", 2, full, true},
        {"fewer entries than bytes", 1, full, true},
        {"empty pack", 0, 4, true},
        {"last text cut", 2, full - 1, false},
        {"one entry more", 3, full, false},
        {"huge count", 0xFFFFFFFF, full, false},
        {"no room for the count", 0, 3, false},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes = two.vec();
        std::memcpy(bytes.data(), &c.count, 4);
        EXPECT_EQ(SPushpinPack::FromBuffer(bytes.data(), c.size) != nullptr, c.valid) << c.name;
    }
}
