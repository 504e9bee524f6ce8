#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/BattleUnit.h"
#include "rules/data/FormulaParameter.h"
#include "rules/front/KVPerson.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/CommandCache.h"
#include "system/scene/TerritoryMng.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

// Keeps the rules messages the units hand to the host, with their words.
class CMessageHost : public kvtest::RecordingCentral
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

// A battle unit that records its update commands and gives a chosen interrupt mask.
class LogicUnit : public CBattleUnit
{
public:
    explicit LogicUnit(int16_t type = 1100) { m_nObjType = type; }
    using CBattleUnit::m_dwUseItemID;
    using CBattleUnit::m_dwUseTargetCRID;
    using CBattleUnit::m_fAttackBreakTime;
    using CBattleUnit::m_fAttackElapsed;
    using CBattleUnit::m_nUseSkillUnitID;
    void MarkPlayer() { SetPlayerObj(1); }
    HRESULT SendUpdateCmdToClient(WORD id, int) override
    {
        updates.push_back(id);
        return 0;
    }
    bool GetCurrentAttackInterruptMask(DWORD& out) const override
    {
        out = mask;
        return hasMask;
    }
    std::vector<int> updates;
    DWORD mask = 0;
    bool hasMask = false;
};

TEST(BattleUnitLogic, LeavingALogicCleansUpAfterIt)
{
    World world(4, CODE_WORKMODE_CLIENT);
    LogicUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    // Use-item to be-hit keeps the use; use-item to idle clears it.
    unit.SetBattleUnitLogic(BUL_USEKVITEM);
    unit.m_dwUseItemID = 4;
    unit.m_dwUseTargetCRID = 9;
    unit.SetBattleUnitLogic(BUL_BEHIT);
    EXPECT_EQ(unit.GetUseKVItem_TargetCRID(), 9u);
    EXPECT_TRUE(unit.IsDoingAttack());
    unit.StopBeHit();  // back to the attack it came from
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_USEKVITEM);
    unit.SetBattleUnitLogic(BUL_IDLE);
    EXPECT_EQ(unit.GetUseKVItem_TargetCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(unit.m_dwUseItemID, -1);

    // A move goes on under the attack, and stops for anything else.
    ASSERT_EQ(unit.StartMove(10.5f, 5.5f, -1.0f, nullptr, nullptr, 1), 0);
    ASSERT_EQ(unit.GetBattleUnitLogic(), BUL_MOVE);
    unit.SetBattleUnitLogic(BUL_USEKVITEM);
    EXPECT_TRUE(unit.IsMoving());
    unit.SetBattleUnitLogic(BUL_MOVE);
    unit.SetBattleUnitLogic(BUL_PICKITEM);
    EXPECT_FALSE(unit.IsMoving());
}

TEST(BattleUnitLogic, InterruptionFollowsTheCanStopFlagAndTheAttackMask)
{
    World world(4, CODE_WORKMODE_SERVER);
    LogicUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    // Outside an attack the server asks the can-stop flag.
    EXPECT_EQ(unit.IsCanStopCurrentLogic(4), 1);
    unit.SetCanStopCurrentLogic(0);
    EXPECT_EQ(unit.IsCanStopCurrentLogic(4), 0);
    EXPECT_EQ(unit.IsLogicChangeLock(4), 1);
    EXPECT_EQ(unit.StartMove(10.5f, 5.5f, -1.0f, nullptr, nullptr, 1), E_FAIL);
    unit.SetCanStopCurrentLogic(1);

    unit.SetBattleUnitLogic(BUL_USEKVITEM);
    unit.SetCanStopCurrentLogic(0);
    unit.m_nUseSkillUnitID = 7;
    EXPECT_EQ(unit.IsCanStopCurrentLogic(2), 1);  // no attack record known
    unit.hasMask = true;
    unit.mask = (1u << 2) | (1u << (6 + 4));
    unit.m_fAttackBreakTime = 0.5f;
    struct SCase
    {
        int kind;
        float elapsed;
        int can;
    };
    const SCase cases[] = {
        {2, 0.5f, 1},  {2, 0.6f, 0},     {4, 0.4f, 0}, {4, 0.6f, 1},
        {-1, 0.1f, 1}, {0x1FF, 0.1f, 1}, {6, 0.1f, 0}, {9, 0.9f, 0},
    };
    for (const SCase& c : cases)
    {
        unit.m_fAttackElapsed = c.elapsed;
        EXPECT_EQ(unit.IsCanStopCurrentLogic(c.kind), c.can) << c.kind << " " << c.elapsed;
    }
    unit.SetBattleUnitLogic(BUL_BEHIT);
    EXPECT_EQ(unit.IsLogicChangeLock(-1), 1);
}

