// The monster and summon brains: fire modes, sightings and their notification, the return,
// return-fire decisions, the chase and post limits, lawmen and the level limit.
#include "ai/BrainMonster.h"

#include <gtest/gtest.h>

#include "ai/BrainSummon.h"
#include "ai/tests/brain_test_env.h"
#include "objects/battle/Soldier.h"
#include "rules/front/player/KVPlayer.h"
#include "testing/rules/test_world.h"
#include "win32/crt.h"

namespace
{
using braintest::TestMonster;
using objtest::World;

constexpr float kMCertain = 2.0f;
constexpr float kMImpossible = -2.0f;

class TestSoldier : public braintest::RecordingUnit<CSoldier>
{
public:
    TestSoldier() : RecordingUnit<CSoldier>(1150) { SetPlayerObj(1); }
    int GetUseWeaponState() const override { return weaponState; }
    int weaponState = 1;
};

class BrainMonsterTest : public ::testing::Test
{
protected:
    BrainMonsterTest() : m_world(16, CODE_WORKMODE_SERVER)
    {
        Ready(m_monster, 30.0f, 30.0f);
        m_monster.SetSight(12.0f);
    }
    ~BrainMonsterTest() override
    {
        for (CBattleUnit* u : m_units) u->SetKVObject(nullptr);
    }
    template <class T>
    T& Ready(T& unit, float x, float z)
    {
        m_world.Place(&unit, x, z);
        CKVPerson* person = m_rules.Person();
        person->SetInt(43, 0);
        // Rules-bound units hold CRIDs of the rules area.
        g_CRTable.RemoveCmdReceiver(unit.GetCRID());
        g_CRTable.AddCmdReceiver_TypeKv_GenID(&unit, person->ID());
        unit.SetKVObject(person);
        m_units.push_back(&unit);
        return unit;
    }
    // A unit of the test body leaves before the fixture.
    void Forget(CBattleUnit& unit)
    {
        unit.SetKVObject(nullptr);
        std::erase(m_units, &unit);
        unit.Release();
    }
    TestMonster& Enemy(float x, float z)
    {
        m_enemies.push_back(std::make_unique<TestMonster>(1100));
        return Ready(*m_enemies.back(), x, z);
    }
    CBrainMonster& Brain()
    {
        if (!m_brain)
        {
            m_brain = std::make_unique<CBrainMonster>(&m_monster, 1, 100.0f);
            m_brain->OnEventProgressing(&m_attach);
            m_monster.m_pBrainForTest = m_brain.get();
        }
        return *m_brain;
    }
    CAIPossibility Hit(DWORD crid)
    {
        SAIEvent e(0);
        e.m_dwParam[0] = crid;
        e.m_dwParam[1] = 1;
        EXPECT_NE(g_CRTable.GetSafeCmdReceiver(crid), nullptr);
        return Brain().OnEventProgressing(&e);
    }
    CAIPossibility Seen(TestMonster& who)
    {
        SAIEvent e(1);
        CPointerArray list;
        list.Build(4, 1, 4, 0, 0);
        list.InsertPointerGrow(&who, 1);
        e.m_pObjList = &list;
        return Brain().OnEventProgressing(&e);
    }

    braintest::ParamScope m_params;
    World m_world;
    kvtest::TestWorld m_rules;
    class BrainedMonster : public TestMonster
    {
    public:
        BrainedMonster() : TestMonster(1100) {}
        CAIPossibility OnAIEvent(const SAIEvent* e) override
        {
            return m_pBrainForTest ? m_pBrainForTest->OnEventProgressing(const_cast<SAIEvent*>(e))
                                   : CAIPossibility(-2.0f);
        }
        CBaseBrain* m_pBrainForTest = nullptr;
    } m_monster;
    std::vector<std::unique_ptr<TestMonster>> m_enemies;
    std::vector<CBattleUnit*> m_units;
    SAIEvent m_attach{6};
    std::unique_ptr<CBrainMonster> m_brain;
};
}  // namespace

