#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "client/common/NUIHelp.h"
#include "client/common/RadarSaveIni.h"
#include "client/common/TableLookups.h"
#include "client/common/WindowIni.h"
#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "client/items/shops/NUIRechargeActivity.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallInfoDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/items/trade/StallRestoreDlg.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/friends/NUILeaveWord.h"
#include "client/social/friends/NUIProposeReply.h"
#include "client/social/hirelings/NUIHireling.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/board_layouts.h"
#include "client/tests/support/chat_layouts.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "client/tests/support/room_states.h"
#include "ddraw/DDraw.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/ResBuilder.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/tests/core/test_module_mng.h"
#include "ui/core/MainMenuData.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/core/MouseInput.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/keyboard.h"
#include "win32/module.h"
#include "win32/profile.h"
#include "win32/system.h"
#include "win32ui/messages.h"

namespace
{
class NUIShellDlgTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        plat::ResetMessageBoxes();
        m_savedResolution = Vantor_GetCfg()->eResolution;
        m_savedConfigResolution = g_CfgMirvane.m_VantorCfg.eResolution;
    }
    void TearDown() override
    {
        Vantor_GetCfg()->eResolution = m_savedResolution;
        g_CfgMirvane.m_VantorCfg.eResolution = m_savedConfigResolution;
        plat::ModuleTest_Withdraw("ddraw.dll", false);
        plat::ResetMessageBoxes();
        g_PathMng = CPathMng();
        HudFixture::TearDown();
    }
    // The texts of the balls waiting, oldest first.
    std::vector<std::u16string> Balls() const
    {
        std::vector<std::u16string> texts;
        for (int i = 0; const CUICtrlMessageBallDesc* ball = m_balls.GetWaitBall(i); ++i)
            texts.emplace_back(ball->m_strText.GetString());
        return texts;
    }

    CUIMessageBallMng m_balls;
    ENUM_VANTOR_RESOLUTION m_savedResolution{};
    ENUM_VANTOR_RESOLUTION m_savedConfigResolution{};
};
}  // namespace

