#include "netclient/ClientCharacter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/packs/ConnectPack.h"
#include "net_test_util.h"
#include "netclient/MapMsgProcess.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "netclient/UIMsgProcess.h"
#include "system/core/SysMessage.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/game_server_answers.h"
#include "testing/game_server_items.h"
#include "testing/loopback_peer.h"
#include "win32/clock.h"

namespace
{
// Records the messages handed to the processors, as "M<id>:<length>" and "U<id>:<length>".
struct RecordingMapProcess : CMapMsgProcess
{
    explicit RecordingMapProcess(std::vector<std::string>& log) : seen(log) {}
    int Map_Explain(void* pack, int len) override
    {
        WORD id = 0;
        std::memcpy(&id, static_cast<const BYTE*>(pack) + 2, 2);
        seen.push_back("M" + std::to_string(id) + ":" + std::to_string(len));
        bodies.emplace_back(static_cast<const uint8_t*>(pack), static_cast<const uint8_t*>(pack) + len);
        return 1;
    }
    std::vector<std::string>& seen;
    std::vector<std::vector<uint8_t>> bodies;
};

struct RecordingUIProcess : CUIMsgProcess
{
    explicit RecordingUIProcess(std::vector<std::string>& log) : seen(log) {}
    int UI_Explain(void* pack, int len) override
    {
        WORD id = 0;
        std::memcpy(&id, static_cast<const BYTE*>(pack) + 2, 2);
        seen.push_back("U" + std::to_string(id) + ":" + std::to_string(len));
        bodies.emplace_back(static_cast<const uint8_t*>(pack), static_cast<const uint8_t*>(pack) + len);
        return -1;
    }
    std::vector<std::string>& seen;
    std::vector<std::vector<uint8_t>> bodies;
};

// Puts recording processors (and optionally a client) in place of the singletons.
struct ProcessorSwap
{
    explicit ProcessorSwap(CNewNetClient* client = nullptr)
        : map(seen),
          ui(seen),
          savedMap(CMapMsgProcess::m_pMapMsgProcess),
          savedUI(CUIMsgProcess::m_pUIMsgProcess),
          savedClient(CNewNetClient::m_pNewNetClient)
    {
        CMapMsgProcess::m_pMapMsgProcess = &map;
        CUIMsgProcess::m_pUIMsgProcess = &ui;
        if (client) CNewNetClient::m_pNewNetClient = client;
    }
    ~ProcessorSwap()
    {
        CMapMsgProcess::m_pMapMsgProcess = savedMap;
        CUIMsgProcess::m_pUIMsgProcess = savedUI;
        CNewNetClient::m_pNewNetClient = savedClient;
        while (BYTE* raw = g_SysMsgQueue.GetPointer()) DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    ProcessorSwap(const ProcessorSwap&) = delete;
    ProcessorSwap& operator=(const ProcessorSwap&) = delete;

    std::vector<std::string> seen;
    RecordingMapProcess map;
    RecordingUIProcess ui;
    CMapMsgProcess* savedMap;
    CUIMsgProcess* savedUI;
    CNewNetClient* savedClient;
};

std::vector<uint8_t> Fragment(uint16_t kind, uint16_t key1, uint16_t key2, const std::vector<uint8_t>& rest)
{
    return kvtest::GamePack(20000, kind, key1, key2, rest);
}

std::vector<uint8_t> FirstFragment(uint16_t key1, uint16_t key2, uint16_t id, uint16_t dataLength)
{
    return Fragment(0, key1, key2, kvtest::Bytes().u16(id).u16(1).u16(2).u16(3).u16(dataLength).vec());
}

int Unite(CClientCharacter& channel, std::vector<uint8_t> fragment)
{
    return channel.UnitePack(fragment.data(), static_cast<int>(fragment.size()));
}

void Queue(uint16_t id, const std::vector<uint8_t>& body, uint16_t p1 = 0)
{
    const WORD words[4] = {id, p1, 0, 0};
    g_SysMsgQueue.InsertPointer(
        reinterpret_cast<BYTE*>(CreateHPack(body.data(), static_cast<WORD>(body.size()), 0, words, 1)));
}
}  // namespace

TEST(ClientCharacter, ReceiveDispatchesByIdInArrivalOrderAndStatusOneSkipsAStep)
{
    ProcessorSwap swap;
    CClientCharacter channel;
    const std::vector<std::vector<uint8_t>> packs = {
        kvtest::GamePack(13323, 0, 0, 0, {1}), kvtest::GamePack(12001, 0, 0, 0, {}),
        FirstFragment(7, 8, 12050, 4),         kvtest::GamePack(12999, 0, 0, 0, {2, 3}),
        Fragment(2, 7, 8, {9, 9, 9, 9}),       kvtest::GamePack(13000, 0, 0, 0, {})};
    channel.EnterCriticalSection_Recv();
    for (const auto& p : packs)
    {
        char* pack = CreateEmptyHPack(nullptr, 0);
        CopyRecvDataToHPack(pack, p.data(), static_cast<uint32_t>(p.size()));
        channel.AppendRecvPack(pack);
    }
    channel.LeaveCriticalSection_Recv();
    channel.SetStatus(CLIENT_CHARACTER_STATUS_SKIP);
    channel.ReceiveLogic();
    EXPECT_EQ(channel.GetStatus(), CLIENT_CHARACTER_STATUS_RUN);
    EXPECT_TRUE(swap.seen.empty());
    channel.ReceiveLogic();
    EXPECT_THAT(swap.seen, testing::ElementsAre("U13323:11", "M12001:10", "M12999:12", "M12050:14", "U13000:10"));
    EXPECT_EQ(swap.map.bodies[2], kvtest::GamePack(12050, 1, 2, 3, {9, 9, 9, 9}));
    EXPECT_EQ(channel.GetUnitingCount(), 0u);
}

TEST(ClientCharacter, UnitePackJoinsInterleavedMessagesApartAndRefusesWhatItCannotHold)
{
    kvtest::ErrorLogCapture capture;
    ProcessorSwap swap;
    CClientCharacter channel;
    EXPECT_EQ(Unite(channel, FirstFragment(1, 1, 13372, 6)), 1);
    EXPECT_EQ(Unite(channel, FirstFragment(2, 2, 12020, 2)), 1);
    EXPECT_EQ(Unite(channel, Fragment(1, 1, 1, {'a', 'b', 'c'})), 1);
    EXPECT_EQ(Unite(channel, Fragment(2, 2, 2, {'x', 'y', 'z'})), 0);  // overflows 2: dropped, kept open
    EXPECT_EQ(Unite(channel, Fragment(2, 2, 2, {'x', 'y'})), 1);
    EXPECT_THAT(swap.seen, testing::ElementsAre("M12020:12"));
    EXPECT_EQ(channel.GetUnitingCount(), 1u);
    EXPECT_EQ(Unite(channel, Fragment(2, 1, 1, {'d', 'e', 'f'})), 1);
    EXPECT_THAT(swap.seen, testing::ElementsAre("M12020:12", "U13372:16"));
    EXPECT_EQ(swap.ui.bodies[0], kvtest::GamePack(13372, 1, 2, 3, {'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(Unite(channel, Fragment(2, 9, 9, {1})), 0);  // no such message

    // Capacity 48800 is taken, 48801 refused; at most five open at once.
    EXPECT_EQ(Unite(channel, FirstFragment(3, 0, 13372, 48790)), 1);
    EXPECT_EQ(Unite(channel, FirstFragment(3, 1, 13372, 48791)), 0);
    EXPECT_EQ(Unite(channel, FirstFragment(3, 2, 13372, 65535)), 0);  // no 16-bit wrap to a small size
    EXPECT_EQ(Unite(channel, Fragment(0, 6, 6, {1, 2})), 0);          // a first fragment without its five words
    for (uint16_t k = 0; k < 4; ++k) EXPECT_EQ(Unite(channel, FirstFragment(4, k, 13001, 10)), 1);
    EXPECT_EQ(channel.GetUnitingCount(), 5u);
    EXPECT_EQ(Unite(channel, FirstFragment(5, 0, 13001, 10)), 0);
    // Sizes: 489 bytes, a piece without its header.
    EXPECT_EQ(Unite(channel, Fragment(1, 3, 0, std::vector<uint8_t>(479, 1))), 0);
    std::vector<uint8_t> shortPiece = Fragment(1, 3, 0, {});
    EXPECT_EQ(channel.UnitePack(shortPiece.data(), 9), 0);
    EXPECT_THAT(capture.Texts(),
                testing::ElementsAre("Warning： UnitePack包Size很大48801", "Warning： UnitePack包Size很大65545",
                                     "Warning： UnitePack包头太小12", "Warning： UnitePack需要和好几个包了5",
                                     "Warning： UnitePack数据空间太大489", "Warning： UnitePack无法读取数据空间大小9"));
    // The five open messages are freed with the channel.
}

TEST(ClientCharacter, SendPacksQueuedMessagesIntoOneDataPacketAndDropsThemWhileDown)
{
    plat::TestClock clock;
    clock.SetTickCount(777000);
    kvtest::LoopbackPeer peer;
    CNewNetClient client;
    ProcessorSwap swap(&client);
    CClientCharacter& channel = client.GetClientCharacter();

    // Not connected: the queue is emptied and nothing is sent, nor a leave request asked.
    Queue(13001, {1});
    Queue(13002, {2});
    Queue(NET_MSG_LEAVE_GAME, {}, NET_LEAVE_TO_SELECT);
    client.SendLogic();
    EXPECT_EQ(g_SysMsgQueue.GetLength(), 0u);
    EXPECT_EQ(client.IsLeaveAsked(), 0);

    ASSERT_NE(client.Build(nettest::LoopbackAddress(peer.Port())), 0);
    ASSERT_TRUE(peer.Start(5000));
    channel.SetCharacterID(0x12345678);
    const DWORD sequence = client.GetConnection()->m_dwSendSequence;
    Queue(13003, {3, 3});
    Queue(NET_MSG_PING, kvtest::Bytes().u32(5).u32(0).u32(0).vec());
    Queue(13004, {});
    channel.SetStatus(CLIENT_CHARACTER_STATUS_SKIP);
    client.SendLogic();  // skipped once
    EXPECT_EQ(g_SysMsgQueue.GetLength(), 3u);
    client.SendLogic();
    EXPECT_EQ(g_SysMsgQueue.GetLength(), 0u);
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    EXPECT_FALSE(peer.WaitForPackets(2, 50));
    const auto got = peer.Received();
    EXPECT_EQ(got[0].kind, 0);
    EXPECT_EQ(got[0].sequence, sequence);
    EXPECT_EQ(got[0].words[0], 0x5678);
    EXPECT_EQ(got[0].words[1], 0);
    const std::vector<uint8_t> expected = []
    {
        std::vector<uint8_t> all = kvtest::GamePack(13003, 0, 0, 0, {3, 3});
        const auto ping = kvtest::GamePack(NET_MSG_PING, 0, 0, 0, kvtest::Bytes().u32(5).u32(777000).u32(0).vec());
        const auto last = kvtest::GamePack(13004, 0, 0, 0, {});
        all.insert(all.end(), ping.begin(), ping.end());
        all.insert(all.end(), last.begin(), last.end());
        return all;
    }();
    EXPECT_EQ(got[0].data, expected);
    EXPECT_EQ(client.GetConnection()->m_dwSendSequence, sequence + 1);

    // Many messages spill into more packets, each with the next sequence number.
    for (int i = 0; i < 20; ++i) Queue(13005, std::vector<uint8_t>(470, static_cast<uint8_t>(i)));
    client.SendLogic();
    ASSERT_TRUE(peer.WaitForPackets(4, 5000));
    const auto more = peer.Received();
    size_t bytes = 0;
    for (size_t i = 1; i < more.size(); ++i)
    {
        EXPECT_EQ(more[i].sequence, sequence + i);
        EXPECT_LE(more[i].data.size() + 22, static_cast<size_t>(MPACK_BUFFER_CAPACITY));
        bytes += more[i].data.size();
    }
    EXPECT_EQ(bytes, 20u * 480u);

    // A leave request for character select that goes out is asked; one to quit is not.
    Queue(NET_MSG_LEAVE_GAME, {}, 2);
    client.SendLogic();
    EXPECT_EQ(client.IsLeaveAsked(), 0);
    Queue(NET_MSG_LEAVE_GAME, {}, NET_LEAVE_TO_SELECT);
    client.SendLogic();
    EXPECT_EQ(client.IsLeaveAsked(), 1);
}

// A message longer than a pack leaves the server in fragments no longer than a pack, which the
// channel joins to the message as it was sent; a message that fits travels whole. The peer's
// bag items at a game entry are such messages.
TEST(ClientCharacter, JoinsTheServersFragmentsToTheWholeMessage)
{
    ProcessorSwap swap;
    CClientCharacter channel;
    const auto send = [&](const std::vector<uint8_t>& pack, uint16_t key2)
    {
        const std::vector<std::vector<uint8_t>> pieces = kvtest::ServerPacks(pack, 7, key2);
        for (const std::vector<uint8_t>& piece : pieces)
        {
            EXPECT_LE(piece.size(), kvtest::kPeerPackMax);
            EXPECT_EQ(piece[0] | piece[1] << 8, static_cast<int>(piece.size()));
        }
        return pieces;
    };
    const struct
    {
        size_t data;
        size_t pieces;
    } cases[] = {{0, 1}, {478, 1}, {479, 3}, {956, 3}, {957, 4}, {2000, 6}};
    uint16_t key = 0;
    for (const auto& c : cases)
    {
        std::vector<uint8_t> data(c.data);
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + c.data);
        const std::vector<uint8_t> pack = kvtest::GamePack(13372, 1, 2, 3, data);
        const std::vector<std::vector<uint8_t>> pieces = send(pack, key++);
        ASSERT_EQ(pieces.size(), c.pieces) << c.data;
        if (c.pieces == 1)
        {
            EXPECT_EQ(pieces[0], pack);
            continue;
        }
        swap.ui.bodies.clear();
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(Unite(channel, pieces[i]), 1) << c.data << " piece " << i;
        ASSERT_EQ(swap.ui.bodies.size(), 1u) << c.data;
        EXPECT_EQ(swap.ui.bodies[0], pack) << c.data;
    }
    EXPECT_EQ(channel.GetUnitingCount(), 0u);

    // The entry's second packet: the bag items, each joined to its whole pack in turn (the
    // families' packs follow in a third).
    kvtest::GameServerAnswers answers;
    const std::vector<kvtest::WirePacket> entry = answers.AnswerPack(kvtest::GamePack(18102, 1, 1, 1, {}));
    ASSERT_GE(entry.size(), 2u);
    swap.ui.bodies.clear();
    const std::vector<uint8_t>& bytes = entry[1].data;
    for (size_t at = 0; at + 10 <= bytes.size();)
    {
        const size_t length = static_cast<size_t>(bytes[at] | bytes[at + 1] << 8);
        ASSERT_TRUE(length >= 10 && at + length <= bytes.size()) << at;
        EXPECT_EQ(bytes[at + 2] | bytes[at + 3] << 8, 20000) << at;
        EXPECT_EQ(Unite(channel, {bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(at + length)}),
                  1);
        at += length;
    }
    EXPECT_EQ(swap.ui.bodies, kvtest::BagItemPacks());
    EXPECT_EQ(channel.GetUnitingCount(), 0u);
}
