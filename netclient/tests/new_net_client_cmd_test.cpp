#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "net_test_util.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "system/core/ConsoleCore.h"
#include "system/scene/SceneMng.h"
#include "system/tests/core/console_capture.h"
#include "testing/bytes.h"
#include "testing/loopback_peer.h"

namespace
{
// Explains one reply built by the test.
int Explain(CNewNetClient& client, const kvtest::WirePacket& reply, int length = -1)
{
    std::vector<uint8_t> bytes = kvtest::PacketBytes(reply);
    auto* packet = reinterpret_cast<MPACK_HEADER*>(bytes.data());
    return client.ExplainCmdMsg(packet->wPara[0], packet, length < 0 ? static_cast<int>(bytes.size()) : length);
}

SBaseCharacterInfo Named(char16_t first)
{
    SBaseCharacterInfo info;
    ResetBaseCharacterInfo(info);
    info.szName[0] = first;
    info.wLevel = 12;
    return info;
}

struct BlockGuard
{
    ~BlockGuard()
    {
        CNewNetClient::s_EventLeaveGame.m_bBlock = 0;
        CNewNetClient::s_EventLeaveGame.m_bLeaveRequested = 0;
    }
};
}  // namespace

TEST(NewNetClientCmd, SlotsRefuseIndexesOutsideZeroToFive)
{
    CNewNetClient client;
    SBaseCharacterInfo a = Named(u'A');
    EXPECT_EQ(client.SetBaseCharacterInfo(0, &a), 1);
    EXPECT_EQ(client.SetBaseCharacterInfo(3, &a), 1);
    EXPECT_EQ(client.SetBaseCharacterInfo(6, &a), 0);
    EXPECT_EQ(client.SetBaseCharacterInfo(-1, &a), 0);
    EXPECT_EQ(client.SetBaseCharacterInfo(1, nullptr), 0);
    EXPECT_EQ(client.GetNumberCharacterCreated(), 2);
    EXPECT_EQ(client.IsCharacterExist(3), 1);
    EXPECT_EQ(client.IsCharacterExist(1), 0);
    EXPECT_EQ(client.IsCharacterExist(6), 0);
    EXPECT_EQ(client.GetBaseCharacterInfo(6), nullptr);
    EXPECT_EQ(+client.GetBaseCharacterInfo(3)->wLevel, 12);
    EXPECT_EQ(+client.GetBaseCharacterInfo(1)->wSceneID, 0xFFFF);
}

TEST(NewNetClientCmd, ForcedOffBlocksEveryLaterReplyUntilTheGameIsLeft)
{
    BlockGuard guard;
    CNewNetClient client;
    EXPECT_EQ(Explain(client, kvtest::CommandPacket(NMC_FORCED_OFF, 0, 11, 0)), -1);
    EXPECT_EQ(CNewNetClient::s_EventLeaveGame.m_bBlock.load(), 1u);
    EXPECT_EQ(Explain(client, kvtest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0)), 1);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_NONE);
    CNewNetClient::s_EventLeaveGame.OnOK();
    EXPECT_EQ(Explain(client, kvtest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0)), -1);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_LOGGED_IN);
}

TEST(NewNetClientCmd, ShortOrNullCommandsAreNotRead)
{
    CNewNetClient client;
    const kvtest::WirePacket login = kvtest::CommandPacket(NMC_LOGIN_RETURN, 1, 0, 0);
    EXPECT_EQ(Explain(client, login, 21), 0);
    EXPECT_EQ(Explain(client, login, 0), 0);
    EXPECT_EQ(client.ExplainCmdMsg(0, nullptr, 30), 0);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_NONE);
    // A login reply without data logs in and leaves the login record as it was reset.
    EXPECT_EQ(Explain(client, login), -1);
    EXPECT_EQ(client.GetStatus(), NET_STATUS_LOGGED_IN);
    EXPECT_EQ(+client.GetLoginInfo().dwValue90, 0xFFFFFFFFu);
}