TEST_F(NUIShellDlgTest, AccountNameKeepsNineteenUnits)
{
    CNUIShellDlg shell;
    EXPECT_EQ(std::u16string(shell.GetUserName()), u"");
    shell.SetAccountName(u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(std::u16string(shell.GetUserName()), u"abcdefghijklmnopqrs");
    shell.SetAccountName(nullptr);
    EXPECT_EQ(std::u16string(shell.GetUserName()), u"abcdefghijklmnopqrs");
    shell.SetAccountName(u"ab");
    EXPECT_EQ(std::u16string(shell.GetUserName()), u"ab");
}

TEST_F(NUIShellDlgTest, ServerNamesLoseTheirStarsAndAreSetOnce)
{
    CNUIShellDlg shell;
    shell.SetServerNames("x", nullptr);
    shell.SetServerNames(nullptr, "y");
    EXPECT_EQ(std::u16string(shell.GetServerName()), u"");
    shell.SetServerNames("a*b*", "*c");
    EXPECT_EQ(std::u16string(shell.GetServerName()), u"ab");
    EXPECT_EQ(std::u16string(shell.GetAreaName()), u"c");
    shell.SetServerNames("zz", "ww");
    EXPECT_EQ(std::u16string(shell.GetServerName()), u"ab");
    EXPECT_EQ(std::u16string(shell.GetAreaName()), u"c");
    // "**" runs and a name of stars only.
    CNUIShellDlg other;
    other.SetServerNames("**s**", "***");
    EXPECT_EQ(std::u16string(other.GetServerName()), u"s");
    EXPECT_EQ(std::u16string(other.GetAreaName()), u"");
}

TEST_F(NUIShellDlgTest, ResultMessagesByCode)
{
    LoadTexts({26732, 26733, 15317, 26734, 26735, 26736, 26737, 26738, 35288, 35289, 35290});
    CNUIShellDlg shell;
    const uint32_t expected[] = {0, 26732, 26733, 15317, 26734, 26735, 26736, 26737, 26738, 35288, 35289, 35290, 0, 0};
    for (uint16_t code = 0; code < std::size(expected); ++code)
    {
        m_balls.Empty();
        shell.ShowResultMsg(code);
        const std::vector<std::u16string> balls = Balls();
        if (expected[code])
            EXPECT_EQ(balls, std::vector<std::u16string>{hudtest::TextOf(expected[code])}) << code;
        else
            EXPECT_TRUE(balls.empty()) << code;
    }
    m_balls.Empty();
    shell.ShowResultMsg(0xFFFF);
    EXPECT_TRUE(Balls().empty());
}

// Escape in the active game window closes the options panel but not the system menu; the
// close-all reports whether it closed anything.
TEST_F(NUIShellDlgTest, EscapeClosesTheOpenDialogs)
{
    clienttest::RoomStates mng;
    CNUIShellDlg shell;
    CNUISystemMenu menu;
    CNUIOptionWnd control;
    menu.ShowWindow(1);
    CNUIControl::ShowPanel(1);
    const int savedActive = g_bGameActive;

    g_bGameActive = 0;
    plat::SetKeyDown(27, true);
    mng.GetKBMng()->Refresh();
    shell.uicore_task();
    EXPECT_EQ(CNUIControl::IsCurTabShown(), 1);  // the game window is not active

    g_bGameActive = 1;
    shell.uicore_task();
    EXPECT_EQ(CNUIControl::IsCurTabShown(), 0);
    EXPECT_EQ(menu.IsShown(), 1);
    plat::SetKeyDown(27, false);
    mng.GetKBMng()->Refresh();
    g_bGameActive = savedActive;

    EXPECT_EQ(CloseOpenDialogs(0), 0);
    EXPECT_EQ(CloseOpenDialogs(1), 1);
    EXPECT_EQ(menu.IsShown(), 0);
    EXPECT_EQ(CloseAllDialogs(1), 0);
}

// The countdown's Escape goes no further than the countdown: its cancel report lasts until the
// shell's next frame, so the next Escape is the world's again.
TEST_F(NUIShellDlgTest, AnExitCountdownCancelLastsOneFrame)
{
    clienttest::RoomStates mng;
    CNUIShellDlg shell;
    CNUIExitCountdown countdown;
    countdown.KeyDown(27);
    EXPECT_EQ(countdown.TakeCancelled(0), 1);
    shell.uicore_task();
    EXPECT_EQ(countdown.TakeCancelled(0), 0);
}

// Low video memory: text 34975 as a ball on every entry; a missing library counts 0 MiB
// after one box.
TEST_F(NUIShellDlgTest, EnteringWarnsOfLowVideoMemory)
{
    LoadTexts({34975});
    CNUIShellDlg shell;
    plat::ModuleTest_Withdraw("ddraw.dll", true);
    Vantor_GetCfg()->eResolution = VANTOR_RES_800X600X32;
    EXPECT_EQ(shell.LoadUILayout(), 1);
    EXPECT_TRUE(Balls().empty());
    shell.SaveUILayoutAndClose();
    Vantor_GetCfg()->eResolution = VANTOR_RES_1024X768X32;
    shell.LoadUILayout();
    EXPECT_EQ(Balls(), std::vector<std::u16string>{u"T34975"});
    EXPECT_EQ(plat::MessageBoxCalls().size(), 2u);  // one box each entry
    shell.SaveUILayoutAndClose();
}

// Leaving the game forgets the proposals that reached the player.
TEST_F(NUIShellDlgTest, LeavingClearsTheStoredProposals)
{
    CNUIShellDlg shell;
    CNUIProposeReply reply;
    SProposeInfo info;
    info.strName = u"suitor";
    info.dwID = 7;
    reply.AddProposal(info);
    ASSERT_EQ(reply.GetProposals().size(), 1u);
    EXPECT_EQ(shell.LoadUILayout(), 1);
    shell.SaveUILayoutAndClose();
    EXPECT_TRUE(reply.GetProposals().empty());
    EXPECT_EQ(reply.GetShownID(), 0xFFFFFFFFu);
}

// Entering and leaving: the in-game flag, the online-time cell zeroed, the user files named
// from the safe account name inside their folders.
TEST_F(NUIShellDlgTest, LeavingWritesThePerUserFilesInsideTheirFolders)
{
    UseBaseFolder();
    namespace fs = std::filesystem;
    const struct
    {
        const char16_t* account;
        const char* userFile;  // under "User/", null for none
        bool uiFile;
    } cases[] = {
        {u"alice", "alice.cfg", true},
        {u"../evil", "___evil.cfg", true},
        {u"a/b:c", "a_b_c.cfg", true},
        {u"abcdefghijklmnopqrs", "abcdefghijklmnopqrs.cfg", true},
        {u"", nullptr, false},
        {u"\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d\u4e2d", nullptr, false},  // 22 bytes
    };
    for (const auto& c : cases)
    {
        CNUIShellDlg shell;
        shell.SetAccountName(c.account);
        EXPECT_EQ(shell.LoadUILayout(), 1);
        EXPECT_EQ(shell.IsUILayoutLoaded(), 1);
        *GetOnlineTimeNoticeCell() = 77;
        shell.SaveUILayoutAndClose();
        EXPECT_EQ(shell.IsUILayoutLoaded(), 0);
        EXPECT_EQ(*GetOnlineTimeNoticeCell(), 0u);
        if (c.userFile)
        {
            EXPECT_TRUE(fs::exists(fs::path(m_dir.Path()) / "User" / c.userFile)) << c.userFile;
        }
        EXPECT_EQ(g_WindowIni.GetPath().empty(), !c.uiFile);
    }
    // Nothing was written outside the base folder's own sub-folders.
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.Path()))
    {
        if (!entry.is_regular_file()) continue;
        const std::string folder = entry.path().parent_path().filename().string();
        EXPECT_TRUE(entry.path().filename() == "texts.bin" || folder == "User" || folder == "UI" ||
                    folder == "RadarSave")
            << entry.path();
    }
}

