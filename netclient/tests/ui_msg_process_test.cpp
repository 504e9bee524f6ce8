#include "netclient/UIMsgProcess.h"

#include <gtest/gtest.h>

#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "testing/bytes.h"
#include "testing/loopback_peer.h"
#include "win32/clock.h"

namespace
{
struct ClientSwap
{
    explicit ClientSwap(CNewNetClient* client) : saved(CNewNetClient::m_pNewNetClient)
    {
        CNewNetClient::m_pNewNetClient = client;
    }
    ~ClientSwap() { CNewNetClient::m_pNewNetClient = saved; }
    ClientSwap(const ClientSwap&) = delete;
    ClientSwap& operator=(const ClientSwap&) = delete;
    CNewNetClient* saved;
};

int Explain(CUIMsgProcess& process, std::vector<uint8_t> pack)
{
    return process.UI_Explain(pack.data(), static_cast<int>(pack.size()));
}
}  // namespace

TEST(UIMsgProcess, EnterGameAndTheTimingRows)
{
    plat::TestClock clock;
    clock.SetTickCount(50000);
    CNewNetClient client;
    ClientSwap swap(&client);
    CUIMsgProcess process;
    client.SetStatus(NET_STATUS_LOGGED_IN);
    EXPECT_EQ(Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 0, 3, 0, {})), -1);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_LOGGED_IN);  // refused: stays out of the game
    Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 1, 3, 0, {}));
    EXPECT_EQ(client.GetStatus(), NET_STATUS_IN_GAME);

    client.m_bWaitPing = 1;
    client.m_bWaitServerTime = 1;
    Explain(process, kvtest::GamePack(NET_MSG_PING_ECHO, 0, 0, 0, {}));  // no tick: nothing
    EXPECT_EQ(client.m_bWaitPing, 1u);
    Explain(process, kvtest::GamePack(NET_MSG_PING_ECHO, 0, 0, 0, kvtest::Bytes().u32(35).vec()));
    EXPECT_EQ(client.m_dwPingTime, 35u);
    EXPECT_EQ(client.m_bWaitPing, 0u);
    Explain(process, kvtest::GamePack(NET_MSG_SERVER_TIME, 0, 0, 0, kvtest::Bytes().u32(60000).vec()));
    EXPECT_EQ(client.m_dwServerTimeDiff, static_cast<uint32_t>(50000 - 60000));  // wraps as the tick does
    EXPECT_EQ(client.m_bWaitServerTime, 0u);
    EXPECT_EQ(process.UI_Explain(nullptr, 10), -1);
}
