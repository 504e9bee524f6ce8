#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "rules/records/SkillRows.h"
#include "system/command/CommandCache.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

class CmdHost : public kvtest::RecordingCentral
{
public:
    int SendMessageA(MSG_SCOPE scope, WORD id, int* params, int count, const char*, int target) override
    {
        messages.push_back({static_cast<int>(scope), id, std::vector<int>(params, params + count), target});
        return 0;
    }
    struct SMessage
    {
        int scope;
        WORD id;
        std::vector<int> words;
        int target;
    };
    std::vector<SMessage> messages;
};

class CmdSoldier : public CSoldier
{
public:
    using CSoldier::m_nBattleUnitState;
    using CSoldier::m_vPos;
    // Makes the cache report a command being done.
    void Doing(DWORD id)
    {
        SGameCommand cmd;
        cmd.m_dwCmdID = id;
        CmdCache().SetCommand(&cmd);
    }
};

SGameCommand ChangeScene(DWORD scene, float x, float z, DWORD relative, DWORD immediate)
{
    SGameCommand cmd;
    cmd.m_dwCmdID = 130;
    cmd.m_dwParam[0] = scene;
    cmd.SetParamFloat(1, x);
    cmd.SetParamFloat(2, z);
    cmd.m_dwParam[3] = relative;
    cmd.m_dwParam[4] = 11;
    cmd.m_dwParam[5] = 12;
    cmd.m_dwParam[6] = immediate;
    return cmd;
}

int Word(float f)
{
    return std::bit_cast<int>(f);
}

TEST(SoldierCmd, ChangeSceneAtTheBorderOnlyAndClearedOtherwise)
{
    World world(16, CODE_WORKMODE_SERVER);  // 64 units a side
    CmdHost host;
    CmdSoldier soldier;
    ASSERT_EQ(soldier.Build(), S_OK);  // built before it is placed, as the builder does
    world.Place(&soldier, 10.5f, 10.5f);

    // Nothing under way and no held move: cleared, 1.
    SGameCommand cmd = ChangeScene(7, 1.0f, 2.0f, 0, 0);
    EXPECT_EQ(soldier.ReceiveCmd(cmd), 1);
    EXPECT_EQ(soldier.GetChangeSceneID(), 0xFFFFFFFFu);
    EXPECT_EQ(soldier.GetChangeSceneMode(), 3);
    // Scene -1 with the immediate flag: cleared, 1, no message.
    cmd = ChangeScene(0xFFFFFFFFu, 1.0f, 2.0f, 0, 1);
    EXPECT_EQ(soldier.ReceiveCmd(cmd), 1);
    EXPECT_TRUE(host.messages.empty());

    struct SCase
    {
        float x;
        bool sent;
    };
    for (const SCase c : {SCase{0.5f, true}, SCase{10.0f, false}, SCase{63.5f, true}})
    {
        host.messages.clear();
        soldier.SetPos(c.x, 30.5f, 1);
        soldier.Doing(112);
        cmd = ChangeScene(7, 1.0f, 2.0f, 0, 0);
        soldier.ReceiveCmd(cmd);
        EXPECT_EQ(soldier.GetChangeSceneID(), 0xFFFFFFFFu) << c.x;
        ASSERT_EQ(host.messages.size(), c.sent ? 1u : 0u) << c.x;
        if (!c.sent) continue;
        EXPECT_EQ(host.messages[0].id, 2010);
        EXPECT_EQ(host.messages[0].scope, 5);
        EXPECT_EQ(host.messages[0].words, (std::vector<int>{7, 1, 3, 0, Word(1.0f), Word(2.0f), Word(soldier.GetDir()),
                                                            Word(-1.0f), 0, 11, 12, Word(0.0f)}));
    }

    // Relative words become offsets from the soldier.
    host.messages.clear();
    soldier.SetPos(40.0f, 50.0f, 1);
    cmd = ChangeScene(7, 2.0f, 3.0f, 1, 1);
    soldier.ReceiveCmd(cmd);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].words[4], Word(38.0f));
    EXPECT_EQ(host.messages[0].words[5], Word(47.0f));

    // Any other command clears a pending request.
    soldier.SetPlayerEnterSceneInfo(1, 3.0f, 4.0f);
    EXPECT_EQ(soldier.GetChangeSceneMode(), -1);
    EXPECT_EQ(soldier.GetChangeSceneWord(0), std::bit_cast<DWORD>(3.0f));
    SGameCommand other;
    other.m_dwCmdID = 19;
    EXPECT_EQ(soldier.ReceiveCmd(other), 0);
    EXPECT_EQ(soldier.GetChangeSceneMode(), 3);
}