TEST_F(BrainMonsterTest, FireModes)
{
    struct SCase
    {
        int mode;
        int attacksOnSight;
        int answersHit;
    };
    for (const SCase& c : {SCase{0, 1, 1}, SCase{1, 0, 1}, SCase{2, 0, 0}})
    {
        SCOPED_TRACE(c.mode);
        m_brain.reset();
        m_monster.cmds.clear();
        m_monster.SetLogic(BUL_IDLE);
        m_monster.SetMonsterState(0);
        m_monster.GetKVObject()->SetInt(43, c.mode);
        TestMonster& enemy = Enemy(33.0f, 30.0f);
        m_monster.See({&enemy});
        Brain().OnThinkProgressing(0);
        EXPECT_EQ(m_monster.CountCmds(202), c.attacksOnSight);
        m_monster.cmds.clear();
        m_monster.SetLogic(BUL_IDLE);
        m_monster.SetMonsterState(0);
        EXPECT_EQ(Hit(enemy.GetCRID()).GetValue(), c.answersHit ? kMCertain : kMImpossible);
        EXPECT_EQ(m_monster.CountCmds(202), c.answersHit);
        if (c.answersHit)
        {
            EXPECT_EQ(m_monster.cmds[0].param[1], 1u);  // a hit is answered by path
            EXPECT_EQ(m_monster.GetMonsterState(), 2);
            EXPECT_EQ(Brain().IsBodyCanBeInactived(), 0);
        }
    }
}

TEST_F(BrainMonsterTest, SightingNotifiesTheSeenUnitsAndAttacksOnlyAfterTheReturn)
{
    TestMonster& enemy = Enemy(33.0f, 30.0f);
    Brain().SetReturnTimer(4.0f);
    EXPECT_EQ(Seen(enemy).GetValue(), kMImpossible);
    EXPECT_EQ(Hit(enemy.GetCRID()).GetValue(), kMImpossible);
    EXPECT_TRUE(m_monster.cmds.empty());
    // Stopped within the return distance: walks and searches again.
    m_monster.SetKvReturnDist(10.0f);
    m_monster.See({&enemy});
    EXPECT_EQ(Brain().OnThinkProgressing(0).GetValue(), kMCertain);
    EXPECT_EQ(Brain().GetReturnTimer(), -1.0f);
    EXPECT_EQ(m_monster.CountCmds(202), 1);
    EXPECT_EQ(m_monster.cmds[0].param[0], enemy.GetCRID());
    EXPECT_EQ(m_monster.cmds[0].param[1], 0u);
    EXPECT_EQ(CBrainMonster::GetNotifyList().GetNumber(), 1u);
    EXPECT_EQ(CBrainMonster::GetNotifyList().GetPointer(0), &m_monster);
}

TEST_F(BrainMonsterTest, SimpleModeSwitchesThirtyInAHundredOrAfterTheMisses)
{
    gFormulaParaSet.NPCReturnFireSimply = 100;
    TestMonster& first = Enemy(33.0f, 30.0f);
    TestMonster& second = Enemy(34.0f, 30.0f);
    ASSERT_EQ(Brain().IsSimpleReturnFire(), 1);
    msvc_srand(1);
    int switched = 0;
    constexpr int kHits = 4000;
    for (int i = 0; i < kHits; ++i)
    {
        m_monster.GetAttackPara().m_dwTargetCRID = first.GetCRID();
        m_monster.SetLogic(BUL_USEKVITEM);
        switched += Hit(second.GetCRID()).GetValue() == kMCertain ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(switched) / kHits, 0.30, 0.025);
    // The current target again: no switch. Three building hits: always.
    m_monster.GetAttackPara().m_dwTargetCRID = first.GetCRID();
    EXPECT_EQ(Hit(first.GetCRID()).GetValue(), kMImpossible);
    SAIEvent miss(7);
    for (int i = 0; i < 3; ++i) Brain().OnEventProgressing(&miss);
    for (int i = 0; i < 20; ++i)
    {
        m_monster.GetAttackPara().m_dwTargetCRID = first.GetCRID();
        EXPECT_EQ(Hit(second.GetCRID()).GetValue(), kMCertain);
        for (int j = 0; j < 3; ++j) Brain().OnEventProgressing(&miss);
    }
    SAIEvent onUnit(8);
    Brain().OnEventProgressing(&onUnit);
    EXPECT_EQ(Brain().GetMissCount(), 0);
}

