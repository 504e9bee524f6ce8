#include "dorvel/MPack.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/bytes.h"

TEST(MPack, HeaderBytesOfAMadePacket)
{
    const WORD para[4] = {201, 0x1122, 3, 0xFFFF};
    const BYTE data[3] = {0xAA, 0xBB, 0xCC};
    MPACK_HEADER* pack = CreateMPack(0x01020304, data, 3, 1, 0xDEADBEEF, para);
    ASSERT_NE(pack, nullptr);
    const auto expected = kvtest::Bytes()
                              .u16(1)
                              .u16(25)
                              .u32(0x01020304)
                              .u8(1)
                              .u8(0)
                              .u32(0xDEADBEEF)
                              .u16(201)
                              .u16(0x1122)
                              .u16(3)
                              .u16(0xFFFF)
                              .raw(data, 3);
    EXPECT_EQ(kvtest::Hex(pack, 25), kvtest::Hex(expected));
    DestroyBuffer(pack);
}

TEST(MPack, BufferTakesDataUntilFullAndNoMore)
{
    MPACK_HEADER* pack = CreateMPackBuffer(9, 0, 0, nullptr);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(+pack->wLength, MPACK_HEADER_SIZE);
    EXPECT_EQ(+pack->dwSequence, 9u);
    std::vector<BYTE> chunk(488, 0x5A);
    int added = 0;
    while (AddToMPack(pack, chunk.data(), 488)) ++added;
    EXPECT_EQ(added, (MPACK_BUFFER_CAPACITY - MPACK_HEADER_SIZE) / 488);
    const WORD full = pack->wLength;
    EXPECT_EQ(AddToMPack(pack, chunk.data(), MPACK_BUFFER_CAPACITY - full + 1), 0);
    EXPECT_EQ(+pack->wLength, full);
    EXPECT_EQ(AddToMPack(pack, chunk.data(), MPACK_BUFFER_CAPACITY - full), 1);  // exactly to the brim
    EXPECT_EQ(+pack->wLength, MPACK_BUFFER_CAPACITY);
    EXPECT_EQ(MPackData(pack)[MPACK_BUFFER_CAPACITY - MPACK_HEADER_SIZE - 1], 0x5A);
    EXPECT_EQ(AddToMPack(pack, chunk.data(), -1), 0);
    EXPECT_EQ(AddToMPack(nullptr, chunk.data(), 1), 0);
    DestroyBuffer(pack);
}

TEST(MPack, RefusesLengthsOutsideThePacket)
{
    const BYTE byte = 1;
    struct Case
    {
        int len;
        bool made;
    } cases[] = {{-1, false},
                 {0, true},
                 {MPACK_MAX_LENGTH - MPACK_HEADER_SIZE, true},
                 {MPACK_MAX_LENGTH - MPACK_HEADER_SIZE + 1, false}};
    std::vector<BYTE> big(MPACK_MAX_LENGTH, 7);
    for (const Case& c : cases)
    {
        MPACK_HEADER* pack = CreateMPack(1, c.len > 0 ? big.data() : &byte, c.len, 1, 0, nullptr);
        EXPECT_EQ(pack != nullptr, c.made) << c.len;
        DestroyBuffer(pack);
    }
    const auto wire = kvtest::Bytes().u16(0).u16(999).u32(5).fill(0, 14);  // length field lies
    MPACK_HEADER* copy = CopyMPack(wire.data(), 22);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(+copy->wLength, 22);
    DestroyBuffer(copy);
    EXPECT_EQ(CopyMPack(wire.data(), 21), nullptr);
}

TEST(MPack, StreamLengthCutsWholePacketsOnly)
{
    const auto two = kvtest::Bytes().u16(0).u16(24).u32(1).fill(0, 14).u16(0xBEEF).u16(1).u16(22).fill(0, 18);
    EXPECT_EQ(MPackStreamLength(two.data(), two.size()), 24);
    EXPECT_EQ(MPackStreamLength(two.data() + 24, 22), 22);
    EXPECT_EQ(MPackStreamLength(two.data(), 23), 0);  // data still coming
    EXPECT_EQ(MPackStreamLength(two.data(), 21), 0);  // header still coming
    const auto bad = kvtest::Bytes().u16(0).u16(21).fill(0, 18);
    EXPECT_EQ(MPackStreamLength(bad.data(), bad.size()), -1);
}
