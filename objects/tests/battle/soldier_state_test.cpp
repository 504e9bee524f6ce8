// The soldier's player state, prepare-for-fight, morale keys, abilities and mesh indices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "brelix/PointerArray.h"
#include "objects/battle/Soldier.h"
#include "rules/data/FormulaParameter.h"
#include "rules/front/KVPerson.h"
#include "system/input/Checker.h"
#include "testing/rules/test_world.h"
#include "testing/temp_dir.h"

namespace
{
using objtest::World;

class StateSoldier : public CSoldier
{
public:
    using CSoldier::m_fLogicTimer;
    using CSoldier::m_fMorale;
    using CSoldier::m_fMoraleReference;
    using CSoldier::m_nCurrentDoActionIndex;
    using CSoldier::m_nUseWeaponState;
    using CSoldier::PrepareForFightLogic;
    void OnPlayerStateChange(int oldState, int newState) override
    {
        changes.push_back(oldState * 10 + newState);
        CSoldier::OnPlayerStateChange(oldState, newState);
    }
    CPointerArray* SearchEnemy(float range, float) override
    {
        searchedRange = range;
        return enemyNear ? &enemies : nullptr;
    }
    void SetMovingForTest(int on) { m_nDynamicState = on ? 1 : 0; }
    void SetLogicForTest(ENUM_BATTLEUNIT_LOGIC logic) { m_eBattleUnitLogic = logic; }
    std::vector<int> changes;
    bool enemyNear = false;
    float searchedRange = 0.0f;
    CPointerArray enemies;
};

// Keeps the two formula values the tests change.
class FightFormulaScope
{
public:
    FightFormulaScope(float dist, float restore)
        : m_dist(gFormulaParaSet.PlayerPrepareForFight_MinEnemyDist),
          m_restore(gFormulaParaSet.PlayerPrepareForFight_RestoreTime)
    {
        gFormulaParaSet.PlayerPrepareForFight_MinEnemyDist = dist;
        gFormulaParaSet.PlayerPrepareForFight_RestoreTime = restore;
    }
    ~FightFormulaScope()
    {
        gFormulaParaSet.PlayerPrepareForFight_MinEnemyDist = m_dist;
        gFormulaParaSet.PlayerPrepareForFight_RestoreTime = m_restore;
    }

private:
    float m_dist, m_restore;
};

TEST(SoldierState, PrepareForFightComesWithEnemiesAndWaitsOutTheAttack)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    FightFormulaScope formula(12.0f, 6.0f);
    StateSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    ASSERT_EQ(soldier.Build(), S_OK);
    CKVPerson* person = rules.Person();
    soldier.SetKVObject(person);

    // Standing 2 s without an enemy: searched, nothing changes.
    soldier.PrepareForFightLogic(1.0f);
    soldier.PrepareForFightLogic(1.0f);
    EXPECT_FLOAT_EQ(soldier.searchedRange, 12.0f);
    EXPECT_EQ(soldier.GetPlayerState(), 0);
    EXPECT_FLOAT_EQ(soldier.GetPlayerStateTimer(), 0.0f);

    // With an enemy near: state 1 in the rules object and the soldier, property 118 marked.
    soldier.enemyNear = true;
    soldier.PrepareForFightLogic(2.0f);
    EXPECT_EQ(person->GetInt(58), 1);
    EXPECT_EQ(soldier.GetPlayerState(), 1);
    EXPECT_EQ(soldier.IsFightState(), 1);
    EXPECT_NE(soldier.GetPropInfo(118)->IsPropChange(), 0);

    // Attacking: however long, never back to 0.
    soldier.enemyNear = false;
    soldier.SetLogicForTest(BUL_USEKVITEM);
    for (int i = 0; i < 20; ++i) soldier.PrepareForFightLogic(1.0f);
    EXPECT_EQ(soldier.GetPlayerState(), 1);

    // Idle without enemies for the restore time: back to 0.
    soldier.SetLogicForTest(BUL_IDLE);
    for (int i = 0; i < 5; ++i) soldier.PrepareForFightLogic(1.0f);
    EXPECT_EQ(soldier.GetPlayerState(), 1);
    soldier.PrepareForFightLogic(1.0f);
    EXPECT_EQ(person->GetInt(58), 0);
    EXPECT_EQ(soldier.GetPlayerState(), 0);
}

TEST(SoldierState, AnUnchangedStateIsNotReported)
{
    World world(4, CODE_WORKMODE_CLIENT);
    StateSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    soldier.SetPlayerState(0);
    EXPECT_TRUE(soldier.changes.empty());
    soldier.SetPlayerState(1);
    soldier.SetPlayerState(1);
    soldier.SetPlayerState(2);
    EXPECT_EQ(soldier.changes, (std::vector<int>{1, 12}));
    EXPECT_EQ(soldier.IsLieState(), 1);
    // Getting up from lying shows the suspended state.
    soldier.SetPlayerState(0);
    EXPECT_EQ(soldier.GetBattleUnitState(), BUS_SUSPENDED);
}