// The camera is kept per character: entering reads the section named by the character chosen
// at select, leaving writes it there, and another character keeps its own.
TEST_F(NUIShellDlgTest, EachCharacterKeepsItsCameraInTheUserFile)
{
    UseBaseFolder();
    CMainMenuData menu;
    ASSERT_EQ(CMainMenuData::GetMenuData(), &menu);
    const char16_t* names[2] = {u"Ann", u"Bo"};
    for (int slot = 0; slot < 2; ++slot)
    {
        menu.m_Characters[slot].bUsed = 1;
        std::memcpy(menu.m_Characters[slot].Record + 2, names[slot],
                    2 * std::char_traits<char16_t>::length(names[slot]));
    }
    SConfigUI& ui = g_CfgMirvane.m_UI;
    const SConfigUI savedUI = ui;
    const int32_t kinds[2] = {1, 2};
    const float zooms[2] = {9.5f, 21.0f};
    CNUIShellDlg shell;
    shell.SetAccountName(u"acct");
    for (int slot = 0; slot < 2; ++slot)
    {
        ui.CurrentRole = slot;
        shell.LoadUILayout();
        ui.ui_EyeType = kinds[slot];
        ui.EyeCurrentZoom = zooms[slot];
        shell.SaveUILayoutAndClose();
    }
    for (int slot : {0, 1, 0})
    {
        ui.CurrentRole = slot;
        ui.ui_EyeType = 0;
        ui.EyeCurrentZoom = 0.0f;
        shell.LoadUILayout();
        EXPECT_EQ(ui.ui_EyeType, kinds[slot]) << slot;
        EXPECT_FLOAT_EQ(ui.EyeCurrentZoom, zooms[slot]) << slot;
        shell.SaveUILayoutAndClose();
    }
    const std::string file = m_dir.File("User/acct.cfg");
    char zoom[32] = {};
    GetPrivateProfileStringA("Bo", "EyeCurrentZoom", "", zoom, sizeof(zoom), file.c_str());
    EXPECT_FLOAT_EQ(std::stof(zoom), 21.0f);
    ui = savedUI;
}

