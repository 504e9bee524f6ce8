#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/commands/GameServerIP.h"
#include "rules/commands/WorldPackBase.h"
#include "rules/data/FormulaParameter.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/front/MsgItemPool.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"
#include "testing/rules/rand_seed.h"

namespace
{
using kvtest::Bytes;
using kvtest::RecordingHost;

class CmdCentralTest : public ::testing::Test
{
protected:
    void SetUp() override { KV_ReleaseMessageQueue(); }
    void TearDown() override
    {
        KV_ReleaseMessageQueue();
        gFormulaParaSet.IS_OPEN_WORLDSERVER = 0;
        SetInitGSIP(0);
    }

    RecordingHost m_central;
};

// Hosts derive from the interface: the fourteen slots keep their order (the Itanium ABI
// spells a virtual member pointer as 1 + its byte offset in the table).
TEST(CmdCentralSlots, KeepTheirOrder)
{
    using Slot0 = int (ICmdCentral::*)(CKVMsgItem*);
    using Slot1 = int (ICmdCentral::*)(MSG_SCOPE, WORD, int*, int, const char*, int);
    auto offset = [](auto member)
    {
        uintptr_t word = 0;
        std::memcpy(&word, &member, sizeof(word));
        return static_cast<int>((word - 1) / sizeof(void*));
    };
    const std::vector<int> slots = {
        offset(static_cast<Slot0>(&ICmdCentral::SendMessageA)),
        offset(static_cast<Slot1>(&ICmdCentral::SendMessageA)),
        offset(&ICmdCentral::NewMsgItem),
        offset(&ICmdCentral::DeleteMsgItem),
        offset(&ICmdCentral::QuickSendCmd),
        offset(&ICmdCentral::SendPackToClient),
        offset(&ICmdCentral::SendPackToAllClient),
        offset(&ICmdCentral::SendWorldServerCmd),
        offset(&ICmdCentral::SendPackToWorldServer),
        offset(&ICmdCentral::Reserved9),
        offset(&ICmdCentral::SendTextToClient),
        offset(&ICmdCentral::ReplyClientMsg),
        offset(&ICmdCentral::Reserved12),
        offset(&ICmdCentral::GetClientConnection),
    };
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(CmdCentralTest, ItemsAreRoutedByScope)
{
    struct Case
    {
        MSG_SCOPE scope;
        int result;
        bool queued;
    };
    const Case cases[] = {
        {MSG_SCOPE_HOST, 0, false},  {MSG_SCOPE_ROOM_CHANGE, 0, false},    {MSG_SCOPE_SCENE, 1, false},
        {MSG_SCOPE_PLAYER, 1, true}, {static_cast<MSG_SCOPE>(2), 1, true}, {static_cast<MSG_SCOPE>(6), 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scope);
        m_central.messages.clear();
        int params[] = {7, -8, 9};
        EXPECT_EQ(m_central.SendMessageA(c.scope, 1096, params, 3, "txt", 12), c.result);
        ASSERT_EQ(m_central.messages.size(), 1u);
        const auto& sent = m_central.messages[0];
        EXPECT_EQ(sent.scope, c.scope);
        EXPECT_EQ(sent.id, 1096);
        EXPECT_EQ(sent.words, (std::vector<int>{7, -8, 9}));
        EXPECT_EQ(sent.target, 12);
        // Delivered items go back to the pool; queued ones wait for KV_ClearMessage.
        EXPECT_EQ(g_HostMsgList.GetCount(), c.queued ? 1 : 0);
        EXPECT_EQ(g_MsgItemPool.GetUsedCount(), c.queued ? 1 : 0);
        KV_ClearMessage();
        EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 0);
    }
    EXPECT_EQ(m_central.SendMessageA(nullptr), 0);
    EXPECT_EQ(m_central.DoSendMessage(nullptr), 0);
}

TEST_F(CmdCentralTest, CreateMessageEmptiesOnlyTheParameterArea)
{
    struct OneItem : RecordingHost
    {
        CKVMsgItem* next = nullptr;
        CKVMsgItem* NewMsgItem() override { return next; }
        void DeleteMsgItem(CKVMsgItem*) override {}
    } central;
    CKVMsgItem item;
    std::memset(item.m_szBody, 'x', sizeof(item.m_szBody));
    item.m_nLength = 77;
    std::strcpy(item.m_szName, "old");
    central.next = &item;

    ASSERT_EQ(central.CreateMessage(MSG_SCOPE_SCENE, 0x1234, 9), &item);
    EXPECT_EQ(item.m_nScope, MSG_SCOPE_SCENE);
    EXPECT_EQ(item.m_nTarget, 9);
    EXPECT_EQ(item.GetOptMsgHeader()->GetBufPointer(), item.m_szBody + 20);
    const Bytes head = Bytes().u8('x').u16(0x1234).u8(0);
    EXPECT_EQ(kvtest::Hex(item.m_szBody, head.size()), kvtest::Hex(head.vec()));
    EXPECT_EQ(item.m_szBody[20], '\0');
    EXPECT_EQ(item.m_nLength, 77);
    EXPECT_STREQ(item.m_szName, "old");

    // Count 0 and no text: an empty parameter area.
    item.GetOptMsgHeader()->m_byCount = 5;
    EXPECT_EQ(central.SendMessageA(MSG_SCOPE_HOST, 1002, nullptr, 0, nullptr, -1), 0);
    ASSERT_EQ(central.messages.size(), 1u);
    EXPECT_TRUE(central.messages[0].words.empty());
    char text[8] = "?";
    OPT_getStrParam(item.GetOptMsgHeader(), text, sizeof(text));
    EXPECT_STREQ(text, "");

    central.next = nullptr;
    EXPECT_EQ(central.CreateMessage(MSG_SCOPE_HOST, 1, -1), nullptr);
    EXPECT_EQ(central.SendMessageA(MSG_SCOPE_HOST, 1002, nullptr, 0, nullptr, -1), 0);
    EXPECT_EQ(central.messages.size(), 1u);
}

TEST_F(CmdCentralTest, DeleteMsgItemReturnsHandedOutItemsOnce)
{
    EXPECT_NE(m_central.GetKVOperatorMng(), nullptr);
    CKVMsgItem* item = m_central.NewMsgItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 1);
    const int free = g_MsgItemPool.GetFreeCount();
    m_central.DeleteMsgItem(item);
    m_central.DeleteMsgItem(item);
    CKVMsgItem foreign;
    m_central.DeleteMsgItem(&foreign);
    m_central.DeleteMsgItem(nullptr);
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), 0);
    EXPECT_EQ(g_MsgItemPool.GetFreeCount(), free + 1);
}

