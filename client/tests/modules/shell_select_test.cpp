#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "base/records/CharacterRecords.h"
#include "brelix/MsgPool.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/modules/CommandBnDlg.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/modules/ShellMainDlg.h"
#include "client/tests/support/room_states.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/Soldier.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "system/core/PathMng.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "ui/core/MainMenuData.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"
#include "win32ui/messages.h"

namespace
{
DWORD& SelectNow()
{
    static DWORD now = 0;
    return now;
}
DWORD SelectClock()
{
    return SelectNow();
}

// A listed character in place `slot`: name "Ann", profession `prof`, summary flags, the
// protect-password flag.
void ListSelectCharacter(CMainMenuData& data, int slot, uint8_t prof, uint32_t flags, uint8_t protect = 0)
{
    SBaseCharacterInfo info;
    info.szName[0] = u'A';
    info.szName[1] = u'n';
    info.szName[2] = u'n';
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&info);
    bytes[76] = protect;
    bytes[79] = prof;
    std::memcpy(bytes + 155, &flags, sizeof(flags));
    data.m_Characters[slot].bUsed = 1;
    std::memcpy(data.m_Characters[slot].Record, &info, sizeof(info));
}

class ShellSelect : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(),
                                      {{15541, u" (held)"},
                                       {2328, u"delete timed out"},
                                       {2332, u"delete pending"},
                                       {2333, u"deleting"},
                                       {2339, u"nothing to delete"},
                                       {6558, u"refused"},
                                       {6556, u"wrong password"},
                                       {5080, u"net down"}},
                                      error))
            << error;
        ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
        shell.SetClock(&SelectClock);
        shell.SetLogoutLogPath(dir.File("logout_log.txt"));
        savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = &net;
        g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
        SelectNow() = 0;
        ASSERT_EQ(S_OK, shell.Build());
        EXPECT_EQ(-1, CShellMainDlg::GetCurrentRole());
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
    CNewNetClient net;
    CNewNetClient* savedNet = nullptr;
    CShellMainDlg shell;
};
}  // namespace

TEST(ShellLayout, ValuesFollowTheWindowSize)
{
    struct Case
    {
        int w, h;
        int x0, ha, dx, yb, gap, button1X, info2X;
    };
    const Case cases[] = {
        {800, 600, 95, 209, 189, 230, 70, 329, 94},
        {1024, 768, 121, 268, 242, 294, 90, 428, 239},
    };
    for (const Case& c : cases)
    {
        const SShellLayout l = SShellLayout::Make(c.w, c.h);
        EXPECT_EQ(c.x0, l.nAreaW) << c.w;
        EXPECT_EQ(c.ha, l.nAreaH) << c.w;
        EXPECT_EQ(c.dx, l.nLeft) << c.w;
        EXPECT_EQ(c.yb, l.nTop) << c.w;
        EXPECT_EQ(c.gap, l.nGap) << c.w;
        const RECT r = l.ButtonRect(1);
        EXPECT_EQ(c.button1X, r.left) << c.w;
        EXPECT_EQ(c.yb, r.top);
        EXPECT_EQ(c.x0 + 30, r.right - r.left);
        EXPECT_EQ(c.ha, r.bottom - r.top);
        EXPECT_EQ(c.dx + 50, l.InfoPanelX(0));
        EXPECT_EQ(c.info2X, l.InfoPanelX(2)) << c.w;
        EXPECT_EQ(c.h - 389 - 40, l.InfoPanelY(40));
    }
    EXPECT_EQ(468, SShellLayout::PlateX(800, 100, 2));
}

