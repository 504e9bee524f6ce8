// Person kills: one death per person, who gets the credit, crime, PK experience and the
// experience cap, and the kill notices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
using kvtest::RecordingHost;
using ::testing::HasSubstr;

// A player that records the experience it is given.
class ExpRecordingPlayer : public CKVPlayer
{
public:
    int64_t DoGetExp(int64_t gain, ENUM_PERSON_GET_EXP_TYPE type, const StructDoGetExpPara& para, int levelUp,
                     int force) override
    {
        gains.push_back(gain);
        return CKVPlayer::DoGetExp(gain, type, para, levelUp, force);
    }
    std::vector<int64_t> gains;
};

class PersonKillTest : public testing::Test
{
protected:
    PersonKillTest()
    {
        MoveHighPKPlayers();  // empties the process-wide list
        gFormulaParaSet.PKPointPerPK = 15;
        gFormulaParaSet.PlayerCriminalTimePK = 30.0f;
        gFormulaParaSet.KillPlayerReducePrestigeLevel = 3;
        gFormulaParaSet.KillPlayerReducePrestigeValue = 50.0f;
        gFormulaParaSet.PlayerNoExpTimeForPK = 60.0f;
    }

    CKVPlayer* Fighter(int net, CKVRoom* room, int level)
    {
        CKVPlayer* player = m_world.Player(net, net * 100, room);
        player->SetInt(203, 1);
        player->SetInt(3, level);
        player->SetPrestige(1000.0);
        player->SetIDUser(static_cast<DWORD>(net));
        player->GetFriendGroup().SetBelongPlayer(player);
        return player;
    }
    // The 13702 notices: (net ID, kind).
    std::vector<std::pair<int, int>> Notices() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& pack : m_host.PacksOf(13702)) out.emplace_back(pack.netID, pack.p1);
        return out;
    }

    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
};

TEST_F(PersonKillTest, APersonDiesOnce)
{
    CKVPlayer* victim = Fighter(1, m_room, 5);
    EXPECT_EQ(PersonKill(victim, 0, nullptr), 1);
    EXPECT_EQ(victim->IsHaveKill(), 1);
    EXPECT_EQ(victim->GetFloat(4), 0.0f);
    EXPECT_EQ(m_host.Sent(1018).size(), 1u);
    EXPECT_EQ(PersonKill(victim, 0, nullptr), -1);
    EXPECT_EQ(m_host.Sent(1018).size(), 2u);  // only the death handling repeats

    CKVPerson* npc = m_world.Person(m_room, 77);
    npc->SetHaveKill(1);
    EXPECT_EQ(PersonKill(npc, 0, nullptr), -1);
    EXPECT_EQ(m_host.Sent(1004).size(), 1u);
    EXPECT_EQ(PersonKill(nullptr, 0, nullptr), -1);
}

TEST_F(PersonKillTest, SummonsCreditTheirMasterAndHirelingsTheirHirer)
{
    CKVPlayer* master = Fighter(2, m_room, 5);
    master->SetActorCRID(master->ID());  // summons find their master by this CRID
    CKVPlayer* victim = Fighter(1, m_room, 5);
    CKVPerson* summon = m_world.Person(m_room, 9);
    summon->SetPersonType(3);
    summon->SetInt(1, 30);
    summon->SetSummonMaster(master);
    ASSERT_EQ(PersonKill(victim, 0, summon), 1);
    EXPECT_THAT(Notices(), testing::ElementsAre(std::make_pair(1, 1), std::make_pair(2, 2)));

    CKVPlayer* hirer = Fighter(3, m_room, 5);
    CKVPlayer* second = Fighter(4, m_room, 5);
    CKVPerson* hireling = m_world.Person(m_room, 10);
    hireling->SetPersonType(8);
    hireling->SetInt(128, hirer->ID());
    m_host.clientPacks.clear();
    ASSERT_EQ(PersonKill(second, 0, hireling), 1);
    EXPECT_THAT(Notices(), testing::ElementsAre(std::make_pair(4, 1), std::make_pair(3, 2)));
}

