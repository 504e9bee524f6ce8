// The operator manager's frames: the kill queue across the tick wrap, summon lifetimes,
// idle disconnects and the high-PK moves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/OperatorHooks.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/UserLogon.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
using kvtest::RecordingHost;

class OperatorMngFramesTest : public testing::Test
{
protected:
    CKVPerson* Summon(int life)
    {
        auto* summon = new CKVPerson;
        summon->SetPersonType(3);
        m_world.List(summon);
        summon->SetInt(132, life);
        return summon;
    }

    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
};

// A carried-out kill of a person destroys it: it leaves the object list.
TEST_F(OperatorMngFramesTest, QueuedKillsFallDueAcrossTheTickWrap)
{
    m_clock.SetTickCount(0xFFFFFF00ull);
    CKVPerson* now = m_world.Person(m_room);
    CKVPerson* later = m_world.Person(m_room);
    CKVPerson* killer = m_world.Person(m_room);
    const int nowID = now->ID();
    const int laterID = later->ID();
    const auto killed = [this](int id) { return m_world.Objects().GetByID(id) == nullptr; };
    m_mng->AddNeedKillPerson(now, killer, 0, 0);
    m_mng->AddNeedKillPerson(later, nullptr, 0, 0x200);
    // Held: nothing is carried out.
    m_mng->KillNeedKillPerson(1);
    EXPECT_FALSE(killed(nowID));
    EXPECT_EQ(now->IsDead(), 0);
    EXPECT_EQ(m_mng->GetNeedKillPersonList().size(), 2u);
    m_mng->KillNeedKillPerson(0);
    EXPECT_TRUE(killed(nowID));
    EXPECT_FALSE(killed(laterID));
    // The due tick lies past the wrap.
    m_clock.Advance(0x1FF);
    m_mng->KillNeedKillPerson(0);
    EXPECT_FALSE(killed(laterID));
    m_clock.Advance(1);
    m_mng->KillNeedKillPerson(0);
    EXPECT_TRUE(killed(laterID));
    EXPECT_TRUE(m_mng->GetNeedKillPersonList().empty());

    // A victim that is gone is dropped, even while held.
    CKVPerson* gone = m_world.Person(m_room);
    m_mng->AddNeedKillPerson(gone, nullptr, 0, 0);
    const int id = gone->ID();
    m_world.Objects().Remove(id);
    delete gone;
    m_mng->KillNeedKillPerson(1);
    EXPECT_TRUE(m_mng->GetNeedKillPersonList().empty());
}

TEST_F(OperatorMngFramesTest, SummonsExpireAtMostFiftyACall)
{
    // A killed summon is destroyed by its kill: it leaves the object list.
    std::vector<int> expired;
    for (int i = 0; i < 60; ++i) expired.push_back(Summon(0)->ID());
    CKVPerson* lasting = Summon(-1);
    CKVPerson* counting = Summon(2);
    CKVPerson* plain = m_world.Person(m_room);
    plain->SetInt(132, 0);
    const auto gone = [this, &expired]
    {
        int n = 0;
        for (int id : expired) n += m_world.Objects().GetByID(id) == nullptr ? 1 : 0;
        return n;
    };
    EXPECT_EQ(m_mng->SummonLogicFrame(0), 1);
    EXPECT_EQ(gone(), 50);
    EXPECT_EQ(counting->GetInt(132), 1);
    EXPECT_EQ(m_mng->SummonLogicFrame(0), 1);
    EXPECT_EQ(gone(), 60);
    EXPECT_EQ(counting->GetInt(132), 0);
    EXPECT_EQ(lasting->IsDead(), 0);
    EXPECT_EQ(plain->IsDead(), 0);
}

TEST_F(OperatorMngFramesTest, IdlePlayersAreDisconnectedOnlyInClassFive)
{
    m_clock.SetTickCount(0xFFFFFFF0ull);
    CKVPlayer* idle = m_world.Player(11, 1011, m_room);
    CKVPlayer* bot = m_world.Player(12, 1012, m_room);
    CKVPlayer* busy = m_world.Player(13, 1013, m_room);
    bot->SetBot();
    for (CKVPlayer* p : {idle, bot, busy}) p->SetLastClientMsgTime(GetTickCount());
    m_clock.Advance(0x20);  // across the wrap
    busy->SetLastClientMsgTime(GetTickCount());
    m_clock.Advance(0x10);

    EXPECT_EQ(m_mng->PlayerLogicFrame(5), 1);  // no time-out set
    gFormulaParaSet.PlayerIdleTimeOut = 0x20;
    EXPECT_EQ(m_mng->PlayerLogicFrame(3), 1);
    EXPECT_TRUE(m_host.Sent(1067).empty());
    EXPECT_EQ(m_mng->PlayerLogicFrame(5), 1);
    EXPECT_THAT(m_host.SentWords(1067), testing::ElementsAre(std::vector<int>{11, 0, 1, 2}));
}

TEST_F(OperatorMngFramesTest, HighPKPlayersLosePrestigeOncePerRegistration)
{
    CKVRoom* jail = m_world.Room(237);
    CKVPlayer* jailed = m_world.Player(11, 1011, jail);
    CKVPlayer* mild = m_world.Player(12, 1012, m_room);
    jailed->GetPKData().fPKValue = 14.5f;
    mild->GetPKData().fPKValue = 14.4f;
    AddHighPKPlayer(jailed);
    AddHighPKPlayer(jailed);
    AddHighPKPlayer(mild);
    AddHighPKPlayer(nullptr);
    EXPECT_EQ(m_mng->PlayerLogicFrame(0), 1);
    EXPECT_DOUBLE_EQ(jailed->GetPrestige(), -200.0);
    EXPECT_DOUBLE_EQ(mild->GetPrestige(), 0.0);
    EXPECT_EQ(jailed->GetParent(), jail->ID());
    // The list was emptied by the run.
    EXPECT_EQ(m_mng->PlayerLogicFrame(0), 1);
    EXPECT_DOUBLE_EQ(jailed->GetPrestige(), -200.0);
}

TEST_F(OperatorMngFramesTest, TheAutoKillTestKillsThroughPersonKill)
{
    const SAutoKillHooks saved = CAutoKillLogicMng::GetHooks();
    const SUserLogonSteps savedSteps = USER_Steps();
    InstallOperatorHooks();
    EXPECT_EQ(CAutoKillLogicMng::GetHooks().pfnPersonKill, &PersonKill);
    CAutoKillLogicMng::SetHooks(saved);
    USER_Steps() = savedSteps;
}
}  // namespace
