#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "recording_host.h"
#include "rules/commands/GameServerIP.h"
#include "rules/commands/WorldPackBase.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/front/MsgItemPool.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SceneRecordStore.h"
#include "rules/records/Variant32.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/test_world.h"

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

namespace
{
class HostCmdTest : public ::testing::Test
{
protected:
    void SetUp() override { KV_ReleaseMessageQueue(); }
    void TearDown() override { KV_ReleaseMessageQueue(); }
    // A scope-5 command through slot 1; its answer.
    int Command(WORD id, std::vector<int> words, int target = -1)
    {
        return m_central.SendMessageA(MSG_SCOPE_SCENE, id, words.empty() ? nullptr : words.data(),
                                      static_cast<int>(words.size()), nullptr, target);
    }

    kvtest::TestWorld m_world;
    RecordingHost m_central;
};

TEST_F(HostCmdTest, ObjectCridsAreBoundOnlyForAValidListedObject)
{
    CKVPerson* person = m_world.Person();
    CKVPerson* stale = m_world.Person();
    stale->SetID(stale->ID() + 1);  // the slot holds an object with another ID
    const int size = static_cast<int>(m_world.Objects().GetMaxMaxKvObjs());
    struct Case
    {
        int id;
        bool bound;
    };
    const Case cases[] = {{person->ID(), true},    {-1, false},      {-5, false},
                          {size, false},           {1048320, false}, {size - 1, false},
                          {stale->ID() - 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        person->SetActorCRID(-1);
        stale->SetActorCRID(-1);
        EXPECT_EQ(Command(2003, {c.id, 4242}), 1);
        EXPECT_EQ(person->GetActorCRID(), c.bound ? 4242 : -1);
        EXPECT_EQ(stale->GetActorCRID(), -1);
    }
    stale->SetID(stale->ID() - 1);
}

TEST_F(HostCmdTest, IdsOutsideTheRangeAndIdleIdsChangeNothing)
{
    CKVPlayer* player = m_world.Player(3, 30);
    m_central.messages.clear();
    for (WORD id : {2002, 2037, 2005, 2012, 2017, 2022, 2025, 2028, 2029})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(Command(id, {player->ID(), 1, 2, 3}), 1);
    }
    EXPECT_EQ(player->IsInEnter(), 0);
    EXPECT_EQ(m_central.clientPacks.size(), 0u);
    EXPECT_EQ(m_central.messages.size(), 9u);  // only the commands themselves

    EXPECT_EQ(Command(2004, {player->ID(), 1}), 1);
    EXPECT_EQ(player->IsInEnter(), 1);
    EXPECT_EQ(Command(2004, {player->ID() + 50, 0}), 1);
    EXPECT_EQ(player->IsInEnter(), 1);
}

TEST_F(HostCmdTest, SimpleCommandsReachTheirTargets)
{
    CKVPlayer* player = m_world.Player(3, 30);
    CKVPerson* person = m_world.Person();
    person->SetActorCRID(777);

    // 2031: a change of attribute 50 is told to the host, an unchanged value is not.
    Command(2031, {person->ID(), 1});
    Command(2031, {person->ID(), 1});
    EXPECT_EQ(person->GetInt(50), 1);
    EXPECT_EQ(m_central.SentWords(1011), (std::vector<std::vector<int>>{{34, 777}}));

    // 2032: pack 13372 with the three values and no body.
    Command(2032, {player->ID(), 5, -1, 9});
    const auto packs = m_central.PacksOf(13372);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].netID, 3);
    EXPECT_EQ(std::vector<int>({packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{5, 0xFFFF, 9}));
    EXPECT_TRUE(packs[0].body.empty());

    // 2008: the dice result goes to the host as 1013 {p2, p3, result}.
    Command(2008, {0, 99, 7, 8});
    const auto dice = m_central.SentWords(1013);
    ASSERT_EQ(dice.size(), 1u);
    EXPECT_EQ(std::vector<int>(dice[0].begin(), dice[0].begin() + 2), (std::vector<int>{7, 8}));

    // 2013: a block for the key, made once.
    Command(2013, {-77, 4});
    Command(2013, {-77, 9});
    EXPECT_EQ(SceneRecordStore().GetBlockSize(-77), 4);

    // 2019: the room of the scene written through the address; without a scene library the
    // scene has no room index, and the room look-up answers null.
    m_world.Room(61);
    CKVRoom* answer = reinterpret_cast<CKVRoom*>(1);
    std::vector<int> words = {61, 0, 0};
    SetHostParamAddress(&words[1], &answer);
    Command(2019, words, 3);
    EXPECT_EQ(answer, nullptr);

    // 2027 without a scene, and 2036 listing the scene.
    EXPECT_EQ(Command(2027, {}), 1);
    Command(2036, {640});
    EXPECT_EQ(m_central.GetKVOperatorMng()->GetSceneState(640), 1);
}

