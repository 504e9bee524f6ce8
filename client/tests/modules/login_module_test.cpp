#include "client/modules/LoginModule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "rules/front/KVPaths.h"
#include "system/core/PathMng.h"
#include "testing/bytes.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "win32/command_line.h"
#include "win32ui/messages.h"

namespace
{
class LoginStates : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
};

std::u16string BlockUserName(const SLoginBlock& block)
{
    std::u16string name;
    for (int i = 0; i < 20; ++i)
    {
        const char16_t c = static_cast<char16_t>(block.byUserName[2 * i] | (block.byUserName[2 * i + 1] << 8));
        if (!c) break;
        name += c;
    }
    return name;
}

std::string BlockDigest(const SLoginBlock& block)
{
    return std::string(block.szDigest, strnlen(block.szDigest, sizeof(block.szDigest)));
}

// Makes a test's client the one the module reaches, for the test's length.
class NetClientInUse
{
public:
    explicit NetClientInUse(CNewNetClient* client) : m_saved(CNewNetClient::m_pNewNetClient)
    {
        CNewNetClient::m_pNewNetClient = client;
    }
    ~NetClientInUse() { CNewNetClient::m_pNewNetClient = m_saved; }
    NetClientInUse(const NetClientInUse&) = delete;
    NetClientInUse& operator=(const NetClientInUse&) = delete;

private:
    CNewNetClient* m_saved;
};

class LoginModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedPaths = g_PathMng;
        savedSwitch = KV_GetNewExcelSwitch();
        g_PathMng.Init(root.Path().c_str(), "System");
    }
    void TearDown() override
    {
        plat::SetCommandLineForTest(nullptr);
        g_PathMng = savedPaths;
        KV_SetNewExcelSwitch(savedSwitch);
    }
    kvtest::TempDir root;
    CPathMng savedPaths;
    int savedSwitch = 0;
};
}  // namespace

TEST_F(LoginModuleTest, DefaultIniGivesItsKeysOrTheDefaults)
{
    CLoginModule module;
    KV_SetNewExcelSwitch(0);
    module.LoginFromDefaultIni();
    EXPECT_STREQ("127.0.0.1", module.GetServerAddress());
    EXPECT_EQ(LOGIN_DEFAULT_PORT, module.GetServerPort());
    EXPECT_EQ(u"100001", BlockUserName(module.GetLoginBlock()));
    EXPECT_EQ("e7e79a27460fe9717dc512338952d990", BlockDigest(module.GetLoginBlock()));  // "480296"
    EXPECT_EQ(0u, module.GetLoginBlock().dwTicketNumber);
    EXPECT_EQ(1, KV_GetNewExcelSwitch());

    root.WriteFile("System/default.ini",
                   "[default Server IP]\r\nIP=10.0.0.9\r\n[default Username]\r\nUSERNAME=dev\r\n"
                   "[default Password]\r\nPASSWORD=abc\r\n[default LoadNewExcel]\r\n"
                   "LoadNewExcel=0\r\n");
    CLoginModule fromFile;
    fromFile.LoginFromDefaultIni();
    EXPECT_STREQ("10.0.0.9", fromFile.GetServerAddress());
    EXPECT_EQ(u"dev", BlockUserName(fromFile.GetLoginBlock()));
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", BlockDigest(fromFile.GetLoginBlock()));
    EXPECT_EQ(0, KV_GetNewExcelSwitch());
}

TEST_F(LoginModuleTest, LauncherLineFillsTheBlockByOffset)
{
    const std::string line =
        "Mirvane.exe 0 10.1.2.3 5123 41xx42yy 00 00 77 nine9999X ten-ten-ten-ten-MORE "
        "eleven-eleven-11-cut Server Area";
    CLoginModule module;
    module.LoginFromTicket(line.c_str());
    EXPECT_STREQ("10.1.2.3", module.GetServerAddress());
    EXPECT_EQ(5123u, module.GetServerPort());
    EXPECT_EQ(77u, module.GetTicketNumber());
    EXPECT_EQ(u"AB", BlockUserName(module.GetLoginBlock()));
    EXPECT_EQ(32u, BlockDigest(module.GetLoginBlock()).size());

    const auto* bytes = reinterpret_cast<const uint8_t*>(&module.GetLoginBlock());
    const kvtest::Bytes tail = kvtest::Bytes().u32(77).str("nine9999").str("ten-ten-ten-ten-").str("eleven-eleven-11");
    EXPECT_EQ(kvtest::Hex(tail), kvtest::Hex(bytes + 74, 44));

    // A hostile line: every token is read within its buffer, the address within its 520 bytes.
    const std::string longAddress(3000, '7');
    const std::string hostile = "x 0 " + longAddress + " 1 " + std::string(4000, '4');
    CLoginModule cut;
    cut.LoginFromTicket(hostile.c_str());
    EXPECT_EQ(CLoginModule::kAddressSize - 1, std::strlen(cut.GetServerAddress()));
}