TEST(BattleUnitLogic, IdleAndRunEventReportOnlyChanges)
{
    World world(4, CODE_WORKMODE_SERVER);
    LogicUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    unit.SetFightState(1);
    EXPECT_EQ(unit.StartIdle(), 0);  // already idle: no report, fight state kept
    EXPECT_TRUE(unit.updates.empty());
    EXPECT_EQ(unit.IsFightState(), 1);
    EXPECT_EQ(unit.StartRunEvent(), 0);
    EXPECT_EQ(unit.StartRunEvent(), 0);
    EXPECT_EQ(unit.updates, (std::vector<int>{9}));
    // Without rules attribute 57 the event ends at the next frame.
    unit.Logic_RunEvent();
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_EQ(unit.IsFightState(), 0);
    EXPECT_EQ(unit.updates, (std::vector<int>{9, 5}));
}

TEST(BattleUnitLogic, ServerDeathKillsUnitsAndSendsThePlayersRelive)
{
    World world(4, CODE_WORKMODE_SERVER);
    CMessageHost host;
    LogicUnit monster;
    world.Place(&monster, 5.5f, 5.5f);
    EXPECT_EQ(monster.StartDeath(1.0f, 1), E_FAIL);
    EXPECT_TRUE(monster.IsDead());
    EXPECT_NE(monster.GetBattleUnitLogic(), BUL_DEATH);

    LogicUnit player(1150);
    player.MarkPlayer();
    world.Place(&player, 6.5f, 7.5f);
    ASSERT_EQ(player.StartDeath(0.5f, 0), 0);
    EXPECT_EQ(player.GetBattleUnitLogic(), BUL_DEATH);
    EXPECT_EQ(player.updates, (std::vector<int>{10}));
    EXPECT_EQ(player.StartRunEvent(), E_FAIL);
    player.Logic_Death();  // before the delay: nothing
    EXPECT_TRUE(host.messages.empty());
    // Dead already: a new delay replaces the old one and the death logic runs at once.
    player.SetLogicTimer(0.2f);
    ASSERT_EQ(player.StartDeath(0.1f, 0), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    const CMessageHost::SMessage& m = host.messages[0];
    EXPECT_EQ(m.id, 2011);
    EXPECT_EQ(m.scope, 5);
    EXPECT_EQ(m.target, -1);
    const std::vector<int> want = {static_cast<int>(player.GetCRID()),
                                   0,
                                   static_cast<int>(player.GetFuBenSceneID()),
                                   std::bit_cast<int>(6.5f),
                                   std::bit_cast<int>(7.5f),
                                   std::bit_cast<int>(-1.0f)};
    EXPECT_EQ(m.words, want);
    EXPECT_EQ(player.GetBattleUnitLogic(), BUL_IDLE);
}
}  // namespace

