#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/records/CharacterRecords.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/modules/CharacterInfoDlg.h"
#include "client/modules/CommandBnDlg.h"
#include "client/modules/OuterSelDelInfoDlg.h"
#include "client/modules/OuterSelMessageInfoDlg.h"
#include "client/modules/ShellMainDlg.h"
#include "client/tests/support/hud_layouts.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "system/core/PathMng.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/MainMenuData.h"
#include "win32ui/messages.h"

namespace
{
// A summary: flags bit 0 for a new character, the added points, the played values.
void ListDialogCharacter(CMainMenuData& data, int slot, bool fresh, uint8_t protect)
{
    SBaseCharacterInfo info;
    info.szName[0] = u'B';
    uint8_t* b = reinterpret_cast<uint8_t*>(&info);
    b[76] = protect;
    b[79] = 9;  // no base attributes
    const uint32_t flags = fresh ? 1 : 0;
    std::memcpy(b + 155, &flags, 4);
    for (int k = 0; k < 4; ++k) b[151 + k] = static_cast<uint8_t>(3 + k);
    const uint16_t played[4] = {40, 41, 42, 43};
    std::memcpy(b + 159, played, sizeof(played));
    const uint16_t level = 37;
    std::memcpy(b + 82, &level, 2);
    b[169] = 30;
    const uint32_t id = 123456, v85 = 77;
    std::memcpy(b + 97, &id, 4);
    std::memcpy(b + 85, &v85, 4);
    data.m_Characters[slot].bUsed = 1;
    std::memcpy(data.m_Characters[slot].Record, &info, sizeof(info));
}
}  // namespace

TEST(ShellMessageStrip, ShowsFromThreeHundredToFifteenHundredMs)
{
    COuterSelMessageInfoDlg strip;
    strip.ShowMessage(u"first");
    EXPECT_EQ(u"", strip.Update(1000));
    strip.ShowMessage(u"second");  // 100 ms later: replaces and restarts
    EXPECT_EQ(u"", strip.Update(1100));
    EXPECT_EQ(u"", strip.Update(1400));
    EXPECT_EQ(u"second", strip.Update(1401));
    EXPECT_EQ(u"second", strip.Update(2600));
    EXPECT_EQ(u"", strip.Update(2601));
    EXPECT_EQ(0, strip.IsPending());
    strip.ShowMessage(nullptr);
    EXPECT_EQ(0, strip.IsPending());
    strip.ShowMessage(std::u16string(200, u'x').c_str());
    EXPECT_EQ(127u, strip.GetMessage().size());
}

TEST(ShellSummary, NewCharacterShowsLevelOneAgeTwelveAndItsPoints)
{
    CMainMenuData data;
    ListDialogCharacter(data, 0, true, 0);
    ListDialogCharacter(data, 1, false, 0);
    const SShellSummaryValues fresh = SShellSummaryValues::Read(data.m_Characters[0].Record);
    EXPECT_EQ(u"B", fresh.strName);
    EXPECT_EQ(1, fresh.nLevel);
    EXPECT_EQ(12, fresh.nAge);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(3 + k, fresh.nAttrib[k]);
    EXPECT_EQ(123456u, fresh.dwGlobalID);
    EXPECT_EQ(77u, fresh.dwValue85);
    const SShellSummaryValues played = SShellSummaryValues::Read(data.m_Characters[1].Record);
    EXPECT_EQ(37, played.nLevel);
    EXPECT_EQ(30, played.nAge);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(40 + k, played.nAttrib[k]);

    CCharacterInfoDlg panel;
    panel.ShowCharacter(1);
    panel.ShowCharacter(4);
    panel.ShowCharacter(-1);
    EXPECT_EQ(1, panel.GetSlot());
    EXPECT_EQ(37, panel.GetValues().nLevel);
}

// The panel and the delete dialog name the group (byte 206) and the profession (byte 79).
TEST(ShellSummary, GroupAndProfessionLabels)
{
    kvtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(),
                                  {{15574, u"group one"}, {18429, u"archer"}, {18433, u"other"}}, error))
        << error;
    ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
    const auto text = [](CUICtrlLabel& label)
    {
        const char16_t* shown = label.GetLabelString().GetString();
        return std::u16string(shown ? shown : u"");
    };
    auto layouts =
        hudtest::LoadLabelLayouts(dir.File("UIResource.dat"), {{"OuterSelInfo", 89}, {"OuterSelDelInfo", 107}});
    CMainMenuData data;
    ListDialogCharacter(data, 0, false, 0);
    uint8_t* b = data.m_Characters[0].Record;
    b[79] = 2;
    const uint32_t group = 1;
    std::memcpy(b + 206, &group, 4);

    CCharacterInfoDlg panel;
    panel.Create("OuterSelInfo");
    panel.ShowCharacter(0);
    EXPECT_EQ(u"group one", text(panel.GetLabel(80)));
    EXPECT_EQ(u"archer", text(panel.GetLabel(81)));
    COuterSelDelInfoDlg del(nullptr);
    ASSERT_EQ(1, del.Init("OuterSelDelInfo"));
    CShellMainDlg::SetCurrentRole(0);
    del.FillInfo();
    EXPECT_EQ(u"archer", text(del.GetLabel(71)));

    b[79] = 9;
    const uint32_t outside = 70;
    std::memcpy(b + 206, &outside, 4);
    panel.ShowCharacter(0);
    EXPECT_EQ(u"", text(panel.GetLabel(80)));
    EXPECT_EQ(u"other", text(panel.GetLabel(81)));
    CShellMainDlg::SetCurrentRole(-1);
    Quillet_UnloadRes();
}

class ShellDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(), {{2333, u"deleting"}}, error)) << error;
        ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
        savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = &net;
        g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
        ASSERT_EQ(S_OK, shell.Build());
    }
    void TearDown() override
    {
        CNewNetClient::m_pNewNetClient = savedNet;
        CShellMainDlg::SetCurrentRole(-1);
        Quillet_UnloadRes();
    }
    void Connect()
    {
        ASSERT_NE(0, net.Build(sockaddr_in{AF_INET, htons(peer.Port()), {htonl(INADDR_LOOPBACK)}, {}}));
        ASSERT_TRUE(peer.Start(5000));
        net.SetStatus(NET_STATUS_LOGGED_IN);
    }

    kvtest::TempDir dir;
    kvtest::LoopbackPeer peer;
    CMainMenuData data;
    CCommandBnDlg bar;
    CNUISoftKeyboard keyboard;
    CNewNetClient net;
    CNewNetClient* savedNet = nullptr;
    CShellMainDlg shell;
};

TEST_F(ShellDialogs, ProtectedDeleteGoesThroughThePasswordDialog)
{
    Connect();
    ListDialogCharacter(data, 0, true, 1);
    shell.OnCmdMsg(-100, 0, 0, 0);
    ASSERT_EQ(0, CShellMainDlg::GetCurrentRole());
    shell.BeginDelete();
    EXPECT_EQ(1, shell.GetDeleteDlg().GetValues().nLevel);

    shell.GetPasswordDlg().SetTypedForTest(u"old");
    shell.GetDeleteDlg().OnCommand(COuterSelDelInfoDlg::kConfirm);
    EXPECT_EQ(0, shell.IsDeleteDlgShown());
    EXPECT_EQ(1, shell.IsPasswordDlgShown());
    EXPECT_EQ(u"", shell.GetPasswordDlg().GetPassword());  // emptied on show
    EXPECT_EQ(1, keyboard.IsShown());
    EXPECT_EQ(0, shell.IsControlsEnabled());
    EXPECT_EQ(0u, shell.IsDeletePending());

    // Keys go to the dialog; Enter sends with what was typed.
    shell.GetPasswordDlg().SetTypedForTest(u"s3cret");
    shell.ReceiveMsg(WM_KEYDOWN, 46, 0);
    EXPECT_EQ(1, shell.IsPasswordDlgShown());
    shell.ReceiveMsg(WM_KEYDOWN, 13, 0);
    EXPECT_EQ(0, shell.IsPasswordDlgShown());
    EXPECT_EQ(0, keyboard.IsShown());
    EXPECT_EQ(1, shell.IsControlsEnabled());
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    const kvtest::WirePacket sent = peer.Received()[0];
    EXPECT_EQ(NMC_DELETECHARACTER, sent.words[0]);
    EXPECT_EQ(0, std::memcmp(sent.data.data() + 42, "s3cret\0", 7));
}

TEST_F(ShellDialogs, UnprotectedDeleteSendsAtOnceAndCancelGivesControlsBack)
{
    Connect();
    ListDialogCharacter(data, 0, false, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    shell.BeginDelete();
    EXPECT_EQ(30, shell.GetDeleteDlg().GetValues().nAge);
    shell.GetDeleteDlg().OnCommand(COuterSelDelInfoDlg::kCancel);
    EXPECT_EQ(0, shell.IsDeleteDlgShown());
    EXPECT_EQ(1, shell.IsControlsEnabled());
    EXPECT_EQ(0u, shell.IsDeletePending());

    shell.BeginDelete();
    shell.GetDeleteDlg().OnCommand(COuterSelDelInfoDlg::kConfirm);
    EXPECT_EQ(0, shell.IsPasswordDlgShown());
    EXPECT_EQ(1u, shell.IsDeletePending());
    EXPECT_EQ(1, shell.IsControlsEnabled());
}

TEST_F(ShellDialogs, ButtonsSelectOnClickAndEnterOnlyForTheSelected)
{
    ListDialogCharacter(data, 0, false, 0);
    ListDialogCharacter(data, 1, false, 0);
    ListDialogCharacter(data, 2, false, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    shell.OnCmdMsg(-100, 1, 0, 0);
    shell.OnCmdMsg(-100, 2, SHELL_LIST_STATE_HELD, 0);
    ASSERT_EQ(0, CShellMainDlg::GetCurrentRole());

    CSelPlayerBnDlg& second = shell.GetPlayerButton(1);
    second.DbClick(1, 0, 0);  // not selected yet: only selects
    EXPECT_EQ(1, CShellMainDlg::GetCurrentRole());
    EXPECT_EQ(3u, second.GetState());
    EXPECT_EQ(0u, shell.IsEnterGameSent());
    second.DbClick(1, 0, 0);  // selected, network down: nothing sent
    EXPECT_EQ(0u, shell.IsEnterGameSent());

    shell.GetPlayerButton(2).Click(1, 0, 0);  // held: the mouse never picks it
    EXPECT_EQ(1, CShellMainDlg::GetCurrentRole());

    shell.GetPlayerButton(0).MouseOn(0, 0, 0);
    EXPECT_EQ(0, shell.GetHovered());
    EXPECT_EQ(u"B", shell.GetPlateText(0));
    shell.GetPlayerButton(0).MouseOut();
    EXPECT_EQ(u"", shell.GetPlateText(0));
    EXPECT_EQ(-1, shell.GetHovered());
    EXPECT_EQ(u"B", shell.GetPlateText(1));  // the selected one keeps its plate
}
