// The hireling's task AI: what the idle call adds, and the follow, attack, search, suicide and
// move tasks, with the unit's orders recorded and the tick clock frozen.
#include "ai/HirelingAI.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "brelix/PointerArray.h"
#include "objects/battle/Hireling.h"
#include "rules/front/person/KVPerson.h"
#include "rules/operators/KVOperatorMng.h"
#include "system/command/CRIDTable.h"
#include "system/command/GameCommand.h"
#include "system/core/SysGlobals.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
// A hireling that records its orders and sees the enemies the test gives it.
class TaskHireling : public CHireling
{
public:
    using CHireling::SearchEnemy;
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        orders.push_back(cmd);
        return answer;
    }
    CPointerArray* SearchEnemy(float, float) override { return enemies.GetNumber() ? &enemies : nullptr; }
    void Kill() { SetLiving(0); }
    std::vector<SGameCommand> orders;
    HRESULT answer = 0;
    CPointerArray enemies;
};

class TaskUnit : public CFuncNPC
{
public:
    void Kill() { SetLiving(0); }
};

// Keeps the last run flag the server asked the host for (message 2031).
class RunCentral : public kvtest::RecordingCentral
{
public:
    using kvtest::RecordingCentral::SendMessageA;
    int SendMessageA(MSG_SCOPE, WORD id, int* data, int count, const char*, int) override
    {
        if (id == 2031 && count == 2) running = data[1];
        return 0;
    }
    int running = -1;
};

class HirelingAITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        g_CRTable.Release();
        g_CRTable.BuildInServer();
        g_CRTable.AddCmdReceiver_TypeGS_GenID(&hireling, 0);
        g_CRTable.AddCmdReceiver_TypeGS_GenID(&hirer, 0);
        g_CRTable.AddCmdReceiver_TypeGS_GenID(&enemy, 0);
        person = rules.Person();
        person->SetInt(128, static_cast<int>(hirer.GetCRID()));
        hireling.SetKVObject(person);
        hireling.SetPos(10.0f, 10.0f, 0);
        hirer.SetPos(10.0f, 10.0f, 0);
        enemy.SetPos(20.0f, 20.0f, 0);
        ai.AttachHireling(&hireling);
        msvc_srand(3);
    }
    void TearDown() override
    {
        hireling.SetKVObject(nullptr);
        g_CRTable.Release();
        g_SysGobals.nRunMode = m_savedMode;
    }
    // The orders of one id since the last call.
    std::vector<SGameCommand> Orders(DWORD id)
    {
        std::vector<SGameCommand> out;
        for (const SGameCommand& cmd : hireling.orders)
            if (cmd.m_dwCmdID == id) out.push_back(cmd);
        hireling.orders.clear();
        return out;
    }

    plat::TestClock clock;
    RunCentral central;
    kvtest::TestWorld rules;
    CKVPerson* person = nullptr;
    TaskHireling hireling;
    TaskUnit hirer;
    TaskUnit enemy;
    CHirelingAI ai;
    int32_t m_savedMode = CODE_WORKMODE_CLIENT;
};
}  // namespace

TEST_F(HirelingAITest, StartsEmptyAndIdleAddsAFollowTaskAndASearchInAttackModeZero)
{
    EXPECT_EQ(ai.GetHireling(), &hireling);
    EXPECT_TRUE(ai.GetFollowHirer());
    EXPECT_EQ(ai.GetAttackMode(), 1);
    EXPECT_EQ(ai.GetTaskCount(), 0);
    ai.OnLogic();
    EXPECT_EQ(ai.GetTaskCount(), 1);
    auto* follow = dynamic_cast<CHirelingTask_Follow*>(ai.FindTask(HTT_FOLLOW));
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->GetHirerCRID(), hirer.GetCRID());
    EXPECT_EQ(ai.FindTask(HTT_SEARCH_ENEMY), nullptr);

    ai.SetAttackMode(0);
    ai.OnIdle();
    ai.OnIdle();
    ai.OnLogic();
    EXPECT_EQ(ai.GetTaskCount(), 2);
    EXPECT_NE(ai.FindTask(HTT_SEARCH_ENEMY), nullptr);

    ai.SetFollowHirer(false);
    ai.ClearTask();
    ai.OnIdle();
    EXPECT_EQ(ai.FindTask(HTT_FOLLOW), nullptr);
}

