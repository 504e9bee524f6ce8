#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net_test_util.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "system/core/PathMng.h"
#include "testing/bytes.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "ui/core/MainMenuData.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"

namespace
{
std::vector<std::string> g_openedPages;

void RecordOpenedPage(const char* url, int show)
{
    g_openedPages.push_back(std::string(url) + " " + std::to_string(show));
}

// A client with recording modules, the menu data, a ball manager, a box sink and a few texts.
class NewNetClientUI : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(m_dir.File("texts.bin").c_str(),
                                      {{26495, u"lost"},
                                       {26498, u"cannot leave"},
                                       {26500, u"short"},
                                       {26501, u"gate?"},
                                       {26505, u"user?"},
                                       {26506, u"u113"},
                                       {26507, u"u115"},
                                       {26508, u"u117"},
                                       {26509, u"char?"},
                                       {26510, u"gs?"},
                                       {26511, u"%s|%d|%d|%%|%x"},
                                       {35511, u"other"},
                                       {35549, u"kicked %d"},
                                       {35550, u"kicked char %u"},
                                       {35613, u"r106"},
                                       {35622, u"r119"},
                                       {35623, u"call"},
                                       {35692, u"f1"},
                                       {35698, u"f7"},
                                       {35699, u"f8"},
                                       {35703, u"f9"},
                                       {35704, u"fx"},
                                       {35705, u"off %s (%d)"},
                                       {35706, u"wait"},
                                       {35707, u"bye"},
                                       {63950, u"three hours"},
                                       {63951, u"real name"}},
                                      error))
            << error;
        ASSERT_GT(Quillet_LoadRes(m_dir.File("texts.bin").c_str()), 0);
        g_openedPages.clear();
    }
    void TearDown() override
    {
        Quillet_UnloadRes();
        CNewNetClient::s_EventLeaveGame.m_bBlock = 0;
        CNewNetClient::s_EventLeaveGame.m_bLeaveRequested = 0;
        CNewNetClient::s_pfnOpenWebpage = nullptr;
        g_PathMng = m_savedPaths;
    }

    int Explain(const kvtest::WirePacket& reply)
    {
        std::vector<uint8_t> bytes = kvtest::PacketBytes(reply);
        auto* packet = reinterpret_cast<MPACK_HEADER*>(bytes.data());
        return client.ExplainCmdMsg(packet->wPara[0], packet, static_cast<int>(bytes.size()));
    }
    std::vector<std::u16string> Balls() const
    {
        std::vector<std::u16string> texts;
        for (int i = 0; const CUICtrlMessageBallDesc* ball = balls.GetWaitBall(i); ++i)
            texts.emplace_back(ball->m_strText.GetString());
        return texts;
    }
    std::vector<std::u16string> BoxTexts() const
    {
        std::vector<std::u16string> texts;
        for (const nettest::SShownBox& box : nettest::BoxSink::Boxes()) texts.push_back(box.text);
        return texts;
    }

    kvtest::TempDir m_dir;
    const CPathMng m_savedPaths = g_PathMng;
    nettest::CRecordingModules modules;
    CMainMenuData menu;
    CUIMessageBallMng balls;
    nettest::BoxSink boxes;
    CNewNetClient client;
};
}  // namespace