TEST(SoldierCmd, ServerHoldsThePlayersMoveUntilTotalMove)
{
    World world(4, CODE_WORKMODE_SERVER);
    CmdSoldier soldier;
    ASSERT_EQ(soldier.Build(), S_OK);  // built before it is placed, as the builder does
    world.Place(&soldier, 5.5f, 5.5f);
    SGameCommand move;
    move.m_dwCmdID = 112;
    move.SetParamFloat(0, 9.5f);
    move.SetParamFloat(1, 5.5f);
    EXPECT_EQ(soldier.ReceiveCmd(move), 1);
    EXPECT_EQ(soldier.GetPendingMoveCmd().m_dwCmdID, 112u);
    EXPECT_FALSE(soldier.IsMoving());
    EXPECT_GE(soldier.TotalMove(), 0);
    EXPECT_EQ(soldier.GetPendingMoveCmd().m_dwCmdID, 0u);
    EXPECT_EQ(soldier.TotalMove(), 1);

    CmdSoldier bot;
    ASSERT_EQ(bot.Build(), S_OK);  // built before it is placed, as the builder does
    world.Place(&bot, 5.5f, 9.5f);
    bot.SetBot(1);
    bot.ReceiveCmd(move);
    EXPECT_EQ(bot.GetPendingMoveCmd().m_dwCmdID, 0u);
}

TEST(SoldierCmd, GroundAttackIsCachedOrRefusedByHumanState)
{
    World world(4, CODE_WORKMODE_SERVER);
    CmdSoldier soldier;
    ASSERT_EQ(soldier.Build(), S_OK);  // built before it is placed, as the builder does
    world.Place(&soldier, 5.5f, 5.5f);
    SGameCommand attack;
    attack.m_dwCmdID = 291;
    attack.SetParamFloat(0, 7.5f);
    attack.SetParamFloat(1, 5.5f);
    EXPECT_EQ(soldier.ReceiveCmd(attack), 0);
    EXPECT_EQ(attack.m_hrResult, 0);
    EXPECT_EQ(soldier.GetCmdCache()->GetDoingCmdID(), 291u);
    // A soldier's own ground attack does nothing: it does not move.
    EXPECT_FALSE(soldier.IsMoving());
    EXPECT_FLOAT_EQ(soldier.GetPos()->x, 5.5f);
    EXPECT_FLOAT_EQ(soldier.GetPos()->z, 5.5f);

    SGameCommand enter;
    enter.m_dwCmdID = 12;
    enter.m_dwParam[0] = 0x4444;  // no such building
    EXPECT_EQ(soldier.ReceiveCmd(enter), E_FAIL);
    SGameCommand leave;
    leave.m_dwCmdID = 13;
    EXPECT_EQ(soldier.ReceiveCmd(leave), E_FAIL);  // garrisons nothing
}

TEST(SoldierCmd, SkillChecksBeforeTheUse)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CmdHost host;
    CmdSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    CKVPlayer* player = rules.Player(31, 41);
    soldier.SetKVObject(player);
    auto* skill = rules.List(new CKVNewSkill);
    skill->GetData().nID = 4242;
    skill->GetData().byOnHorse = 2;  // only on foot

    // Riding by the battle-unit state alone: refused before the PK notice.
    soldier.m_nBattleUnitState = BUS_MOUNT;
    host.messages.clear();
    EXPECT_EQ(soldier.StartUseKVItem(skill->ID(), 0x99, 0, 0, 0, 0, 1, 0), E_FAIL);
    for (const auto& m : host.messages) ADD_FAILURE() << m.id;

    soldier.m_nBattleUnitState = BUS_IDLE;
    soldier.StartUseKVItem(skill->ID(), 0x99, 0, 0, 0, 0, 1, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].id, 1103);
    EXPECT_EQ(host.messages[0].scope, 4);
    EXPECT_EQ(host.messages[0].words, (std::vector<int>{1, 0x99, 0, 0}));
    EXPECT_EQ(host.messages[0].target, soldier.GetCharacterID());

    skill->GetData().byOnHorse = 1;  // only while riding
    host.messages.clear();
    EXPECT_EQ(soldier.StartUseKVItem(skill->ID(), 0x99, 0, 0, 0, 0, 1, 0), E_FAIL);
    EXPECT_TRUE(host.messages.empty());
    soldier.SetKVObject(nullptr);
}

TEST(SoldierCmd, FirstMoveNoticeNeedsAPlayerOnTheServer)
{
    {
        kvtest::ErrorLogCapture capture;
        World world(4, CODE_WORKMODE_SERVER);
        CmdSoldier soldier;
        world.Place(&soldier, 5.5f, 5.5f);
        soldier.OnAttachToScene();
        ASSERT_EQ(soldier.IsEnterSceneNotMove(), 1);
        ASSERT_GE(soldier.StartMove(9.5f, 5.5f, -1.0f, nullptr, nullptr, 1), 0);
        EXPECT_EQ(soldier.IsEnterSceneNotMove(), 1);
        EXPECT_THAT(capture.Texts(),
                    testing::Contains(testing::HasSubstr("Soldier 对应的 KV 对象不是 Player 或者 KV 对象为空")));
    }
    World world(4, CODE_WORKMODE_CLIENT);
    CmdSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    soldier.OnAttachToScene();
    ASSERT_GE(soldier.StartMove(9.5f, 5.5f, -1.0f, nullptr, nullptr, 1), 0);
    EXPECT_EQ(soldier.IsEnterSceneNotMove(), 0);
}
}  // namespace