TEST_F(LoginModuleTest, ConnectsOnceSendsTheLoginAndSendsAgainAfterARefusal)
{
    kvtest::LoopbackPeer peer;
    CNewNetClient client;
    NetClientInUse inUse(&client);
    CLoginModule module;
    const std::string line = "Mirvane.exe 0 127.0.0.1 " + std::to_string(peer.Port()) + " 61zz 00 00 5 a b c d e";
    module.LoginFromTicket(line.c_str());
    module.Connect();
    ASSERT_TRUE(peer.Start(5000));
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    EXPECT_EQ(1u, module.IsConnectStarted());
    EXPECT_EQ(1u, module.GetLoginsSent());
    EXPECT_EQ(NET_STATUS_LOGIN_SENT, client.GetStatus());
    module.Connect();  // once per entry: nothing more

    module.OnCmdMsg(-95, 1099, 0, 0);
    EXPECT_EQ(1, module.IsLoginFailed());
    ASSERT_TRUE(peer.WaitForPackets(2, 5000));
    const auto received = peer.Received();
    ASSERT_EQ(2u, received.size());
    for (const kvtest::WirePacket& p : received)
    {
        EXPECT_EQ(NET_PACKET_COMMAND, p.kind);
        EXPECT_EQ(NMC_LOGIN, p.words[0]);
        EXPECT_EQ(0, p.words[1] | p.words[2] | p.words[3]);
        ASSERT_EQ(sizeof(SLoginBlock), p.data.size());
        EXPECT_EQ(0, std::memcmp(p.data.data(), &module.GetLoginBlock(), sizeof(SLoginBlock)));
    }
    EXPECT_EQ(u"a", BlockUserName(module.GetLoginBlock()));
}

TEST_F(LoginModuleTest, FailedConnectSendsNothing)
{
    CNewNetClient client;
    NetClientInUse inUse(&client);
    CLoginModule module;
    module.LoginFromTicket("Mirvane.exe 0 not-an-address 1 00 00 00 0");
    module.Connect();
    EXPECT_EQ(1u, module.IsConnectStarted());
    EXPECT_EQ(0u, module.GetLoginsSent());
    EXPECT_EQ(0, module.SendLogin());
}

TEST_F(LoginModuleTest, RepliesAndTheSpaceBarMoveTheModuleState)
{
    LoginStates states;
    ASSERT_EQ(&states, CModuleMng::GetModuleMng());
    CLoginModule module;
    const ENUM_MODULE_STATE before = states.GetAppNewState();

    EXPECT_EQ(1, module.ReceiveMsg(WM_KEYDOWN, VK_SPACE, 0));  // neither failed nor timed out
    EXPECT_EQ(before, states.GetAppNewState());
    module.OnCmdMsg(-91, 0, 0, 0);
    module.OnCmdMsg(7, 0, 0, 0);
    EXPECT_EQ(0, module.IsLoginFailed());

    module.OnCmdMsg(-95, 20, 0, 0);  // no network client: marked, nothing sent
    EXPECT_EQ(1, module.IsLoginFailed());
    EXPECT_EQ(1, module.ReceiveMsg(WM_KEYDOWN, 'A', 0));
    EXPECT_EQ(before, states.GetAppNewState());
    module.ReceiveMsg(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(MODULE_QUIT, states.GetAppNewState());

    module.OnCmdMsg(-96, 0, 0, 0);
    EXPECT_EQ(MODULE_SHELL, states.GetAppNewState());
}
