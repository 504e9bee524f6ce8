#include "base/records/TradePraiseInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/bytes.h"

namespace
{
struct EffectSpec
{
    uint32_t id;
    float value;
    uint8_t mode;
};

// Appends one system praise at the record's end and counts it.
void AddPraise(CTradePraiseInfo& record, uint32_t praiseID, const std::vector<EffectSpec>& effects)
{
    CTradePraiseInfo::CIterator it = record.end();
    SSysPraise& praise = *it;
    praise.dwReserve = 0;
    praise.dwPraiseID = praiseID;
    praise.dwInfoTextID = 77;
    praise.nLeftMinutes = -1;
    praise.dwEffectNum = static_cast<uint32_t>(effects.size());
    for (size_t i = 0; i < effects.size(); ++i)
    {
        SPraiseEffect* effect = praise.GetEffectPtr(static_cast<int>(i));
        effect->dwEffectID = effects[i].id;
        effect->fValue = effects[i].value;
        effect->byMode = effects[i].mode;
    }
    record.resize(record.size() + 1);
}

std::u16string Text(const CTradePraiseInfo& record)
{
    const char16_t* text = record.GetUserPraise();
    if (!text) return u"<null>";
    return std::u16string(text, record.GetUserPraiseLength());
}

// A finished record: text "Hi", one praise with two effects; 60 bytes.
kvtest::Bytes SampleBytes()
{
    kvtest::Bytes b;
    b.u16(0).u16(60).u32(0x01020304).u32(1).u32(3).u16(u'H').u16(u'i').u16(0);
    b.u32(0).u32(10010).u32(77).i32(-1).u32(2);
    b.u32(1).f32(1.5f).u8(1).u32(2).f32(2.5f).u8(0);
    return b;
}
}  // namespace

TEST(TradePraiseInfo, BuiltRecordLayout)
{
    alignas(4) uint8_t buffer[64];
    std::memset(buffer, 0xEE, sizeof(buffer));
    CTradePraiseInfo* record = CTradePraiseInfo::Create(buffer, sizeof(buffer), 0x01020304, u"Hi");
    ASSERT_NE(record, nullptr);
    AddPraise(*record, 10010, {{1, 1.5f, 1}, {2, 2.5f, 0}});
    EXPECT_EQ(record->SetEnd(record->end()), 60);
    EXPECT_EQ(kvtest::Hex(buffer, 60), kvtest::Hex(SampleBytes().vec()));
    EXPECT_EQ(record->GetMsgVersion(), 0);
    EXPECT_EQ(record->GetGlobleID(), 0x01020304u);

    // An iterator of another record changes nothing.
    alignas(4) uint8_t other[32];
    CTradePraiseInfo* second = CTradePraiseInfo::Create(other, sizeof(other), 1, nullptr);
    EXPECT_EQ(record->SetEnd(second->begin()), 0);
    EXPECT_EQ(record->GetLength(), 60);
    EXPECT_EQ(CTradePraiseInfo::Create(other, 15, 1, nullptr), nullptr);
}

TEST(TradePraiseInfo, UserTextIsCutToTheRoomBehindTheHead)
{
    const std::u16string thirty(30, u'a');
    const struct
    {
        uint32_t capacity;
        const char16_t* text;
        uint32_t length;
        std::u16string stored;
    } cases[] = {
        {20, thirty.c_str(), 2, std::u16string(u"a") + u'\0'},
        {64, thirty.c_str(), 20, std::u16string(19, u'a') + u'\0'},
        {64, u"Hi", 3, std::u16string(u"Hi") + u'\0'},
        {64, u"", 1, std::u16string(1, u'\0')},
        {64, nullptr, 0, u"<null>"},
        {16, u"Hi", 0, u"<null>"},
        {17, u"Hi", 0, u"<null>"},
        {18, u"Hi", 1, std::u16string(1, u'\0')},
    };
    for (const auto& c : cases)
    {
        alignas(4) uint8_t buffer[80];
        std::memset(buffer, 0xEE, sizeof(buffer));
        CTradePraiseInfo* record = CTradePraiseInfo::Create(buffer, c.capacity, 5, c.text);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetUserPraiseLength(), c.length) << c.capacity;
        EXPECT_EQ(Text(*record), c.stored) << c.capacity;
        for (size_t i = c.capacity; i < sizeof(buffer); ++i) ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
    }
}