TEST_F(BrainMonsterTest, ReturnFireDiceDecidesOutsideSimpleMode)
{
    // Return-fire chance 0, chase chance 100.
    gFormulaParaSet.KVF_NPC_Calc_ReturnFireProbability = {0, 0, 100, 100, 3};
    TestMonster& first = Enemy(33.0f, 30.0f);
    TestMonster& second = Enemy(34.0f, 30.0f);
    ASSERT_EQ(Brain().IsSimpleReturnFire(), 0);
    struct SCase
    {
        const char* what;
        DWORD current;
        int targetState;
        int misses;
        int diceC1;
        float answer;
    };
    const DWORD gone = 0xFFFFFFF0u;
    const SCase cases[] = {
        {"no current target", 0xFFFFFFFFu, 0, 0, 0, kMCertain},
        {"a target that no longer resolves", gone, 0, 0, 0, kMCertain},
        {"a standing target: the return-fire chance", first.GetCRID(), 0, 0, 0, kMImpossible},
        {"a moving target: the chase chance", first.GetCRID(), 1, 0, 0, kMCertain},
        {"the chase chance divided by the attackers less C1", first.GetCRID(), 1, 0, -200, kMImpossible},
        {"the misses reached: always", first.GetCRID(), 0, 3, 0, kMCertain},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SAIEvent onUnit(8);
        Brain().OnEventProgressing(&onUnit);
        SAIEvent miss(7);
        for (int i = 0; i < c.misses; ++i) Brain().OnEventProgressing(&miss);
        gFormulaParaSet.KVF_NPC_Dice_ReturnFire.C1 = c.diceC1;
        first.SetDynState(c.targetState);
        m_monster.GetAttackPara().m_dwTargetCRID = c.current;
        m_monster.SetLogic(BUL_USEKVITEM);
        m_monster.cmds.clear();
        EXPECT_EQ(Hit(second.GetCRID()).GetValue(), c.answer);
        EXPECT_EQ(m_monster.CountCmds(202), c.answer == kMCertain ? 1 : 0);
    }
}

TEST_F(BrainMonsterTest, AFightingMonsterTurnsOnlyToAnEnemyFartherThanItsTarget)
{
    TestMonster& target = Enemy(35.0f, 30.0f);
    TestMonster& nearer = Enemy(32.0f, 30.0f);
    TestMonster& farther = Enemy(38.0f, 30.0f);
    Brain();
    m_monster.SetMonsterState(2);
    m_monster.GetAttackPara().m_dwTargetCRID = target.GetCRID();
    m_monster.SetLogic(BUL_USEKVITEM);
    EXPECT_EQ(Seen(nearer).GetValue(), kMImpossible);
    EXPECT_EQ(Seen(target).GetValue(), kMImpossible);
    EXPECT_EQ(Seen(farther).GetValue(), kMCertain);
    EXPECT_EQ(m_monster.cmds.back().param[0], farther.GetCRID());
}

TEST_F(BrainMonsterTest, LevelLimitSparesHighLevelPlayersButNotBots)
{
    gFormulaParaSet.AIIgnoreHighLevelEnemy = 5;
    m_monster.GetKVObject()->SetInt(92, 10);
    TestSoldier player;
    Ready(player, 33.0f, 30.0f);
    player.GetKVObject()->SetInt(44, 1);
    player.GetKVObject()->SetInt(3, 16);
    SAIEvent e(1);
    CPointerArray list;
    list.Build(4, 1, 4, 0, 0);
    list.InsertPointerGrow(&player, 1);
    e.m_pObjList = &list;
    EXPECT_EQ(Brain().OnEventProgressing(&e).GetValue(), kMImpossible);
    player.GetKVObject()->SetInt(3, 15);
    EXPECT_EQ(Brain().OnEventProgressing(&e).GetValue(), kMCertain);
    m_monster.cmds.clear();
    m_monster.SetMonsterState(0);
    m_monster.SetLogic(BUL_IDLE);
    player.GetKVObject()->SetInt(3, 16);
    player.SetBot(1);
    EXPECT_EQ(Brain().OnEventProgressing(&e).GetValue(), kMCertain);
    Forget(player);
}

