#include <gtest/gtest.h>

#include "client/hud/NUITaskList.h"
#include "client/items/DepotDlg.h"
#include "client/social/NUIOtherPlayerMng.h"
#include "client/tests/hud/task_list_layout.h"
#include "client/tests/modules/room_states.h"
#include "client/tests/player/player_world.h"
#include "netclient/MapMsgProcess.h"
#include "system/camera/GameEye.h"
#include "testing/temp_dir.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "win32/keyboard.h"
#include "win32ui/messages.h"
#include "win32ui/window.h"

namespace
{
using playertest::DrainSent;
using playertest::PlayerWorld;
using playertest::TestSoldier;
using playertest::TestUnit;

class CheckerExFrame : public PlayerWorld
{
protected:
    CheckerExFrame()
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "CheckerExTestWindow";
        RegisterClassExA(&wc);
        m_window = CreateWindowExA(0, "CheckerExTestWindow", "game", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                   nullptr, nullptr, nullptr);
        m_states.SetMainWnd(m_window);
        m_states.Enter(MODULE_GAME);
        m_savedActive = g_bGameActive;
        g_bGameActive = 1;
        m_checker.ReceiveMsg(CCheckerEx::kMsgMouseMoved, 0, (300 << 16) | 400);
    }
    ~CheckerExFrame() override
    {
        g_bGameActive = m_savedActive;
        m_states.SetMainWnd(nullptr);
        DestroyWindow(m_window);
    }
    // The analysed command as the frame step would leave it.
    void Analyse() { m_checker.AnalyzeCmd(&Cmd(), &m_checker.GetRightCmd(), &m_checker.AnalysedProduced(), nullptr); }
    SDefaultCommand& Cmd() { return m_checker.GetAnalysedCmd(); }

    clienttest::RoomStates m_states;
    HWND m_window = nullptr;
    int m_savedActive = 0;
};

TEST_F(CheckerExFrame, BothSingletonsAndTheMapCallbackAreTheController)
{
    // The fixture's controller came first.
    EXPECT_EQ(CChecker::s_pChecker, static_cast<CChecker*>(&m_checker));
    EXPECT_EQ(CPlayerData::s_pPlayerData, static_cast<CPlayerData*>(&m_checker));
    CGameEye eye;
    g_nAutoPathState = 2;
    ASSERT_NE(CMapMsgProcess::m_pMapMsgProcess, nullptr);
    EXPECT_TRUE(CMapMsgProcess::m_pMapMsgProcess->DoVoidFuncCallback());
    EXPECT_EQ(g_nAutoPathState, 0);
    EXPECT_EQ(m_checker.OnPlayerAttackOther(77, 0), 0);
    EXPECT_EQ(m_checker.GetLastAttackerCRID(), 77u);
}

TEST_F(CheckerExFrame, MessagesAreConsumedWhileTheWindowIsInactive)
{
    g_bGameActive = 0;
    m_checker.SetGround(20.5f, 12.5f);
    Analyse();
    EXPECT_EQ(m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0), 1);
    EXPECT_TRUE(DrainSent().empty());
    g_bGameActive = 1;
    CUIWndBase::SetMouseOnWindow(1);
    EXPECT_EQ(m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0), 1);
    EXPECT_TRUE(DrainSent().empty());
    CUIWndBase::SetMouseOnWindow(0);
}

TEST_F(CheckerExFrame, AGroundClickSendsTheMoveAndClearsTheCommand)
{
    m_checker.SetGround(20.5f, 12.5f);
    Analyse();
    EXPECT_EQ(m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0), 1);
    const auto sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18107);
    ASSERT_EQ(sent[0].words.size(), 5u);
    EXPECT_EQ(sent[0].words[0], 112u);
    EXPECT_EQ(sent[0].words[1], m_player.GetCRID());
    EXPECT_FLOAT_EQ(playertest::Param(sent[0], 0), 20.5f);
    EXPECT_EQ(Cmd().m_dwCmdID, 0u);
    EXPECT_EQ(m_checker.ReceiveMsg(CCheckerEx::kMsgLButtonReleased, 0, 0), 1);

    // Outside the client rectangle nothing happens.
    m_checker.ReceiveMsg(CCheckerEx::kMsgMouseMoved, 0, (700 << 16) | 900);
    Analyse();
    m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(DrainSent().empty());
}

TEST_F(CheckerExFrame, TheFirstClickOnAUnitOnlySelectsIt)
{
    TestUnit monster(1100);
    m_world.Place(&monster, 14.5f, 10.5f);
    m_checker.SetGround(14.5f, 10.5f);
    m_checker.SetModifiers(0, 0, 0x80);  // Alt: a move
    Analyse();
    m_checker.SetBeActiveUnitCRID(monster.GetCRID());
    m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(m_checker.GetBeSelectUnitCRID(), monster.GetCRID());
    EXPECT_TRUE(DrainSent().empty());
    // Selecting a unit resets the last attacker.
    EXPECT_EQ(m_checker.GetLastAttackerCRID(), CChecker::kNone);

    // Selected: the talk goes out.
    m_checker.SetModifiers(0, 0, 0);
    Analyse();
    m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0);
    const auto sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].words[0], 177u);
    EXPECT_EQ(sent[0].words[2], monster.GetCRID());
}