namespace
{
class HitUnit : public LogicUnit
{
public:
    using CBattleUnit::m_fAttackDuration;
    using CBattleUnit::m_fAttackStartTime;
};

TEST(BattleUnitLogic, HitsDuringAnAttackHoldItBackUpToTheCap)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    CKVPerson* person = rules.Person();
    person->SetInt(101, 1);
    const float savedCap = gFormulaParaSet.MaxAttackFreezeTime;
    gFormulaParaSet.MaxAttackFreezeTime = 2.5f;
    HitUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    unit.SetKVObject(person);
    unit.m_fAttackStartTime = GetClockAppTime();
    unit.m_fAttackDuration = 1.0f;
    // No attack player: every hit is refused, after the delay step.
    EXPECT_EQ(unit.StartBeHit(3, 0.0f, 0.0f, 0xFFFFFFFFu, 0), E_FAIL);
    EXPECT_EQ(unit.GetAttackDuration(), 1.0f);  // the first hit only marks it
    EXPECT_EQ(unit.StartBeHit(3, 0.0f, 0.0f, 0xFFFFFFFFu, 0), E_FAIL);
    EXPECT_FLOAT_EQ(unit.GetAttackDuration(), 2.0f);
    EXPECT_EQ(unit.StartBeHit(3, 0.0f, 0.0f, 0xFFFFFFFFu, 0x1FF), E_FAIL);  // forced: no delay
    EXPECT_FLOAT_EQ(unit.GetAttackDuration(), 2.0f);
    for (int i = 0; i < 4; ++i) unit.StartBeHit(1, 0.0f, 0.0f, 0xFFFFFFFFu, 0);
    EXPECT_FLOAT_EQ(unit.GetAttackDuration(), 2.5f);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    unit.SetKVObject(nullptr);
    gFormulaParaSet.MaxAttackFreezeTime = savedCap;
}

TEST(BattleUnitLogic, BlockSoundsByShieldAndWeapon)
{
    struct SCase
    {
        int shield, weapon, sound;
    };
    const SCase cases[] = {
        {1, 0, 244}, {1, 7, 251}, {0, 3, 255}, {3, 2, 262}, {2, 5, 273},
        {4, 1, -1},  {-1, 1, -1}, {0, 8, -1},  {0, -1, -1},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CBattleUnit::GetBlockSoundID(c.shield, c.weapon), c.sound) << c.shield << " " << c.weapon;
}
}  // namespace

namespace
{
// Counts the animations it plays.
class AniUnit : public LogicUnit
{
public:
    using CBattleUnit::m_nBattleUnitState;
    using CBattleUnit::m_nBeHitKind;
    using CBattleUnit::SetPlayAni;
    HRESULT SetPlayAni(ENUM_BATTLEUNIT_STATE state) override
    {
        played.push_back(state);
        return 0;
    }
    std::vector<int> played;
};

TEST(BattleUnitAni, AnEndedAnimationMovesTheStateOn)
{
    World world(4, CODE_WORKMODE_CLIENT);
    AniUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    struct SCase
    {
        int state, hitKind;
        ENUM_BATTLEUNIT_LOGIC logic;
        int next;
        bool replays;
    };
    const SCase cases[] = {
        {2, -1, BUL_IDLE, 3, true},      {5, 2, BUL_BEHIT, 5, false},      {5, 5, BUL_BEHIT, 6, false},
        {5, 3, BUL_BEHIT, 0, true},      {6, 4, BUL_BEHIT, 6, false},      {9, -1, BUL_DEATH, 9, false},
        {4, -1, BUL_USEKVITEM, 3, true}, {7, -1, BUL_IDLE, 0, true},       {18, -1, BUL_IDLE, 0, true},
        {11, -1, BUL_IDLE, 0, true},     {13, -1, BUL_PICKITEM, 13, true}, {3, -1, BUL_USEKVITEM, 3, true},
        {10, -1, BUL_DOACTION, 0, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        unit.SetBattleUnitLogic(c.logic);
        unit.m_nBattleUnitState = static_cast<ENUM_BATTLEUNIT_STATE>(c.state);
        unit.m_nBeHitKind = c.hitKind;
        unit.played.clear();
        unit.OnMeshAniStoped();
        EXPECT_EQ(unit.GetBattleUnitState(), c.next);
        EXPECT_EQ(unit.played.empty(), !c.replays);
    }
    // Mining keeps playing its action.
    unit.SetMiningState(1);
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), 210);
    EXPECT_EQ(unit.IsMining(), 1);
    unit.m_nBattleUnitState = BUS_DOACTION;
    unit.played.clear();
    unit.OnMeshAniStoped();
    EXPECT_EQ(unit.played, (std::vector<int>{BUS_DOACTION}));
    unit.SetMiningState(0);
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), -1);
    EXPECT_EQ(unit.GetBattleUnitState(), BUS_IDLE);
    // Setting the current state again restarts nothing.
    unit.played.clear();
    unit.SetBattleUnitState(BUS_IDLE);
    EXPECT_TRUE(unit.played.empty());
}