TEST_F(NewNetClientUI, RepliesReachTheModuleOfTheirState)
{
    const std::vector<uint8_t> five(5, 7);
    struct Case
    {
        WORD id, p1, p2, p3;
        int state;
        const char* call;
    } cases[] = {
        {NMC_LOGIN_RETURN, 1, 9, 9, 1, "cmd -96 0 0 0"},
        {NMC_LOGIN_RETURN, 0, 7, 9, 1, "cmd -95 7 0 0"},
        {NMC_LISTCHARACTER_RETURN, 0, 3, 9, 2, "cmd -99 3 0 0"},
        {NMC_CREATECHARACTER_RETURN, 1, 2, 9, 4, "cmd -94 2 0 0"},
        {NMC_CREATECHARACTER_RETURN, 0, 2, 9, 4, "cmd -93 2 0 0"},
        {NMC_DELETECHARACTER_RETURN, 2, 4, 9, 2, "cmd -98 4 0 0"},
        {NMC_DELETECHARACTER_RETURN, 0, 4, 9, 2, "cmd -97 4 0 0"},
        {NMC_ENTERGAME_RETURN, 1, 2, 3, 2, "data 13014 1 2 3 5"},
        {NMC_LEAVEGAME_RETURN, 1, 2, 3, 2, "data 13765 1 2 3 5"},
        {NMC_SELECT_DATA, 4, 5, 6, 2, "data 12 4 5 6 5"},
    };
    // An enter-game answer before any enter-game command reaches nobody and queues nothing.
    EXPECT_EQ(Explain(kvtest::CommandPacket(NMC_ENTERGAME_RETURN, 1, 2, 3, five)), -1);
    for (auto& m : modules.ui) EXPECT_TRUE(m.calls.empty());
    EXPECT_TRUE(nettest::TakeChain(client.GetClientCharacter()).empty());
    client.SetEnterGameAsked(1);  // the enter-game command went out
    for (const Case& c : cases)
    {
        for (auto& m : modules.ui) m.calls.clear();
        // A login, a create and a delete command for place 4 went out, an enter-game one and a
        // leave request.
        client.SetStatus(NET_STATUS_LOGIN_SENT);
        client.SetEnterGameAsked(1);
        client.SetDeleteAsked(4);
        client.SetCreateAsked(1);
        client.SetLeaveAsked(1);
        EXPECT_EQ(Explain(kvtest::CommandPacket(c.id, c.p1, c.p2, c.p3, five)), -1);
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(modules.ui[s].calls, s == c.state ? std::vector<std::string>{c.call} : std::vector<std::string>{})
                << c.id << " " << c.call << " state " << s;
    }
    nettest::TakeChain(client.GetClientCharacter());
}