// Every entry binds the game's keys on the mouse input, whatever became of the quick bar.
TEST_F(NUIShellDlgTest, EnteringBindsTheGameKeys)
{
    CMouseInput mouse;
    int count = 0;
    const SShortcutFunctionInfo* list = mouse.GetShortCut().GetFunctionList(count);
    ASSERT_EQ(count, 180);
    EXPECT_EQ(list[70].pFunc, nullptr);
    CNUIShellDlg shell;
    shell.LoadUILayout();
    for (int id : {66, 68, 70, 72, 78, 92})
    {
        EXPECT_NE(list[id].pFunc, nullptr) << id;
        EXPECT_EQ(list[id].pFunc, list[id + 1].pFunc) << id;
    }
    shell.SaveUILayoutAndClose();
}

// The chat input waits for Enter from the first entry on: hidden, it leaves the keyboard to
// the game's keys, and the Enter key the entry bound shows it with the keyboard.
TEST_F(NUIShellDlgTest, TheChatInputWaitsForEnterFromTheFirstEntryOn)
{
    LoadTexts({15299, 15300, 35284, 35285});
    CUICore core;
    ASSERT_EQ(core.Build(nullptr), 1);
    const auto layouts = chattest::LoadChatLayouts(m_dir.File("UIResource.dat"));
    CNUIChatDlgMng chat;
    CMouseInput mouse;
    CNUIShellDlg shell;
    shell.LoadUILayout();
    ASSERT_NE(chat.GetChatInput().GetEdit(), nullptr);
    EXPECT_EQ(chat.IsInputShown(), 0);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), nullptr);
    mouse.GetShortCut().DealShortcut(VK_RETURN, 0);
    EXPECT_EQ(chat.IsInputShown(), 1);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), chat.GetChatInput().GetEdit());
    shell.SaveUILayoutAndClose();
    CUIWndBase::SetCurEditBox(nullptr);
}

namespace
{
// The shell's requests to other players and the start-up requests, over a player data.
class NUIShellApplyTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_savedBalls = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
        m_data = std::make_unique<CPlayerData>();
        ASSERT_EQ(m_wnd.Create(), 0);  // the player data's messages become balls
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        DrainQueue();
    }
    void TearDown() override
    {
        DrainQueue();
        g_SysGobals.nRunMode = m_savedMode;
        m_data.reset();
        m_balls.reset();
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        HudFixture::TearDown();
    }
    std::vector<std::u16string> Balls() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i)
            out.emplace_back(b->m_strText.GetString());
        return out;
    }
    // The system messages queued, as "id p1 p2 p3".
    static std::vector<std::string> DrainQueue()
    {
        std::vector<std::string> out;
        for (const systest::QueuedPack& pack : systest::DrainSysMsgQueue())
            out.push_back(std::to_string(pack.id) + " " + std::to_string(pack.param1) + " " +
                          std::to_string(pack.param2) + " " + std::to_string(pack.param3));
        return out;
    }
    // A listed application of the kind to the player: the next one of the same kind to the
    // same player is refused by the player data with text 15389 (how a test sees it arrive).
    void MarkSent(int kind, DWORD id)
    {
        SApplyInfo* slot = m_data->GetSentApply(kind);
        slot->SetType(kind);
        slot->SetGlobleID(id);
        slot->SetCRID(id);
        slot->SetName(u"bo");
    }

    systest::TestModuleMng m_mng;
    const int m_savedMode = g_SysGobals.nRunMode;
    CUIWindowMng m_wnd;
    CUIMessageBallMng* m_savedBalls = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    std::unique_ptr<CPlayerData> m_data;
};
}  // namespace

// A team invitation: refused by a member who does not lead (15375) and by a full team
// (15373); the player data receives the rest with the same values.
TEST_F(NUIShellApplyTest, TeamInvitationNeedsTheLeaderAndRoom)
{
    LoadTexts({15375, 15373, 15389});
    CNUIShellDlg shell;
    CNUITeammate team;
    const struct
    {
        int members, leader;
        std::u16string ball;
    } cases[] = {
        {2, 0, u"T15375"},
        {19, 1, u"T15373"},
        {18, 1, u"T15389"},  // reaches the player data
        {0, 0, u"T15389"},   // no team yet
    };
    for (const auto& c : cases)
    {
        m_balls->Empty();
        team.SetMembers(c.members, c.leader);
        MarkSent(0, 77);
        shell.ApplyToPlayer(77, 77, 0, u"bo");
        const std::vector<std::u16string> balls = Balls();
        ASSERT_FALSE(balls.empty()) << c.members;
        EXPECT_EQ(balls.front().substr(0, c.ball.size()), c.ball) << c.members;
    }
}

