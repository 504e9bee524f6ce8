#include <gtest/gtest.h>

#include <cstring>

#include "objects/battle/BattleUnitRecords.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
int32_t DamageBits(float v)
{
    int32_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    return bits;
}

TEST(DamageDataInfo, StoresTheThirtyFourByteRecord)
{
    SDamageDataInfo info;
    info.m_nValue[0] = 0x01020304;  // attacker
    info.m_nValue[1] = -3;          // damage kind
    info.m_nValue[2] = DamageBits(-12.5f);
    info.m_nValue[3] = 5;   // number kind
    info.m_nValue[4] = 1;   // no reaction
    info.m_nValue[5] = -1;  // reaction: killed
    info.m_nValue[6] = 1;   // interrupt
    for (int i = 0; i < 5; ++i) info.m_nValue[7 + i] = DamageBits(static_cast<float>(i + 1));
    int result = 0;
    const auto bytes = kvtest::Store([&](CBXArchive& ar) { return info.Serialize(ar); }, &result);
    const kvtest::Bytes expected = kvtest::Bytes()
                                       .u8(0)
                                       .u8(1)
                                       .u8(0xFD)
                                       .u8(5)
                                       .u8(0xFF)
                                       .u8(1)
                                       .u32(0x01020304)
                                       .f32(-12.5f)
                                       .f32(1)
                                       .f32(2)
                                       .f32(3)
                                       .f32(4)
                                       .f32(5);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(expected));
}

TEST(DamageDataInfo, LoadsSignExtendedAndRefusesAShortRecord)
{
    const kvtest::Bytes bytes = kvtest::Bytes()
                                    .u8(9)     // version: ignored
                                    .u8(7)     // no reaction: read back as 1
                                    .u8(0x80)  // damage kind -128
                                    .u8(0xFE)  // number kind -2
                                    .u8(3)
                                    .u8(0xFF)
                                    .u32(0xFFFFFFFF)
                                    .f32(-20.0f)
                                    .fill(0, 20);
    SDamageDataInfo info;
    const auto r = kvtest::Load(bytes.vec(), [&](CBXArchive& ar) { return info.Serialize(ar); });
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.consumed, 34);
    EXPECT_EQ(info.m_nValue[4], 1);
    EXPECT_EQ(info.m_nValue[1], -128);
    EXPECT_EQ(info.m_nValue[3], -2);
    EXPECT_EQ(info.m_nValue[5], 3);
    EXPECT_EQ(info.m_nValue[6], -1);
    EXPECT_EQ(info.m_nValue[0], -1);
    EXPECT_EQ(info.m_nValue[2], DamageBits(-20.0f));

    // Cut short: the archive's error, the record as it was.
    std::vector<uint8_t> cut(bytes.vec().begin(), bytes.vec().begin() + 33);
    const auto s = kvtest::Load(cut, [&](CBXArchive& ar) { return info.Serialize(ar); });
    EXPECT_EQ(s.result, -2);
    EXPECT_EQ(info.m_nValue[1], -128);
    EXPECT_EQ(info.m_nValue[2], DamageBits(-20.0f));
}
}  // namespace
