#include "client/console/GmMachineLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>

#include "client/tests/console/console_fixture.h"
#include "netclient/NewNetClient.h"
#include "rules/front/CommandList.h"
#include "rules/records/SkillRows.h"
#include "testing/loopback_peer.h"
#include "win32/system.h"
#include "win32/winsock.h"

namespace
{
using consoletest::DrainSent;

class ConsoleGmLine : public consoletest::ConsoleFixture
{
protected:
    ConsoleGmLine()
    {
        CMD_EndPrepare();
        CMD_Prepare();
        m_savedFlags = CKVSkillNewMng::m_DebugFlag;
    }
    ~ConsoleGmLine() override
    {
        CMD_EndPrepare();
        CKVSkillNewMng::m_DebugFlag = m_savedFlags;
        plat::SetUserNameForTest(nullptr);
        plat::SetHostAddressesForTest(nullptr);
    }
    static std::vector<std::u16string> HelpOf(const char* name)
    {
        std::vector<std::u16string> lines;
        for (const CKVStringW& line : *CMD_GetCommandByName(name)) lines.emplace_back(line.c_str());
        return lines;
    }
    static std::string LocalHost()
    {
        char host[256] = {};
        ::gethostname(host, 255);
        return host;
    }
    SSkillDebugFlag m_savedFlags{};
};

TEST_F(ConsoleGmLine, HelpIsPrintedLocallyAndUnknownNamesRefused)
{
    EXPECT_EQ(Run(u"@ help inventory"), HelpOf("inventory"));
    EXPECT_EQ(Run(u"@ inventory /H"), HelpOf("inventory"));
    EXPECT_EQ(Run(u"@ ? inventory"), HelpOf("inventory"));
    const std::vector<std::u16string> refused = {u"没有此命令！ @ help 查看系统拥有的命令！ "};
    EXPECT_EQ(Run(u"@ help nosuchcommand"), refused);
    EXPECT_EQ(Run(u"@ nosuchcommand 1 2"), refused);
    EXPECT_TRUE(DrainSent().empty());
}

TEST_F(ConsoleGmLine, CommandsLeaveAsSystemMessagesWithTheirArguments)
{
    EXPECT_TRUE(Run(u"@ inventory").empty());
    EXPECT_TRUE(Run(u"@ ITEM 7  8").empty());
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, CMD_GetCommandIDByName("inventory"));
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(sent[1].id, 11027);
    EXPECT_EQ(sent[1].body, "7  8");
    EXPECT_EQ(sent[1].p1, 0);
}

TEST_F(ConsoleGmLine, SkillFlagSetsExactNamesAndAlwaysSends)
{
    CKVSkillNewMng::m_DebugFlag.byCooldown = 0;
    Run(u"@ skillflag cooldown 1");
    EXPECT_EQ(CKVSkillNewMng::m_DebugFlag.byCooldown, 1);
    Run(u"@ skillflag COOLDOWN 0");
    EXPECT_EQ(CKVSkillNewMng::m_DebugFlag.byCooldown, 1);
    Run(u"@ skillflag openall 258");
    EXPECT_EQ(CKVSkillNewMng::m_DebugFlag.byOpenAll, 2);  // the low 8 bits
    Run(u"@ skillflag FLUSHCD 0");
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 4u);
    for (const consoletest::SentMsg& m : sent) EXPECT_EQ(m.id, 11078);
    EXPECT_EQ(sent[1].body, "COOLDOWN 0");
}

TEST_F(ConsoleGmLine, ListCmdLeavesOutTheReservedIds)
{
    const std::vector<std::u16string> lines = Run(u"@ listcmd");
    EXPECT_TRUE(DrainSent().empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(0, 12), u"ID: 11091   ");
    for (const std::u16string& line : lines)
        for (const char16_t* reserved : {u"ID: 11241", u"ID: 11242", u"ID: 11243", u"ID: 11244"})
            EXPECT_EQ(line.find(reserved), std::u16string::npos);
    EXPECT_EQ(lines.size(), 75u - 4u);
}