TEST_F(HostCmdTest, SuicideKillsThePlayerOrWarns)
{
    kvtest::ErrorLogCapture capture;
    CKVPlayer* player = m_world.Player(3, 30);
    Command(2034, {player->ID()});
    EXPECT_EQ(player->IsHaveKill(), 1);
    EXPECT_TRUE(capture.Texts().empty());
    Command(2034, {player->ID() + 40});
    EXPECT_THAT(capture.Texts(), ::testing::ElementsAre("Warning： CMD_GSTOKV_SUICIDE消息，角色找不到！"));
}

TEST_F(HostCmdTest, FriendStateNeedsAllWordsAndBuildsItsBodyInMaskOrder)
{
    CKVPlayer* player = m_world.Player(3, 30);
    std::vector<int> words(87, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(words.data());
    auto put = [bytes](int at, auto value) { std::memcpy(bytes + at, &value, sizeof(value)); };
    put(54, static_cast<uint32_t>(0x7F800000 | 0x1 | 0x2 | 0x8 | 0x4));  // bit 4 is not carried
    put(58, player->ID());
    put(62, static_cast<uint32_t>(0x00090011));
    put(66, 1);
    put(72, u'A');
    put(74, u'b');
    put(149, static_cast<uint8_t>(200));
    put(152, static_cast<uint16_t>(0xBEEF));
    put(167, 1234);
    put(175, -6);
    put(218, static_cast<uint8_t>(7));
    put(239, static_cast<uint8_t>(8));
    put(264, -2.5f);
    put(276, 55);
    for (int i = 0; i < 4; ++i) put(280 + 4 * i, 100 + i);
    put(296, static_cast<uint16_t>(0x1234));
    put(298, static_cast<uint8_t>(9));
    put(300, 66);

    Command(2030, std::vector<int>(words.begin(), words.end() - 1));
    EXPECT_TRUE(m_central.PacksOf(13313).empty());
    Command(2030, words);
    const auto packs = m_central.PacksOf(13313);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(std::vector<int>({packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{0x11, 1, 9}));
    const Bytes body = Bytes()
                           .u32(0x7F80000B)
                           .i32(1234)
                           .i32(4)
                           .u16(u'A')
                           .u16(u'b')
                           .i32(200)
                           .i32(-3)
                           .i32(7)
                           .i32(0xBEEF)
                           .i32(1234)
                           .i32(-6)
                           .i32(8)
                           .i32(55)
                           .i32(9)
                           .i32(100)
                           .i32(101)
                           .i32(102)
                           .i32(103)
                           .i32(0x1234)
                           .i32(66);
    EXPECT_EQ(kvtest::Hex(packs[0].body), kvtest::Hex(body.vec()));

    // The notify flag 0 sends nothing.
    put(66, 0);
    Command(2030, words);
    EXPECT_EQ(m_central.PacksOf(13313).size(), 1u);
}

TEST_F(HostCmdTest, HostTextSendsCheckTheLengthAndFindTheTarget)
{
    CKVPlayer* player = m_world.Player(12, 30);
    USER_SetCurrentPlayer(nullptr);
    m_central.messages.clear();
    EXPECT_EQ(m_central.SendMessageA(MSG_SCOPE_PLAYER, "hi", 2, -1), 0);
    EXPECT_TRUE(m_central.messages.empty());
    for (int length : {-1, 1024, 5000}) EXPECT_EQ(m_central.SendMessageA(MSG_SCOPE_PLAYER, "hi", length, 4), 0);
    EXPECT_TRUE(m_central.messages.empty());

    USER_SetCurrentPlayer(player);
    const int used = g_MsgItemPool.GetUsedCount();
    EXPECT_EQ(m_central.SendMessageA(MSG_SCOPE_PLAYER, "hello", 4, -1), 0);  // slot 0 of scope 4
    ASSERT_EQ(m_central.messages.size(), 1u);
    EXPECT_EQ(m_central.messages[0].scope, MSG_SCOPE_HOST);
    EXPECT_EQ(m_central.messages[0].target, 12);
    EXPECT_EQ(g_MsgItemPool.GetUsedCount(), used + 1);  // back at the next KV_ClearMessage
    USER_SetCurrentPlayer(nullptr);

    SVariant32 block;
    for (int i = 0; i < 8; ++i) block.nWords[i] = i * 3;
    m_central.SendMessageA(MSG_SCOPE_HOST, 1500, &block, 8, nullptr, -1);
    EXPECT_EQ(m_central.SentWords(1500), (std::vector<std::vector<int>>{{0, 3, 6, 9, 12, 15, 18, 21}}));
}
}  // namespace