TEST(ShellUserFile, NameStaysOneFileInTheUserFolder)
{
    const struct
    {
        const char16_t* name;
        const char* path;
    } cases[] = {
        {u"Ann", "R\\User\\Ann.cfg"},     {u"..\\..\\x", "R\\User\\______x.cfg"},
        {u"a/b:c", "R\\User\\a_b_c.cfg"}, {u"a\x01\x1F.b", "R\\User\\a__.b.cfg"},
        {nullptr, "R\\User\\.cfg"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path, ShellUserCfgPath("R\\", c.name));
}

TEST(ShellLogout, LineIsDatedEightHoursAfterUtc)
{
    // 2026-12-15 23:30:00 UTC
    const std::string line = ShellLogoutLine(1797377400);
    EXPECT_EQ("26_12_16_07_30_00==Wed Dec 16 07:30:00 2026\n", line);
}

TEST_F(ShellSelect, ListRepliesBuildThreeFiguresSideBySide)
{
    Connect();
    shell.RequestCharacterList();
    ASSERT_TRUE(peer.WaitForPackets(3, 5000));
    const std::vector<kvtest::WirePacket> sent = peer.Received();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(NMC_LISTCHARACTER, sent[i].words[0]);
        EXPECT_EQ(i, sent[i].words[1]);
        EXPECT_EQ(275, sent[i].words[2]);
        EXPECT_EQ(275u, sent[i].data.size());
    }

    ListSelectCharacter(data, 0, 1, 0);
    ListSelectCharacter(data, 1, 2, 2);  // red name
    ListSelectCharacter(data, 2, 3, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    shell.OnCmdMsg(-100, 1, SHELL_LIST_STATE_HELD, 0);
    EXPECT_EQ(1, bar.IsCreateActive());
    shell.OnCmdMsg(-100, 2, 0, 0);
    EXPECT_EQ(3, shell.GetCharacterCount());
    EXPECT_EQ(3u, shell.GetListReplyCount());
    EXPECT_EQ(0, bar.IsCreateActive());
    EXPECT_EQ(1, bar.IsDeleteActive());
    EXPECT_EQ(0, bar.GetNoticeFlag());

    const float xs[3] = {1.38f, 0.08f, -1.22f};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(nullptr, shell.GetFigure(i));
        const D3DXMATRIX& m = *shell.GetWorldMatrix(i);
        EXPECT_NEAR(xs[i], m._41, 1e-5f);
        EXPECT_NEAR(-1.35f, m._42, 1e-6f);
        EXPECT_NEAR(-0.7f, m._43, 1e-6f);
        EXPECT_GE(shell.GetIdleInterval(i), 5u);
        EXPECT_LE(shell.GetIdleInterval(i), 10u);
        // A point on the figure's ground plane stays where it is under the shadow matrix.
        D3DXVECTOR3 foot(0.3f, -1.35f, 0.2f);
        D3DXVECTOR4 out;
        D3DXVec3Transform(&out, &foot, shell.GetShadowMatrix(i));
        EXPECT_NEAR(-1.35f, out.y / out.w, 1e-4f);
    }
    EXPECT_EQ(SHELL_NAME_COLOUR, shell.GetNameColour(0));
    EXPECT_EQ(SHELL_NAME_COLOUR_RED, shell.GetNameColour(1));
    EXPECT_EQ(1u, shell.IsHeld(1));
    EXPECT_EQ(u"Ann (held)", shell.GetPlateText(1));
    EXPECT_EQ(0u, shell.IsHeld(2));

    // Nothing selected before: the first place is preselected.
    EXPECT_EQ(0, CShellMainDlg::GetCurrentRole());
    EXPECT_EQ(0, shell.GetHighlighted());
    EXPECT_EQ(4u, shell.GetAnimState());

    shell.SelectCharacter(2);
    EXPECT_EQ(2, CShellMainDlg::GetCurrentRole());
    EXPECT_EQ(3u, shell.GetAnimState());
    EXPECT_EQ(u"Ann", shell.GetPlateText(2));
    shell.UnselectCharacter();
    EXPECT_EQ(u"", shell.GetPlateText(2));
    EXPECT_EQ(8u, shell.GetAnimState());
}

