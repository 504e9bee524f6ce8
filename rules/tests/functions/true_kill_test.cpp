// The death of a person killed by others: shares for the killer, the team and the other
// attackers, the result arrays handed to the victim, the nation-battle scene, and removal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/KVFunc_TrueKill.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
struct STrueKillGain
{
    int receiver;
    int64_t amount;
    int kind;
    float rate;
    int source;
    int second;
};
std::vector<STrueKillGain> g_trueKillGains;

struct STrueKillDead
{
    int count = -1;
    std::vector<int> team;
    std::vector<int> exp;
    std::vector<int> exploit;
};
STrueKillDead g_trueKillDead;

// A player that records its experience gains instead of applying them.
class TrueKillPlayer : public CKVPlayer
{
public:
    int64_t DoGetExp(int64_t gain, ENUM_PERSON_GET_EXP_TYPE type, const StructDoGetExpPara& para, int, int) override
    {
        g_trueKillGains.push_back({ID(), gain, type, para.fFactor, para.nSourceID, para.nReserved});
        return gain;
    }
};

// A victim that records what it is told of its death.
class TrueKillVictim : public CKVPerson
{
public:
    void OnDeadGetExp(CKVObject*, CKVObject** objects, int* values, int count, int* extra) override
    {
        g_trueKillDead.count = count;
        for (int i = 0; i < count; ++i)
        {
            g_trueKillDead.team.push_back(objects[i] ? objects[i]->ID() : -1);
            g_trueKillDead.exp.push_back(values[i]);
            g_trueKillDead.exploit.push_back(extra[i]);
        }
    }
};

class TrueKillTest : public testing::Test
{
protected:
    TrueKillTest()
    {
        CORE_Init();
        g_trueKillGains.clear();
        g_trueKillDead = {};
        gFormulaParaSet.MonstDropItemMult = 0;
    }
    TrueKillPlayer* Player(int globalID, int level = 10)
    {
        auto* player = m_world.List(new TrueKillPlayer);
        player->SetIDGlobal(globalID);
        player->SetActorCRID(5000 + player->ID());
        player->SetInt(3, level);
        m_world.Move(m_room, player);
        return player;
    }
    // A victim of 100 hit points worth E experience, hit in full by each of `hitBy`.
    TrueKillVictim* Victim(float E, std::vector<CKVPerson*> hitBy, int scene = 12)
    {
        auto* victim = m_world.List(new TrueKillVictim);
        victim->SetActorCRID(7000 + victim->ID());
        victim->SetInt(1, scene);
        victim->SetInt(3, 10);
        victim->SetFloat(5, 100.0f);
        victim->SetFloat(33, E);
        victim->SetInt(122, -1);
        for (CKVPerson* p : hitBy) victim->SetHitPersonHPData(p, 100.0f);
        m_world.Move(m_room, victim);
        return victim;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_room = m_world.Room(12);
};

// An "experience per kill" effect (type 70): value kind 2 adds, kind 0 multiplies by the value.
SKVPersonSubEffect TrueKillExpEffect(int kind, float value)
{
    SKVPersonSubEffect record;
    record.nMode = 1;
    record.nSource = 0;
    record.sEffect.nEffectID = 70070;
    record.sEffect.nEffectType = 70;
    record.sEffect.nValueKind = kind;
    record.sEffect.fValue = value;
    return record;
}

TEST_F(TrueKillTest, LoneKillerTakesTheWholeShareAndTheVictimGoes)
{
    TrueKillPlayer* killer = Player(9001);
    TrueKillVictim* victim = Victim(100.0f, {killer});
    const int victimID = victim->ID();
    const int crid = victim->GetActorCRID();
    CKVObject* team[1] = {};
    EXPECT_EQ(TrueKill(victim, killer, killer, team, 0, nullptr, 0), 1);
    ASSERT_EQ(g_trueKillGains.size(), 1u);
    EXPECT_EQ(g_trueKillGains[0].receiver, killer->ID());
    EXPECT_EQ(g_trueKillGains[0].amount, 100);
    EXPECT_EQ(g_trueKillGains[0].kind, 0);
    EXPECT_EQ(g_trueKillGains[0].source, crid);
    EXPECT_EQ(g_trueKillDead.count, 1);
    EXPECT_EQ(g_trueKillDead.team, (std::vector<int>{killer->ID()}));
    EXPECT_EQ(g_trueKillDead.exp, (std::vector<int>{100}));
    EXPECT_EQ(g_trueKillDead.exploit, (std::vector<int>{100}));
    EXPECT_EQ(m_host.SentWords(KV_MSG_OBJECT_DIED), (std::vector<std::vector<int>>{{crid, 0}}));
    EXPECT_EQ(gpKVObjList->GetByID(victimID), nullptr);
}

TEST_F(TrueKillTest, TeamSharesByTheTeammateCoefficients)
{
    TrueKillPlayer* killer = Player(9001);
    TrueKillPlayer* mate = Player(9002);
    TrueKillPlayer* hitter = Player(9003);
    TrueKillVictim* victim = Victim(100.0f, {killer, mate, hitter});
    const int crid = victim->GetActorCRID();
    CKVObject* team[2] = {mate, nullptr};
    CKVObject* hitters[1] = {hitter};
    EXPECT_EQ(TrueKill(victim, killer, killer, team, 1, hitters, 1), 1);

    const auto share = [](float base) { return KVF_Fight_Calc_Exp(10, 10, base, 1.0f); };
    const int64_t own = share(KVF_Fight_Calc_TeammateExpCoeff(1, 100.0f, 2, 0));
    const int64_t mates = share(KVF_Fight_Calc_TeammateExpCoeff(0, 100.0f, 2, 0));
    const int64_t other = share(KVF_Fight_Calc_TeammateExpCoeff(0, 100.0f, 1, 1));
    std::vector<STrueKillGain> expected = {{killer->ID(), own, 0, 1.0f, crid, 0},
                                           {mate->ID(), mates, 1, 1.0f, crid, 9001}};
    if (other > 0) expected.push_back({hitter->ID(), other, 1, 1.0f, crid, -1});
    ASSERT_EQ(g_trueKillGains.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_trueKillGains[i].receiver, expected[i].receiver);
        EXPECT_EQ(g_trueKillGains[i].amount, expected[i].amount);
        EXPECT_EQ(g_trueKillGains[i].kind, expected[i].kind);
        EXPECT_EQ(g_trueKillGains[i].source, expected[i].source);
        EXPECT_EQ(g_trueKillGains[i].second, expected[i].second);
    }
    EXPECT_EQ(g_trueKillDead.count, 2);
    EXPECT_EQ(g_trueKillDead.team, (std::vector<int>{mate->ID(), killer->ID()}));
    EXPECT_EQ(g_trueKillDead.exp, (std::vector<int>{static_cast<int>(mates), static_cast<int>(own)}));
}