TEST_F(BrainMonsterTest, ChaseLimitAndAVanishedTargetEndTheFight)
{
    TestMonster& target = Enemy(45.0f, 30.0f);
    Brain();
    m_monster.SetKvChaseDist(20.0f);
    m_monster.SetMonsterState(2);
    m_monster.SetLogic(BUL_USEKVITEM);
    m_monster.GetAttackPara().m_dwTargetCRID = target.GetCRID();
    EXPECT_EQ(Brain().OnThinkProgressing(0).GetValue(), kMImpossible);
    EXPECT_EQ(m_monster.GetMonsterState(), 2);
    target.SetPos(55.0f, 30.0f, 1);
    EXPECT_EQ(Brain().OnThinkProgressing(0).GetValue(), kMImpossible);
    EXPECT_EQ(m_monster.GetMonsterState(), 0);
    m_monster.SetMonsterState(2);
    m_monster.SetLogic(BUL_USEKVITEM);
    m_monster.GetAttackPara().m_dwTargetCRID = 0xFFFFFFF0u;
    EXPECT_EQ(Brain().OnThinkProgressing(0).GetValue(), kMImpossible);
    EXPECT_EQ(m_monster.GetMonsterState(), 0);
}

TEST_F(BrainMonsterTest, LawmanKeepsACriminalAndDropsOneWhoseTimeRanOut)
{
    m_monster.MakeLawman();
    TestSoldier player;
    m_world.Place(&player, 40.0f, 30.0f);
    CKVPlayer* rulesPlayer = m_rules.Player(1, 1);
    g_CRTable.RemoveCmdReceiver(player.GetCRID());
    g_CRTable.AddCmdReceiver_TypeKv_GenID(&player, rulesPlayer->ID());
    player.SetKVObject(rulesPlayer);
    m_units.push_back(&player);
    rulesPlayer->SetCriminalTime(10.0f);
    Brain();
    m_monster.SetMonsterState(2);
    m_monster.SetLogic(BUL_USEKVITEM);
    m_monster.GetAttackPara().m_dwTargetCRID = player.GetCRID();
    EXPECT_EQ(Brain().OnThinkProgressing(0).GetValue(), kMImpossible);
    EXPECT_EQ(m_monster.GetMonsterState(), 2);
    rulesPlayer->SetCriminalTime(0.00005f);
    EXPECT_EQ(Brain().OnThinkProgressing(0).GetValue(), kMImpossible);
    EXPECT_EQ(m_monster.GetMonsterState(), 0);
    Forget(player);
}

TEST_F(BrainMonsterTest, ALawmanSeesACriminalWithItsLargerRange)
{
    m_monster.SetAntiNationRange(20.0f);
    TestSoldier player;
    m_world.Place(&player, 48.0f, 30.0f);  // 18 away: beyond the sight of 12.5
    CKVPlayer* rulesPlayer = m_rules.Player(1, 1);
    g_CRTable.RemoveCmdReceiver(player.GetCRID());
    g_CRTable.AddCmdReceiver_TypeKv_GenID(&player, rulesPlayer->ID());
    player.SetKVObject(rulesPlayer);
    m_units.push_back(&player);
    SAIEvent e(1);
    CPointerArray list;
    list.Build(4, 1, 4, 0, 0);
    list.InsertPointerGrow(&player, 1);
    e.m_pObjList = &list;

    rulesPlayer->SetCriminalTime(10.0f);
    EXPECT_EQ(Brain().OnEventProgressing(&e).GetValue(), kMImpossible);  // not a lawman
    m_monster.MakeLawman();
    rulesPlayer->SetCriminalTime(0.00005f);
    EXPECT_EQ(Brain().OnEventProgressing(&e).GetValue(), kMImpossible);  // no crime: the sight
    rulesPlayer->SetCriminalTime(10.0f);
    EXPECT_EQ(Brain().OnEventProgressing(&e).GetValue(), kMCertain);
    ASSERT_EQ(m_monster.CountCmds(202), 1);
    EXPECT_EQ(m_monster.cmds.back().param[0], player.GetCRID());
    // 21 away: beyond the larger of the two ranges.
    m_monster.cmds.clear();
    m_monster.SetMonsterState(0);
    m_monster.SetLogic(BUL_IDLE);
    player.SetPos(51.0f, 30.0f, 1);
    EXPECT_EQ(Brain().OnEventProgressing(&e).GetValue(), kMImpossible);
    Forget(player);
}

