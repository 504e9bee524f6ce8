#include "netclient/NewNetClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "net_test_util.h"
#include "netclient/NetWire.h"
#include "system/core/PathMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/loopback_peer.h"
#include "ui/core/MainMenuData.h"
#include "win32/clock.h"

using kvtest::GamePack;

namespace
{
std::vector<uint8_t> Concat(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
}  // namespace

TEST(NewNetClient, SplitsADataPacketIntoPacksInOrderWithThePingEchoTime)
{
    plat::TestClock clock;
    clock.SetTickCount(10000);
    CNewNetClient client;
    const std::vector<std::vector<uint8_t>> packs = {GamePack(13323, 1, 2, 3, {'v', '1', 0}),
                                                     GamePack(13369, 0, 0, 0, {0x28, 0x23, 0, 0, 7, 0, 0, 0}),
                                                     GamePack(12009, 4, 5, 6, std::vector<uint8_t>(478, 0x11))};
    std::vector<uint8_t> data = Concat(packs);
    EXPECT_EQ(client.ExplainDataMsg(data.data(), static_cast<int>(data.size())), 1);
    const auto chain = nettest::TakeChain(client.GetClientCharacter());
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0], packs[0]);
    EXPECT_EQ(chain[2], packs[2]);
    std::vector<uint8_t> echoed = packs[1];
    const uint32_t echo = 10000 - 9000;  // 0x2328 was sent at tick 9000
    std::memcpy(echoed.data() + 10, &echo, 4);
    EXPECT_EQ(chain[1], echoed);
    EXPECT_EQ(client.ExplainDataMsg(nullptr, 5), 0);
    EXPECT_EQ(client.ExplainDataMsg(data.data(), 0), 0);
}

TEST(NewNetClient, ABadPackLengthDropsTheRestOfItsPacketWithAWarning)
{
    kvtest::ErrorLogCapture capture;
    const std::vector<uint8_t> good = GamePack(13001, 0, 0, 0, {1, 2});
    auto withLength = [](uint16_t len, size_t size)
    {
        std::vector<uint8_t> pack(size, 0);
        pack[0] = static_cast<uint8_t>(len);
        pack[1] = static_cast<uint8_t>(len >> 8);
        return pack;
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bad;
    } cases[] = {
        {"length 0", withLength(0, 12)},      {"below 10", withLength(9, 12)}, {"above 488", withLength(489, 489)},
        {"past the end", withLength(40, 20)}, {"one byte left", {0x0A}},
    };
    for (const Case& c : cases)
    {
        CNewNetClient client;
        std::vector<uint8_t> data = Concat({good, c.bad, good});
        EXPECT_EQ(client.ExplainDataMsg(data.data(), static_cast<int>(data.size())), 1) << c.what;
        EXPECT_EQ(nettest::TakeChain(client.GetClientCharacter()).size(), 1u) << c.what;
    }
    const auto texts = capture.Texts();
    EXPECT_EQ(texts.size(), std::size(cases));
    EXPECT_THAT(texts, testing::Each(testing::HasSubstr("the rest is dropped")));
}

TEST(NewNetClient, LogicExplainsWaitingRepliesInOrderBeforeAnyBuild)
{
    CNewNetClient client;
    EXPECT_EQ(client.IsBuild(), 0);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_NONE);
    const auto login = kvtest::PacketBytes(kvtest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0, {}));
    const auto enter = kvtest::PacketBytes(kvtest::CommandPacket(NMC_ENTERGAME_RETURN, 1, 7, 8, {}));
    auto* loginPacket = reinterpret_cast<MPACK_HEADER*>(const_cast<uint8_t*>(login.data()));
    auto* enterPacket = reinterpret_cast<MPACK_HEADER*>(const_cast<uint8_t*>(enter.data()));
    client.SetEnterGameAsked(1);  // the enter-game command went out
    EXPECT_EQ(client.AddClientSelfCmdMsg(1, loginPacket, static_cast<int>(login.size())), 1);
    EXPECT_EQ(client.AddClientSelfCmdMsg(1, enterPacket, static_cast<int>(enter.size())), 1);
    EXPECT_EQ(client.AddClientSelfCmdMsg(1, nullptr, 22), -1);
    EXPECT_EQ(client.AddClientSelfCmdMsg(1, loginPacket, 0), -1);
    EXPECT_EQ(client.Logic(), 1);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_LOGGED_IN);
    const auto chain = nettest::TakeChain(client.GetClientCharacter());
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0], GamePack(NET_MSG_ENTER_GAME, 1, 7, 8, {}));
    EXPECT_EQ(client.GetConnectionLostNotices(), 0);
}