TEST_F(CheckerExFrame, PickModesEndWithTheClickOrARightClick)
{
    TestSoldier other;
    m_world.Place(&other, 12.5f, 10.5f);
    CNUIOtherPlayerMng view;
    m_checker.SetAbsCmd_LookOtherPlayer();
    m_checker.SetBeActiveUnitCRID(other.GetCRID());
    m_checker.SelectUnit(other.GetCRID());
    Analyse();
    m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(view.IsShown(), 1);
    EXPECT_EQ(view.GetTargetCRID(), other.GetCRID());
    EXPECT_EQ(m_checker.IsAbsCmd(), 0);

    m_checker.SetAbsCmd_AskTeam();
    EXPECT_EQ(m_checker.ReceiveMsg(WM_RBUTTONUP, 0, 0), 1);
    EXPECT_EQ(m_checker.IsAbsCmd(), 0);
    EXPECT_EQ(Cmd().m_dwCmdID, 0u);
}
}  // namespace

namespace
{
SPDItem HeldItem(int kind, uint8_t protection)
{
    SPDItem item;
    item.SetType(kind);
    item.m_dwExcelID = 600;
    item.m_nKVID = 600;
    item.m_byFlag[1] = protection;
    return item;
}

TEST_F(CheckerExFrame, AClickWithAHeldItemDropsItAsksFirstOrOnlySounds)
{
    // Drop requests (system message 4213) sent since the last look.
    const auto drops = []
    {
        int n = 0;
        for (const auto& sent : DrainSent()) n += sent.id == 4213 ? 1 : 0;
        return n;
    };
    kvtest::TempDir dir;
    const auto layouts = hudtest::LoadTaskListLayout(dir.File("UIResource.dat"));
    CNUITaskList tasks;
    ASSERT_EQ(tasks.Create(), 1);
    tasks.ShowWindow(1);
    DrainSent();  // the task list asks for its records
    CDepotDlg depot;
    SPDItem protectedItem = HeldItem(5, 2);  // bit 1 without bit 2: asks first
    ASSERT_EQ(m_checker.InsertItem(&protectedItem), S_OK);
    m_checker.SetGround(20.5f, 12.5f);
    Analyse();
    EXPECT_EQ(m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0), 1);
    EXPECT_TRUE(DrainSent().empty());  // no drop, never a move

    // The depot window open: only the item sound. (Protection 1 asks nothing and, unlike 0,
    // does not send the drop to the item table, which has no row for the test item.)
    m_checker.GetMousePDItem()->m_byFlag[1] = 1;
    CUICore core;  // a window shows in the UI core's layers
    ASSERT_EQ(core.Build(nullptr), 1);
    depot.ShowWindow(1);
    ASSERT_EQ(depot.IsShown(), 1);
    m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(drops(), 0);
    depot.ShowWindow(0);

    // Dropped at once; the task list is refreshed.
    m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(drops(), 1);
    EXPECT_GT(tasks.GetRedrawCount(), 0);

    // A right click drops only a held item of kind 42, which is deleted without a request.
    m_checker.ReceiveMsg(WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(drops(), 0);
    ASSERT_NE(m_checker.GetMousePDItem(), nullptr);
    m_checker.GetMousePDItem()->SetType(42);
    m_checker.ReceiveMsg(WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(drops(), 0);
}
}  // namespace

namespace
{
TEST_F(CheckerExFrame, TheFrameStepReadsTheModifiersAndAnalysesEveryFrame)
{
    plat::ClearKeyboardState();
    plat::SetKeyDown(VK_SHIFT, true);
    m_states.GetKBMng()->Refresh();
    m_checker.SetGround(20.5f, 12.5f);
    EXPECT_EQ(m_checker.FrameMove(), 0);
    EXPECT_EQ(m_checker.GetShiftState(), 0x80u);
    EXPECT_EQ(m_checker.GetCtrlState(), 0u);
    EXPECT_EQ(Cmd().m_dwCmdID, 212u);
    EXPECT_EQ(CUIWndBase::GetSenceMouseID(), 24);

    plat::ClearKeyboardState();
    m_states.GetKBMng()->Refresh();
    EXPECT_EQ(m_checker.FrameMove(), 0);
    EXPECT_EQ(m_checker.GetShiftState(), 0u);
    EXPECT_EQ(Cmd().m_dwCmdID, 112u);
    EXPECT_EQ(m_checker.IsAnalysedProduced(), 1);
    EXPECT_EQ(CUIWndBase::GetSenceMouseID(), 0);
}
}  // namespace