TEST_F(BrainMonsterTest, StrayingBeyondTheBattleReturnDistanceEndsTheFight)
{
    TestMonster& target = Enemy(45.0f, 30.0f);
    Brain();  // home at (30, 30)
    m_monster.SetKvReturnDist(10.0f);
    m_monster.SetKvBattleReturnDist(8.0f);
    struct SCase
    {
        const char* what;
        int area;
        int moving;
        float x;
        int returns;
    };
    const SCase cases[] = {
        {"moving beyond the post limit", 0, 1, 39.0f, 1},
        {"within the post limit", 0, 1, 37.0f, 0},
        {"standing", 0, 0, 39.0f, 0},
        {"without a travel area", -1, 1, 39.0f, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Brain().SetReturnTimer(-1.0f);
        m_monster.SetTravelAreaID(c.area);
        m_monster.SetPos(c.x, 30.0f, 1);
        m_monster.SetDynState(c.moving);
        m_monster.SetMonsterState(2);
        m_monster.SetLogic(BUL_USEKVITEM);
        m_monster.GetAttackPara().m_dwTargetCRID = target.GetCRID();
        EXPECT_EQ(Brain().OnThinkProgressing(0).GetValue(), c.returns ? kMCertain : kMImpossible);
        EXPECT_EQ(m_monster.GetMonsterState(), c.returns ? 0 : 2);
        EXPECT_EQ(Brain().GetReturnTimer(), c.returns ? CBrainMonster::kReturnTime : -1.0f);
    }
}

TEST_F(BrainMonsterTest, AMonsterThatCannotAttackRunsBack)
{
    TestMonster& enemy = Enemy(33.0f, 30.0f);
    m_monster.canAttack = 0;
    EXPECT_EQ(Hit(enemy.GetCRID()).GetValue(), kMCertain);
    EXPECT_EQ(Brain().GetReturnTimer(), CBrainMonster::kReturnTime);
    EXPECT_EQ(Brain().IsBodyCanBeInactived(), 0);
    EXPECT_EQ(m_monster.CountCmds(202), 0);
    EXPECT_EQ(m_monster.CountCmds(112), 1);
    Brain().SetReturnTimer(-1.0f);
    EXPECT_EQ(Seen(enemy).GetValue(), kMCertain);
    EXPECT_EQ(Brain().GetReturnTimer(), CBrainMonster::kReturnTime);
}

TEST_F(BrainMonsterTest, GivenUpAttackReturnsAndRefusedAttackNeverLeavesStateTwo)
{
    TestMonster& enemy = Enemy(33.0f, 30.0f);
    SAIEvent givenUp(5);
    EXPECT_EQ(Brain().OnEventProgressing(&givenUp).GetValue(), kMCertain);
    EXPECT_EQ(Brain().GetReturnTimer(), CBrainMonster::kReturnTime);
    Brain().SetReturnTimer(-1.0f);
    m_monster.attackResult = E_FAIL;
    EXPECT_EQ(Hit(enemy.GetCRID()).GetValue(), kMCertain);
    EXPECT_EQ(m_monster.GetMonsterState(), 0);
    EXPECT_EQ(Brain().GetReturnTimer(), CBrainMonster::kReturnTime);
    EXPECT_EQ(Brain().IsBodyCanBeInactived(), 0);
    Brain().SetReturnTimer(-1.0f);
    EXPECT_EQ(Brain().IsBodyCanBeInactived(), 1);
}

TEST(BrainSummon, BehavesAsAMonster)
{
    braintest::ParamScope params;
    World world(16, CODE_WORKMODE_SERVER);
    braintest::RecordingUnit<CSummon> summon(1101);
    world.Place(&summon, 30.0f, 30.0f);
    CBrainSummon brain(&summon, 1, 100.0f);
    EXPECT_EQ(brain.OnThinkProgressing(0).GetValue(), kMCertain);  // no rules object: no search, a walk
    EXPECT_EQ(summon.CountCmds(112), 1);
    summon.SetMonsterState(2);
    EXPECT_EQ(brain.IsBodyCanBeInactived(), 0);
}