TEST(BattleUnitAni, IdleSoundsBySexAgeAndRide)
{
    struct SCase
    {
        int sex, young, riding, roll, sound;
    };
    const SCase cases[] = {
        {0, 0, 0, 0, 97},   {0, 1, 0, 0, 83},   {1, 0, 0, 0, 104}, {2, 1, 0, 0, 90},
        {1, 0, 1, 25, 457}, {1, 0, 1, 26, 104}, {0, 1, 1, 0, 457},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CBattleUnit::GetNpcIdleSoundID(c.sex, c.young, c.riding, c.roll), c.sound)
            << c.sex << c.young << c.riding << c.roll;
}
}  // namespace

namespace
{
SGameCommand MoveCmd(float x, float z, uint32_t p3 = 0)
{
    SGameCommand cmd;
    cmd.m_dwCmdID = 112;
    cmd.SetParamFloat(0, x);
    cmd.SetParamFloat(1, z);
    cmd.m_dwParam[2] = p3;
    return cmd;
}

TEST(BattleUnitCmd, AMoveWaitsOutTheEventAndRunsFromIdle)
{
    World world(4, CODE_WORKMODE_SERVER);
    LogicUnit unit;
    unit.Build();
    {
        SGameCommand cmd = MoveCmd(10.5f, 5.5f);
        EXPECT_EQ(unit.ReceiveCmd(cmd), 1);  // no scene yet
    }
    world.Place(&unit, 5.5f, 5.5f);
    unit.SetEventEndTime(GetClockAppTime() + 1.0f);
    SGameCommand cmd = MoveCmd(10.5f, 5.5f);
    cmd.m_hrResult = 7;
    EXPECT_EQ(unit.ReceiveCmd(cmd), 0);
    EXPECT_EQ(cmd.m_bDeferred, 1);
    EXPECT_EQ(cmd.m_hrResult, 0);
    EXPECT_EQ(unit.GetCmdCache()->GetDoingCmdID(), 112u);
    EXPECT_FALSE(unit.IsMoving());
    world.Step(500);
    unit.ServerLogic();  // still in the event: the command waits
    EXPECT_FALSE(unit.IsMoving());
    world.Step(600);
    unit.ServerLogic();  // the event ends in this frame and the idle logic runs the command
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_MOVE);

    // p3 = 2 moves only an idle unit.
    SGameCommand onlyIdle = MoveCmd(6.5f, 9.5f, 2);
    EXPECT_EQ(unit.ReceiveCmd(onlyIdle), 0);
    EXPECT_EQ(unit.GetDestX(), 10.5f);
    // A dead unit answers 0 and does nothing.
    unit.SetBattleUnitLogic(BUL_DEATH);
    const float destX = unit.GetDestX();
    SGameCommand late = MoveCmd(6.5f, 9.5f);
    EXPECT_EQ(unit.ReceiveCmd(late), 0);
    EXPECT_EQ(unit.GetDestX(), destX);
    EXPECT_FALSE(unit.IsMoving());
    unit.Release();
}
}  // namespace