TEST(NewNetClientCmd, LeaveGameReplyMarksTheRequestAndLeavesAtOnceOnSuccess)
{
    BlockGuard guard;
    CNewNetClient client;
    CSceneMng scenes;
    CSceneLoadingWorker& worker = *scenes.GetLoadingWorker();
    // A grant nobody asked for changes nothing.
    EXPECT_EQ(Explain(client, kvtest::CommandPacket(NMC_LEAVEGAME_RETURN, 1, 0, 0)), -1);
    EXPECT_EQ(CNewNetClient::s_EventLeaveGame.m_bLeaveRequested.load(), 0u);
    EXPECT_EQ(worker.GetNumQueued(), 0u);
    client.SetLeaveAsked(1);
    EXPECT_EQ(Explain(client, kvtest::CommandPacket(NMC_LEAVEGAME_RETURN, 0, 0, 0)), -1);
    EXPECT_EQ(client.IsLeaveAsked(), 0);
    EXPECT_EQ(CNewNetClient::s_EventLeaveGame.m_bLeaveRequested.load(), 1u);
    EXPECT_EQ(worker.GetNumQueued(), 0u);  // refused: the game goes on
    client.SetLeaveAsked(1);
    EXPECT_EQ(Explain(client, kvtest::CommandPacket(NMC_LEAVEGAME_RETURN, 1, 0, 0)), -1);
    EXPECT_EQ(CNewNetClient::s_EventLeaveGame.m_bLeaveRequested.load(), 0u);
    // The loading worker takes the leave-game task.
    ASSERT_EQ(worker.GetNumQueued(), 1u);
    CSceneLoadingWorker::TaskPtr task = worker.PopTask();
    ASSERT_TRUE(task);
    ASSERT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_MSG);
    EXPECT_EQ(static_cast<SSceneWorkerMsg*>(task.get())->m_dwCode, static_cast<DWORD>(SCENE_WORKER_MSG_LEAVE_GAME));
}

TEST(NewNetClientCmd, CommandsQueueWithoutFlushingAndSendsAnswerZeroWhenNothingWasQueued)
{
    CNewNetClient client;
    SBaseCharacterInfo c = Named(u'C');
    const uint8_t text[4] = {'x', 'y', 'z', 0};
    unsigned short login[4] = {NMC_LOGIN, 0, 0, 0};
    // Not connected: nothing can be queued.
    EXPECT_EQ(client.CommandSend(const_cast<uint8_t*>(text), 4, login), 0);
    EXPECT_EQ(client.SendMessageA(1, const_cast<uint8_t*>(text), 4, login), 0);
    EXPECT_EQ(client.CreateCharacter(1, &c), 0);
    EXPECT_EQ(client.DeleteCharacter(1), 0);
    EXPECT_EQ(client.SendMessageA(1, nullptr, 4, login), 0);

    kvtest::LoopbackPeer peer;
    ASSERT_NE(client.Build(nettest::LoopbackAddress(peer.Port())), 0);
    ASSERT_TRUE(peer.Start(5000));
    EXPECT_NE(client.CommandSend(const_cast<uint8_t*>(text), 4, login), 0);
    EXPECT_FALSE(peer.WaitForPackets(1, 50));  // queued, not sent
    client.GetConnection()->SendNow();
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    EXPECT_EQ(client.IsCreateAsked(), 0);
    EXPECT_EQ(client.CreateCharacter(2, &c), 1);
    EXPECT_EQ(client.IsCreateAsked(), 1);  // its reply is awaited
    EXPECT_EQ(client.GetDeleteAsked(), -1);
    EXPECT_EQ(client.DeleteCharacter(0), 1);
    EXPECT_EQ(client.GetDeleteAsked(), 0);  // its reply is awaited
    unsigned short query[4] = {NMC_QUERY_SCENARIO, 9, 0, 0};
    EXPECT_EQ(client.SendMessageA(1, const_cast<uint8_t*>(text), 2, query), 1);
    ASSERT_TRUE(peer.WaitForPackets(4, 5000));
    const auto got = peer.Received();
    EXPECT_EQ(got[0].kind, 1);
    EXPECT_EQ(got[0].words[0], NMC_LOGIN);
    EXPECT_EQ(got[0].data, std::vector<uint8_t>(text, text + 4));
    EXPECT_EQ(got[1].words[0], NMC_CREATECHARACTER);
    EXPECT_EQ(got[1].words[1], 2);
    EXPECT_EQ(got[1].words[2], 275);
    ASSERT_EQ(got[1].data.size(), 275u);
    EXPECT_EQ(std::memcmp(got[1].data.data(), &c, 275), 0);
    EXPECT_EQ(client.IsCharacterExist(2), 1);
    EXPECT_EQ(got[2].words[0], NMC_DELETECHARACTER);
    EXPECT_TRUE(got[2].data.empty());
    EXPECT_EQ(got[3].words[0], NMC_QUERY_SCENARIO);
    EXPECT_EQ(got[3].words[1], 9);
    EXPECT_EQ(got[3].data.size(), 2u);
    // Character select's own delete command, sent through CommandSend, is awaited too.
    unsigned short remove[4] = {NMC_DELETECHARACTER, 2, 275, 0};
    EXPECT_NE(client.CommandSend(&c, 275, remove), 0);
    EXPECT_EQ(client.GetDeleteAsked(), 2);
}