TEST(TradePraiseInfo, IteratorsWalkThePraisesAndEffects)
{
    alignas(4) uint8_t buffer[200];
    CTradePraiseInfo* record = CTradePraiseInfo::Create(buffer, sizeof(buffer), 1, u"T");
    AddPraise(*record, 1, {});
    AddPraise(*record, 2, {{5, 1, 1}, {6, 2, 0}, {7, 3, 1}});
    std::vector<uint32_t> ids, positions;
    for (auto it = record->begin(); it != record->end(); ++it)
    {
        ids.push_back(uint32_t{it->dwPraiseID});
        positions.push_back(it.GetPos());
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(positions, (std::vector<uint32_t>{20, 40}));
    EXPECT_EQ(record->end().GetPos(), 40u + 20 + 27);

    const SSysPraise& praise = *(++record->begin());
    EXPECT_EQ(praise.DateSize(), 47u);
    EXPECT_EQ(praise.GetEffectPtr(-1), nullptr);
    EXPECT_EQ(praise.GetEffectPtr(3), nullptr);
    ASSERT_NE(praise.GetEffectPtr(2), nullptr);
    EXPECT_EQ(uint32_t{praise.GetEffectPtr(2)->dwEffectID}, 7u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(praise.GetEffectPtr(1)) - reinterpret_cast<const uint8_t*>(&praise), 29);
}

TEST(TradePraiseInfo, ReceivedRecordsAreCheckedBeforeUse)
{
    const kvtest::Bytes sample = SampleBytes();
    const struct
    {
        const char* name;
        size_t offset;  // where a 32-bit (or 16-bit at offset 2) value is patched
        uint32_t value;
        uint32_t size;
        bool valid;
    } cases[] = {
        {"sound", 0, 0, 60, true},
        {"sound in a longer buffer", 0, 0, 64, true},
        {"length beyond the bytes", 0, 0, 59, false},
        {"length shorter than the head", 2, 10, 60, false},
        {"length cuts the last effect", 2, 59, 60, false},
        {"text beyond the length", 12, 0xFFFFFFFF, 60, false},
        {"one praise more than written", 8, 2, 60, false},
        {"huge praise count", 8, 0xFFFFFFFF, 60, false},
        {"huge effect count", 38, 0xFFFFFFFF, 60, false},
        {"shorter than a head", 0, 0, 15, false},
    };
    for (const auto& c : cases)
    {
        alignas(4) uint8_t buffer[64] = {};
        std::memcpy(buffer, sample.data(), sample.size());
        if (c.offset == 2)
        {
            const uint16_t v = static_cast<uint16_t>(c.value);
            std::memcpy(buffer + 2, &v, 2);
        }
        else if (c.offset != 0)
        {
            std::memcpy(buffer + c.offset, &c.value, 4);
        }
        const CTradePraiseInfo* record = CTradePraiseInfo::FromBuffer(static_cast<const void*>(buffer), c.size);
        EXPECT_EQ(record != nullptr, c.valid) << c.name;

        // Even unchecked, a walk never leaves the record's length.
        const auto* raw = reinterpret_cast<const CTradePraiseInfo*>(buffer);
        EXPECT_LE(raw->end().GetPos(), raw->GetLength()) << c.name;
    }
    EXPECT_EQ(CTradePraiseInfo::FromBuffer(static_cast<const void*>(nullptr), 60), nullptr);
}