// While a task record of group 2 and status 1 is listed the invitation waits for the box:
// text 34972, a line break and 34999, the first id as the box's data; OK sends, Cancel drops.
TEST_F(NUIShellApplyTest, TeamInvitationDuringATeamTaskAsksFirst)
{
    LoadTexts({34972, 34999, 15389});
    CUIMessageBoxDlg boxes;
    CNUIShellDlg shell;
    CNUITaskList tasks;
    tasks.AddRecord(9, 2, 0);
    MarkSent(0, 77);
    shell.ApplyToPlayer(77, 77, 0, u"bo");
    EXPECT_EQ(boxes.GetMessageBoxNumb(), 0);  // status 0: sent at once
    EXPECT_EQ(Balls().size(), 1u);

    tasks.AddRecord(10, 2, 1);
    for (const DWORD key : {27u, 13u})
    {
        m_balls->Empty();
        shell.ApplyToPlayer(77, 77, 0, u"bo");
        CUICtrlMessageBox* box = boxes.GetLogicMessageBox();
        ASSERT_EQ(boxes.GetMessageBoxNumb(), 1);
        EXPECT_EQ(box->GetData(), 77u);
        EXPECT_EQ(std::u16string(box->GetLabel()->GetLabelString().GetString()), u"T34972\r\nT34999");
        EXPECT_TRUE(Balls().empty());
        box->KeyDown(key);
        EXPECT_EQ(Balls().size(), key == 13 ? 1u : 0u) << key;
    }
}

// Kinds 3 and 4 to a player of another server group show 35691 with the name; other kinds
// and other players reach the player data.
TEST_F(NUIShellApplyTest, FriendRequestsToAnotherServerGroupAreRefused)
{
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(m_dir.File("t.bin").c_str(), {{35691, u"no &001!"}}, error)) << error;
    ASSERT_GT(Quillet_LoadRes(m_dir.File("t.bin").c_str()), 0);
    CNUIShellDlg shell;
    CNUIChatDlgMng chat;
    chat.AddOtherServerID(50);
    chat.AddOtherServerID(40);
    for (int kind : {3, 4})
    {
        m_balls->Empty();
        shell.ApplyToPlayer(50, 50, kind, u"eve");
        EXPECT_EQ(Balls(), std::vector<std::u16string>{u"no eve!"}) << kind;
        EXPECT_EQ(m_data->GetSentApply(kind)->GetGlobleID(), DWORD(-1)) << kind;
    }
    shell.ApplyToPlayer(41, 41, 4, u"ann");
    EXPECT_EQ(m_data->GetSentApply(4)->GetGlobleID(), 41u);
    shell.ApplyToPlayer(50, 60, 2, u"eve");
    EXPECT_EQ(m_data->GetSentApply(2)->GetGlobleID(), 50u);
    EXPECT_EQ(m_data->GetSentApply(2)->GetCRID(), 60u);
}

// Result codes 7 and 8 free the player's own trade request (slot 2) before the ball.
TEST_F(NUIShellApplyTest, TradeAnswersFreeTheSentTradeRequest)
{
    CNUIShellDlg shell;
    for (uint16_t code : {7, 8})
    {
        MarkSent(2, 5);
        MarkSent(3, 5);
        shell.ShowResultMsg(code);
        EXPECT_EQ(m_data->GetSentApply(2)->GetGlobleID(), DWORD(-1)) << code;
        EXPECT_EQ(m_data->GetSentApply(3)->GetGlobleID(), 5u) << code;
    }
    CNUITeamAsk ask;
    MarkSent(2, 5);
    shell.ShowResultMsg(6);
    EXPECT_EQ(m_data->GetSentApply(2)->GetGlobleID(), 5u);
    shell.ShowResultMsg(8);
    EXPECT_EQ(m_data->GetSentApply(2)->GetGlobleID(), DWORD(-1));
    EXPECT_EQ(ask.GetRowCount(), 1);  // the friend request of slot 3 stays listed
}