namespace
{
TEST(BattleUnitLogic, ReliveTerritoryLiesStrictlyWithinEight)
{
    CTerritoryMng territories;
    EXPECT_EQ(CBattleUnit::FindReliveTerritory(territories, 10.0f, 10.0f, 1), -1);  // none at all
    STerritory far;
    far.x = 100;
    far.z = 200;
    STerritory near;
    near.x = 20;  // centre (x 40.5, z 20.5)
    near.z = 40;
    ASSERT_TRUE(territories.InsertTerritory(far));
    ASSERT_TRUE(territories.InsertTerritory(near));
    struct SCase
    {
        float x, z;
        DWORD kind;
        int territory;
    };
    const SCase cases[] = {
        {40.5f, 20.5f, 0, 1},  {48.4f, 12.6f, 0, 1}, {48.5f, 20.5f, 0, -1}, {40.5f, 12.5f, 0, -1},
        {20.5f, 40.5f, 0, -1}, {48.5f, 20.5f, 1, 0}, {48.5f, 20.5f, 2, 0},  {200.5f, 100.5f, 3, 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CBattleUnit::FindReliveTerritory(territories, c.x, c.z, c.kind), c.territory)
            << c.x << " " << c.z << " " << c.kind;
}

// A unit with an attack player that plays nothing: every hit animation has ended.
class StillUnit : public LogicUnit
{
public:
    explicit StillUnit(CAttackPlayer* player) { m_pAttackPlayer = player; }
    ~StillUnit() override { m_pAttackPlayer = nullptr; }
    using CBattleUnit::m_bGetUpPending;
    using CBattleUnit::m_nBeHitKind;
    HRESULT Logic_UseKVItem() override
    {
        ++attacks;
        return 0;
    }
    int attacks = 0;
};

TEST(BattleUnitLogic, AnEndedHitGoesBackToTheAttackOrToIdle)
{
    World world(4, CODE_WORKMODE_SERVER);
    {
        LogicUnit bare;
        world.Place(&bare, 5.5f, 5.5f);
        bare.SetBattleUnitLogic(BUL_BEHIT);
        EXPECT_EQ(bare.Logic_BeHit(), E_FAIL);  // no attack player
        EXPECT_EQ(bare.GetBattleUnitLogic(), BUL_IDLE);
    }
    CAttackPlayer player;
    StillUnit unit(&player);
    world.Place(&unit, 6.5f, 6.5f);
    struct SCase
    {
        int kind;
        bool attacking;
        ENUM_BATTLEUNIT_LOGIC next;
        int attacks;  // Logic_UseKVItem run at once
    };
    const SCase cases[] = {
        {1, true, BUL_USEKVITEM, 1}, {1, false, BUL_IDLE, 0}, {2, true, BUL_USEKVITEM, 0}, {3, true, BUL_IDLE, 0},
        {6, true, BUL_USEKVITEM, 0}, {6, false, BUL_IDLE, 0}, {4, true, BUL_USEKVITEM, 0}, {9, true, BUL_IDLE, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        unit.SetBattleUnitLogic(BUL_USEKVITEM);
        unit.m_dwUseItemID = c.attacking ? 5 : -1;
        unit.SetBattleUnitLogic(BUL_BEHIT);
        unit.m_nBeHitKind = c.kind;
        unit.attacks = 0;
        EXPECT_EQ(unit.Logic_BeHit(), 0);
        EXPECT_EQ(unit.GetBattleUnitLogic(), c.next);
        EXPECT_EQ(unit.attacks, c.attacks);
    }
    // A knocked-down unit first gets up, and leaves the hit one frame later.
    unit.SetBattleUnitLogic(BUL_BEHIT);
    unit.m_nBeHitKind = 5;
    unit.m_dwUseItemID = -1;
    unit.m_bGetUpPending = 1;
    unit.Logic_BeHit();
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_BEHIT);
    EXPECT_EQ(unit.m_bGetUpPending, 0);
    unit.Logic_BeHit();
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
}
}  // namespace