TEST_F(ShellSelect, FiguresIdleOnTheirSchedules)
{
    ListSelectCharacter(data, 0, 3, 0);
    ListSelectCharacter(data, 1, 3, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    shell.OnCmdMsg(-100, 1, 0, 0);
    ASSERT_EQ(0, CShellMainDlg::GetCurrentRole());
    CSoldier* selected = shell.GetFigure(0);
    CSoldier* idle = shell.GetFigure(1);

    // The selected one steps forward, then stands selected once its step ended.
    shell.SelectCharacter(0);
    EXPECT_EQ(3u, shell.GetAnimState());
    EXPECT_EQ(1, selected->IsPlayAni());
    shell.FrameMove(0.0f);
    EXPECT_EQ(3u, shell.GetAnimState());
    selected->SetPlayAni(0);
    shell.FrameMove(0.0f);
    EXPECT_EQ(4u, shell.GetAnimState());
    EXPECT_EQ(1, selected->IsPlayAni());

    // The other one (fixed schedule): the first free frame ends the period begun at time 0,
    // the next plays action 0 and starts a period of 6000 ms, within which a free figure
    // plays action 0 again; after it, a free frame only ends the period.
    idle->SetPlayAni(0);
    SelectNow() = 10000;
    shell.FrameMove(0.0f);
    EXPECT_EQ(0, idle->IsPlayAni());
    shell.FrameMove(0.0f);
    EXPECT_EQ(1, idle->IsPlayAni());
    idle->SetPlayAni(0);
    SelectNow() = 16000;
    shell.FrameMove(0.0f);
    EXPECT_EQ(1, idle->IsPlayAni());
    idle->SetPlayAni(0);
    SelectNow() = 16001;
    shell.FrameMove(0.0f);
    EXPECT_EQ(0, idle->IsPlayAni());
}

TEST_F(ShellSelect, HoverPopsTheInformationPanelUpOnce)
{
    ListSelectCharacter(data, 2, 3, 0);
    shell.OnCmdMsg(-100, 2, 0, 0);
    SelectNow() = 500;
    shell.HoverCharacter(2);
    shell.HoverCharacter(0);  // no character there
    EXPECT_EQ(2, shell.GetHovered());
    SelectNow() = 2500;
    shell.FrameMove(0.0f);
    EXPECT_EQ(0, shell.IsInfoPanelShown());
    SelectNow() = 2501;
    shell.FrameMove(0.0f);
    EXPECT_EQ(1, shell.IsInfoPanelShown());
    EXPECT_EQ(shell.GetLayout().InfoPanelX(2), shell.GetInfoPanelXY().x);
}

TEST_F(ShellSelect, DeleteSendsTheRecordAndTimesOut)
{
    CNUISystemMenu menu;
    Connect();
    ListSelectCharacter(data, 1, 3, 0, 1);  // protected
    shell.OnCmdMsg(-100, 1, 0, 0);
    EXPECT_EQ(-1, CShellMainDlg::GetCurrentRole());  // place 0 is empty: nothing preselected
    shell.SelectCharacter(1);

    shell.BeginDelete();
    EXPECT_EQ(1, shell.IsDeleteDlgShown());
    EXPECT_EQ(0, bar.IsEnabled());

    SelectNow() = 100;
    shell.SendDelete(u"");
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    const kvtest::WirePacket sent = peer.Received()[0];
    EXPECT_EQ(NMC_DELETECHARACTER, sent.words[0]);
    EXPECT_EQ(1, sent.words[1]);
    EXPECT_EQ(275, sent.words[2]);
    ASSERT_EQ(275u, sent.data.size());
    EXPECT_EQ('*', sent.data[42]);
    EXPECT_EQ(0, sent.data[43]);
    EXPECT_EQ(u"deleting", shell.GetInfoMessage());
    EXPECT_EQ(1u, shell.IsDeletePending());

    shell.SendDelete(u"pw");
    EXPECT_EQ(u"delete pending", shell.GetLastBoxText());

    SelectNow() = 10100;
    shell.FrameMove(0.0f);
    EXPECT_EQ(1u, shell.IsDeletePending());
    SelectNow() = 10101;
    shell.FrameMove(0.0f);
    EXPECT_EQ(0u, shell.IsDeletePending());
    EXPECT_EQ(u"delete timed out", shell.GetLastBoxText());

    // A typed password goes into bytes 42 on.
    shell.SendDelete(u"pw");
    ASSERT_TRUE(peer.WaitForPackets(2, 5000));
    const std::vector<uint8_t> second = peer.Received()[1].data;
    EXPECT_EQ(0, std::memcmp(second.data() + 42, "pw\0", 3));
}

TEST_F(ShellSelect, DeleteRepliesChangeOnlyTheirPlace)
{
    ListSelectCharacter(data, 0, 3, 0);
    ListSelectCharacter(data, 1, 3, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    shell.OnCmdMsg(-100, 1, 0, 0);
    shell.OnCmdMsg(-98, 3, 0, 0);
    shell.OnCmdMsg(-98, static_cast<DWORD>(-1), 0, 0);
    EXPECT_EQ(2, shell.GetCharacterCount());

    shell.OnCmdMsg(-98, 0, 0, 0);
    EXPECT_EQ(1, shell.GetCharacterCount());
    EXPECT_EQ(nullptr, shell.GetFigure(0));
    EXPECT_EQ(0u, data.m_Characters[0].bUsed);
    EXPECT_EQ(-1, CShellMainDlg::GetCurrentRole());
    EXPECT_EQ(1, bar.IsDeleteActive());
    shell.OnCmdMsg(-98, 1, 0, 0);
    EXPECT_EQ(0, bar.IsDeleteActive());
    EXPECT_EQ(1, bar.IsCreateActive());

    const struct
    {
        DWORD code;
        const char16_t* status;
    } failures[] = {{1014, u"refused"}, {1018, u"wrong password"}, {1019, u""}};
    for (const auto& f : failures)
    {
        bar.SetStatusText(u"");
        shell.OnCmdMsg(-97, f.code, 0, 0);
        EXPECT_EQ(f.status, bar.GetStatusText()) << f.code;
    }
    shell.BeginDelete();  // nothing selected
    EXPECT_EQ(u"nothing to delete", bar.GetStatusText());
}

TEST_F(ShellSelect, KeysAndLogout)
{
    clienttest::RoomStates states;
    ListSelectCharacter(data, 0, 3, 0);
    ListSelectCharacter(data, 1, 3, 0);
    ListSelectCharacter(data, 2, 3, 0);
    for (DWORD i = 0; i < 3; ++i) shell.OnCmdMsg(-100, i, 0, 0);
    shell.ReceiveMsg(WM_KEYDOWN, 67, 0);
    EXPECT_NE(MODULE_CREATE_CHARACTER, states.GetAppNewState());
    shell.OnCmdMsg(-98, 2, 0, 0);
    shell.ReceiveMsg(WM_KEYDOWN, 67, 0);
    EXPECT_EQ(MODULE_CREATE_CHARACTER, states.GetAppNewState());
    shell.ReceiveMsg(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(1, shell.IsQuitDlgShown());

    // Down: nothing sent, no line, still the quit state.
    shell.LogoutAndQuit();
    EXPECT_EQ(MODULE_QUIT, states.GetAppNewState());
    EXPECT_EQ(nullptr, std::fopen(dir.File("logout_log.txt").c_str(), "r"));

    Connect();
    shell.LogoutAndQuit();
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    EXPECT_EQ(NMC_LOGOUT, peer.Received()[0].words[0]);
    EXPECT_TRUE(peer.Received()[0].data.empty());
    std::ifstream log(dir.File("logout_log.txt"));
    std::stringstream text;
    text << log.rdbuf();
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ('\n', text.str().back());
    EXPECT_NE(std::string::npos, text.str().find("=="));
}

// The program's module exists before the message pool: its Build joins the pool and its Release
// leaves it, so the window's keys reach it from the pool while character select is up.
TEST_F(ShellSelect, KeysComeFromTheMessagePoolBetweenBuildAndRelease)
{
    shell.Release();
    ASSERT_EQ(S_OK, BX_InitGlbMsgPool());
    EXPECT_EQ(nullptr, shell.GetPool());
    gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(0, shell.IsQuitDlgShown());

    ASSERT_EQ(S_OK, shell.Build());
    EXPECT_EQ(gpMsgPool, shell.GetPool());
    gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(1, shell.IsQuitDlgShown());
    shell.Release();
    EXPECT_EQ(nullptr, shell.GetPool());

    // Built again (as after character creation), Enter sends the enter-game command.
    ASSERT_EQ(S_OK, shell.Build());
    Connect();
    ListSelectCharacter(data, 0, 3, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 13, 0);
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    EXPECT_EQ(NMC_ENTERGAME, peer.Received()[0].words[0]);
    EXPECT_EQ(1u, shell.IsEnterGameSent());
    shell.Release();
    BX_ReleaseGlbMsgPool();
}

TEST_F(ShellSelect, EventsAreIgnoredWhileReleased)
{
    shell.Release();
    ListSelectCharacter(data, 0, 3, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    EXPECT_EQ(0, shell.GetCharacterCount());
    CNUISystemMenu menu;
    CNUITeamAsk ask;
    ask.SetLastScene(5);
    CNUISystemMenu::SetSleepFunc(nullptr);
    // A refused leave (first word not 1) keeps the world; a granted one unloads it.
    shell.OnDataMsg(SHELL_DATA_LEAVE_GAME, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(5u, ask.GetLastScene());
    shell.OnDataMsg(SHELL_DATA_LEAVE_GAME, 1, 0, 0, nullptr, 0);
    EXPECT_EQ(0xFFFFFFFFu, ask.GetLastScene());  // the request panel was reset
    CNUISystemMenu::SetSleepFunc(&Sleep);
}

TEST_F(ShellSelect, CurrentRoleComesBackFromTheUserFile)
{
    EXPECT_EQ(1, bar.IsShown());
    CShellMainDlg::SetCurrentRole(2);
    shell.Release();
    EXPECT_EQ(0, bar.IsShown());
    std::ifstream saved(dir.File("User/.cfg"));
    EXPECT_TRUE(saved.good());
    CShellMainDlg::SetCurrentRole(0);
    ASSERT_EQ(S_OK, shell.Build());
    EXPECT_EQ(2, CShellMainDlg::GetCurrentRole());
}

TEST_F(ShellSelect, OptionsPageHoldsEscape)
{
    CNUIOptionWnd options;
    ListSelectCharacter(data, 0, 3, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    CNUIControl::ShowPanel(1);
    shell.ReceiveMsg(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(0, shell.IsQuitDlgShown());
    CNUIControl::ShowPanel(0);
    shell.ReceiveMsg(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(1, shell.IsQuitDlgShown());
}

// With the mouse input there, Esc closes the option window as in the world and does not ask
// to quit; while a key button waits for its key, Esc is that key and the window stays.
TEST_F(ShellSelect, EscapeClosesTheOptionWindowUnlessItIsTheKeyBeingBound)
{
    CNUIOptionWnd options;
    CMouseInput input;
    ListSelectCharacter(data, 0, 3, 0);
    shell.OnCmdMsg(-100, 0, 0, 0);
    CNUIControl::ShowPanel(1);
    ASSERT_EQ(1, CNUIControl::IsCurTabShown());
    input.SetIsOptSetting(1);
    shell.ReceiveMsg(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(1, CNUIControl::IsCurTabShown());
    input.SetIsOptSetting(0);
    shell.ReceiveMsg(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(0, CNUIControl::IsCurTabShown());
    EXPECT_EQ(0, shell.IsQuitDlgShown());
    shell.ReceiveMsg(WM_KEYDOWN, 27, 0);
    EXPECT_EQ(1, shell.IsQuitDlgShown());
}

// The interface takes the window's keys before the select screen does (its core joins the
// message pool first). A key that answers a question (the window-close question) is the
// question's alone: Esc closes it without asking to quit as well, and C while it is up does not
// open character creation. The screen's own quit question then takes Esc and Enter alike.
TEST_F(ShellSelect, AKeyThatAnswersAQuestionIsNotTheScreens)
{
    clienttest::RoomStates states;
    shell.Release();
    ASSERT_EQ(S_OK, BX_InitGlbMsgPool());
    {
        CUICore core;
        ASSERT_EQ(1, core.Build(nullptr));
        ASSERT_EQ(S_OK, shell.Build());
        ListSelectCharacter(data, 0, 3, 0);
        shell.OnCmdMsg(-100, 0, 0, 0);
        ASSERT_NE(nullptr, core.GetMessageBoxDlg());
        ASSERT_NE(nullptr, core.GetMessageBoxDlg()->MessageBoxA(nullptr, u"Quit?", nullptr, 0));
        ASSERT_NE(nullptr, CUIWndBase::GetMessageBox());

        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 67, 0);
        EXPECT_NE(MODULE_CREATE_CHARACTER, states.GetAppNewState());
        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 27, 0);
        EXPECT_EQ(nullptr, CUIWndBase::GetMessageBox()) << "Esc did not answer the question";
        EXPECT_EQ(0, shell.IsQuitDlgShown());

        // The next Esc is the screen's: it asks whether to quit.
        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 27, 0);
        EXPECT_EQ(1, shell.IsQuitDlgShown());
        // That question answers the keys as the others do: Esc cancels it (asking nothing
        // again), and Enter, asked once more, quits without entering the game.
        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 27, 0);
        EXPECT_EQ(0, shell.IsQuitDlgShown()) << "Esc did not cancel the quit question";
        EXPECT_NE(MODULE_QUIT, states.GetAppNewState());
        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 27, 0);
        ASSERT_EQ(1, shell.IsQuitDlgShown());
        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 13, 0);
        EXPECT_EQ(MODULE_QUIT, states.GetAppNewState()) << "Enter did not quit";
        EXPECT_EQ(0u, shell.IsEnterGameSent());
        shell.Release();
    }
    BX_ReleaseGlbMsgPool();
}

TEST_F(ShellSelect, BuildEndsTheLoadingScreenWhenAsked)
{
    CUICore core;
    CNUILoadingDlg loading;
    loading.Begin();
    shell.Release();
    ASSERT_EQ(S_OK, shell.Build());
    EXPECT_EQ(1, loading.IsShown());
    core.SetEndLoadingAsked(1);
    shell.Release();
    ASSERT_EQ(S_OK, shell.Build());
    EXPECT_EQ(0, loading.IsShown());
    EXPECT_EQ(0, core.IsEndLoadingAsked());
}
