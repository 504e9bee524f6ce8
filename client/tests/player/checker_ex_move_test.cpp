#include <gtest/gtest.h>

#include "client/common/ClientAccessors.h"
#include "client/tasks/AutoPathSearcher.h"
#include "client/tasks/GameTaskMng.h"
#include "client/tests/support/player_world.h"
#include "system/camera/GameEye.h"
#include "system/core/ModuleMng.h"
#include "ui/core/MouseInput.h"
#include "win32/clock.h"
#include "win32/keyboard.h"
#include "win32ui/messages.h"

namespace
{
using playertest::DrainSent;
using playertest::Param;
using playertest::PlayerWorld;

class CheckerExMove : public PlayerWorld
{
protected:
    CheckerExMove() { m_world.StepDisplay(5000); }
    ~CheckerExMove() override { g_GameTaskMng.Cancel(1, 0); }
    // The searches handed to the worker's lists this frame (the pump moves the submitted ones
    // there; a cancel reaches only those).
    uint32_t Searches()
    {
        g_GameTaskMng.Pump(0);
        return g_GameTaskMng.GetTaskCount();
    }
    CBattleUnit::SAutoPathNode Node(int x, int z) { return {x, z}; }
    CGameEye m_eye;
};

TEST_F(CheckerExMove, StartingIsGatedByTheClickTimeAndChecksTheGoal)
{
    m_checker.StartAutoPath(25, 25);
    EXPECT_EQ(g_nAutoPathState, 1);
    EXPECT_EQ(Searches(), 1u);

    // Refused clicks move the gate as well: 600 ms after a refusal is still too soon.
    m_world.StepDisplay(600);
    m_checker.StartAutoPath(12, 12);
    m_world.StepDisplay(600);
    m_checker.StartAutoPath(12, 12);
    EXPECT_EQ(Searches(), 1u);
    EXPECT_EQ(g_nAutoPathState, 1);
    m_world.StepDisplay(1000);
    m_checker.StartAutoPath(26, 25);  // cancels the old search and submits the new one
    EXPECT_EQ(Searches(), 1u);
    EXPECT_EQ(g_byAutoPathAbort.load(), 0);

    struct Case
    {
        int x, z;
    };
    // Within 6 units on both axes; on the map's edge (x == width); a blocked unit.
    Block(20, 28);
    for (const Case& c : {Case{14, 6}, Case{32, 10}, Case{20, 28}})
    {
        m_world.StepDisplay(1000);
        m_checker.StartAutoPath(c.x, c.z);
        EXPECT_EQ(g_nAutoPathState, 0) << c.x;
        EXPECT_EQ(Searches(), 0u) << c.x;
    }
}

TEST_F(CheckerExMove, TheClickGateHoldsAcrossTheCounterWrap)
{
    plat::SetTickCount(0xFFFFFFFFull - 299);  // 300 ms before the 32-bit counter wraps
    g_dwLastAutoPathClick = GetTickCount() - 5000;
    m_checker.StartAutoPath(25, 25);
    EXPECT_EQ(Searches(), 1u);
    // Wrapped, 600 ms later: refused (an accepted click so near would end the search).
    plat::AdvanceClock(600);
    m_checker.StartAutoPath(12, 12);
    EXPECT_LT(GetTickCount(), 1000u);
    EXPECT_EQ(g_dwLastAutoPathClick, GetTickCount());
    EXPECT_EQ(Searches(), 1u);
    EXPECT_EQ(g_nAutoPathState, 1);
    plat::AdvanceClock(1000);
    m_checker.StartAutoPath(12, 12);
    EXPECT_EQ(Searches(), 0u);
    EXPECT_EQ(g_nAutoPathState, 0);
}

TEST_F(CheckerExMove, StopInterruptsAndTheMapCallbackStopsToo)
{
    m_checker.StartAutoPath(25, 25);
    EXPECT_EQ(Searches(), 1u);
    m_checker.StopAutoPath();
    EXPECT_EQ(g_nAutoPathState, 0);
    EXPECT_EQ(g_byAutoPathAbort.load(), 1);
    EXPECT_EQ(Searches(), 0u);
    EXPECT_EQ(m_player.GetAutoPathIndex(), 3u);
}

TEST_F(CheckerExMove, FollowingRefusesShortPathsAndWalksLongOnes)
{
    g_nAutoPathState = 2;
    m_player.GetAutoPathList() = {Node(11, 11), Node(12, 12), Node(13, 13), Node(14, 14)};
    m_player.SetAutoPathIndex(3);
    m_checker.FollowAutoPath();
    EXPECT_EQ(g_nAutoPathState, 0);  // 4 nodes: too far

    // Five nodes, the current one far away: a move goes out at once.
    g_nAutoPathState = 2;
    m_player.GetAutoPathList() = {Node(11, 11), Node(14, 14), Node(18, 18), Node(22, 22), Node(26, 26)};
    m_player.SetAutoPathIndex(4);
    m_checker.FollowAutoPath();
    auto sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].words[0], 112u);
    EXPECT_EQ(g_nAutoPathState, 2);
    EXPECT_EQ(m_player.GetAutoPathIndex(), 3u);  // one back

    // Near the current node and near the end: the last node is the target, within 5 units
    // the path ends.
    m_player.GetAutoPathList() = {Node(1, 1), Node(2, 2), Node(3, 3), Node(9, 9), Node(11, 11)};
    m_player.SetAutoPathIndex(4);
    m_world.StepDisplay(1000);
    m_checker.FollowAutoPath();
    sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FLOAT_EQ(Param(sent[0], 0), 11.0f);
    EXPECT_EQ(g_nAutoPathState, 0);
    EXPECT_EQ(m_player.GetAutoPathIndex(), 3u);

    // Death drops the path.
    g_nAutoPathState = 2;
    m_player.Kill();
    m_checker.FollowAutoPath();
    EXPECT_EQ(g_nAutoPathState, 0);
    EXPECT_TRUE(m_player.GetAutoPathList().empty());
}

