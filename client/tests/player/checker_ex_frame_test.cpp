#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "brelix/IndexLib.h"
#include "client/console/ConsoleTestCmd.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/items/bag/DepotDlg.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/task_list_layout.h"
#include "netclient/MapMsgProcess.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "testing/temp_dir.h"
#include "ui/core/CursorManager.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/2DBillboardMng.h"
#include "win32/keyboard.h"
#include "win32ui/cursor.h"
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
    m_checker.ReceiveMsg(WM_LBUTTONDOWN, 0, (700 << 16) | 900);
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

// A unit standing in a box of the world, hit by the segments crossing it.
class BoxedUnit : public TestUnit
{
public:
    BoxedUnit(float x, float z)
    {
        m_Box.AddPoint(D3DXVECTOR3(x - 0.5f, 0.0f, z - 0.5f));
        m_Box.AddPoint(D3DXVECTOR3(x + 0.5f, 2.0f, z + 0.5f));
    }
    const SBoundBox* GetBoundBox() const override { return &m_Box; }

private:
    SBoundBox m_Box;
};

// A press acts on what lies under its own point, not on what the last frame step saw: the
// mouse moved onto a unit (from over a window, or from the ground before it) and pressed
// before the next frame selects the unit and acts on it; a right release takes the unit under
// it; a press on the ground walks to the press's point.
TEST_F(CheckerExFrame, APressBeforeTheNextFrameActsOnWhatLiesUnderIt)
{
    CMouseInput mouse;
    CGameEye eye;
    // Looking down at 45 degrees from (16, 5, 2): the middle of the screen sees the ground at
    // (16, 7), where the unit stands; lower on the screen the ground before it.
    const D3DXVECTOR3 from(16, 5, 2), down(0, -1, 1);
    eye.SetPos(&from, 0);
    eye.SetDirection(&down, nullptr, 1);
    float w = 0, h = 0;
    CGameEye::GetScreenSize(w, h);
    const int x = static_cast<int>(w) / 2, y = static_cast<int>(h) / 2;
    ASSERT_LT(y + 150, 600);  // within the window
    const auto at = [](int px, int py) { return static_cast<int>((static_cast<uint32_t>(py) << 16) | px); };
    BoxedUnit unit(16.0f, 7.0f);
    m_world.Place(&unit, 16.0f, 7.0f);
    unit.SetVisibled(1);

    for (const bool overWindow : {true, false})
    {
        SCOPED_TRACE(overWindow ? "from over a window" : "from the ground");
        m_checker.UnBeSelectUnitCRID();
        m_world.StepDisplay(1000);  // no hover left over
        // The last frame: the mouse below the unit, on the ground or over a window.
        SetCursorPos(x, y + 150);
        CUIWndBase::SetMouseOnWindow(overWindow ? 1 : 0);
        ASSERT_EQ(m_checker.FrameMove(), 0);
        ASSERT_EQ(m_checker.GetBeActiveUnitCRID(), CChecker::kNone);
        // Moved onto the unit and pressed: the interface saw the press over no window.
        CUIWndBase::SetMouseOnWindow(0);
        SetCursorPos(x, y);
        EXPECT_EQ(m_checker.ReceiveMsg(WM_LBUTTONDOWN, MK_LBUTTON, at(x, y)), 1);
        EXPECT_EQ(m_checker.GetBeSelectUnitCRID(), unit.GetCRID());
        // A unit that is no enemy is talked to at once.
        const auto sent = DrainSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].words[0], 177u);
        EXPECT_EQ(sent[0].words[2], unit.GetCRID());
        m_checker.ReceiveMsg(CCheckerEx::kMsgLButtonReleased, 0, 0);
    }

    // A right release likewise: the last frame saw the ground before the unit, the release
    // came over it, and the unit under the release is the one the right button's skill takes.
    m_checker.UnBeSelectUnitCRID();
    m_world.StepDisplay(1000);
    SetCursorPos(x, y + 150);
    ASSERT_EQ(m_checker.FrameMove(), 0);
    ASSERT_EQ(m_checker.GetBeActiveUnitCRID(), CChecker::kNone);
    SetCursorPos(x, y);
    EXPECT_EQ(m_checker.ReceiveMsg(WM_RBUTTONUP, 0, at(x, y)), 1);
    EXPECT_EQ(m_checker.GetBeActiveUnitCRID(), unit.GetCRID());
    EXPECT_NEAR(m_checker.GetPickedPoint().z, 7.0f, 0.5f);
    EXPECT_TRUE(DrainSent().empty());  // no right skill: nothing is sent

    // Without the unit: the last frame saw the ground before it, the press came at (16, 7).
    unit.SetVisibled(0);
    m_checker.UnBeSelectUnitCRID();
    m_world.StepDisplay(1000);  // the hover has run out
    SetCursorPos(x, y + 150);
    ASSERT_EQ(m_checker.FrameMove(), 0);
    ASSERT_LT(m_checker.GetPickedPoint().z, 6.0f);
    m_checker.ReceiveMsg(WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
    const auto sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].words[0], 112u);
    EXPECT_NEAR(playertest::Param(sent[0], 0), 16.0f, 1e-3f);
    EXPECT_NEAR(playertest::Param(sent[0], 1), 7.0f, 1e-3f);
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
    ASSERT_EQ(m_checker.DeleteItem(m_checker.GetMousePDItem()), S_OK);
    SPDItem shortcut = HeldItem(42, 0);
    ASSERT_EQ(m_checker.InsertItem(&shortcut), S_OK);
    ASSERT_NE(m_checker.GetMousePDItem(), nullptr);
    m_checker.ReceiveMsg(WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(drops(), 0);
    EXPECT_EQ(m_checker.GetMousePDItem(), nullptr);  // gone from the mouse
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

namespace
{
// An attack player that keeps the actions it is asked to play.
class RecordingAttackPlayer : public CAttackPlayer
{
public:
    HRESULT Play(DWORD attackID, float, ENUM_ANIPLAY_MODE, float, DWORD) override
    {
        played.push_back(attackID);
        return S_OK;
    }
    std::vector<DWORD> played;
};

class ActorUnit : public TestUnit
{
public:
    void Attach(CAttackPlayer* player) { m_pAttackPlayer = player; }
    ~ActorUnit() override { m_pAttackPlayer = nullptr; }
};

TEST_F(CheckerExFrame, CtrlPageKeysStepTheTestObjectsActionsRound)
{
    // Three normal actions (0-2) and two special ones (10000, 10001).
    CActorFigure figure;
    SAttack attack;
    for (DWORD i = 0; i < 3; ++i) figure.SetNormalAttackByIndex(i, &attack);
    for (DWORD i = 0; i < 2; ++i) figure.SetSkillAttackByIndex(i, &attack);
    RecordingAttackPlayer player;
    {
        const int mode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;  // built without a skeleton
        ASSERT_EQ(player.Build(&figure, nullptr, nullptr), S_OK);
        g_SysGobals.nRunMode = mode;
    }
    ActorUnit actor;
    m_world.Place(&actor, 12.5f, 12.5f);
    actor.Attach(&player);
    const DWORD savedObj = g_dwTestObjCRID;
    const DWORD savedAction = g_dwTestAction;
    g_dwTestObjCRID = actor.GetCRID();
    g_dwTestAction = 0;

    auto press = [&](int key, bool ctrl)
    {
        plat::ClearKeyboardState();
        plat::SetKeyDown(VK_CONTROL, ctrl);
        m_states.GetKBMng()->Refresh();
        m_checker.ReceiveMsg(WM_KEYDOWN, key, 0);
        return g_dwTestAction;
    };
    EXPECT_EQ(press(VK_NEXT, false), 0u);  // Ctrl not held
    EXPECT_TRUE(player.played.empty());
    EXPECT_EQ(press(VK_NEXT, true), 1u);
    EXPECT_EQ(press(VK_NEXT, true), 2u);
    EXPECT_EQ(press(VK_NEXT, true), 10000u);
    EXPECT_EQ(press(VK_NEXT, true), 10001u);
    EXPECT_EQ(press(VK_NEXT, true), 0u);
    EXPECT_EQ(press(VK_PRIOR, true), 10001u);
    EXPECT_EQ(press(VK_PRIOR, true), 10000u);
    EXPECT_EQ(press(VK_PRIOR, true), 2u);
    EXPECT_EQ(player.played, (std::vector<DWORD>{1, 2, 10000, 10001, 0, 10001, 10000, 2}));

    // Without a test object nothing is stepped.
    g_dwTestObjCRID = 0xFFFFFFFFu;
    EXPECT_EQ(press(VK_PRIOR, true), 2u);
    EXPECT_EQ(player.played.size(), 8u);
    plat::ClearKeyboardState();
    m_states.GetKBMng()->Refresh();
    g_dwTestObjCRID = savedObj;
    g_dwTestAction = savedAction;
}
}  // namespace

namespace
{
void PutLE(std::string& s, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 2 x 2 cursor file of one opaque colour.
std::string CursorFile(uint32_t argb)
{
    std::string dib;
    PutLE(dib, 40, 4), PutLE(dib, 2, 4), PutLE(dib, 4, 4), PutLE(dib, 1, 2), PutLE(dib, 32, 2);
    for (int i = 0; i < 6; ++i) PutLE(dib, 0, 4);
    for (int i = 0; i < 4; ++i) PutLE(dib, argb, 4);
    for (int i = 0; i < 2; ++i) PutLE(dib, 0, 4);
    std::string s;
    PutLE(s, 0, 2), PutLE(s, 2, 2), PutLE(s, 1, 2);
    s.push_back(2), s.push_back(2), s.push_back(0), s.push_back(0);
    PutLE(s, 1, 2), PutLE(s, 0, 2), PutLE(s, static_cast<uint32_t>(dib.size()), 4), PutLE(s, 22, 4);
    return s + dib;
}

// A control with nothing of its own.
class BareCtrl : public CUIWndBase
{
public:
    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override {}
};

// The frame step shows the picture of the cursor it chose: cursors 0, 4, 7, 20 and 23 are
// each a colour of their own.
class CheckerExCursor : public CheckerExFrame
{
protected:
    void SetUp() override
    {
        m_savedPaths = g_PathMng;
        g_PathMng.Init((m_dir.Path() + "/game/").c_str(), nullptr);
        CIndexLib lib;
        ASSERT_EQ(lib.Create((std::string(g_PathMng.GetGfxPath()) + "Cursor.idx").c_str(), "cursor", 0), S_OK);
        for (const auto& [id, colour] : kColours)
        {
            DWORD item = 0;
            const std::string file = m_dir.WriteFile("c" + std::to_string(id) + ".cur", CursorFile(colour));
            ASSERT_EQ(lib.Import(file.c_str(), &item, static_cast<DWORD>(CCursorManager::GetCursorItemID(id))), S_OK);
        }
        ASSERT_EQ(lib.Save(), S_OK);
        plat::CursorTest_Reset();
        ASSERT_EQ(m_cursors.Build(nullptr, nullptr), S_OK);
        SetCursorPos(400, 300);
        m_cursors.FrameMove();
        ASSERT_EQ(m_cursors.IsInClient(), 1);
        m_plates.Build();
    }
    void TearDown() override
    {
        CUIWndBase::SetScreenFocus(nullptr);
        CUIWndBase::SetMouseOnWindow(0);
        m_cursors.Release();
        plat::CursorTest_Reset();
        g_PathMng = m_savedPaths;
    }
    // The colour of the cursor shown now.
    uint32_t Shown() const
    {
        plat::CursorImage image;
        if (!plat::CursorImageOf(GetCursor(), &image) || image.pixels.empty()) return 0;
        return image.pixels[0];
    }

    static constexpr std::pair<int, uint32_t> kColours[] = {
        {0, 0xFFFF0000u}, {4, 0xFF00FF00u}, {7, 0xFF0000FFu}, {20, 0xFFFFFF00u}, {23, 0xFF00FFFFu}};
    kvtest::TempDir m_dir;
    CPathMng m_savedPaths;
    CCursorManager m_cursors;
    C2DBillboardMng m_plates;
};

TEST_F(CheckerExCursor, TheFrameShowsTheAnalysedOrTheInterfacesCursor)
{
    // The world: a walkable point shows cursor 0, a blocked one cursor 4.
    m_checker.SetGround(20.5f, 12.5f);
    ASSERT_EQ(m_checker.FrameMove(), 0);
    EXPECT_EQ(Shown(), 0xFFFF0000u);
    Block(20, 12);
    ASSERT_EQ(m_checker.FrameMove(), 0);
    EXPECT_EQ(Shown(), 0xFF00FF00u);

    // The interface: an edit box 23; under a hover text 20; a control's own cursor while its
    // dialog is shown, not while it is hidden.
    BareCtrl dialog, ctrl;
    ctrl.SetFatherWnd(&dialog);
    dialog.ShowWindow(1);
    CUIWndBase::SetMouseOnWindow(1);
    CUIWndBase::SetScreenFocus(&ctrl);
    D3DXVECTOR3 at(1.0f, 0.0f, 1.0f);
    struct Case
    {
        int ownCursor;
        DWORD kind;
        bool hover;
        int shown;
        uint32_t colour;
    } cases[] = {
        {-1, 13, false, 1, 0xFF00FFFFu}, {-1, 11, true, 1, 0xFFFFFF00u},  {7, 13, true, 1, 0xFF0000FFu},
        {-1, 11, false, 1, 0xFFFF0000u}, {40, 13, false, 0, 0xFF00FFFFu},
    };
    for (const Case& c : cases)
    {
        ctrl.SetMouseID(c.ownCursor);
        ctrl.SetWndStyle(c.kind);
        dialog.ShowWindow(c.shown);
        m_plates.SetPlacename(c.hover ? u"Far" : nullptr, &at);
        ASSERT_EQ(m_checker.FrameMove(), 0);
        EXPECT_EQ(Shown(), c.colour) << c.ownCursor << ' ' << c.kind << ' ' << c.hover;
    }
    m_plates.SetPlacename(nullptr, nullptr);
}
}  // namespace