// A reply is the answer to a command that went out: a login reply once logged in (in the world
// or at character select), a create reply to no create command and a delete reply to no delete
// command, or a delete success for another place, reach nobody and change nothing; each answer
// is taken once.
TEST_F(NewNetClientUI, RepliesAnswerOnlyWhatWasAsked)
{
    struct Case
    {
        int status, createAsked, deleteAsked;
        WORD id, p1, p2;
        const char* call;  // null: nobody is told
        int statusAfter, createAfter, deleteAfter;
    } cases[] = {
        {NET_STATUS_IN_GAME, 0, -1, NMC_LOGIN_RETURN, 1, 0, nullptr, NET_STATUS_IN_GAME, 0, -1},
        {NET_STATUS_LOGGED_IN, 0, -1, NMC_LOGIN_RETURN, 0, 7, nullptr, NET_STATUS_LOGGED_IN, 0, -1},
        {NET_STATUS_LOGIN_SENT, 0, -1, NMC_LOGIN_RETURN, 1, 0, "cmd -96 0 0 0", NET_STATUS_LOGGED_IN, 0, -1},
        {NET_STATUS_IN_GAME, 0, -1, NMC_CREATECHARACTER_RETURN, 1, 2, nullptr, NET_STATUS_IN_GAME, 0, -1},
        {NET_STATUS_LOGGED_IN, 1, -1, NMC_CREATECHARACTER_RETURN, 1, 2, "cmd -94 2 0 0", NET_STATUS_LOGGED_IN, 0, -1},
        {NET_STATUS_LOGGED_IN, 0, -1, NMC_DELETECHARACTER_RETURN, 1, 0, nullptr, NET_STATUS_LOGGED_IN, 0, -1},
        {NET_STATUS_LOGGED_IN, 0, -1, NMC_DELETECHARACTER_RETURN, 0, 1018, nullptr, NET_STATUS_LOGGED_IN, 0, -1},
        {NET_STATUS_LOGGED_IN, 0, 1, NMC_DELETECHARACTER_RETURN, 1, 0, nullptr, NET_STATUS_LOGGED_IN, 0, 1},
        {NET_STATUS_LOGGED_IN, 0, 1, NMC_DELETECHARACTER_RETURN, 1, 1, "cmd -98 1 0 0", NET_STATUS_LOGGED_IN, 0, -1},
        {NET_STATUS_LOGGED_IN, 0, 2, NMC_DELETECHARACTER_RETURN, 0, 1018, "cmd -97 1018 0 0", NET_STATUS_LOGGED_IN, 0,
         -1},
    };
    for (const Case& c : cases)
    {
        for (auto& m : modules.ui) m.calls.clear();
        client.SetStatus(c.status);
        client.SetCreateAsked(c.createAsked);
        client.SetDeleteAsked(c.deleteAsked);
        EXPECT_EQ(Explain(kvtest::CommandPacket(c.id, c.p1, c.p2, 0)), -1);
        const int state = c.id == NMC_LOGIN_RETURN ? 1 : c.id == NMC_CREATECHARACTER_RETURN ? 4 : 2;
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(modules.ui[s].calls,
                      s == state && c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
                << c.id << " " << c.p1 << " " << c.p2 << " state " << s;
        EXPECT_EQ(client.GetStatus(), c.statusAfter) << c.id << " " << c.p1 << " " << c.p2;
        EXPECT_EQ(client.IsCreateAsked(), c.createAfter) << c.id << " " << c.p1 << " " << c.p2;
        EXPECT_EQ(client.GetDeleteAsked(), c.deleteAfter) << c.id << " " << c.p1 << " " << c.p2;
    }
    // The one answer taken; the same reply again changes nothing.
    client.SetDeleteAsked(0);
    for (auto& m : modules.ui) m.calls.clear();
    Explain(kvtest::CommandPacket(NMC_DELETECHARACTER_RETURN, 1, 0, 0));
    Explain(kvtest::CommandPacket(NMC_DELETECHARACTER_RETURN, 1, 0, 0));
    EXPECT_THAT(modules.ui[MODULE_SHELL].calls, testing::ElementsAre("cmd -98 0 0 0"));
}

TEST_F(NewNetClientUI, LoginRecordIsCopiedOnlyForALoginModule)
{
    EXPECT_EQ(Explain(kvtest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0, std::vector<uint8_t>(200, 0x42))), -1);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_LOGGED_IN);
    SLoginReturnInfo expected;
    std::memset(&expected, 0x42, sizeof(expected));
    EXPECT_EQ(std::memcmp(&client.GetLoginInfo(), &expected, sizeof(expected)), 0);  // 147 of the 200

    // Without a login module the status still changes; the record and the module do not.
    CNewNetClient other;
    modules.missing = MODULE_LOGIN;
    std::vector<uint8_t> bytes = kvtest::PacketBytes(kvtest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0, {1, 2, 3, 4}));
    EXPECT_EQ(other.ExplainCmdMsg(NMC_LOGIN_RETURN, reinterpret_cast<MPACK_HEADER*>(bytes.data()),
                                  static_cast<int>(bytes.size())),
              -1);
    EXPECT_EQ(other.GetStatus(), NET_STATUS_LOGGED_IN);
    EXPECT_EQ(+other.GetLoginInfo().dwValue0, 0xFFFFFFFFu);
    EXPECT_THAT(modules.ui[1].calls, testing::ElementsAre("cmd -96 0 0 0"));  // the first client's only
}

TEST_F(NewNetClientUI, ListRepliesFillTheMenuSlotsOnlyInRangeAndWhole)
{
    std::vector<uint8_t> record(275);
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(Explain(kvtest::CommandPacket(NMC_LISTCHARACTER_RETURN, 1, 5, 8, record)), -1);
    EXPECT_EQ(menu.m_Characters[5].bUsed, 1u);
    EXPECT_EQ(std::memcmp(menu.m_Characters[5].Record, record.data(), record.size()), 0);
    // Entry 6 or more, or fewer than 275 bytes: nothing changes and nobody is told.
    EXPECT_EQ(Explain(kvtest::CommandPacket(NMC_LISTCHARACTER_RETURN, 1, 6, 8, record)), -1);
    EXPECT_EQ(Explain(kvtest::CommandPacket(NMC_LISTCHARACTER_RETURN, 1, 2, 8,
                                            std::vector<uint8_t>(record.begin(), record.begin() + 274))),
              -1);
    EXPECT_EQ(menu.m_Characters[2].bUsed, 0u);
    EXPECT_THAT(modules.ui[2].calls, testing::ElementsAre("cmd -100 5 8 0"));
    EXPECT_EQ(client.GetNumberCharacterCreated(), 0);  // the client's own slots are not the list's
}