TEST(NewNetClient, OverLoopbackTheWorkerSplitsDataAndQueuesCommandsUntilThePeerCloses)
{
    plat::TestClock clock;
    const CPathMng savedPaths = g_PathMng;
    nettest::CRecordingModules modules;
    nettest::BoxSink boxes;
    kvtest::LoopbackPeer peer;
    ASSERT_NE(peer.Port(), 0);
    CNewNetClient client;
    ASSERT_NE(client.Build(nettest::LoopbackAddress(peer.Port())), 0);
    HANDLE worker = client.m_hRecvWorker[0];
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(client.Build(nettest::LoopbackAddress(peer.Port())), 1);  // no second worker
    EXPECT_EQ(client.m_hRecvWorker[0], worker);
    ASSERT_TRUE(peer.Start(5000));

    const std::vector<std::vector<uint8_t>> packs = {GamePack(13323, 0, 0, 0, {'1', '.', '0', 0}),
                                                     GamePack(12009, 1, 0, 0, std::vector<uint8_t>(40, 2))};
    ASSERT_TRUE(peer.Send(kvtest::DataPacket(packs)));
    kvtest::WirePacket odd = kvtest::CommandPacket(0, 1, 0, 0);
    odd.kind = 2;  // neither data nor command: dropped
    ASSERT_TRUE(peer.Send(odd));
    ASSERT_TRUE(peer.Send(kvtest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0, std::vector<uint8_t>(200, 0x42))));

    std::vector<std::vector<uint8_t>> chain;
    ASSERT_TRUE(nettest::WaitUntil(
        [&]
        {
            client.Logic();
            auto more = nettest::TakeChain(client.GetClientCharacter());
            chain.insert(chain.end(), more.begin(), more.end());
            return chain.size() >= 2 && client.GetStatus() == NET_STATUS_LOGGED_IN;
        }));
    EXPECT_EQ(chain, packs);
    SLoginReturnInfo expected;
    std::memset(&expected, 0x42, sizeof(expected));
    EXPECT_EQ(std::memcmp(&client.GetLoginInfo(), &expected, sizeof(expected)), 0);  // 147 of the 200 bytes
    EXPECT_THAT(modules.ui[1].calls, testing::ElementsAre("cmd -96 0 0 0"));

    // The peer closes: the connected flag clears, and Logic reports it every 5000 ms.
    peer.Close();
    ASSERT_TRUE(nettest::WaitUntil([&] { return !client.GetConnection()->IsConnected(); }));
    client.Logic();
    clock.Advance(5001);
    client.Logic();
    EXPECT_EQ(client.GetConnectionLostNotices(), 1);
    clock.Advance(4000);
    client.Logic();
    EXPECT_EQ(client.GetConnectionLostNotices(), 1);
    clock.Advance(1001);
    client.Logic();
    EXPECT_EQ(client.GetConnectionLostNotices(), 2);
    EXPECT_EQ(nettest::BoxSink::Boxes().size(), 2u);
    g_PathMng = savedPaths;
}

TEST(NewNetClient, BuildWithoutAServerKeepsTheBuiltFlagAndShutsDownCleanly)
{
    uint16_t closedPort = 0;
    {
        kvtest::LoopbackListener gone;
        closedPort = gone.Port();
    }
    CNewNetClient client;
    EXPECT_EQ(client.Build(nettest::LoopbackAddress(closedPort)), 0);
    EXPECT_EQ(client.IsBuild(), 1);
    EXPECT_EQ(client.Build(nettest::LoopbackAddress(closedPort)), 1);
    EXPECT_FALSE(client.GetConnection()->IsConnected());
    // The destructor stops the worker that never ran and joins it.
}