TEST_F(HirelingAITest, FollowStopsWithinSixOrTenWhileAttackingAndReordersAfterTheHirerMovedFive)
{
    hireling.SetPos(17.0f, 10.0f, 0);  // 7 away
    ai.OnLogic();                      // the follow task joins
    ai.OnLogic();                      // and orders a move to the hirer
    std::vector<SGameCommand> moves = Orders(112);
    ASSERT_EQ(moves.size(), 1u);
    const SGameCommand& move = moves[0];
    EXPECT_EQ(std::bit_cast<float>(move.m_dwParam[0]), 10.0f);
    EXPECT_EQ(std::bit_cast<float>(move.m_dwParam[1]), 10.0f);
    EXPECT_EQ(std::bit_cast<float>(move.m_dwParam[2]), -1.0f);
    EXPECT_EQ(move.m_dwParam[3], 1u);
    EXPECT_EQ(move.m_dwParam[4], 0u);
    EXPECT_EQ(move.m_dwParam[5], 0u);
    EXPECT_EQ(std::bit_cast<float>(move.m_dwParam[6]), -1.0f);
    EXPECT_EQ(move.m_dwParam[7], 0u);
    EXPECT_EQ(central.running, 1);  // 7 away: runs

    // Running behind: no new order before the interval, nor while the hirer stands within 5 of
    // where it was ordered to.
    hireling.SetPos(30.0f, 10.0f, 0);
    hirer.SetPos(15.0f, 10.0f, 0);
    clock.Advance(999);
    ai.OnLogic();
    EXPECT_TRUE(Orders(112).empty());
    hirer.SetPos(14.0f, 10.0f, 0);
    clock.Advance(1);
    ai.OnLogic();
    EXPECT_TRUE(Orders(112).empty());
    hirer.SetPos(15.0f, 10.0f, 0);
    ai.OnLogic();
    moves = Orders(112);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(std::bit_cast<float>(moves[0].m_dwParam[0]), 15.0f);

    // Close: paused, and it walks.
    hireling.SetPos(13.0f, 10.0f, 0);
    ai.OnLogic();
    tai::CTaskBase* follow = ai.FindTask(HTT_FOLLOW);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->GetState(), tai::TS_PAUSED);
    EXPECT_EQ(central.running, 0);

    // 7 away: sent after its hirer at once.
    hireling.SetPos(22.0f, 10.0f, 0);
    ai.OnLogic();
    EXPECT_EQ(Orders(112).size(), 1u);
    EXPECT_EQ(follow->GetState(), tai::TS_RUNNING);

    // While an attack is the current task, 7 away is close enough.
    hireling.SetPos(13.0f, 10.0f, 0);
    auto* attack = new CHirelingTask_Attack;
    attack->SetDestCRID(enemy.GetCRID());
    ai.AddTask(attack);
    ai.OnLogic();  // the follow task pauses, the attack joins behind it
    ai.OnLogic();  // the attack starts
    ASSERT_EQ(ai.GetCurTask(), attack);
    EXPECT_EQ(Orders(202).size(), 1u);
    hireling.SetPos(22.0f, 10.0f, 0);
    ai.OnLogic();
    EXPECT_TRUE(Orders(112).empty());
    EXPECT_EQ(follow->GetState(), tai::TS_PAUSED);
    EXPECT_EQ(attack->GetState(), tai::TS_RUNNING);

    // A hirer that dies ends the follow task.
    hirer.Kill();
    ai.OnLogic();
    EXPECT_EQ(ai.FindTask(HTT_FOLLOW), nullptr);
}

TEST_F(HirelingAITest, SearchFindsOneAttackThatRunsToTheTargetsDeathThenSearchesAgain)
{
    // A list with a free slot in front: the first entry that is not null is the enemy.
    ASSERT_EQ(hireling.enemies.Build(4, 0, 4, 4, 0), S_OK);
    hireling.enemies.InsertPointer(&hirer, 1);
    hireling.enemies.InsertPointer(&enemy, 1);
    hireling.enemies.InsertPointer(&hirer, 1);
    hireling.enemies.RemovePointer(DWORD{0});
    person->SetInt(128, -1);  // no hirer: only the suicide and the search
    ai.SetAttackMode(0);
    ai.SetFollowHirer(false);
    CHirelingTask_SearchEnemy search;
    EXPECT_TRUE(search.IsSame(&search));
    CHirelingTask_Suicide suicide;
    EXPECT_FALSE(search.IsSame(&suicide));

    ai.OnLogic();
    ai.OnIdle();
    EXPECT_NE(ai.FindTask(HTT_SUICIDE), nullptr);
    ai.ClearTask();
    person->SetInt(128, static_cast<int>(hirer.GetCRID()));
    ai.OnLogic();  // the search task joins
    ai.OnLogic();  // it searches: one attack task for the first enemy
    EXPECT_EQ(ai.GetTaskCount(), 2);
    auto* attack = dynamic_cast<CHirelingTask_Attack*>(ai.FindTask(HTT_ATTACK));
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->GetDestCRID(), enemy.GetCRID());
    ai.OnLogic();  // the search ends, the attack starts
    const std::vector<SGameCommand> attacks = Orders(202);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].m_dwParam[0], enemy.GetCRID());
    EXPECT_EQ(attacks[0].m_dwParam[1], 0u);
    EXPECT_EQ(ai.FindTask(HTT_SEARCH_ENEMY), nullptr);
    for (int i = 0; i < 3; ++i)
    {
        ai.OnLogic();
        EXPECT_EQ(hireling.IsFightState(), 1);
    }
    enemy.Kill();
    ai.OnLogic();
    EXPECT_EQ(hireling.IsFightState(), 0);
    EXPECT_EQ(ai.FindTask(HTT_ATTACK), nullptr);
    ai.OnLogic();
    EXPECT_NE(ai.FindTask(HTT_SEARCH_ENEMY), nullptr);
}

