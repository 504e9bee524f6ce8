#include "system/command/NetUpdateRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testing/bytes.h"

namespace
{
TEST(NetUpdateRecords, SizesOfTheRecords)
{
    EXPECT_EQ(sizeof(SNetUpdatePropInfo), 66u);
    EXPECT_EQ(sizeof(SObjUpdatePropInfo), 70u);
    EXPECT_EQ(sizeof(SNetUpdateCmdInfo), 72u);
    EXPECT_EQ(sizeof(SObjUpdateCmdInfo), 76u);
    EXPECT_EQ(sizeof(SMBUpdateCmdInfo), 84u);
    EXPECT_EQ(sizeof(SObjUpdatePropMsgHeader), 16u);
}

TEST(NetUpdateRecords, ValueSizeOfEachPropertyId)
{
    struct Case
    {
        int id;
        DWORD size;
    };
    for (const Case& c : {Case{1, 12}, Case{6, 0}, Case{-1, 0}, Case{4, 8}, Case{176, 8}, Case{27, 1}, Case{162, 1},
                          Case{117, 32}, Case{150, 64}, Case{159, 64}, Case{157, 44}, Case{163, 18}, Case{167, 40},
                          Case{3, 4}, Case{0, 4}, Case{65535, 4}})
        EXPECT_EQ(GetPropValueSize(c.id), c.size) << c.id;
}

TEST(NetUpdateRecords, FreshRecordsHoldNoId)
{
    const kvtest::Bytes header = kvtest::Bytes().u16(0).u16(0).u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
    EXPECT_EQ(kvtest::HexOf(SObjUpdatePropMsgHeader()), kvtest::Hex(header));
    SObjUpdateCmdInfo cmd;
    EXPECT_EQ(cmd.m_nStatus, 0);
    EXPECT_EQ(cmd.m_dwCmdID, 0xFFFFFFFFu);
    SMBUpdateCmdInfo mb;
    const kvtest::Bytes mbBytes =
        kvtest::Bytes().u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).u32(0).u32(0xFFFFFFFFu).fill(0, 64).u32(0);
    EXPECT_EQ(kvtest::HexOf(mb), kvtest::Hex(mbBytes));
    SPlayerInfo player;
    player.m_dwValue = 5;
    player.Clear();
    EXPECT_EQ(kvtest::HexOf(player), kvtest::Hex(kvtest::Bytes().u32(~0u).u32(~0u).u32(~0u).u32(0)));
}

TEST(NetUpdateRecords, SetPropAcceptsZeroToSixtyFourBytes)
{
    const std::vector<uint8_t> src(65, 0xAB);
    SNetUpdatePropInfo info;
    info.SetPropA(src.data(), 3);
    EXPECT_EQ(info.m_Value[2], 0xAB);
    EXPECT_EQ(info.m_Value[3], 0);
    const std::vector<uint8_t> other(64, 0x11);
    info.SetPropA(other.data(), 65);  // refused: the value stays
    EXPECT_EQ(info.m_Value[0], 0xAB);
    info.SetPropA(other.data(), -1);
    EXPECT_EQ(info.m_Value[0], 0xAB);
    info.SetPropA(nullptr, 4);
    EXPECT_EQ(info.m_Value[0], 0xAB);
    info.SetPropA(other.data(), 64);
    EXPECT_EQ(info.m_Value[63], 0x11);
    info.SetPropA(nullptr, 0);
    EXPECT_EQ(info.m_Value[0], 0);

    SObjUpdateCmdInfo cmd;
    cmd.SetPropA(src.data(), 65);
    EXPECT_EQ(cmd.m_nStatus, 1);  // pending even when refused
    EXPECT_EQ(cmd.m_dwSize, 0u);
    cmd.SetPropA(src.data(), 10);
    EXPECT_EQ(cmd.m_dwSize, 10u);

    SNetUpdateCmdInfo net;
    net.Set(src.data(), 64);
    EXPECT_EQ(net.m_dwSize, 64u);
    net.Set(src.data(), 65);
    EXPECT_EQ(net.m_dwSize, 64u);
    uint8_t out[64] = {};
    net.Get(out);
    EXPECT_EQ(out[63], 0xAB);
    net.Set(nullptr, 0);
    EXPECT_EQ(net.m_dwSize, 0u);
    EXPECT_EQ(net.m_Data[0], 0);
}

TEST(NetUpdateRecords, AMessageRecordOfThreePropertiesIs39Bytes)
{
    std::vector<uint8_t> msg(sizeof(SObjUpdatePropMsgHeader));
    const auto append = [&msg](uint16_t id, const void* value)
    {
        SNetUpdatePropInfo info;
        info.m_wPropID = id;
        info.SetPropA(value, static_cast<int>(GetPropValueSize(id)));
        uint8_t buffer[66];
        const DWORD n = info.FillMsgBuffer(buffer);
        msg.insert(msg.end(), buffer, buffer + n);
    };
    const float pos[3] = {1.0f, 2.0f, 3.0f};
    const int32_t level = 7;
    const uint8_t flag = 1;
    append(1, pos);
    append(3, &level);
    append(27, &flag);
    ASSERT_EQ(msg.size(), 39u);
    const kvtest::Bytes props = kvtest::Bytes().u16(1).f32(1.0f).f32(2.0f).f32(3.0f).u16(3).i32(7).u16(27).u8(1);
    EXPECT_EQ(kvtest::Hex(msg.data() + 16, 23), kvtest::Hex(props));

    // Walking the properties.
    const auto* first = reinterpret_cast<const SNetUpdatePropHeader*>(msg.data() + 16);
    EXPECT_EQ(first->GetRealSize(), 14u);
    const SNetUpdatePropHeader* second = first->GetNextHeader();
    int32_t read = 0;
    second->ReadData(&read, 4);
    EXPECT_EQ(read, 7);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(second->GetNextHeader()), msg.data() + 36);

    uint8_t record117[34] = {117, 0};
    const auto* h117 = reinterpret_cast<const SNetUpdatePropHeader*>(record117);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(h117->GetNextHeader()), record117 + 34);
    SNetUpdatePropInfo none;
    none.m_wPropID = 6;
    uint8_t two[2];
    EXPECT_EQ(none.FillMsgBuffer(two), 2u);
}
}  // namespace