TEST(SoldierState, MeshIndexByStateWeaponAndPlayerState)
{
    World world(4, CODE_WORKMODE_CLIENT);
    StateSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    struct SCase
    {
        ENUM_BATTLEUNIT_STATE state;
        int player, weapon, walking;
        int mesh;
    };
    const SCase cases[] = {
        {BUS_MOVE, 1, 3, 1, 83},       {BUS_MOVE, 1, 3, 0, 93},      {BUS_MOVE, 0, 3, 1, 3},
        {BUS_MOVE, 0, 3, 0, 13},       {BUS_HIT, 0, 2, 0, 142},      {BUS_BEATBACK, 0, 2, 0, 152},
        {BUS_KNOCKDOWN, 0, 2, 0, 162}, {BUS_GETUP, 0, 2, 0, 172},    {BUS_BLOCK, 0, 2, 0, 132},
        {BUS_DEATH, 0, 2, 0, 182},     {BUS_SEATED, 0, 2, 0, 52},    {BUS_SUSPENDED, 0, 2, 0, 72},
        {BUS_MOUNT, 0, 2, 0, 152},     {BUS_DISMOUNT, 0, 2, 0, 162}, {BUS_ATTACK, 1, 4, 0, 104},
        {BUS_IDLE, 2, 2, 0, 61},       {BUS_IDLE, 2, 3, 0, 63},      {BUS_IDLE, 0, 5, 0, 25},
    };
    for (const SCase& c : cases)
    {
        soldier.SetPlayerState(c.player);
        soldier.m_nUseWeaponState = c.weapon;
        soldier.SetWalking(c.walking);
        EXPECT_EQ(soldier.CalcMeshIndex(c.state), c.mesh) << c.state << " " << c.player;
    }
    soldier.m_nCurrentDoActionIndex = 205;
    EXPECT_EQ(soldier.CalcMeshIndex(BUS_DOACTION), 205);

    // Idle for more than 7 s: 30 or 40 now and then, never anything else.
    soldier.SetPlayerState(0);
    soldier.m_nUseWeaponState = 0;
    soldier.m_fLogicTimer = 10.0f;
    bool other = false;
    for (int i = 0; i < 200; ++i)
    {
        const int mesh = soldier.CalcMeshIndex(BUS_IDLE);
        EXPECT_TRUE(mesh == 20 || mesh == 30 || mesh == 40) << mesh;
        other = other || mesh != 20;
    }
    EXPECT_TRUE(other);
}

TEST(SoldierState, MoraleKeysInTheAttributeFile)
{
    World world(4, CODE_WORKMODE_CLIENT);
    kvtest::TempDir dir;
    const std::string file = dir.File("soldier.ini");
    StateSoldier soldier;
    soldier.m_fMoraleReference = 150.0f;
    soldier.m_fMorale = 50.0f;
    EXPECT_GE(soldier.SaveAttribs(file.c_str()), 0);
    const std::string text = dir.ReadFile("soldier.ini");
    EXPECT_NE(text.find("MoraleKey"), std::string::npos);
    EXPECT_NE(text.find("士气倾向值 (2.0~0.0) 0.0:最低, 1.0:满值，2.0:两倍满值"), std::string::npos);
    EXPECT_NE(text.find("士气当前值 (2.0~0.0) 0.0:最低, 1.0:满值，2.0:两倍满值"), std::string::npos);

    StateSoldier back;
    EXPECT_GE(back.LoadAttribs(file.c_str()), 0);
    EXPECT_FLOAT_EQ(back.m_fMoraleReference, 150.0f);
    EXPECT_FLOAT_EQ(back.m_fMorale, 50.0f);

    // A key of 3 standard morales is held to the maximum of 200.
    dir.WriteFile("big.ini", "[Attrib]\r\nMoraleKey=3.0\r\n");
    StateSoldier big;
    EXPECT_GE(big.LoadAttribs(dir.File("big.ini").c_str()), 0);
    EXPECT_FLOAT_EQ(big.m_fMoraleReference, 200.0f);
    EXPECT_FLOAT_EQ(big.m_fMorale, 100.0f);
}

class StateChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return 0; }
    HRESULT StopChangeRoomLoading() override { return 0; }
    int IsChangeRoomLoading() override { return 0; }
};

TEST(SoldierState, TheLocalPlayerIsAlwaysVisible)
{
    World world(4, CODE_WORKMODE_CLIENT);
    StateChecker checker;
    StateSoldier me;
    world.Place(&me, 5.5f, 5.5f);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    me.SetVisibled(0);
    EXPECT_EQ(me.DecideIsVisible(), 1);
    EXPECT_EQ(me.IsVisibled(), 1);
    world.Step(1500);
    me.UpdateChangeSceneTime();
    EXPECT_GT(me.GetChangeSceneTime(), 0.0f);
}

TEST(SoldierState, AbilitiesOnlyDuringAnAttack)
{
    World world(4, CODE_WORKMODE_CLIENT);
    StateSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    EXPECT_EQ(soldier.DoAbility(1, 0, 2.0f, 2.0f, 0, 0.0f), E_FAIL);
    EXPECT_EQ(soldier.IsDoingAbility(), 0);
    soldier.StopAbility();
    EXPECT_EQ(soldier.IsDoingAbility(), 0);
}
}  // namespace

namespace
{
class KickingSoldier : public CSoldier
{
public:
    using CSoldier::OnPositionChanged;
};

class Ball : public CBattleUnit
{
public:
    Ball() { m_nObjType = 1100; }
};

TEST(SoldierState, TheFootballGoesInFrontOfTheSoldier)
{
    World world(4, CODE_WORKMODE_CLIENT);
    KickingSoldier soldier;
    Ball ball;
    world.Place(&soldier, 5.5f, 5.5f);
    world.Place(&ball, 9.5f, 9.5f);
    soldier.SetDir(0.0f, 1);  // facing +z
    soldier.SetControledFootball(ball.GetCRID());
    soldier.OnPositionChanged(1, 0);
    const float r = soldier.GetSoftRadius() + ball.GetSoftRadius();
    EXPECT_NEAR(ball.GetPos()->x, 5.5f, 1e-4f);
    EXPECT_NEAR(ball.GetPos()->z, 5.5f + r, 1e-4f);
    EXPECT_EQ(soldier.IsInTriggerEventMU(), 0);
}
}  // namespace