TEST(NewNetClientCmd, GameMasterRepliesWriteConsoleLines)
{
    CConsoleCore core;
    systest::ConsoleCapture console;
    CNewNetClient client;
    kvtest::Bytes gate;
    gate.u32(3).u32(2).u32(1).u16(4).u32(70000).u16(9).u32(0xFFFFFFFF);
    kvtest::Bytes server;
    server.u32(5).u32(6).u32(7).u32(0x0100007F);
    Explain(client, kvtest::CommandPacket(NMC_APPLYUSER_RETURN, 0, 0, 0));
    Explain(client, kvtest::CommandPacket(NMC_SYS_ENACTIVE_ADMINISTRATOR_RETURN, 1, 0, 0));
    Explain(client, kvtest::CommandPacket(NMC_SYS_ENACTIVE_ADMINISTRATOR_RETURN, 0, 65535, 0));
    Explain(client, kvtest::CommandPacket(NMC_SYS_QUERY_RETURN, 1, 0, 0, gate.vec()));
    Explain(client, kvtest::CommandPacket(NMC_SYS_QUERY_RETURN, 1, 0, 0, std::vector<uint8_t>(23, 0)));  // too short
    Explain(client, kvtest::CommandPacket(NMC_SYS_QUERY_USER_RETURN, 1, 12, 34));
    Explain(client, kvtest::CommandPacket(NMC_SYS_QUERY_CHARACTER_RETURN, 1, 56, 78));
    Explain(client, kvtest::CommandPacket(NMC_SYS_QUERY_GAMESERVER_RETURN, 1, 0, 0, server.vec()));
    Explain(client, kvtest::CommandPacket(NMC_SYS_QUERY_GAMESERVER_RETURN, 1, 0, 0, std::vector<uint8_t>(15, 0)));
    EXPECT_THAT(
        console.Take(),
        testing::ElementsAre(u"收到了不应该收到的消息NMC_APPLYUSER_RETURN", u"Your rights is active!",
                             u"Failed to enactive your rights! ErrorCode=65535", u"Gate information：",
                             u"Number of ClientConnected----------3", u"Number of ClientLogin--------------2",
                             u"Number of CharacterNumber----------1", u"Number of GameServerConnected------4",
                             u"GameServer information：", u"Number of CharacterNumber----------70000",
                             u"Number of ScenarioNumber-----------9", u"HeartBeat--------------------------4294967295",
                             u"ID为12的用户在34号场景", u"ID为56的角色在78号场景", u"当前GS信息：",
                             u"GameServer's connectionID------5", u"GameServer's scenario number---6",
                             u"GameServer's character number--7", u"GameServer's IP：--------------16777343"));
}