TEST_F(CmdCentralTest, SharpPackToOneClient)
{
    EXPECT_EQ(ICmdCentral::SendSharpPackToClient(nullptr, 3, 13372, 1, 2, 3, "abc", 3), 0);
    EXPECT_EQ(ICmdCentral::SendSharpPackToClient(&m_central, -1, 13372, 1, 2, 3, "abc", 3), 0);
    EXPECT_TRUE(m_central.clientPacks.empty());

    EXPECT_EQ(ICmdCentral::SendSharpPackToClient(&m_central, 3, 13372, 1, 2, 3, "abc", 3), 7);
    ASSERT_EQ(m_central.clientPacks.size(), 1u);
    const Bytes expected = Bytes().u16(13).u16(13372).u16(1).u16(2).u16(3).str("abc");
    EXPECT_EQ(kvtest::Hex(m_central.clientPacks[0].bytes), kvtest::Hex(expected.vec()));
    EXPECT_EQ(m_central.clientPacks[0].netID, 3);
    EXPECT_EQ(m_central.clientPacks[0].flag, 1);
}

TEST_F(CmdCentralTest, WorldServerPacksCarryTheirRoutingHeader)
{
    const char data[] = "wp";
    SWorldPackBase pack;
    struct Case
    {
        const char* name;
        std::function<int()> send;
        std::vector<WORD> header;
        const void* bytes;
    };
    const Case cases[] = {
        {"one zone", [&] { return m_central.SendPackToOneZoneFromWorldServer(data, 2, 3, 4); }, {5, 3, 4, 0}, data},
        {"one zone pack",
         [&] { return m_central.SendPackToOneZoneFromWorldServer(&pack, 2, 6, 7); },
         {5, 6, 7, 0},
         &pack},
        {"other zones", [&] { return m_central.SendPackToOtherZoneFromWorldServer(data, 2); }, {8, 2, 0, 0}, data},
        {"other zones pack",
         [&] { return m_central.SendPackToOtherZoneFromWorldServer(&pack, 2); },
         {8, 2, 0, 0},
         &pack},
        {"other servers", [&] { return m_central.SendPackToOtherGSFromWorldServer(data, 2); }, {8, 1, 0, 0}, data},
        {"other servers pack",
         [&] { return m_central.SendPackToOtherGSFromWorldServer(&pack, 2); },
         {8, 1, 0, 0},
         &pack},
        {"all servers", [&] { return m_central.SendPackToAllGSFromWorldServer(data, 2); }, {8, 0, 0, 0}, data},
        {"main server", [&] { return m_central.SendPackToMainGSFromWorldServer(data, 2); }, {7, 0, 0, 0}, data},
        {"chat",
         [&] { return m_central.SendChatToOnePlayerFromWorldServerEx(data, 2, 1, 2, 3); },
         {5, 1, 2, 0},
         nullptr},
        {"game pack",
         [&] { return m_central.SendPackToOnePlayerFromWorldServerEx(data, 2, 1, 2, 3, 4, 5, 6, 7); },
         {5, 1, 2, 0},
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_central.worldPacks.clear();
        gFormulaParaSet.IS_OPEN_WORLDSERVER = 0;
        EXPECT_EQ(c.send(), 0);
        EXPECT_TRUE(m_central.worldPacks.empty());

        gFormulaParaSet.IS_OPEN_WORLDSERVER = 1;
        EXPECT_EQ(c.send(), 5);
        ASSERT_EQ(m_central.worldPacks.size(), 1u);
        EXPECT_EQ(m_central.worldPacks[0].header, c.header);
        EXPECT_EQ(m_central.worldPacks[0].flag, 1);
        if (c.bytes)
        {
            EXPECT_EQ(std::memcmp(m_central.worldPacks[0].bytes.data(), c.bytes, 2), 0);
        }
    }
}

TEST_F(CmdCentralTest, ClientMessagesThroughTheWorldServerGoInPieces)
{
    gFormulaParaSet.IS_OPEN_WORLDSERVER = 1;
    SetInitGSIP(0x0100007F);
    std::string data(4096, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);

    struct Case
    {
        int length;
        int result;
        std::vector<int> pieces;
    };
    const Case cases[] = {
        {0, 5, {0}},
        {462, 5, {462}},
        {463, 1, {462, 1}},
        {4096, 1, {462, 462, 462, 462, 462, 462, 462, 462, 400}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        m_central.worldPacks.clear();
        EXPECT_EQ(m_central.SendChatToOnePlayerFromWorldServerEx(data.data(), c.length, 3, 4, 0xA1B2C3D4), c.result);
        ASSERT_EQ(m_central.worldPacks.size(), c.pieces.size());
        int offset = 0;
        for (size_t i = 0; i < c.pieces.size(); ++i)
        {
            const int piece = c.pieces[i];
            const Bytes expected = Bytes()
                                       .u32(0x0100007F)
                                       .u32(0xA1B2C3D4)
                                       .u16(20)
                                       .u16(static_cast<uint16_t>(piece))
                                       .u16(static_cast<uint16_t>(i))
                                       .u16(static_cast<uint16_t>(c.length))
                                       .raw(data.data() + offset, static_cast<size_t>(piece));
            EXPECT_EQ(kvtest::Hex(m_central.worldPacks[i].bytes), kvtest::Hex(expected.vec())) << i;
            EXPECT_EQ(m_central.worldPacks[i].header, (std::vector<WORD>{5, 3, 4, 0}));
            offset += piece;
        }
    }

    // A game pack: its own 10-byte header in front of the data, record kind 21.
    m_central.worldPacks.clear();
    EXPECT_EQ(m_central.SendPackToOnePlayerFromWorldServerEx("xy", 2, 3, 4, 9, 11, 12, 13, 14), 5);
    ASSERT_EQ(m_central.worldPacks.size(), 1u);
    const Bytes game =
        Bytes().u32(0x0100007F).u32(9).u16(21).u16(12).u16(0).u16(12).u16(12).u16(11).u16(12).u16(13).u16(14).str("xy");
    EXPECT_EQ(kvtest::Hex(m_central.worldPacks[0].bytes), kvtest::Hex(game.vec()));
}

TEST_F(CmdCentralTest, OversizedAndNegativeWorldSendsAreRefused)
{
    gFormulaParaSet.IS_OPEN_WORLDSERVER = 1;
    const std::string data(5000, 'd');
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(m_central.SendChatToOnePlayerFromWorldServerEx(data.data(), 4097, 1, 2, 3), 0);
    EXPECT_EQ(m_central.SendPackToOnePlayerFromWorldServerEx(data.data(), 4087, 1, 2, 3, 0, 0, 0, 0), 0);
    EXPECT_EQ(m_central.SendChatToOnePlayerFromWorldServerEx(data.data(), -1, 1, 2, 3), 0);
    EXPECT_EQ(m_central.SendPackToOnePlayerFromWorldServerEx(data.data(), -1, 1, 2, 3, 0, 0, 0, 0), 0);
    EXPECT_EQ(m_central.SendChatToOnePlayerFromWorldServerEx(nullptr, 5, 1, 2, 3), 0);
    EXPECT_TRUE(m_central.worldPacks.empty());
    const std::string entry =
        "Error： ICmdCentral::SendClientMsgFromWorldServerEx试图发送大于４ｋ包！|0x0|4|ICmdCentral|156";
    EXPECT_THAT(kvtest::ReportEntries(capture), testing::ElementsAre(entry, entry));

    // The longest pack that fits: 4086 bytes of data and its 10-byte header.
    EXPECT_EQ(m_central.SendPackToOnePlayerFromWorldServerEx(data.data(), 4086, 1, 2, 3, 0, 0, 0, 0), 1);
    EXPECT_EQ(m_central.worldPacks.size(), 9u);
}

TEST(RandomHit, DrawsOnlyBetweenTheBounds)
{
    struct Case
    {
        int chance;
        int total;
        int draw;  // -1: no draw is made
        int hit;
    };
    const Case cases[] = {
        {0, 100, -1, 0},    {-5, 100, -1, 0},   {100, 100, -1, 1},
        {150, 100, -1, 1},  {10, 100, 3604, 1},  // RandomInRange gives 10
        {10, 100, 3605, 0},                      // 11
    };
    for (const Case& c : cases)
    {
        kvtest::SeedNextRand(c.draw < 0 ? 0 : c.draw);
        EXPECT_EQ(RandomHit(c.chance, c.total), c.hit) << c.chance << "/" << c.total;
        if (c.draw < 0)
        {
            EXPECT_EQ(msvc_rand(), 0) << "drew";
        }
    }
}
}  // namespace