TEST_F(NewNetClientUI, RepliesShowTheirBoxes)
{
    // The play-time box's words come from the texts, and it too says the game will close.
    const std::u16string playTime = u"three hours\r\nbye";
    struct Case
    {
        WORD id, p1, p2;
        std::u16string text;
    } cases[] = {
        // The logout box gives the reason in words, never its raw code.
        {NMC_LOGOUT_RETURN, 1, 106, u"r106\r\ncall"},           {NMC_LOGOUT_RETURN, 1, 119, u"r119\r\ncall"},
        {NMC_LOGOUT_RETURN, 1, 115, u"u115\r\ncall"},           {NMC_LOGOUT_RETURN, 1, 13443, u"other\r\ncall"},
        {NMC_FORCED_OFF, 0, 1, u"off f1 (1)\r\ncall\r\nbye"},   {NMC_FORCED_OFF, 0, 7, u"off f7 (7)\r\nwait\r\nbye"},
        {NMC_FORCED_OFF, 0, 8, u"off f8 (8)\r\ncall\r\nbye"},   {NMC_FORCED_OFF, 0, 9, u"off f9 (9)\r\nwait\r\nbye"},
        {NMC_FORCED_OFF, 0, 10, u"off fx (10)\r\ncall\r\nbye"}, {NMC_FORCED_OFF, 0, 11, playTime},
    };
    for (const Case& c : cases)
    {
        nettest::BoxSink::Boxes().clear();
        CNewNetClient::s_EventLeaveGame.m_bBlock = 0;
        EXPECT_EQ(Explain(kvtest::CommandPacket(c.id, c.p1, c.p2, 0)), -1);
        ASSERT_EQ(nettest::BoxSink::Boxes().size(), 1u) << c.id << " " << c.p2;
        const nettest::SShownBox& box = nettest::BoxSink::Boxes()[0];
        EXPECT_EQ(box.text, c.text) << c.id << " " << c.p2;
        EXPECT_EQ(box.style, 1);
        EXPECT_NE(box.event, nullptr);
        EXPECT_FALSE(box.withOK);
    }
    // No box for a logout reply without success, a leave that went through, or a refusal of a
    // leave nobody asked for.
    nettest::BoxSink::Boxes().clear();
    CNewNetClient::s_EventLeaveGame.m_bBlock = 0;
    Explain(kvtest::CommandPacket(NMC_LOGOUT_RETURN, 0, 106, 0));
    client.SetLeaveAsked(1);
    Explain(kvtest::CommandPacket(NMC_LEAVEGAME_RETURN, 1, 0, 0));
    Explain(kvtest::CommandPacket(NMC_LEAVEGAME_RETURN, 2, 0, 0));
    EXPECT_TRUE(nettest::BoxSink::Boxes().empty());
    // A refused leave shows its text without an event object.
    client.SetLeaveAsked(1);
    Explain(kvtest::CommandPacket(NMC_LEAVEGAME_RETURN, 2, 0, 0));
    ASSERT_EQ(nettest::BoxSink::Boxes().size(), 1u);
    EXPECT_EQ(nettest::BoxSink::Boxes()[0].text, u"cannot leave");
    EXPECT_EQ(nettest::BoxSink::Boxes()[0].event, nullptr);
}

TEST_F(NewNetClientUI, RealNameNoticeOpensTheServicePageOnOK)
{
    CNewNetClient::s_pfnOpenWebpage = &RecordOpenedPage;
    EXPECT_EQ(Explain(kvtest::CommandPacket(NMC_LOGIN_RETURN, 0, 5555, 0)), -1);
    EXPECT_TRUE(modules.ui[1].calls.empty());
    ASSERT_EQ(nettest::BoxSink::Boxes().size(), 1u);
    const nettest::SShownBox& box = nettest::BoxSink::Boxes()[0];
    EXPECT_EQ(box.text, u"real name");
    EXPECT_EQ(box.style, 0);
    ASSERT_EQ(nettest::BoxSink::OKs().size(), 1u);
    EXPECT_TRUE(g_openedPages.empty());
    nettest::BoxSink::OKs()[0]->Run();
    EXPECT_THAT(g_openedPages, testing::ElementsAre(std::string(NET_SERVICE_WEBPAGE) + " 0"));
}

