#include "client/modules/ShellMainDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/records/CharacterRecords.h"
#include "client/modules/CommandBnDlg.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "system/core/PathMng.h"
#include "testing/bytes.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "ui/core/MainMenuData.h"
#include "win32/command_line.h"

namespace
{
DWORD& ShellNow()
{
    static DWORD now = 0;
    return now;
}
DWORD ShellClock()
{
    return ShellNow();
}

// A listed character: name "R", flags bit 0 (never entered), age 16, scene 5.
void ListShellCharacter(CMainMenuData& data, int slot)
{
    SBaseCharacterInfo info;
    info.szName[0] = u'R';
    info.wSceneID = 5;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&info);
    bytes[155] = 1;
    bytes[169] = 16;
    data.m_Characters[slot].bUsed = 1;
    std::memcpy(data.m_Characters[slot].Record, &info, sizeof(info));
}

class ShellEnterGame : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(),
                                      {{7008, u"pick"},
                                       {9001, u"none"},
                                       {10979, u"pending"},
                                       {5104, u"wait"},
                                       {7003, u"unknown"},
                                       {35337, u"e1005"},
                                       {34849, u"no scene"},
                                       {34218, u"scene &001 closed"},
                                       {6557, u"full"}},
                                      error))
            << error;
        ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
        ASSERT_EQ(&data, CMainMenuData::GetMenuData());
        shell.SetClock(&ShellClock);
        g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
        ASSERT_EQ(S_OK, shell.Build());
        savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = &net;
    }
    void TearDown() override
    {
        CNewNetClient::m_pNewNetClient = savedNet;
        plat::SetCommandLineForTest(nullptr);
        CShellMainDlg::SetCurrentRole(-1);
        Quillet_UnloadRes();
    }
    const std::u16string& Status() const { return bar.GetStatusText(); }

    kvtest::TempDir dir;
    CMainMenuData data;
    CCommandBnDlg bar;
    CNewNetClient net;
    CNewNetClient* savedNet = nullptr;
    CShellMainDlg shell;
};
}  // namespace

TEST_F(ShellEnterGame, WithoutSelectionOrNetworkNothingIsSent)
{
    shell.EnterGame();
    EXPECT_EQ(u"none", Status());
    ListShellCharacter(data, 0);
    ListShellCharacter(data, 2);
    shell.EnterGame();
    EXPECT_EQ(u"pick", Status());

    shell.SetCurrentRole(0);
    shell.EnterGame();  // not connected: silent
    EXPECT_EQ(0u, shell.IsEnterGameSent());
    EXPECT_EQ(0, shell.IsNetReady());
}

TEST_F(ShellEnterGame, SendsTheRecordAndWaitsThenFailsAndRefuses)
{
    kvtest::LoopbackPeer peer;
    ASSERT_NE(0, net.Build(sockaddr_in{AF_INET, htons(peer.Port()), {htonl(INADDR_LOOPBACK)}, {}}));
    ASSERT_TRUE(peer.Start(5000));
    net.SetStatus(NET_STATUS_LOGGED_IN);
    data.m_strText[0] = "acct";
    data.m_strText[1] = "one";
    data.m_strText[3] = "three";
    data.m_nValues[0] = 9;
    ListShellCharacter(data, 1);
    shell.SetCurrentRole(1);
    ShellNow() = 1000;

    shell.EnterGame();
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    const kvtest::WirePacket sent = peer.Received()[0];
    EXPECT_EQ(NMC_ENTERGAME, sent.words[0]);
    EXPECT_EQ(1, sent.words[1]);
    ASSERT_EQ(286u, sent.data.size());
    EXPECT_EQ(kvtest::Hex(kvtest::Bytes().u16(286).vec()), kvtest::Hex(sent.data.data(), 2));
    EXPECT_EQ(0, std::memcmp(sent.data.data() + 2, data.m_Characters[1].Record, 275));
    EXPECT_EQ(0, sent.data[277]);
    const SNewNetClientInfo& info = net.GetInfo();
    EXPECT_STREQ("acct", info.szText[1]);
    EXPECT_STREQ("one", info.szText[2]);
    EXPECT_STREQ("5 5", info.szText[3]);
    EXPECT_STREQ("three", info.szText[4]);
    EXPECT_EQ(9u, info.dwValue0);
    EXPECT_EQ(0u, shell.GetFirstEntry());  // flags bit 0 set: never entered
    EXPECT_EQ(16u, shell.GetAge());
    EXPECT_EQ(1, shell.IsSlotState(1, 1));
    EXPECT_EQ(u"wait", Status());
    EXPECT_EQ(0, bar.IsEnabled());

    shell.EnterGame();  // pending
    EXPECT_EQ(u"pending", shell.GetInfoMessage());

    // The wait repeats its text after 2000 ms and gives the buttons back after 60000 ms.
    bar.SetStatusText(u"");
    ShellNow() = 3000;
    shell.UpdateWaitEnterGame();
    EXPECT_EQ(u"", Status());
    ShellNow() = 3001;
    shell.UpdateWaitEnterGame();
    EXPECT_EQ(u"wait", Status());
    ShellNow() = 61000;
    shell.UpdateWaitEnterGame();
    EXPECT_EQ(1u, shell.IsWaiting());
    ShellNow() = 61001;
    shell.UpdateWaitEnterGame();
    EXPECT_EQ(0u, shell.IsWaiting());
    EXPECT_EQ(1, bar.IsEnabled());

    // A refusal runs both handlers; the later text stays.
    shell.OnDataMsg(SHELL_DATA_ENTER_GAME, 0, 108, 0, nullptr, 0);
    EXPECT_EQ(u"unknown,  108", Status());
    EXPECT_EQ(0u, shell.IsEnterGameSent());
    EXPECT_EQ(1, shell.IsSlotState(1, 0));
    shell.OnCmdMsg(0, 108, 0, 0);
    EXPECT_EQ(u"108, full", Status());

    shell.OnEnterGameFailed(1005);
    EXPECT_EQ(u"e1005,  1005", Status());
    shell.OnEnterGameFailed(1019);  // no scene library: the scene is unknown
    EXPECT_EQ(u"no scene", Status());
    shell.OnDataMsg(SHELL_DATA_ENTER_GAME, 1, 0, 0, nullptr, 0);  // accepted: nothing here
    EXPECT_EQ(u"no scene", Status());
}

TEST_F(ShellEnterGame, NoDbiNameIsCutToNineteenCharacters)
{
    kvtest::LoopbackPeer peer;
    ASSERT_NE(0, net.Build(sockaddr_in{AF_INET, htons(peer.Port()), {htonl(INADDR_LOOPBACK)}, {}}));
    ASSERT_TRUE(peer.Start(5000));
    net.SetStatus(NET_STATUS_LOGGED_IN);
    plat::SetCommandLineForTest("Mirvane -nodbi");
    data.m_strText[0] = std::string(40, 'n');
    ListShellCharacter(data, 0);
    shell.SetCurrentRole(0);
    shell.EnterGame();
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    const std::vector<uint8_t> record = peer.Received()[0].data;
    ASSERT_EQ(286u, record.size());
    for (int i = 0; i < 19; ++i) EXPECT_EQ('n', record[2 + 2 + 2 * i]) << i;
    EXPECT_EQ(0, record[2 + 2 + 38] | record[2 + 2 + 39]);  // the terminator
    EXPECT_EQ(1, record[2 + 79]);                           // profession
    EXPECT_EQ(0, record[2 + 84]);
    EXPECT_EQ(0u, shell.GetAge());  // kept: nothing taken from the summary
}