TEST_F(CheckerExMove, AKeyStepMovesRidersEightUnitsAndReleasesAQueuedSkill)
{
    m_player.SetRideState(1, 0);
    m_checker.SetKeyMoveDir(D3DXVECTOR3(1.0f, 0.0f, 0.0f));
    SDefaultCommand skill;
    skill.m_dwCmdID = 212;
    skill.m_dwParam[0] = 4444;
    skill.m_dwExecutorCRID = m_player.GetCRID();
    m_checker.QueueSkill(skill, GetGameTime() - 0.2f);
    m_checker.MovePlayerByKey();
    const auto sent = DrainSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].words[0], 112u);
    EXPECT_FLOAT_EQ(Param(sent[0], 0), 18.5f);
    EXPECT_FLOAT_EQ(Param(sent[0], 1), 10.5f);
    EXPECT_EQ(sent[1].words[0], 212u);
    EXPECT_EQ(m_checker.GetQueuedSkillTime(), 0.0f);

    // Later than 0.5 s the queued skill is dropped by time.
    m_checker.QueueSkill(skill, GetGameTime() - 0.6f);
    m_checker.MovePlayerByKey();
    EXPECT_EQ(DrainSent().size(), 1u);
}

TEST_F(CheckerExMove, HeldButtonLengthensShortMoves)
{
    struct Case
    {
        float d, factor;
    };
    const Case cases[] = {{1.0f, 3.0f}, {1.5f, 2.0f}, {2.0f, 1.8f}, {2.5f, 1.6f}, {3.5f, 1.3f}, {4.0f, 1.0f}};
    for (const Case& c : cases)
    {
        SDefaultCommand& cmd = m_checker.GetAnalysedCmd();
        cmd.m_dwCmdID = 112;
        cmd.SetParamFloat(0, 10.5f + c.d);
        cmd.SetParamFloat(1, 10.5f);
        EXPECT_EQ(m_checker.ExtendMoveTarget(), 1) << c.d;
        EXPECT_NEAR(cmd.GetParamFloat(0), 10.5f + c.d * c.factor, 1e-4f) << c.d;
    }
}

TEST_F(CheckerExMove, BoundKeysNeedTheirModifiers)
{
    plat::ClearKeyboardState();
    EXPECT_EQ(CCheckerEx::IsBoundKeyDown(0, 0), 0);
    plat::SetKeyDown('W', true);
    EXPECT_EQ(CCheckerEx::IsBoundKeyDown('W', 0), 1);
    const std::pair<int, std::vector<UINT>> mods[] = {
        {1, {VK_CONTROL}}, {2, {VK_MENU}}, {3, {VK_SHIFT}}, {4, {VK_CONTROL, VK_MENU}}};
    for (const auto& [mod, keys] : mods)
    {
        EXPECT_EQ(CCheckerEx::IsBoundKeyDown('W', mod), 0) << mod;
        for (UINT k : keys) plat::SetKeyDown(k, true);
        EXPECT_EQ(CCheckerEx::IsBoundKeyDown('W', mod), 1) << mod;
        plat::ClearKeyboardState();
        plat::SetKeyDown('W', true);
    }
    EXPECT_EQ(CCheckerEx::IsBoundKeyDown('W', 5), 0);
    plat::ClearKeyboardState();
}

