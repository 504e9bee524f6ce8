// The soldier's player state, prepare-for-fight, morale keys, abilities and mesh indices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnitInit.h"
#include "objects/battle/Soldier.h"
#include "objects/net/SendObjInitData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "system/actor/ActorAttrib.h"
#include "system/input/Checker.h"
#include "system/scene/map/MapBlock.h"
#include "testing/base/table_load.h"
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

// A soldier made through Init starts at the standard morale, or at its record's ratio of the
// key; the attribute file keeps both as they are and the spring-back aims at the key.
TEST(SoldierState, InitGivesTheStandardMoraleOrTheRecordsRatio)
{
    World world(4, CODE_WORKMODE_SERVER);
    StateSoldier soldier;
    ASSERT_GE(soldier.Build(), 0);
    EXPECT_FLOAT_EQ(soldier.GetMorale(), 100.0f);
    EXPECT_FLOAT_EQ(soldier.m_fMoraleReference, 100.0f);
    EXPECT_FLOAT_EQ(soldier.GetMoraleMax(), 200.0f);
    EXPECT_FLOAT_EQ(soldier.GetMoraleMin(), 0.0f);

    struct Case
    {
        float ratio;  // < 0: a plain human record
        float morale;
    } const cases[] = {{0.5f, 50.0f}, {1.5f, 150.0f}, {3.0f, 200.0f}, {-1.0f, 100.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SSoldierInit record;
        SHumanInit human;
        record.m_fMoraleRatio = c.ratio;
        ASSERT_GE(soldier.Init(c.ratio < 0.0f ? static_cast<SSceneObjInit*>(&human) : &record), 0);
        EXPECT_FLOAT_EQ(soldier.GetMorale(), c.morale) << c.ratio;
        EXPECT_FLOAT_EQ(soldier.m_fMoraleReference, 100.0f) << c.ratio;
    }

    kvtest::TempDir dir;
    const std::string file = dir.File("soldier.ini");
    SSoldierInit half;
    half.m_fMoraleRatio = 0.5f;
    ASSERT_GE(soldier.Init(&half), 0);
    EXPECT_GE(soldier.SaveAttribs(file.c_str()), 0);
    StateSoldier back;
    ASSERT_GE(back.Build(), 0);
    back.m_fMoraleReference = back.m_fMorale = 0.0f;
    EXPECT_GE(back.LoadAttribs(file.c_str()), 0);
    EXPECT_FLOAT_EQ(back.m_fMoraleReference, 100.0f);
    EXPECT_FLOAT_EQ(back.GetMorale(), 50.0f);

    // The server's spring-back climbs toward the key, 16 a second.
    world.Place(&soldier, 5.5f, 5.5f);
    for (int i = 0; i < 100 && soldier.GetMorale() < 100.0f; ++i)
    {
        const float before = soldier.GetMorale();
        world.Step(100);
        soldier.ServerLogic();
        ASSERT_GE(soldier.GetMorale(), before);
    }
    EXPECT_FLOAT_EQ(soldier.GetMorale(), 100.0f);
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

namespace
{
class MovingSoldier : public CSoldier
{
public:
    using CSoldier::m_bBakResurrect;
    using CSoldier::m_dwDoActionTargetCRID;
    using CSoldier::m_eBattleUnitLogic;
    using CSoldier::m_nCurrentDoActionIndex;
    using CSoldier::m_nRideState;
    using CSoldier::OnPositionChanged;
};

// A deck that units can walk on.
class Deck : public objtest::TestColumnObj
{
public:
    int IsCanWalkOn() const override { return 1; }
};

TEST(SoldierState, BackupResurrectionFollowsTheMarkedGridUnits)
{
    Deck deck;
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CKVOperatorMng mng;
    CKVPlayer* player = rules.Player(3, 1003);
    MovingSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    soldier.SetKVObject(player);
    deck.SetPos(6.7f, 4.2f, 1);
    world.Map().GetSafeBlock(5.5f, 5.5f)->GetObjChain().push_back(&deck);
    SMapUnitEx* unit = soldier.GetCurrentMU();
    ASSERT_NE(unit, nullptr);

    // A grid unit without the mark sets nothing.
    unit->SetGroundTypeID(5);
    soldier.OnPositionChanged(1, 0);
    EXPECT_EQ(soldier.m_bBakResurrect, 0);
    EXPECT_EQ(player->GetTempBakScene(), 0xFFFFFFFFu);

    // The marked unit: the deck's cell becomes the player's backup point, once.
    unit->SetFlagEx(0x80);
    soldier.OnPositionChanged(1, 0);
    EXPECT_EQ(soldier.m_bBakResurrect, 1);
    EXPECT_EQ(player->GetTempBakScene(), world.Scene().GetSceneID());
    EXPECT_FLOAT_EQ(player->GetTempBakX(), 6.0f);
    EXPECT_FLOAT_EQ(player->GetTempBakY(), 4.0f);
    player->SetTempBakResurrect(0xFFFFFFFFu, 0.0f, 0.0f);
    soldier.OnPositionChanged(1, 0);
    EXPECT_EQ(player->GetTempBakScene(), 0xFFFFFFFFu);

    // Any other unit clears the flag; a block change alone looks at nothing.
    unit->SetGroundTypeID(0);
    soldier.OnPositionChanged(0, 1);
    EXPECT_EQ(soldier.m_bBakResurrect, 1);
    soldier.OnPositionChanged(1, 0);
    EXPECT_EQ(soldier.m_bBakResurrect, 0);
    soldier.SetKVObject(nullptr);
    world.Map().GetSafeBlock(5.5f, 5.5f)->GetObjChain().remove(&deck);
}

TEST(SoldierState, ARiderIsDismountedWhereRidingIsNotAllowed)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CKVPlayer* player = rules.Player(4, 1004);
    MovingSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    soldier.SetKVObject(player);
    SMapUnitEx* unit = soldier.GetCurrentMU();
    ASSERT_NE(unit, nullptr);
    soldier.m_nRideState = 1;
    struct SCase
    {
        uint8_t pass;
        int32_t noRide;
        int riding;
        int afterwards;
    } cases[] = {
        {2, 0, 1, 1},  // ride bit, riding allowed: stays mounted
        {1, 0, 1, 0},  // a unit without the ride bit
        {3, 1, 1, 0},  // the scene forbids riding
        {1, 0, 0, 1},  // on foot nothing is asked
    };
    for (const SCase& c : cases)
    {
        unit->SetPassFiat(c.pass);
        world.Scene().SetNoRideValue(c.noRide);
        soldier.m_nRideState = c.riding;
        player->SetInt(200, 1);
        soldier.OnPositionChanged(1, 0);
        EXPECT_EQ(player->GetInt(200), c.afterwards) << int{c.pass} << ' ' << c.noRide << ' ' << c.riding;
    }
    world.Scene().SetNoRideValue(0);
    soldier.SetKVObject(nullptr);
}

TEST(SoldierState, TheServerReadsTheWornItemsForShapesAndWeaponState)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CKVOperatorMng mng;
    CKVPlayer* player = rules.Player(5, 1005);
    MovingSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    EXPECT_EQ(soldier.GetEquipmentShapeID(5), 0xFFFFFFFFu);  // no rules object
    soldier.SetKVObject(player);

    CKVItem* spare = rules.ItemAt(player, 40001, 3, 5, 0);  // not worn (attribute 99 clear)
    spare->SetInt(104, 11);
    CKVItem* blade = rules.ItemAt(player, 210001, 3, 5, 0);
    blade->SetInt(99, 1);
    blade->SetInt(104, 77);
    EXPECT_EQ(soldier.GetEquipmentShapeID(5), 77u);
    EXPECT_EQ(soldier.GetEquipmentID(5), 210001u);
    EXPECT_EQ(soldier.GetEquipmentShapeID(4), 0xFFFFFFFFu);
    EXPECT_EQ(soldier.GetEquipmentShapeID(17), 0xFFFFFFFFu);

    // Ride equipment is read from panel 13 the same way.
    CKVItem* saddle = rules.ItemAt(player, 330001, 13, 3, 0);
    saddle->SetInt(99, 1);
    saddle->SetInt(104, 91);
    EXPECT_EQ(soldier.GetRideEquipShapeID(3), 91u);
    EXPECT_EQ(soldier.GetRideEquipmentID(3), 330001u);
    EXPECT_EQ(soldier.GetRideEquipShapeID(4), 0xFFFFFFFFu);
    EXPECT_EQ(soldier.GetRideEquipShapeID(9), 0xFFFFFFFFu);

    // The init record carries the worn shapes.
    std::vector<uint8_t> out(4096, 0);
    DWORD length = static_cast<DWORD>(out.size());
    ASSERT_EQ(soldier.GetInitData(out.data(), &length), 0);
    CSlodierInitData rec;
    ASSERT_GT(rec.LoadFromBuffer(out.data(), static_cast<int>(length)), 0);
    EXPECT_EQ(rec.m_dwEquipLook[5], 77u);
    EXPECT_EQ(rec.m_dwEquipLook[4], 0xFFFFFFFFu);
    EXPECT_EQ(rec.m_dwRideEquipLook[3], 91u);

    soldier.UpdateUseWeaponState();
    EXPECT_EQ(soldier.GetUseWeaponState(), 4);  // kind 21
    blade->SetInt(3, 20001);                    // kind 2 in the first hand: no state, so 0
    soldier.UpdateUseWeaponState();
    EXPECT_EQ(soldier.GetUseWeaponState(), 0);
    soldier.SetKVObject(nullptr);
}

TEST(SoldierState, AMinersStrikeSoundsAsTheMine)
{
    World world(4, CODE_WORKMODE_CLIENT);
    class Mine : public objtest::TestDynamicObj
    {
    public:
        int GetProfession() const override { return 3; }
    } mine;
    SActorAttrib attrib;
    attrib.m_dwAttackSoundID = 812;
    MovingSoldier soldier;
    world.Place(&soldier, 5.5f, 5.5f);
    world.Place(&mine, 6.5f, 5.5f);
    mine.SetAttrib(&attrib);
    const DWORD plain = soldier.GetAttackSoundID();
    soldier.m_eBattleUnitLogic = BUL_DOACTION;
    soldier.m_nCurrentDoActionIndex = 210;
    soldier.m_dwDoActionTargetCRID = mine.GetCRID();
    EXPECT_EQ(soldier.GetAttackSoundID(), 812u);
    soldier.m_nCurrentDoActionIndex = 205;
    EXPECT_EQ(soldier.GetAttackSoundID(), plain);
    mine.SetAttrib(nullptr);
}

TEST(SoldierState, FigureAttacksByTheTableAndTheRidersHeight)
{
    World world(4, CODE_WORKMODE_CLIENT);
    kvtest::ScopedTableLoad<CSkillAttackID2FigureAttackID> table(
        g_SkillAttackID2FigureAttackID, kvtest::TableRow(4, {{0, "500"}, {1, "501"}, {2, "502"}, {3, "503"}}));
    MovingSoldier soldier;
    objtest::TestDynamicObj target;
    world.Place(&soldier, 5.5f, 5.5f);
    world.Place(&target, 6.5f, 5.5f);
    EXPECT_EQ(soldier.GetFigureAttackID(0xFFFFFFFFu, &target), 0xFFFFFFFFu);
    EXPECT_EQ(soldier.GetFigureAttackID(499, &target), 499u);  // no row
    EXPECT_EQ(soldier.GetFigureAttackID(500, &target), 501u);  // on foot
    soldier.m_nRideState = 1;
    EXPECT_EQ(soldier.GetFigureAttackID(500, nullptr), 501u);
    // Same height: column 2; the rider well above the target: column 3.
    EXPECT_EQ(soldier.GetFigureAttackID(500, &target), 502u);
    const float plate = soldier.GetHeaderNameHeight();
    soldier.SetPos(5.5f, target.GetPos()->y + plate, 5.5f, 0);
    EXPECT_EQ(soldier.GetFigureAttackID(500, &target), 503u);
}
}  // namespace