TEST(NewNetClient, RoadIntoTheGameAgainstTheScriptedPeer)
{
    const CPathMng savedPaths = g_PathMng;
    nettest::CRecordingModules modules;
    CMainMenuData menu;
    nettest::BoxSink boxes;
    plat::TestClock clock;
    kvtest::LoopbackPeer peer;
    SBaseCharacterInfo listed;
    ResetBaseCharacterInfo(listed);
    listed.szName[0] = u'R';
    listed.nNetID = 41;
    const std::vector<uint8_t> record(reinterpret_cast<uint8_t*>(&listed),
                                      reinterpret_cast<uint8_t*>(&listed) + sizeof(listed));
    peer.Script(NMC_LOGIN, {kvtest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0, std::vector<uint8_t>(147, 1))});
    peer.Script(NMC_LISTCHARACTER, {kvtest::CommandPacket(NMC_LISTCHARACTER_RETURN, 1, 1, 0, record),
                                    kvtest::CommandPacket(NMC_LISTCHARACTER_RETURN, 0, 2, 0)});
    peer.Script(NMC_ENTERGAME,
                {kvtest::CommandPacket(NMC_ENTERGAME_RETURN, 1, 1, 0),
                 kvtest::DataPacket({GamePack(13323, 0, 0, 0, {'1', 0}), GamePack(12009, 1, 0, 0, {})})});
    CNewNetClient client;
    ASSERT_NE(client.Build(nettest::LoopbackAddress(peer.Port())), 0);
    ASSERT_TRUE(peer.Start(5000));

    unsigned short login[4] = {NMC_LOGIN, 0, 0, 0};
    ASSERT_NE(client.CommandSend(nullptr, 0, login), 0);
    client.SetStatus(NET_STATUS_LOGIN_SENT);
    client.GetConnection()->SendNow();
    ASSERT_TRUE(nettest::WaitUntil(
        [&]
        {
            client.Logic();
            return client.GetStatus() == NET_STATUS_LOGGED_IN;
        }));
    EXPECT_THAT(modules.ui[1].calls, testing::ElementsAre("cmd -96 0 0 0"));

    unsigned short list[4] = {NMC_LISTCHARACTER, 1, 0, 0};
    client.CommandSend(nullptr, 0, list);
    client.GetConnection()->SendNow();
    ASSERT_TRUE(nettest::WaitUntil(
        [&]
        {
            client.Logic();
            return modules.ui[2].calls.size() == 2;
        }));
    EXPECT_THAT(modules.ui[2].calls, testing::ElementsAre("cmd -100 1 0 0", "cmd -99 2 0 0"));
    EXPECT_EQ(menu.m_Characters[1].bUsed, 1u);
    EXPECT_EQ(std::memcmp(menu.m_Characters[1].Record, &listed, sizeof(listed)), 0);
    EXPECT_EQ(menu.m_Characters[2].bUsed, 0u);

    unsigned short enter[4] = {NMC_ENTERGAME, 1, 0, 0};
    client.CommandSend(&listed, sizeof(listed), enter);
    client.GetConnection()->SendNow();
    // The game pack 13014 of the reply and the data packet's packs, as they come.
    std::vector<uint16_t> ids;
    ASSERT_TRUE(nettest::WaitUntil(
        [&]
        {
            client.Logic();
            for (const auto& pack : nettest::TakeChain(client.GetClientCharacter()))
                ids.push_back(static_cast<uint16_t>(pack[2] | pack[3] << 8));
            return ids.size() >= 3;
        }));
    EXPECT_THAT(ids, testing::UnorderedElementsAre(NET_MSG_ENTER_GAME, 13323, 12009));
    EXPECT_LT(std::find(ids.begin(), ids.end(), 13323), std::find(ids.begin(), ids.end(), 12009));
    EXPECT_EQ(modules.ui[2].calls.back(), "data 13014 1 1 0 0");

    // A ping in a data packet: the peer echoes it and the worker turns it into the echo time.
    const uint32_t sentTick = GetTickCount();
    const std::vector<uint8_t> ping =
        GamePack(NET_MSG_PING, 0, 0, 0,
                 {static_cast<uint8_t>(sentTick), static_cast<uint8_t>(sentTick >> 8),
                  static_cast<uint8_t>(sentTick >> 16), static_cast<uint8_t>(sentTick >> 24), 0, 0, 0, 0, 0, 0, 0, 0});
    MPACK_HEADER* packet = CreateMPackBuffer(client.GetConnection()->m_dwSendSequence++, NET_PACKET_DATA, 0, nullptr);
    ASSERT_NE(packet, nullptr);
    ASSERT_EQ(AddToMPack(packet, ping.data(), static_cast<int>(ping.size())), 1);
    ASSERT_EQ(client.GetConnection()->PushToSend(packet), 1);
    DestroyBuffer(packet);
    client.GetConnection()->SendNow();
    std::vector<std::vector<uint8_t>> echo;
    ASSERT_TRUE(nettest::WaitUntil(
        [&]
        {
            echo = nettest::TakeChain(client.GetClientCharacter());
            return !echo.empty();
        }));
    ASSERT_EQ(echo[0].size(), 14u);
    EXPECT_EQ(echo[0][2] | echo[0][3] << 8, NET_MSG_PING_ECHO);
    uint32_t echoTime = 0;
    std::memcpy(&echoTime, echo[0].data() + 10, 4);
    EXPECT_LT(echoTime, 5000u);  // sending to echo, not the raw tick

    // The peer closes: the lost-connection box comes with the quit event.
    peer.Close();
    ASSERT_TRUE(nettest::WaitUntil([&] { return !client.GetConnection()->IsConnected(); }));
    clock.Advance(5001);
    client.Logic();
    ASSERT_EQ(nettest::BoxSink::Boxes().size(), 1u);
    EXPECT_EQ(nettest::BoxSink::Boxes()[0].event, &CNewNetClient::s_EventExit);
    g_PathMng = savedPaths;
}
