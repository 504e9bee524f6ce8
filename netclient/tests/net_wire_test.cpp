#include "netclient/NetWire.h"

#include <gtest/gtest.h>

#include <cstring>

#include "netclient/NewNetClient.h"
#include "testing/bytes.h"

TEST(NetWire, ResetCharacterSummaryWritesItsValuesAndKeepsTheUntouchedBytes)
{
    SBaseCharacterInfo info;
    std::memset(static_cast<void*>(&info), 0xAB, sizeof(info));
    ResetBaseCharacterInfo(info);
    const auto expected = kvtest::Bytes()
                              .u16(275)
                              .fill(0, 40)    // name
                              .fill(0, 34)    // protect password
                              .fill(0xAB, 3)  // flag and further data: kept
                              .u8(0)
                              .u16(0xFFFF)
                              .u16(0)
                              .u8(0)
                              .u32(0)
                              .u32(0)
                              .u32(0xFFFFFFFF)
                              .u32(0xFFFFFFFF)
                              .fill(0xAB, 14)  // with the authorisation id: kept
                              .fill(0, 128 + 32);
    ASSERT_EQ(expected.size(), 275u);
    EXPECT_EQ(kvtest::HexOf(info), kvtest::Hex(expected));
}

TEST(NetWire, LoginRecordResetsAndTheClientInfoBlockLayout)
{
    SLoginReturnInfo login;
    std::memset(&login, 0xCD, sizeof(login));
    login.Reset();
    const auto expected = kvtest::Bytes()
                              .u32(0xFFFFFFFF)
                              .u32(0xFFFFFFFF)
                              .u32(0xFFFFFFFF)
                              .u32(0)
                              .fill(0, 40)
                              .fill(0, 34)
                              .u32(0xFFFFFFFF)
                              .fill(0xCD, 49)  // not reset
                              .u32(0);
    EXPECT_EQ(kvtest::HexOf(login), kvtest::Hex(expected));

    CNewNetClient client;
    SNewNetClientInfo info{};
    info.dwOpen = 9;
    std::strcpy(info.szText5, "shell");
    client.SetInfo(info);
    EXPECT_EQ(client.SendOpenMessage(), 1);
    EXPECT_EQ(+client.GetInfo().dwOpen, 0u);
    EXPECT_STREQ(client.GetInfo().szText5, "shell");
}

TEST(NetWire, FragmentHeadersReadFromHandMadeBytes)
{
    const auto bytes =
        kvtest::Bytes().u16(30).u16(20003).u16(0).u16(0x1111).u16(0x2222).u16(13372).u16(1).u16(2).u16(3).u16(48790);
    SNetFragmentHeader header;
    SNetFragmentFirst first;
    std::memcpy(&header, bytes.data(), 10);
    std::memcpy(&first, bytes.data() + 10, 10);
    EXPECT_EQ(+header.wLength, 30);
    EXPECT_EQ(+header.wFragmentID, 20003);
    EXPECT_EQ(+header.wKind, NET_FRAGMENT_KIND_FIRST);
    EXPECT_EQ(+header.wKey2, 0x2222);
    EXPECT_EQ(+first.wMsgID, 13372);
    EXPECT_EQ(+first.wPara[2], 3);
    EXPECT_EQ(first.wDataLength + 10u, NET_FRAGMENT_MAX_CAPACITY);
}

TEST(NetWire, BoundedReadsGiveZeroPastTheEnd)
{
    const BYTE data[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(NetReadU32(data, 6, 2), 0x06050403u);
    EXPECT_EQ(NetReadU32(data, 6, 3), 0u);
    EXPECT_EQ(NetReadU16(data, 6, 4), 0x0605);
    EXPECT_EQ(NetReadU16(data, 6, 5), 0);
    EXPECT_EQ(NetReadU16(data, 6, -1), 0);
    EXPECT_EQ(NetReadU32(nullptr, 6, 0), 0u);
}
