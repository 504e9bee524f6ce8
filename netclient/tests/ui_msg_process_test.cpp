#include "netclient/UIMsgProcess.h"

#include <gtest/gtest.h>

#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "netclient/tests/net_test_util.h"
#include "rules/data/FormulaParameter.h"
#include "system/core/ConsoleCore.h"
#include "system/tests/core/console_capture.h"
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

TEST(UIMsgProcess, ServerVersionAndConsoleTextReachTheConsole)
{
    CConsoleCore core;
    systest::ConsoleCapture console;
    CNewNetClient client;
    ClientSwap swap(&client);
    CUIMsgProcess process;
    const SFileVersion saved = gFormulaParaSet.m_ServerVersion;
    Explain(process, kvtest::GamePack(13323, 0, 0, 0, kvtest::Bytes().u32(0x00020001).u32(0x00040003).vec()));
    EXPECT_EQ(+gFormulaParaSet.m_ServerVersion.dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(+gFormulaParaSet.m_ServerVersion.dwFileVersionLS, 0x00040003u);
    Explain(process, kvtest::GamePack(13323, 0, 0, 0, {1, 2, 3}));  // too short: kept
    EXPECT_EQ(+gFormulaParaSet.m_ServerVersion.dwFileVersionLS, 0x00040003u);
    gFormulaParaSet.m_ServerVersion = saved;

    std::vector<uint8_t> text = kvtest::Bytes().u16(u'h').u16(u'i').vec();
    Explain(process, kvtest::GamePack(13172, 0, 0, 0, text));
    std::vector<uint8_t> longText;  // 460 bytes, the most one pack holds
    for (int i = 0; i < 230; ++i) longText.insert(longText.end(), {'x', 0});
    Explain(process, kvtest::GamePack(13172, 0, 0, 0, longText));
    std::vector<uint8_t> joined(4000, 'y');  // as a joined message brings it
    std::vector<uint8_t> big = kvtest::GamePack(13172, 0, 0, 0, {});
    big.insert(big.end(), joined.begin(), joined.end());
    process.UI_Explain(big.data(), static_cast<int>(big.size()));
    const auto lines = console.Take();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], u"GameServer's Version is 2.1.4.3");
    EXPECT_EQ(lines[1], u"hi");
    EXPECT_EQ(lines[2], std::u16string(230, u'x'));
    ASSERT_FALSE(lines[3].empty());  // as much as a console line holds, read within the buffer
    EXPECT_EQ(lines[3], std::u16string(lines[3].size(), u'\x7979'));
}

TEST(UIMsgProcess, PacksWithoutAStepOfTheirOwnGoToThePlayerData)
{
    CNewNetClient client;
    ClientSwap swap(&client);
    CUIMsgProcess process;
    // Without player data nothing is passed on.
    EXPECT_EQ(Explain(process, kvtest::GamePack(13999, 1, 2, 3, {'x'})), -1);
    nettest::PlayerDataMessages player;
    Explain(process, kvtest::GamePack(13999, 1, 2, 3, {'x', 'y', 'z'}));
    Explain(process, kvtest::GamePack(13579, 4, 0, 0, {}));
    Explain(process, kvtest::GamePack(NET_MSG_ENTER_GAME, 1, 0, 0, {}));  // a step of its own
    EXPECT_EQ(nettest::PlayerDataMessages::Lines(),
              (std::vector<std::string>{"13999 1 2 3 3 xyz pack", "13579 4 0 0 0  pack"}));
}