// The start-up requests run once per entry: depot numbers, the panels in order, the
// cool-downs, then the offline-message dialog.
TEST_F(NUIShellApplyTest, StartupRequestsRunOncePerEntry)
{
    CNUIShellDlg shell;
    CNUILeaveWord leaveWord;
    shell.RequestStartupPanels();
    EXPECT_EQ(shell.IsStartupRequested(), 1);
    const std::vector<std::string> sent = DrainQueue();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
              (std::vector<std::string>{"4531 1 0 0", "4531 16 0 0", "4531 17 0 0", "4531 18 0 0"}));
    // The offline-message window asks for its persons last.
    EXPECT_EQ(sent[sent.size() - 2], "4380 65535 65535 65535");
    EXPECT_EQ(sent.back(), "18134 0 65535 65535");

    shell.RequestStartupPanels();
    EXPECT_TRUE(DrainQueue().empty());
}

// Close-all walks the dialogs: each shown one is hidden or told to close, with the player
// data's panels closed and the servers' close requests sent; 1 only when it closed something.
TEST_F(NUIShellApplyTest, CloseAllHidesTheOpenDialogsInOrder)
{
    hudtest::AudioGuard audio;
    CNUIShellDlg shell;
    CStallPrepareDlg prepare;
    CStallRestoreDlg restore;
    kvtest::LayoutWriter layouts;
    bagtest::AddBagLayout(layouts);
    boardtest::AddCallboardLayouts(layouts);
    bagtest::BagUI ui;
    ui.Build(layouts, m_dir.File("UIResource.dat"));
    CNUIItem bag;
    ASSERT_EQ(bag.Create(), 1);
    CNUISkill skill;
    CStallInfoDlg info;
    CStallBuyItemsDlg buy;
    const int32_t savedVersion = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 3;
    CCallboardDlg board;
    ASSERT_EQ(board.InitDialog(), 1);
    gFormulaParaSet.g_CustomVersion = savedVersion;
    CNUIHelp help;
    CNUIRechargeActivity recharge;
    CNUIRewardTaskDlg reward;
    CNUIEquipForgeGroup forge;
    CNpcChatDlg npcChat;
    npcChat.ShowWindow(1);
    prepare.ShowWindow(1);
    bag.ShowWindow(1);
    skill.Show(1);
    info.ShowWindow(1);
    buy.ShowWindow(1);
    board.ShowOnFirstTab(1);
    help.ShowWindow(1);
    recharge.ShowWindow(1);
    reward.ShowWindow(1);
    forge.Open(1);

    EXPECT_EQ(CloseAllDialogs(0), 1);
    EXPECT_EQ(forge.IsOpen(), 0);
    EXPECT_EQ(restore.IsShown(), 1);
    EXPECT_EQ(skill.IsShown(), 0);
    EXPECT_EQ(reward.IsShown(), 0);
    EXPECT_EQ(npcChat.IsShown(), 0);
    EXPECT_EQ(prepare.IsShown(), 0);
    EXPECT_EQ(recharge.IsShown(), 0);
    EXPECT_EQ(bag.IsShown(), 0);
    EXPECT_EQ(board.IsShown(), 0);
    EXPECT_EQ(help.IsShown(), 0);
    std::vector<std::string> requests;
    for (const std::string& line : DrainQueue())
        if (line.rfind("4278", 0) != 0 && line.rfind("4257", 0) != 0) requests.push_back(line);
    EXPECT_EQ(requests, (std::vector<std::string>{"4273 65535 65535 65535", "4304 1 65535 65535", "4269 1 65535 65535",
                                                  "4317 3 65535 65535", "4317 3 65535 65535"}));
    // The stall windows close when the server answers.
    EXPECT_EQ(info.IsShown(), 1);
    info.ShowWindow(0);
    buy.ShowWindow(0);
    EXPECT_EQ(CloseAllDialogs(0), 0);
}