TEST_F(NewNetClientUI, RepliesAddTheirBalls)
{
    kvtest::Bytes kicked;
    kicked.u32(4000000000u);
    struct Case
    {
        WORD id, p1, p2;
        std::vector<uint8_t> data;
        std::vector<std::u16string> balls;
    } cases[] = {
        // A text's conversions take only values of their kind; the rest stays as written.
        {NMC_CREDIT_WARNING, 7, 0, {}, {u"%s|7|%d|%|%x"}},
        {NMC_INFO_SHORTOFCREDITS, 1, 0, {}, {u"short"}},
        {NMC_INFO_SHORTOFCREDITS, 0, 0, {}, {}},
        {NMC_FORCE_LOGOUT, 0, 0, {}, {u"NMC_FORCE_LOGOUT"}},
        {NMC_SYS_QUERY_RETURN, 0, 0, {}, {u"gate?"}},
        {NMC_SYS_QUERY_USER_RETURN, 0, 113, {}, {u"u113"}},
        {NMC_SYS_QUERY_USER_RETURN, 0, 117, {}, {u"u117"}},
        {NMC_SYS_QUERY_USER_RETURN, 0, 114, {}, {u"user?"}},
        {NMC_SYS_QUERY_CHARACTER_RETURN, 0, 115, {}, {u"u115"}},
        {NMC_SYS_QUERY_CHARACTER_RETURN, 0, 114, {}, {u"char?"}},
        {NMC_SYS_QUERY_GAMESERVER_RETURN, 0, 0, {}, {u"gs?"}},
        {NMC_SYS_QUERY_GAMESERVER_RETURN, 1, 0, {}, {}},
        {NMC_SYS_KICKUSER_RETURN, 1, 65535, {}, {u"kicked 65535"}},
        {NMC_SYS_KICKUSER_RETURN, 0, 5, {}, {}},
        {NMC_SYS_KICKCHARACTER_RETURN, 1, 0, kicked.vec(), {u"kicked char 4000000000"}},
        {NMC_SYS_KICKCHARACTER_RETURN, 1, 0, {1, 2, 3}, {}},  // no id to show
    };
    // A system command's reply answers the command asked: each case asks it first, and the
    // same reply unasked shows nothing.
    const auto command = [](WORD reply) -> WORD
    {
        switch (reply)
        {
            case NMC_SYS_QUERY_RETURN:
                return NMC_SYS_QUERY;
            case NMC_SYS_QUERY_USER_RETURN:
                return NMC_SYS_QUERY_USER;
            case NMC_SYS_QUERY_CHARACTER_RETURN:
                return NMC_SYS_QUERY_CHARACTER;
            case NMC_SYS_QUERY_GAMESERVER_RETURN:
                return NMC_SYS_QUERY_GAMESERVER;
            case NMC_SYS_KICKUSER_RETURN:
                return NMC_SYS_KICKUSER;
            case NMC_SYS_KICKCHARACTER_RETURN:
                return NMC_SYS_KICKCHARACTER;
            default:
                return 0;
        }
    };
    for (const Case& c : cases)
    {
        balls.Empty();
        if (command(c.id)) client.SetSysAsked(command(c.id), 1);
        EXPECT_EQ(Explain(kvtest::CommandPacket(c.id, c.p1, c.p2, 0, c.data)), -1);
        EXPECT_EQ(Balls(), c.balls) << c.id << " " << c.p1 << " " << c.p2;
        if (!command(c.id)) continue;
        EXPECT_EQ(client.IsSysAsked(command(c.id)), 0) << c.id;
        balls.Empty();
        EXPECT_EQ(Explain(kvtest::CommandPacket(c.id, c.p1, c.p2, 0, c.data)), -1);
        EXPECT_TRUE(Balls().empty()) << "unasked " << c.id << " " << c.p1 << " " << c.p2;
    }
    EXPECT_TRUE(nettest::BoxSink::Boxes().empty());
}

