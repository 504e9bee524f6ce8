#include "base/records/HousecarlInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/base/serialize_adapter.h"
#include "testing/bytes.h"

namespace
{
SHousecarlInfo Filled()
{
    SHousecarlInfo r;
    r.dwID1 = 1;
    r.dwID2 = 2;
    r.dwID3 = 3;
    r.nValue1 = -4;
    r.nValue2 = 5;
    r.fValue1 = 1.5f;
    r.dwID4 = 6;
    r.llValue = 0x0102030405060708;
    r.nByte1 = 200;
    r.nByte2 = 200;
    r.bFlag = 7;
    r.fValue2 = 2.5f;
    r.dwValue = 9;
    r.fValue3 = 3;
    r.fValue4 = 4;
    r.fValue5 = 5;
    r.fValue6 = 6;
    r.wszName[0] = u'A';
    r.wszName[1] = u'n';
    r.wszName[2] = u'n';
    return r;
}

// Body of Filled() up to the name.
kvtest::Bytes FieldBytes(uint8_t byte1, uint8_t byte2)
{
    kvtest::Bytes b;
    b.u8(0).u8(0).u32(1).u32(2).u32(3).i32(-4).i32(5).f32(1.5f).u32(6).i64(0x0102030405060708);
    b.u8(byte1).u8(byte2).u8(1).f32(2.5f).u32(9).f32(3).f32(4).f32(5).f32(6);
    return b;
}
}  // namespace

TEST(HousecarlInfo, SavedForms)
{
    SHousecarlInfo full = Filled();
    kvtest::Bytes expected = FieldBytes(0xC8, 0xC8);
    expected.u8(3).u16(u'A').u16(u'n').u16(u'n').u16(74);
    EXPECT_EQ(kvtest::Hex(SavedBytes(full)), kvtest::Hex(expected.vec()));

    // With the flag set nothing follows, the name neither.
    SHousecarlInfo none = Filled();
    none.bNone = 5;
    EXPECT_EQ(kvtest::Hex(SavedBytes(none)), "00 01 04 00");

    // A name that fills the array loses its last unit and travels without terminator.
    SHousecarlInfo longName;
    std::fill(std::begin(longName.wszName), std::end(longName.wszName), u'x');
    const std::vector<uint8_t> saved = SavedBytes(longName);
    ASSERT_EQ(saved.size(), 65u + 1 + 38 + 2);
    EXPECT_EQ(saved[65], 19);
    EXPECT_EQ(longName.wszName[19], 0);
}

TEST(HousecarlInfo, ByteFieldsReadBackUnsignedAndSigned)
{
    const struct
    {
        uint8_t byte1, byte2;
        int32_t n1, n2;
    } cases[] = {{200, 200, 200, -56}, {0x7F, 0x7F, 127, 127}, {0xFF, 0x80, 255, -128}, {0, 0, 0, 0}};
    for (const auto& c : cases)
    {
        kvtest::Bytes b = FieldBytes(c.byte1, c.byte2);
        b.u8(0).u16(74 - 6);
        SHousecarlInfo r;
        ASSERT_EQ(r.LoadFromBuffer(b.data(), static_cast<unsigned>(b.size())), 68);
        EXPECT_EQ(r.nByte1, c.n1);
        EXPECT_EQ(r.nByte2, c.n2);
        EXPECT_EQ(r.bFlag, 1);
        EXPECT_EQ(r.llValue, 0x0102030405060708);
        EXPECT_EQ(r.fValue6, 6.0f);
    }
}

TEST(HousecarlInfo, NoneFlagEndsTheBodyAndLongNamesAreCut)
{
    SHousecarlInfo none;
    const uint8_t noneBytes[] = {0, 1, 4, 0};
    EXPECT_EQ(none.LoadFromBuffer(noneBytes, sizeof(noneBytes)), 4);
    EXPECT_EQ(none.bNone, 1);
    EXPECT_EQ(none.dwID1, 0xFFFFFFFFu);

    // A count above 19 takes 19 units; the name stays terminated inside its array.
    kvtest::Bytes b = FieldBytes(1, 2);
    b.u8(200);
    for (int i = 0; i < 19; ++i) b.u16(u'z');
    b.u16(0x1234);
    SHousecarlInfo r;
    std::fill(std::begin(r.wszName), std::end(r.wszName), u'q');
    EXPECT_EQ(r.LoadFromBuffer(b.data(), static_cast<unsigned>(b.size())), 0x1234);
    EXPECT_EQ(std::u16string(r.wszName), std::u16string(19, u'z'));
}

TEST(HousecarlInfo, CopiesCarryAllOwnFields)
{
    const SHousecarlInfo r = Filled();
    SHousecarlInfo copy(r);
    SHousecarlInfo assigned;
    assigned = r;
    for (const SHousecarlInfo* p : {&copy, &assigned})
    {
        EXPECT_EQ(p->dwID4, 6u);
        EXPECT_EQ(p->llValue, r.llValue);
        EXPECT_EQ(std::u16string(p->wszName), u"Ann");
    }
    const SHousecarlInfo fresh;
    EXPECT_EQ(fresh.dwID1, 0xFFFFFFFFu);
    EXPECT_EQ(fresh.dwID4, 0xFFFFFFFFu);
    EXPECT_EQ(fresh.nValue1, 0);
}