// A later entry shows the standing HUD (the quick bar's up window only at width 800) and
// creates nothing again; a leave drops the hireling flag and the player data's state.
TEST_F(NUIShellApplyTest, LaterEntriesShowTheStandingHud)
{
    UseBaseFolder();
    CNUIShellDlg shell;
    shell.SetAccountName(u"hud");
    hudtest::AudioGuard audio;
    CUICore core;
    ASSERT_EQ(core.Build(nullptr), 1);
    kvtest::LayoutWriter writer;
    hudtest::AddQuickBarLayouts(writer);
    bagtest::AddBagLayout(writer);
    itemtest::AddNumInputLayout(writer);
    const auto layouts = hudtest::ParseLayouts(writer, m_dir.File("UIResource.dat"));
    CNUIQuickBar bar;
    CQuickBarUpWin& up = bar.GetUpWin();
    CQuickBarLeftWin& left = bar.GetLeftWin();
    CQuickBarRightWin& right = bar.GetRightWin();
    CNUIHireling hireling;
    CNUIPlayerAbnormityDlg abnormity;
    CNUIItem bag;
    CInputNumDlg input;
    const ENUM_VANTOR_RESOLUTION saved = g_CfgMirvane.m_VantorCfg.eResolution;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_800X600X32;
    ASSERT_EQ(m_mng.GetWinCx(), 800u);  // the module manager's width counts

    C2DBillboardMng plates;
    C2DBillboardMngBase* const savedPlates = C2DBillboardMngBase::m_pInstance;
    C2DBillboardMngBase::m_pInstance = &plates;

    shell.LoadUILayout();
    EXPECT_EQ(bar.IsLaidOut(), 1);  // the first entry lays the bar out; it shows itself
    EXPECT_EQ(bag.IsCreated(), 1);  // the bag and the number input are built from their layouts
    EXPECT_EQ(bag.IsShown(), 0);
    EXPECT_NE(input.GetChild(3), nullptr);
    EXPECT_EQ(hudtest::Shown(up), 0);  // the standing HUD is not shown by the shell
    EXPECT_EQ(plates.GetBillboardMngState(), 1);
    hireling.SetHasHireling(1);
    MarkSent(3, 5);
    abnormity.GetKindTables().picture[3] = 1;
    ASSERT_NE(abnormity.GetPanel().AddState(3), nullptr);
    shell.SaveUILayoutAndClose();
    EXPECT_EQ(m_data->GetSentApply(3)->GetGlobleID(), DWORD(-1));
    EXPECT_EQ(plates.GetBillboardMngState(), 0);
    EXPECT_EQ(hireling.HasHireling(), 0);
    EXPECT_EQ(abnormity.GetPanel().count, 0);  // the states are dropped on leaving

    shell.LoadUILayout();
    EXPECT_EQ(hudtest::Shown(bar), 1);
    EXPECT_EQ(hudtest::Shown(up), 1);
    EXPECT_EQ(hudtest::Shown(left) + hudtest::Shown(right) + hireling.IsShown(), 0);
    shell.SaveUILayoutAndClose();

    hireling.SetHasHireling(1);
    shell.LoadUILayout();
    EXPECT_EQ(hireling.HasHireling(), 1);  // kept; the bar shows once its layout is loaded
    shell.SaveUILayoutAndClose();
    C2DBillboardMngBase::m_pInstance = savedPlates;
    g_CfgMirvane.m_VantorCfg.eResolution = saved;
    g_PathMng = CPathMng();
}

// Without a module manager the configured resolution's width picks the quick bar's windows.
TEST_F(NUIShellDlgTest, HudWidthFromTheConfiguredResolution)
{
    ASSERT_EQ(CModuleMng::GetModuleMng(), nullptr);
    hudtest::AudioGuard audio;
    CUICore core;
    ASSERT_EQ(core.Build(nullptr), 1);
    CNUIShellDlg shell;
    CQuickBarUpWin up;
    CQuickBarLeftWin left;
    CQuickBarRightWin right;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1024X768X32;
    shell.ShowHudDialogs();
    EXPECT_EQ(hudtest::Shown(up) * 100 + hudtest::Shown(left) * 10 + hudtest::Shown(right), 11);
    left.ShowWindow(0);
    right.ShowWindow(0);
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_800X600X32;
    shell.ShowHudDialogs();
    EXPECT_EQ(hudtest::Shown(up) * 100 + hudtest::Shown(left) * 10 + hudtest::Shown(right), 100);
}