TEST_F(HirelingAITest, SuicideIsAddedOnceStopsTheSearchAndKillsAfterTenMinutesUnlessTheHirerIsBack)
{
    CKVOperatorMng mng;
    CKVOperatorMng::m_pKVOperatorMng = &mng;
    ai.SetAttackMode(0);
    hirer.Kill();
    ai.OnLogic();
    ai.OnIdle();
    ai.OnLogic();
    EXPECT_EQ(ai.GetTaskCount(), 2);  // one suicide task and the search
    EXPECT_NE(ai.FindTask(HTT_SUICIDE), nullptr);
    ai.OnLogic();
    EXPECT_EQ(ai.GetAttackMode(), 1);  // started: no more searching

    clock.Advance(599999);
    ai.OnLogic();
    EXPECT_TRUE(mng.GetNeedKillPersonList().empty());
    clock.Advance(1);
    ai.OnLogic();
    ASSERT_FALSE(mng.GetNeedKillPersonList().empty());
    EXPECT_EQ(mng.GetNeedKillPersonList().front().nKillType, 0);
    EXPECT_EQ(mng.GetNeedKillPersonList().front().nKiller, -1);
    ai.OnLogic();  // queued once, not again every frame
    EXPECT_EQ(mng.GetNeedKillPersonList().size(), 1u);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;

    // A hirer back in time ends the task; the attack mode stays 1.
    CHirelingAI again;
    again.AttachHireling(&hireling);
    again.OnLogic();
    again.OnLogic();
    ASSERT_NE(again.FindTask(HTT_SUICIDE), nullptr);
    g_CRTable.RemoveCmdReceiver(hirer.GetCRID());
    TaskUnit back;
    g_CRTable.AddCmdReceiver_TypeGS_GenID(&back, 0);
    person->SetInt(128, static_cast<int>(back.GetCRID()));
    again.OnLogic();
    EXPECT_EQ(again.FindTask(HTT_SUICIDE), nullptr);
    EXPECT_EQ(again.GetAttackMode(), 1);
}

TEST_F(HirelingAITest, MoveRunsFarWalksNearEndsWithinFiveAndARefusedOrderEndsIt)
{
    auto* move = new CHirelingTask_Move;
    move->SetDestX(30.0f);
    move->SetDestZ(10.0f);
    EXPECT_EQ(move->GetDestX(), 30.0f);
    CHirelingTask_Move near;
    near.SetDestX(30.0005f);
    near.SetDestZ(10.0f);
    EXPECT_TRUE(move->IsSame(&near));
    near.SetDestZ(10.01f);
    EXPECT_FALSE(move->IsSame(&near));
    ai.SetFollowHirer(false);
    ai.AddTask(move);
    ai.OnLogic();
    ai.OnLogic();
    EXPECT_EQ(central.running, 1);
    EXPECT_EQ(Orders(112).size(), 1u);
    hireling.SetPos(26.0f, 10.0f, 0);
    ai.OnLogic();
    EXPECT_EQ(central.running, 0);
    EXPECT_EQ(ai.FindTask(HTT_MOVE), nullptr);

    hireling.answer = E_FAIL;
    auto* refused = new CHirelingTask_Move;
    refused->SetDestX(60.0f);
    ai.AddTask(refused);
    ai.OnLogic();
    ai.OnLogic();
    EXPECT_EQ(refused->GetState(), tai::TS_DONE);
    ai.OnLogic();
    EXPECT_EQ(ai.FindTask(HTT_MOVE), nullptr);
}