TEST_F(NewNetClientUI, LostConnectionBoxQuitsOnOK)
{
    kvtest::LoopbackPeer peer;
    plat::TestClock clock;
    clock.SetTickCount(10000);
    ASSERT_NE(client.Build(nettest::LoopbackAddress(peer.Port())), 0);
    ASSERT_TRUE(peer.Start(5000));
    peer.Close();
    ASSERT_TRUE(nettest::WaitUntil([&] { return !client.GetConnection()->IsConnected(); }));
    client.Logic();
    clock.Advance(5001);
    client.Logic();
    ASSERT_EQ(nettest::BoxSink::Boxes().size(), 1u);
    const nettest::SShownBox& box = nettest::BoxSink::Boxes()[0];
    EXPECT_EQ(box.text, u"lost");
    ASSERT_EQ(box.event, &CNewNetClient::s_EventExit);
    box.event->OnMessageBoxOK(nullptr);
    EXPECT_EQ(modules.GetAppNewState(), MODULE_QUIT);
    EXPECT_EQ(modules.GetExitCode(), PROGRAM_EXIT_CONNECTION_LOST);
}

// The forced-off box says the game will close: OK, Cancel and closing it each end the program;
// with no box to show, the program ends at once.
TEST_F(NewNetClientUI, ForcedOffEndsTheProgramHoweverItsBoxIsAnswered)
{
    for (int answer = 0; answer < 4; ++answer)
    {
        SCOPED_TRACE(answer);
        nettest::BoxSink::Boxes().clear();
        CNewNetClient::s_EventLeaveGame.m_bBlock = 0;
        modules.SetModuleState(MODULE_GAME);
        if (answer == 3) SetNetMessageBoxSink(nullptr);
        Explain(kvtest::CommandPacket(NMC_FORCED_OFF, 0, 3, 0));
        if (answer == 3)
        {
            EXPECT_EQ(modules.GetAppNewState(), MODULE_QUIT);
            EXPECT_EQ(modules.GetExitCode(), PROGRAM_EXIT_FORCED_OFF);
            break;
        }
        ASSERT_EQ(nettest::BoxSink::Boxes().size(), 1u);
        ctrlMessageBoxEvent* event = nettest::BoxSink::Boxes()[0].event;
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(modules.GetAppNewState(), MODULE_GAME);  // the box waits for the person
        if (answer == 0) event->OnMessageBoxOK(nullptr);
        if (answer == 1) event->OnMessageBoxCancel(nullptr);
        if (answer == 2) event->OnMessageBoxClose(nullptr);
        EXPECT_EQ(modules.GetAppNewState(), MODULE_QUIT);
        EXPECT_EQ(modules.GetExitCode(), PROGRAM_EXIT_FORCED_OFF);
    }
}

TEST_F(NewNetClientUI, BroadcastsGoToThePlayerDataAndScenarioRepliesToTheirState)
{
    // Without player data a broadcast goes nowhere.
    EXPECT_EQ(Explain(kvtest::CommandPacket(NMC_CLIENT_BROADCAST, 1, 2, 3, {'a', 'b'})), -1);
    {
        nettest::PlayerDataMessages player;
        Explain(kvtest::CommandPacket(NMC_CLIENT_BROADCAST, 1, 2, 3, {'a', 'b'}));
        EXPECT_THAT(nettest::PlayerDataMessages::Lines(), testing::ElementsAre("7 1 2 3 2 ab no-pack"));
    }

    struct Case
    {
        ENUM_MODULE_STATE state;
        WORD p1;
        std::vector<std::string> creation;
    };
    const Case cases[] = {
        {MODULE_CREATE_CHARACTER, 1, {"cmd -92 1 5 9"}},
        {MODULE_CREATE_CHARACTER, 0, {"cmd 10 0 5 9"}},
        {MODULE_SHELL, 1, {}},
        {MODULE_GAME, 1, {}},  // no built scene manager: nothing to count
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        modules.SetModuleState(c.state);
        modules.Run();
        ASSERT_EQ(modules.GetModuleState(), c.state);
        modules.ui[4].calls.clear();
        EXPECT_EQ(Explain(kvtest::CommandPacket(NMC_QUERY_SCENARIO_RETURN, c.p1, 5, 9)), -1);
        EXPECT_EQ(modules.ui[4].calls, c.creation);
        EXPECT_TRUE(modules.ui[2].calls.empty());
    }
}
