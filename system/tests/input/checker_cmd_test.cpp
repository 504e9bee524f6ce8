#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../sceneobj/test_scene_obj.h"
#include "base/time/GameClock.h"
#include "system/command/CmdCenter.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientSceneMng.h"
#include "system/tests/camera/camera_world.h"
#include "system/tests/core/test_module_mng.h"
#include "system/tests/input/test_checker.h"
#include "win32/clock.h"

namespace
{
using systest::DrainSysMsgQueue;
using systest::TestChecker;

// A receiver that counts the commands it gets and answers with a set result.
class CmdSink : public systest::TestSceneObj
{
public:
    // Registered in the id range of its kind, so that checked lookups find it.
    CmdSink() : TestSceneObj(1100)
    {
        const DWORD base[] = {0u, CCRIDTable::kSceneBase, CCRIDTable::kClientBase};
        EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(this, base[GetCRTypeByObjType(1100)] + 40), S_OK);
    }
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        got.push_back(cmd.m_dwCmdID);
        return answer;
    }
    std::vector<uint32_t> got;
    HRESULT answer = S_OK;
};

std::string Words(std::initializer_list<uint32_t> words)
{
    std::string out;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(w >> (8 * i)));
    return out;
}

class CheckerCmd : public testing::Test
{
protected:
    CheckerCmd() : mode(CODE_WORKMODE_CLIENT)
    {
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.Run();
        DrainSysMsgQueue();
    }
    ~CheckerCmd() override
    {
        DrainSysMsgQueue();
        plat::ResetClock();
    }
    SDefaultCommand Cmd(uint32_t id, uint32_t receiver)
    {
        SDefaultCommand cmd;
        cmd.m_dwCmdID = id;
        cmd.m_dwExecutorCRID = receiver;
        for (uint32_t i = 0; i < SGameCommand::kNumParams; ++i) cmd.m_dwParam[i] = 0x100 + i;
        return cmd;
    }

    systest::SceneRunModeScope mode;
    CGameClock clock;
    TestChecker checker;
};

TEST_F(CheckerCmd, TheMessageBodyFollowsTheCommandId)
{
    const struct
    {
        uint32_t id;
        int params;  // -1: not sent
    } cases[] = {{32, 3}, {112, 3}, {34, 1}, {132, 1}, {167, 1}, {177, 1}, {203, 0}, {212, 5}, {43, -1}};
    for (const auto& c : cases)
    {
        SDefaultCommand cmd = Cmd(c.id, 0x01000005u);
        EXPECT_EQ(checker.ExecuteCmd(&cmd), S_OK) << c.id;
        const auto packs = DrainSysMsgQueue();
        if (c.params < 0)
        {
            EXPECT_TRUE(packs.empty()) << c.id;
            continue;
        }
        ASSERT_EQ(packs.size(), 1u) << c.id;
        EXPECT_EQ(packs[0].id, 18107);
        EXPECT_EQ(packs[0].param1, 0);
        EXPECT_EQ(packs[0].param2, 0);
        EXPECT_EQ(packs[0].param3, 0);
        std::string want = Words({c.id, 0x01000005u});
        for (int i = 0; i < c.params; ++i) want += Words({0x100u + static_cast<uint32_t>(i)});
        EXPECT_EQ(packs[0].body, want) << c.id;
        EXPECT_EQ(packs[0].body.size(), 8u + 4u * static_cast<size_t>(c.params));
    }
}

