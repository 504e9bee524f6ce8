#include "netclient/NewNetClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "loopback_peer.h"
#include "net_test_util.h"
#include "netclient/NetWire.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"

using nettest::GamePack;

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
    const auto login = nettest::PacketBytes(nettest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0, {}));
    const auto enter = nettest::PacketBytes(nettest::CommandPacket(NMC_ENTERGAME_RETURN, 1, 7, 8, {}));
    auto* loginPacket = reinterpret_cast<MPACK_HEADER*>(const_cast<uint8_t*>(login.data()));
    auto* enterPacket = reinterpret_cast<MPACK_HEADER*>(const_cast<uint8_t*>(enter.data()));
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
    nettest::LoopbackPeer peer;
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
    ASSERT_TRUE(peer.Send(nettest::DataPacket(packs)));
    nettest::WirePacket odd = nettest::CommandPacket(0, 1, 0, 0);
    odd.kind = 2;  // neither data nor command: dropped
    ASSERT_TRUE(peer.Send(odd));
    ASSERT_TRUE(peer.Send(nettest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0, std::vector<uint8_t>(200, 0x42))));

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