// The interface core's keyboard: pressing a movement key (either of its pair, here W and the
// second key bound to D) walks at once, holding it changes nothing, letting go stops the player
// where it stands; while a room change loads the keys are locked.
TEST_F(CheckerExMove, MovementKeysWalkAtOnceAndStopOnRelease)
{
    CMouseInput mouse;
    mouse.GetShortCut().SetShortcutListKey(CMirvaneShortCut::FindShortcut("MOVE_RIGHT_2"), 'L', 0);
    const int savedActive = g_bGameActive;
    g_bGameActive = 1;
    plat::ClearKeyboardState();
    EXPECT_EQ(m_checker.IsKeyInputLocked(), 0);
    EXPECT_EQ(m_checker.IsMoveKeyDown(), 0);  // nothing held
    struct Case
    {
        std::vector<UINT> held;
        int changed;
        bool walks;
    };
    const Case cases[] = {{{'W'}, 1, true}, {{'W'}, 0, false}, {{'W', 'L'}, 1, true}, {{}, 1, false}};
    for (const Case& c : cases)
    {
        plat::ClearKeyboardState();
        for (UINT k : c.held) plat::SetKeyDown(k, true);
        ASSERT_EQ(m_checker.IsMoveKeyDown(), c.changed) << c.held.size();
        if (!c.changed) continue;
        m_checker.MoveByKeys();
        const auto sent = DrainSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].words[0], 112u);
        const float dx = Param(sent[0], 0) - 10.5f, dz = Param(sent[0], 1) - 10.5f;
        EXPECT_EQ(dx * dx + dz * dz > 1.0f, c.walks) << dx << ", " << dz;
    }
    plat::ClearKeyboardState();
    g_bGameActive = savedActive;
}

TEST_F(CheckerExMove, KeyStepTracesAlongTheWallAndStopsAtIt)
{
    SDefaultCommand cmd;
    const D3DXVECTOR3 start(10.5f, 0.0f, 10.5f);
    // Free: the full step.
    EXPECT_EQ(CCheckerEx::TraceWalkableStep(&m_world.Scene(), D3DXVECTOR3(1, 0, 0), 1, 5.0f, start, cmd), 1);
    EXPECT_FLOAT_EQ(cmd.GetParamFloat(0), 15.5f);
    // A wall at x 15: steps back to 14.5.
    Block(15, 10);
    EXPECT_EQ(CCheckerEx::TraceWalkableStep(&m_world.Scene(), D3DXVECTOR3(1, 0, 0), 1, 5.0f, start, cmd), 1);
    EXPECT_FLOAT_EQ(cmd.GetParamFloat(0), 14.5f);
    // The map's edge: cursor 22.
    EXPECT_EQ(CCheckerEx::TraceWalkableStep(&m_world.Scene(), D3DXVECTOR3(-1, 0, 0), 1, 20.0f, start, cmd), 1);
    EXPECT_EQ(cmd.m_nFillKind, 22);
    // Walls everywhere within the step: the start position.
    for (int x = 11; x <= 15; ++x) Block(x, 10);
    EXPECT_EQ(CCheckerEx::TraceWalkableStep(&m_world.Scene(), D3DXVECTOR3(1, 0, 0), 1, 5.0f, start, cmd), 0);
    EXPECT_FLOAT_EQ(cmd.GetParamFloat(0), 10.5f);
}
}  // namespace

namespace
{
// A far goal behind a wall: the worker finds the way round through the gap and the player,
// moved to each target it sends, arrives.
TEST_F(CheckerExMove, AFarGoalIsWalkedAlongTheFoundPath)
{
    for (int z = 0; z < 28; ++z) Block(16, z);
    m_checker.StartAutoPath(25, 10);
    ASSERT_EQ(g_nAutoPathState, 1);
    g_GameTaskMng.Pump(0);
    CGameTaskBaseMng::SWorkerState state;
    g_GameTaskMng.WorkerPass(state);
    g_GameTaskMng.Pump(0);
    ASSERT_EQ(g_nAutoPathState, 2);
    ASSERT_GE(m_player.GetAutoPathList().size(), 5u);

    std::vector<std::pair<float, float>> targets;
    for (int frame = 0; frame < 100 && g_nAutoPathState == 2; ++frame)
    {
        m_world.StepDisplay(600);
        m_checker.FollowAutoPath();
        for (const playertest::SentCmd& sent : DrainSent())
        {
            ASSERT_EQ(sent.words[0], 112u);
            targets.emplace_back(Param(sent, 0), Param(sent, 1));
            m_player.SetPos(Param(sent, 0) + 0.5f, Param(sent, 1) + 0.5f, 1);
        }
    }
    EXPECT_EQ(g_nAutoPathState, 0);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), std::make_pair(25.0f, 10.0f));
    bool roundTheWall = false;
    for (const auto& [x, z] : targets)
    {
        EXPECT_NE(m_world.Map().GetMU(static_cast<int>(x), static_cast<int>(z))->IsPassFiatToMe(1), 0) << x << "," << z;
        roundTheWall |= z >= 20.0f;
    }
    EXPECT_TRUE(roundTheWall);
}
}  // namespace
