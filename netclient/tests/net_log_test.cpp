#include "netclient/NetLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "system/config/SystemConfig.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"
#include "win32/system.h"

namespace
{
// Points the log at a temporary program folder, on a fixed local time, with n_Log as given.
class NetLogFixture
{
public:
    explicit NetLogFixture(int log) : m_zone("UTC"), m_saved(g_CfgMirvane.m_Net.n_Log)
    {
        dir.WriteFile("bin/keep", "");
        dir.WriteFile("log/keep", "");
        NetLogSetFolder((dir.Path() + "/bin\\").c_str());
        clock.SetTime(1781870400);  // 2026-06-19 12:00:00 UTC
        g_CfgMirvane.m_Net.n_Log = log;
    }
    ~NetLogFixture()
    {
        NetLogSetFolder(nullptr);
        g_CfgMirvane.m_Net.n_Log = m_saved;
    }
    NetLogFixture(const NetLogFixture&) = delete;
    NetLogFixture& operator=(const NetLogFixture&) = delete;

    std::vector<std::string> Lines(const char* date = "_2026_06_19") const
    {
        std::vector<std::string> lines;
        std::istringstream in(dir.ReadFile(std::string("log/ClientNet") + date + ".log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    kvtest::TempDir dir;
    plat::TestClock clock;

private:
    kvtest::TimeZoneGuard m_zone;
    BOOL m_saved;
};

std::vector<uint8_t> Record(int glb, uint16_t scene, int cha, int auth)
{
    std::vector<uint8_t> r(275, 0);
    std::memcpy(&r[97], &glb, 4);
    std::memcpy(&r[80], &scene, 2);
    std::memcpy(&r[93], &cha, 4);
    std::memcpy(&r[109], &auth, 4);
    return r;
}
}  // namespace

TEST(NetLog, FileNameAndStampedLinesPerDay)
{
    NetLogFixture log(1);
    EXPECT_EQ(NetLogFileName(2026, 6, 19), log.dir.Path() + "/bin\\..\\log\\ClientNet_2026_06_19.log");
    NetLogWrite("first %d", 1);
    log.clock.Advance(3723000);  // 13:02:03
    NetLogWrite("second");
    EXPECT_THAT(log.Lines(), testing::ElementsAre("[12:00'00\"] first 1", "[13:02'03\"] second"));
    log.clock.Advance(86400000);
    NetLogWrite("next day");
    EXPECT_THAT(log.Lines("_2026_06_20"), testing::ElementsAre("[13:02'03\"] next day"));
}

TEST(NetLog, SentCommandFormats)
{
    NetLogFixture log(1);
    std::vector<uint8_t> enter(286, 0);
    const int glb = 77, cha = 5, auth = -3;
    const uint16_t scene = 101;
    std::memcpy(&enter[99], &glb, 4);
    std::memcpy(&enter[95], &cha, 4);
    std::memcpy(&enter[82], &scene, 2);
    std::memcpy(&enter[111], &auth, 4);
    const WORD cases[][4] = {{201, 0, 0, 0},     {203, 2, 0, 0}, {204, 1, 0, 0}, {207, 65535, 0, 0},
                             {502, 65535, 0, 0}, {513, 4, 0, 0}, {999, 1, 2, 3}};
    for (const auto& params : cases) NetLogSentCommand(params, enter.data(), static_cast<int>(enter.size()));
    NetLogSentCommand(cases[2], nullptr, 0);  // enter without data: zeros, no read
    EXPECT_THAT(
        log.Lines(),
        testing::ElementsAre(
            "[12:00'00\"] ->Sent NMC_LOGIN", "[12:00'00\"] ->Sent NMC_LISTCHARACTER\tPos=2",
            "[12:00'00\"] ->Sent NMC_ENTERGAME\tPos=1\tChaInfo(GlbChaID=77,ChaID=5,EnterSceneID=101,AuthID=-3)",
            "[12:00'00\"] ->Sent NMC_QUERY_SCENARIO\tSceneID=65535", "[12:00'00\"] ->Sent NMC_SYS_FORBID\tUserID=65535",
            "[12:00'00\"] ->Sent NMC_SYS_QUERY_GAMESERVER\tGameServerIndex=4",
            "[12:00'00\"] ->Sent UNKNOWN NMC=999\tPara[1]=1\tPara[2]=2\tPara[3]=3",
            "[12:00'00\"] ->Sent NMC_ENTERGAME\tPos=1\tChaInfo(GlbChaID=0,ChaID=0,EnterSceneID=0,AuthID=0)"));
}

// The depot PIN messages carry a digest: their lines name the words and never the body.
TEST(NetLog, PinMessagesLeaveTheirBodiesOut)
{
    NetLogFixture log(1);
    std::vector<uint8_t> body(36);
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(0xA0 + i);
    const WORD enter[4] = {4215, 9, 65535, 65535};
    const WORD setting[4] = {4264, 65535, 65535, 65535};
    NetLogSentCommand(enter, body.data(), 16);
    NetLogSentCommand(setting, body.data(), 36);
    EXPECT_THAT(log.Lines(), testing::ElementsAre(
                                 "[12:00'00\"] ->Sent UNKNOWN NMC=4215\tPara[1]=9\tPara[2]=65535\tPara[3]=65535",
                                 "[12:00'00\"] ->Sent UNKNOWN NMC=4264\tPara[1]=65535\tPara[2]=65535\tPara[3]=65535"));
}

TEST(NetLog, ReceivedReplyFormatsThroughExplain)
{
    NetLogFixture log(1);
    CNewNetClient client;
    struct Case
    {
        kvtest::WirePacket reply;
        const char* line;
    } cases[] = {
        {kvtest::CommandPacket(0, 2, 17, 0), "<-Rec NMC_LOGIN_RETURN\tFailed\tErrorCode=17"},
        {kvtest::CommandPacket(2, 0, 5, 1), "<-Rec NMC_LISTCHARACTER_RETURN\tN/A\tErrorCode==5\tChaState=1"},
        {kvtest::CommandPacket(2, 1, 3, 2, std::vector<uint8_t>(100, 0)),
         "<-Rec NMC_LISTCHARACTER_RETURN\tExist\tPos=3\tChaState=2\tBut Error:not BaseCharactcterInfo!"},
        {kvtest::CommandPacket(2, 1, 3, 2, Record(9, 44, 8, 7)),
         "<-Rec NMC_LISTCHARACTER_RETURN\tExist\tPos=3\tChaState=2\tChaInfo(GlbChaID=9,SceneID=44,ChaID=8,AuthID=7)"},
        {kvtest::CommandPacket(3, 1, 1, 0, {}),
         "<-Rec NMC_CREATECHARACTER_RETURN\tSucceeded\tPos=1\t\tBut Error:not BaseCharactcterInfo!"},
        {kvtest::CommandPacket(4, 0, 3, 0), "<-Rec NMC_DELETECHARACTER_RETURN\tFailed\tErrorCode==3"},
        {kvtest::CommandPacket(4, 1, 3, 0), "<-Rec NMC_DELETECHARACTER_RETURN\tSucceeded\tPos==3"},
        {kvtest::CommandPacket(8, 1, 0, 12), "<-Rec NMC_QUERY_SCENARIO_RETURN\tSucceeded\tErrorCode=0\tNumCha=12"},
        {kvtest::CommandPacket(518, 0, 0, 0), "<-Rec NMC_APPLYUSER_RETURN"},
        {kvtest::CommandPacket(711, 1, 6, 3), "<-Rec NMC_SYS_QUERY_USER_RETURN\tSucceeded\tChaID==6\tSceneID=3"},
        {kvtest::CommandPacket(715, 1, 0, 0, {0x10, 0, 0, 0}),
         "<-Rec NMC_SYS_KICKCHARACTER_RETURN\tSucceeded\tChaGlbChaID=16"},
        {kvtest::CommandPacket(9, 1, 2, 3), "<-Rec UNKNOWN NMC=9\tPara[1]=1\tPara[2]=2\tPara[3]=3"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = kvtest::PacketBytes(c.reply);
        auto* packet = reinterpret_cast<MPACK_HEADER*>(bytes.data());
        client.ExplainCmdMsg(packet->wPara[0], packet, static_cast<int>(bytes.size()));
        expected.push_back(std::string("[12:00'00\"] ") + c.line);
    }
    EXPECT_EQ(log.Lines(), expected);
}

TEST(NetLog, CommandLinesOnlyWithTheSwitchOn)
{
    NetLogFixture log(0);
    CNewNetClient client;
    unsigned short login[4] = {NMC_LOGIN, 0, 0, 0};
    client.CommandSend(nullptr, 0, login);
    std::vector<uint8_t> bytes = kvtest::PacketBytes(kvtest::CommandPacket(0, 1, 0, 0));
    client.ExplainCmdMsg(0, reinterpret_cast<MPACK_HEADER*>(bytes.data()), static_cast<int>(bytes.size()));
    NetLogWrite("================= Client routine started ==========================");
    EXPECT_THAT(log.Lines(), testing::ElementsAre(
                                 "[12:00'00\"] ================= Client routine started =========================="));
}

TEST(NetLog, FolderOfTheRunningProgramByDefault)
{
    kvtest::TempDir dir;
    plat::SetModuleFileNameForTest((dir.Path() + "/bin/client").c_str());
    NetLogSetFolder(nullptr);
    EXPECT_EQ(NetLogFileName(2027, 1, 2), dir.Path() + "/bin/..\\log\\ClientNet_2027_01_02.log");
    plat::SetModuleFileNameForTest("C:\\game\\bin\\client.exe");
    NetLogSetFolder(nullptr);
    EXPECT_EQ(NetLogFileName(2027, 1, 2), "C:\\game\\bin\\..\\log\\ClientNet_2027_01_02.log");
    plat::SetModuleFileNameForTest(nullptr);
    NetLogSetFolder(nullptr);
}

// The replies the log names come from the server: a day's file stays under its cap of 4 MiB,
// the lines before it in the same name with ".old" added.
TEST(NetLog, ADaysFileStaysUnderItsCap)
{
    NetLogFixture log(1);
    const std::string line(2000, 'x');
    for (int i = 0; i < 2300; ++i) NetLogWrite("%d %s", i, line.c_str());  // about 4.6 MB
    const std::string file = log.dir.File("log/ClientNet_2026_06_19.log");
    EXPECT_LE(std::filesystem::file_size(file), 4u * 1024u * 1024u);
    ASSERT_TRUE(std::filesystem::exists(file + ".old"));
    // The newest line ends the file.
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(0, 16), "[12:00'00\"] 2299");
}