TEST_F(TrueKillTest, NationBattleSceneWithholdsOnlyTheKillersOwnShare)
{
    TrueKillPlayer* killer = Player(9001);
    TrueKillPlayer* mate = Player(9002);
    TrueKillVictim* victim = Victim(100.0f, {killer, mate}, KV_NATION_BATTLE_SCENE);
    CKVObject* team[2] = {mate, nullptr};
    EXPECT_EQ(TrueKill(victim, killer, killer, team, 1, nullptr, 0), 1);
    ASSERT_EQ(g_trueKillGains.size(), 1u);
    EXPECT_EQ(g_trueKillGains[0].receiver, mate->ID());
    // Both still get the experience notice.
    EXPECT_EQ(m_host.SentWords(1011),
              (std::vector<std::vector<int>>{{4, killer->GetActorCRID()}, {4, mate->GetActorCRID()}}));
    EXPECT_GT(g_trueKillDead.exp[1], 0);
}

TEST_F(TrueKillTest, NoShareForAGhostCarrierOrAnNPCKiller)
{
    CKVPerson* npc = m_world.Person(m_room);
    TrueKillPlayer* hitter = Player(9003);
    TrueKillVictim* victim = Victim(100.0f, {npc, hitter});
    CKVObject* team[1] = {};
    CKVObject* hitters[1] = {hitter};
    EXPECT_EQ(TrueKill(victim, npc, npc, team, 0, hitters, 1), 1);
    EXPECT_TRUE(g_trueKillGains.empty());  // not even the other attackers
    EXPECT_EQ(g_trueKillDead.exp, (std::vector<int>{0}));
    EXPECT_EQ(m_host.SentWords(KV_MSG_OBJECT_DIED).size(), 1u);

    // No killer at all: the victim still dies and goes.
    TrueKillVictim* alone = Victim(100.0f, {});
    const int aloneID = alone->ID();
    EXPECT_EQ(TrueKill(alone, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(gpKVObjList->GetByID(aloneID), nullptr);
    EXPECT_EQ(TrueKill(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0), -1);
}

TEST_F(TrueKillTest, ExperiencePerKillEffectsChangeTheNextKill)
{
    TrueKillPlayer* killer = Player(9001);
    CKVSubEffectNewMng effects;
    struct Case
    {
        const char* what;
        std::vector<SKVPersonSubEffect> records;
        int addition;
        float multiple;
        int64_t amount;
    };
    const Case cases[] = {
        {"none", {}, 0, 1.0f, 100},
        {"add 12.7", {TrueKillExpEffect(2, 12.7f)}, 12, 1.0f, 112},
        {"times 1.5", {TrueKillExpEffect(0, 1.5f)}, 0, 1.5f, 150},
        {"both", {TrueKillExpEffect(2, 12.7f), TrueKillExpEffect(0, 1.5f)}, 12, 1.5f, 168},  // 112 x 1.5
    };
    CKVObject* team[1] = {};
    for (Case c : cases)
    {
        SCOPED_TRACE(c.what);
        for (SKVPersonSubEffect& record : c.records) ASSERT_EQ(effects.UseEffect(killer, killer, &record, 0, 0, 0), 1);
        EXPECT_EQ(killer->GetEffectExpAddition(), c.addition);
        EXPECT_FLOAT_EQ(killer->GetEffectExpMultiple(), c.multiple);
        g_trueKillGains.clear();
        EXPECT_EQ(TrueKill(Victim(100.0f, {killer}), killer, killer, team, 0, nullptr, 0), 1);
        ASSERT_EQ(g_trueKillGains.size(), 1u);
        EXPECT_EQ(g_trueKillGains[0].amount, c.amount);
        // Taken back, the next kill gives the plain amount again.
        for (SKVPersonSubEffect& record : c.records) ASSERT_EQ(effects.UnDoEffect(killer, killer, &record, 1), 1);
        EXPECT_EQ(killer->GetEffectExpAddition(), 0);
        EXPECT_FLOAT_EQ(killer->GetEffectExpMultiple(), 1.0f);
        g_trueKillGains.clear();
        EXPECT_EQ(TrueKill(Victim(100.0f, {killer}), killer, killer, team, 0, nullptr, 0), 1);
        ASSERT_EQ(g_trueKillGains.size(), 1u);
        EXPECT_EQ(g_trueKillGains[0].amount, 100);
    }
    EXPECT_TRUE(m_log.Texts().empty());
}

TEST_F(TrueKillTest, NegativeMultiplierIsRepairedAndLogged)
{
    TrueKillPlayer* killer = Player(9001);
    CKVSubEffectNewMng effects;
    SKVPersonSubEffect minus = TrueKillExpEffect(2, -5.0f);
    SKVPersonSubEffect reversed = TrueKillExpEffect(0, -1.0f);  // factor -1: the slot sums -2
    ASSERT_EQ(effects.UseEffect(killer, killer, &minus, 0, 0, 0), 1);
    ASSERT_EQ(effects.UseEffect(killer, killer, &reversed, 0, 0, 0), 1);
    TrueKillVictim* victim = Victim(100.0f, {killer});
    CKVObject* team[1] = {};
    EXPECT_EQ(TrueKill(victim, killer, killer, team, 0, nullptr, 0), 1);
    ASSERT_EQ(g_trueKillGains.size(), 1u);
    EXPECT_EQ(g_trueKillGains[0].amount, 95);  // (100 - 5) x 1.0
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre("BadlyError： 经验值的倍乘系数(-1.000000)小于0，　谁干的？",
                                                    "Error： 经验值的加成系数(-5)小于 0, 可能有问题吧？"));
}

TEST_F(TrueKillTest, LargeTeamsShareWithEighteenAtMost)
{
    TrueKillPlayer* killer = Player(9001);
    std::vector<CKVObject*> team;
    for (int i = 0; i < 25; ++i) team.push_back(Player(9100 + i));
    team.push_back(nullptr);
    CKVObject* const sentinel = team[19];
    TrueKillVictim* victim = Victim(1000.0f, {});
    EXPECT_EQ(TrueKill(victim, killer, killer, team.data(), 25, nullptr, 0), 1);
    EXPECT_EQ(g_trueKillDead.count, 19);
    EXPECT_EQ(g_trueKillDead.team.back(), killer->ID());
    EXPECT_EQ(team[18], killer);
    EXPECT_EQ(team[19], sentinel);  // nothing written past index 18
    EXPECT_EQ(g_trueKillGains.size(), 19u);
}
}  // namespace