TEST_F(PersonKillTest, ACrimeAddsPointsRegistersTheKillerAndCostsPrestige)
{
    CKVPlayer* killer = Fighter(2, m_room, 10);
    CKVPlayer* victim = Fighter(1, m_room, 5);
    ASSERT_EQ(PersonKill(victim, 0, killer), 1);
    EXPECT_FLOAT_EQ(killer->GetPKData().fPKValue, 15.0f);
    EXPECT_FLOAT_EQ(killer->GetCriminalTime(), 30.0f);
    EXPECT_DOUBLE_EQ(killer->GetPrestige(), 950.0);
    // Registered at 14.5: the next high-PK run takes 100 more.
    MoveHighPKPlayers();
    EXPECT_DOUBLE_EQ(killer->GetPrestige(), 850.0);
    // The killer lands on the victim's enemy list.
    EXPECT_EQ(victim->GetFriendGroup().IsHaveFriend(200, static_cast<FRIEND_LIST_TYPE>(1)), 1);
    EXPECT_EQ(m_host.PacksOf(13349).size(), 1u);

    // No crime in the nation battle or the team-forbidding scenes.
    for (int scene : {170, 281, 283})
    {
        SCOPED_TRACE(scene);
        CKVRoom* room = m_world.Room(scene);
        CKVPlayer* k = Fighter(10 + scene, room, 10);
        CKVPlayer* v = Fighter(20 + scene, room, 5);
        ASSERT_EQ(PersonKill(v, 0, k), 1);
        EXPECT_FLOAT_EQ(k->GetPKData().fPKValue, 0.0f);
        EXPECT_DOUBLE_EQ(k->GetPrestige(), 1000.0);
    }
}

TEST_F(PersonKillTest, PKExperienceIsCappedAndNotGivenTwiceInTheWindow)
{
    kvtest::ErrorLogCapture capture;
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C1 = 50000.0f;
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff.C2 = 0.0f;
    auto* killer = m_world.List(new ExpRecordingPlayer);
    killer->SetIDNet(2);
    killer->SetIDGlobal(200);
    killer->SetInt(203, 1);
    killer->SetInt(3, 5);
    m_world.Move(m_room, killer);
    killer->SetInt(1, 30);
    CKVPlayer* victim = Fighter(1, m_room, 5);
    victim->SetFloat(5, 100.0f);
    victim->SetHitPersonHPData(killer, 100.0f);
    victim->GetBeAttackData().nAttackerID = killer->ID();
    ASSERT_EQ(PersonKill(victim, 1, killer), 1);
    EXPECT_THAT(killer->gains, testing::ElementsAre(10000));
    EXPECT_THAT(capture.Texts(), testing::Contains(HasSubstr("杀一个人能得这么多经验值么！这绝对不可能！<50000>")));
    EXPECT_EQ(victim->GetPKData().nLastKillerID, killer->ID());

    // Killed again within the window: no experience.
    victim->SetHaveKill(0);
    victim->SetHitPersonHPData(killer, 100.0f);
    ASSERT_EQ(PersonKill(victim, 1, killer), 1);
    EXPECT_EQ(killer->gains.size(), 1u);
}
}  // namespace

namespace
{
TEST_F(PersonKillTest, EventDropsKeepTheirLevelBands)
{
    CKVPlayer* player = Fighter(2, m_room, 50);
    CKVPerson* victim = m_world.Person(m_room, 5);
    m_host.messages.clear();
    // A level gap of 250 or more gives a factor of 0 or less: nothing, no division.
    victim->SetInt(3, 300);
    _DropItemBaoBaoJiHua(victim, m_room, player);
    victim->SetInt(3, 50);
    victim->SetInt(210, 2);  // drop mode 2 never drops
    for (int i = 0; i < 50; ++i) _DropItemBaoBaoJiHua(victim, m_room, player);
    EXPECT_TRUE(m_host.messages.empty());

    victim->SetInt(3, 110);
    EXPECT_EQ(OnDeadGetMoonCakeMetrails(victim, 0, 100), 0);
    EXPECT_EQ(OnDeadGetMoonCakeMetrails(victim, 0, 0), 0);
    victim->SetInt(3, 30);
    EXPECT_EQ(OnDeadGetMoonCakeMetrails(victim, 9, 1), 0);
    // Base 1 at level 100: odds one in 2.
    victim->SetInt(3, 100);
    int won = 0;
    for (int i = 0; i < 200; ++i) won += OnDeadGetMoonCakeMetrails(victim, 3, 1) == 440684 ? 1 : 0;
    EXPECT_GT(won, 50);
    EXPECT_LT(won, 150);

    CKVPlayer* out[2] = {};
    int count = 2;
    victim->GetBeAttackData().AddAttacker(player->IDGlobal(), 1.0f, 1);
    victim->SetInt(1, 30);
    EXPECT_EQ(GetHitMonsterPlayerList(victim, out, count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(out[0], player);
    count = 0;
    EXPECT_EQ(GetHitMonsterPlayerList(victim, out, count), 0);
}
}  // namespace