TEST_F(ConsoleGmLine, RightsGoesOnWithTheMachineLine)
{
    plat::SetUserNameForTest("gm");
    const std::vector<std::string> addresses = {"10.0.0.7", "192.168.1.20"};
    plat::SetHostAddressesForTest(&addresses);
    const std::string machine = "log gm " + LocalHost() + " 2 10.0.0.7 192.168.1.20";
    EXPECT_EQ(BuildGmMachineLine(), machine);

    // The code never goes out without a connection; the machine line does.
    EXPECT_EQ(Run(u"@ rights ABCD-1234"), std::vector<std::u16string>{u"网络断开！"});
    std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 11042);
    EXPECT_EQ(sent[0].body, machine);

    // 200 bytes with the zero are refused before anything is sent.
    const std::u16string longCode(200, u'k');
    EXPECT_EQ(Run(u"@ rights " + longCode), std::vector<std::u16string>{u"激活码不正确！"});
    EXPECT_TRUE(DrainSent().empty());
    EXPECT_EQ(Run(u"@ rights " + longCode.substr(1)), std::vector<std::u16string>{u"网络断开！"});
    EXPECT_EQ(DrainSent().size(), 1u);
}

TEST_F(ConsoleGmLine, MachineLineIsCutTo999)
{
    plat::SetUserNameForTest("gm");
    std::vector<std::string> many;
    for (int i = 0; i < 250; ++i) many.push_back("10.1." + std::to_string(i / 250) + "." + std::to_string(i));
    plat::SetHostAddressesForTest(&many);
    const std::string line = BuildGmMachineLine();
    EXPECT_EQ(line.size(), 999u);
    EXPECT_EQ(line.substr(0, 7 + LocalHost().size()), "log gm " + LocalHost());
}

TEST_F(ConsoleGmLine, UseItemHelpAndFormatErrors)
{
    EXPECT_EQ(Run(u"e_UseItem").size(), 6u);
    EXPECT_EQ(Run(u"e_UseItem list"),
              (std::vector<std::u16string>{u"------------------道具栏----------------------",
                                           u"------------------特殊道具栏----------------------",
                                           u"------------------装备栏----------------------"}));
    const std::vector<std::u16string> format = {u"出现错误！输入的格式不对！"};
    EXPECT_EQ(Run(u"e_UseItem use 84 0"), format);
    EXPECT_EQ(Run(u"e_UseItem USE 1 999"), format);
    EXPECT_TRUE(Run(u"e_UseItem wear 1 0 5").empty());
    EXPECT_TRUE(Run(u"e_MoveItemTo 1 2").empty());
}
}  // namespace

namespace
{
TEST_F(ConsoleGmLine, HostileLinesAreCutAndChangeNothing)
{
    const std::u16string huge(5000, u'x');
    const std::vector<std::u16string> refused = {u"没有此命令！ @ help 查看系统拥有的命令！ "};
    EXPECT_EQ(Run(u"@ " + huge), refused);
    EXPECT_EQ(Run(u"@ help " + huge), refused);
    EXPECT_EQ(Run(u"@ rights " + huge), std::vector<std::u16string>{u"激活码不正确！"});
    Run(u"@ item " + huge);  // 999 bytes of arguments: more than a system message holds
    EXPECT_TRUE(DrainSent().empty());
    Run(u"@ item " + huge.substr(0, 400));
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, std::string(400, 'x'));
    for (const char16_t* line : {u"d_chat ", u"d_Test ", u"d_onlyrun ", u"e_UseItem ", u"d_version ", u"d_beset "})
        Run(line + huge + u" " + huge);
    EXPECT_TRUE(DrainSent().empty());
}
}  // namespace

namespace
{
TEST_F(ConsoleGmLine, RightsCodeLeavesAtOnceAsCommand500)
{
    CNewNetClient net;
    CNewNetClient* saved = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = &net;
    kvtest::LoopbackPeer peer;
    ASSERT_NE(0, net.Build(sockaddr_in{AF_INET, htons(peer.Port()), {htonl(INADDR_LOOPBACK)}, {}}));
    ASSERT_TRUE(peer.Start(5000));
    plat::SetUserNameForTest("gm");
    const std::vector<std::string> addresses = {"10.0.0.7"};
    plat::SetHostAddressesForTest(&addresses);

    EXPECT_TRUE(Run(u"@ rights ABCD-1234").empty());
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));  // flushed without waiting for a send step
    const kvtest::WirePacket code = peer.Received()[0];
    EXPECT_EQ(code.words[0], 500);
    EXPECT_EQ(code.words[1], 0);
    EXPECT_EQ(code.data, std::vector<uint8_t>({'A', 'B', 'C', 'D', '-', '1', '2', '3', '4', 0}));
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 11042);
    EXPECT_EQ(sent[0].body, BuildGmMachineLine());
    EXPECT_EQ(sent[0].body.find("ABCD"), std::string::npos);

    net.Release();
    CNewNetClient::m_pNewNetClient = saved;
}
}  // namespace