TEST_F(CheckerCmd, RefusalsPredictionAndTheLastSendTime)
{
    // No receiver: nothing is sent, yet the send counts.
    SDefaultCommand cmd = Cmd(112, CChecker::kNone);
    plat::AdvanceClock(2500);
    clock.Run();
    EXPECT_EQ(checker.ExecuteCmd(&cmd), S_OK);
    EXPECT_TRUE(DrainSysMsgQueue().empty());
    EXPECT_FLOAT_EQ(checker.GetLastSendCmdTime(), clock.GetAppTime());
    EXPECT_GT(checker.GetLastSendCmdTime(), 2.0f);

    EXPECT_EQ(checker.ExecuteCmd(nullptr), E_FAIL);
    SDefaultCommand empty = Cmd(0, 5);
    EXPECT_EQ(checker.ExecuteCmd(&empty), E_FAIL);
    checker.loading = 1;
    EXPECT_EQ(checker.ExecuteCmd(nullptr), 1);
    checker.loading = 0;

    // Prediction: the receiver gets the command first; a refusal is returned unsent.
    CmdSink sink;
    checker.dopeOut = 1;
    SDefaultCommand attack = Cmd(34, sink.GetCRID());
    sink.answer = E_FAIL;
    EXPECT_EQ(checker.ExecuteCmd(&attack), E_FAIL);
    EXPECT_TRUE(DrainSysMsgQueue().empty());
    sink.answer = S_OK;
    EXPECT_EQ(checker.ExecuteCmd(&attack), S_OK);
    EXPECT_EQ(DrainSysMsgQueue().size(), 1u);
    EXPECT_EQ(sink.got, (std::vector<uint32_t>{34, 34}));
    g_CfgMirvane.m_Game.g_MsgDopeOut = 0;
    EXPECT_EQ(checker.ExecuteCmd(&attack), S_OK);
    g_CfgMirvane.m_Game.g_MsgDopeOut = 1;
    EXPECT_EQ(sink.got.size(), 2u);
    DrainSysMsgQueue();
    EXPECT_EQ(CCmdCenter::FilterCmdDefault(0x00ABCDEFu, attack), E_FAIL);

    // The player's current command is handed to its receiver again, or stopped.
    checker.GetCmdSlot(0).cmd = Cmd(112, sink.GetCRID());
    checker.ExecuteCmd(0u, 0.0f);
    EXPECT_EQ(sink.got.back(), 112u);
    checker.StopCurrentPlayerCmd();
    EXPECT_EQ(checker.GetCmdSlot(0).cmd.m_dwCmdID, 0u);
}

TEST(CheckerMoveMarker, TheMoveCommandPlacesTheMarkerAndOthersHideIt)
{
    camtest::World world;
    world.scene.SetSceneIndex(3);
    world.Player(D3DXVECTOR3(16, 0, 16)).SetScene(&world.scene);
    CClientSceneMng scenes;
    CPlayerPositionMarker& marker = scenes.GetPlayerPositionMarker();
    auto move = [](float x, float z, int32_t cursor, uint32_t p2, uint32_t p3)
    {
        SDefaultCommand cmd;
        cmd.m_dwCmdID = 112;
        cmd.SetParamFloat(0, x);
        cmd.SetParamFloat(1, z);
        cmd.m_dwParam[2] = p2;
        cmd.m_dwParam[3] = p3;
        cmd.m_nFillKind = cursor;
        return cmd;
    };
    const struct
    {
        SDefaultCommand cmd;
        int shown;
    } cases[] = {
        {move(10, 12, 0, 1, 1), 1}, {move(10, 12, 22, 1, 1), 1}, {move(10, 12, 5, 1, 1), 0},
        {move(10, 12, 0, 0, 1), 0}, {move(10, 12, 0, 1, 0), 0},
    };
    for (const auto& c : cases)
    {
        marker.EnableMarker(0);
        SDefaultCommand cmd = c.cmd;
        EXPECT_EQ(world.checker.ExecuteCmd(&cmd), S_OK);
        EXPECT_EQ(marker.IsMarkerVisible(), c.shown) << cmd.m_nFillKind << " " << cmd.m_dwParam[2];
    }
    DrainSysMsgQueue();
    SDefaultCommand cmd = move(10, 12, 0, 1, 1);
    ASSERT_EQ(world.checker.ExecuteCmd(&cmd), S_OK);
    EXPECT_EQ(marker.GetMarkerPos(), D3DXVECTOR3(10, 0, 12));
    EXPECT_EQ(marker.GetSceneSlot(), 3);
    // Outside the map and with no link there: placed, the scene slot kept.
    world.scene.SetSceneIndex(4);
    cmd = move(-5, 12, 0, 1, 1);
    world.checker.ExecuteCmd(&cmd);
    EXPECT_EQ(marker.GetMarkerPos(), D3DXVECTOR3(-5, 0, 12));
    EXPECT_EQ(marker.IsMarkerVisible(), 1);
    EXPECT_EQ(marker.GetSceneSlot(), 3);
    // Any other command hides it.
    cmd.m_dwCmdID = 34;
    world.checker.ExecuteCmd(&cmd);
    EXPECT_EQ(marker.IsMarkerVisible(), 0);
    DrainSysMsgQueue();
}
}  // namespace
