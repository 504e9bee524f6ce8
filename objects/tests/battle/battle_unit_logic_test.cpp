#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "base/records/CommandInfo.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/ItemBox.h"
#include "objects/siege/Building.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/CommandCache.h"
#include "system/input/Checker.h"
#include "system/scene/TerritoryMng.h"
#include "testing/allocation_counter.h"
#include "testing/bytes.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"
#include "testing/temp_dir.h"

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

namespace
{
// Records the uses it is asked for and the player-state changes.
class CmdUnit : public LogicUnit
{
public:
    explicit CmdUnit(int16_t type = 1100) : LogicUnit(type) {}
    struct SUse
    {
        int item;
        DWORD target;
        float x, z;
        int flags[4];
    };
    HRESULT StartUseKVItem(int item, DWORD target, float x, float z, int a, int b, int c, int d) override
    {
        uses.push_back({item, target, x, z, {a, b, c, d}});
        return useResult;
    }
    HRESULT StartPickItem(DWORD crid) override
    {
        picked.push_back(crid);
        return 0;
    }
    int GetCharacterID() const override { return 7; }
    int GetPlayerState() const override { return playerState; }
    void SetPlayerStateToIdle() override { playerState = 0; }
    std::vector<SUse> uses;
    std::vector<DWORD> picked;
    HRESULT useResult = 0;
    int playerState = 0;
};

SGameCommand Cmd(DWORD id, std::initializer_list<uint32_t> params)
{
    SGameCommand cmd;
    cmd.m_dwCmdID = id;
    int i = 0;
    for (uint32_t p : params) cmd.m_dwParam[i++] = p;
    return cmd;
}

uint32_t Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

TEST(BattleUnitCmd, APatrolWalksToTheFartherEndAndBack)
{
    World world(4, CODE_WORKMODE_SERVER);
    CmdUnit unit;
    unit.Build();
    world.Place(&unit, 5.5f, 5.5f);
    SGameCommand near = Cmd(22, {Bits(6.5f), Bits(5.5f), Bits(5.5f), Bits(6.5f), 0});
    EXPECT_EQ(unit.ReceiveCmd(near), E_FAIL);
    EXPECT_FALSE(unit.IsMoving());

    SGameCommand patrol = Cmd(22, {Bits(6.5f), Bits(5.5f), Bits(12.5f), Bits(5.5f), 0});
    ASSERT_GE(unit.ReceiveCmd(patrol), 0);
    EXPECT_EQ(unit.GetCmdCache()->GetDoingCmdID(), 22u);
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_EQ(unit.GetDestX(), 12.5f);
    // At the far end the unit turns back towards the near one.
    unit.JumpToPos(12.5f, 5.5f, 0);
    unit.OnArrived();
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_EQ(unit.GetDestX(), 6.5f);
    unit.Release();
}

TEST(BattleUnitCmd, RefusedUseAndMiningAreToldToTheClient)
{
    kvtest::TempDir dir;
    {
        kvtest::Bytes b;
        b.str("QTXR").u32(1).u32(1).u32(4501).u32(2).u16(u'n').u16(u'o');
        std::ofstream(dir.File("txt.bin"), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    ASSERT_EQ(Quillet_LoadRes((dir.Path() + "\\txt.bin").c_str()), 1);
    World world(4, CODE_WORKMODE_SERVER);
    CMessageHost host;
    kvtest::TestWorld rules;
    CKVPlayer* player = rules.Player(31, 41);
    CKVPerson* ore = rules.Person();
    CmdUnit unit(1150);
    unit.MarkPlayer();
    unit.Build();
    world.Place(&unit, 5.5f, 5.5f);
    unit.SetKVObject(player);

    // A refused use: the item index goes back as the body of 13561.
    unit.useResult = E_FAIL;
    SGameCommand use = Cmd(212, {9, 3, 0xFFFFFFFFu, Bits(6.0f), Bits(7.0f)});
    EXPECT_EQ(unit.ReceiveCmd(use), E_FAIL);
    ASSERT_EQ(unit.uses.size(), 1u);
    EXPECT_EQ(unit.uses[0].item, 9);
    EXPECT_EQ(unit.uses[0].x, 6.0f);
    EXPECT_EQ(std::vector<int>(unit.uses[0].flags, unit.uses[0].flags + 4), (std::vector<int>{1, 1, 0, 0}));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Id(), 13561);
    EXPECT_EQ(host.sent[0].Body(), std::string("\x09\x00\x00\x00", 4));
    // In player state 2 a use with flag 4 is ignored.
    unit.playerState = 2;
    SGameCommand seated = Cmd(212, {9, 4, 0xFFFFFFFFu, 0, 0});
    EXPECT_EQ(unit.ReceiveCmd(seated), 0);
    EXPECT_EQ(unit.uses.size(), 1u);
    unit.playerState = 0;

    // Mining without a pickaxe: text 4501 as notice 13372 (17, 5), and the unit stays idle.
    class MineObj : public objtest::TestDynamicObj
    {
    public:
        int GetProfession() const override { return 3; }
    } mine;
    world.Place(&mine, 7.5f, 5.5f);
    mine.SetKVObject(ore);
    host.sent.clear();
    SGameCommand mining = Cmd(32, {210, mine.GetCRID(), 0});
    unit.ReceiveCmd(mining);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].netID, 31);
    EXPECT_EQ(host.sent[0].Id(), 13372);
    EXPECT_EQ(host.sent[0].Param(1), 17);
    EXPECT_EQ(host.sent[0].Param(2), 5);
    EXPECT_EQ(host.sent[0].Param(3), 0xFFFF);
    EXPECT_EQ(host.sent[0].Body(), std::string("\x02\x00\x00\x00n\x00o\x00\x00\x00", 10));
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);

    // Actions 190 to 208 show themselves to the clients once.
    unit.updates.clear();
    SGameCommand wave = Cmd(32, {195, 0, 0});
    unit.ReceiveCmd(wave);
    EXPECT_EQ(unit.updates, (std::vector<int>{15}));
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), -1);
    mine.SetKVObject(nullptr);
    unit.SetKVObject(nullptr);
    unit.Release();
    Quillet_UnloadRes();
}

TEST(BattleUnitCmd, ScriptCommandsAnswerByKind)
{
    World world(4, CODE_WORKMODE_SERVER);
    CmdUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    const auto record = [](CSendInfoBase& info)
    {
        std::vector<uint8_t> bytes(64);
        const int n = info.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return bytes;
    };
    for (DWORD kind : {0u, 1u, 2u}) EXPECT_EQ(unit.DealScriptCmd(kind, nullptr, 0), 0);
    EXPECT_EQ(unit.DealScriptCmd(11, nullptr, 0), 1);

    // A forced attack at x = 1024 strikes at the unit's own place.
    CCommandNPCForceAttack attack;
    attack.nSkillID = 12;
    attack.fX = 1024.0f;
    attack.fY = 300.0f;
    const std::vector<uint8_t> bytes = record(attack);
    EXPECT_EQ(unit.DealScriptCmd(3, bytes.data(), static_cast<DWORD>(bytes.size())), 1);
    ASSERT_EQ(unit.uses.size(), 1u);
    EXPECT_EQ(unit.uses[0].item, 12);
    EXPECT_EQ(unit.uses[0].x, 5.5f);
    EXPECT_EQ(unit.uses[0].z, 5.5f);
    EXPECT_EQ(std::vector<int>(unit.uses[0].flags, unit.uses[0].flags + 4), (std::vector<int>{1, 1, 1, 1}));
    // A record cut short does nothing.
    EXPECT_EQ(unit.DealScriptCmd(3, bytes.data(), 3), 1);
    EXPECT_EQ(unit.uses.size(), 1u);

    // Kind 6 shows an action; kind 10 attacks without a point and sets the can-stop flag.
    CChangeNPCState state;
    state.dwValue = 201;
    const std::vector<uint8_t> stateBytes = record(state);
    unit.DealScriptCmd(6, stateBytes.data(), static_cast<DWORD>(stateBytes.size()));
    EXPECT_EQ(unit.GetCurrentDoActionIndex(), 201);
    EXPECT_EQ(unit.updates, (std::vector<int>{15}));
    CCommandNPCForceAttackAngle angle;
    angle.nSkillID = -1;
    const std::vector<uint8_t> angleBytes = record(angle);
    unit.DealScriptCmd(10, angleBytes.data(), static_cast<DWORD>(angleBytes.size()));
    ASSERT_EQ(unit.uses.size(), 2u);
    EXPECT_EQ(unit.uses[1].x, -1.0f);
    EXPECT_EQ(unit.GetCanStopCurrentLogic(), 0);
}

TEST(BattleUnitCmd, DefaultCommandPicksUpOrMoves)
{
    World world(4, CODE_WORKMODE_SERVER);
    CmdUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    objtest::TestDynamicObj item(2012);
    world.Place(&item, 8.5f, 8.5f);
    SFillDefaultCmdPara para;
    para.Set(0, 0, 0.0f, 0.0f, 1, 0.0f, item.GetCRID(), 9.5f, 9.5f);
    SDefaultCommand cmd;
    EXPECT_EQ(unit.FillDefaultCommand(cmd, para), 0);
    EXPECT_EQ(cmd.m_dwCmdID, 167u);
    EXPECT_EQ(cmd.m_dwParam[0], item.GetCRID());
    EXPECT_EQ(cmd.m_nFillKind, 1);
    EXPECT_EQ(cmd.m_dwExecutorCRID, unit.GetCRID());

    para.Set(0, 0, 0.0f, 0.0f, 1, 0.0f, unit.GetCRID(), 9.5f, 10.5f);  // itself: the ground
    SDefaultCommand move;
    unit.FillDefaultCommand(move, para);
    EXPECT_EQ(move.m_dwCmdID, 112u);
    EXPECT_EQ(move.GetParamFloat(0), 9.5f);
    EXPECT_EQ(move.GetParamFloat(1), 10.5f);
    EXPECT_EQ(move.m_nFillKind, 0);

    // A pick-up during event time waits for the idle logic.
    unit.SetEventEndTime(GetClockAppTime() + 1.0f);
    SGameCommand pick = Cmd(167, {item.GetCRID()});
    EXPECT_EQ(unit.ReceiveCmd(pick), 0);
    EXPECT_EQ(pick.m_bDeferred, 1);
    EXPECT_TRUE(unit.picked.empty());
}

TEST(BattleUnitCmd, AnEmptyBoxSendsTheUnitToIdle)
{
    World world(4, CODE_WORKMODE_SERVER);
    CmdUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    class OpenBox : public CItemBox
    {
    public:
        OpenBox() { m_nBoxState = 1; }
    } box;
    world.Place(&box, 7.5f, 7.5f);
    unit.playerState = 2;
    SGameCommand touch = Cmd(177, {box.GetCRID()});
    EXPECT_EQ(unit.ReceiveCmd(touch), 0);
    EXPECT_EQ(unit.playerState, 0);
    EXPECT_EQ(touch.m_bDeferred, 0);
    // A stall order takes the unit out of player state 2 and waits.
    unit.playerState = 2;
    SGameCommand stall = Cmd(34, {3});
    EXPECT_EQ(unit.ReceiveCmd(stall), 0);
    EXPECT_EQ(unit.playerState, 0);
    EXPECT_EQ(stall.m_bDeferred, 1);
}
}  // namespace

namespace
{
class SpeedUnit : public LogicUnit
{
public:
    using CBattleUnit::m_fRectifyX;
    using CBattleUnit::m_fRectifyZ;
    using CBattleUnit::SinkCorpse;
    void SetPedestalSpeeds(float walk, float run)
    {
        m_Pedestal.m_fSpeed0 = walk;
        m_Pedestal.m_fSpeed1 = run;
    }
};

TEST(BattleUnitAni, ALaggingUnitCatchesUpButNeverTheLocalPlayer)
{
    struct SCase
    {
        float d2, factor;
    };
    const SCase cases[] = {{0.0f, 10.0f / 9.0f},          {99.0f, 10.0f / 9.0f}, {100.0f, 10.0f / 9.0f},
                           {200.0f, 1.0f + 10.0f / 9.0f}, {400.0f, 3.0f},        {10000.0f, 3.0f}};
    for (const SCase& c : cases) EXPECT_FLOAT_EQ(CBattleUnit::CatchUpFactor(c.d2), c.factor) << c.d2;

    World world(8, CODE_WORKMODE_CLIENT);
    class LocalChecker : public CChecker
    {
    public:
        HRESULT StartChangeRoomLoading() override { return 0; }
        HRESULT StopChangeRoomLoading() override { return 0; }
        int IsChangeRoomLoading() override { return 0; }
    } checker;
    SpeedUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    unit.SetPedestalSpeeds(2.0f, 2.0f);
    unit.SetDir(0.0f, 1);  // facing +z
    unit.m_fRectifyX = 5.5f;
    unit.m_fRectifyZ = 25.5f;  // 20 ahead
    unit.UpdateRealSpeed(nullptr, 0.0f);
    EXPECT_FLOAT_EQ(unit.GetRealSpeed(), 6.0f);
    unit.m_fRectifyZ = 1.5f;  // behind: no hurry
    unit.UpdateRealSpeed(nullptr, 0.0f);
    EXPECT_FLOAT_EQ(unit.GetRealSpeed(), 2.0f);
    unit.m_fRectifyZ = 25.5f;
    checker.SetCurrentPlayerCRID(unit.GetCRID());
    unit.UpdateRealSpeed(nullptr, 0.0f);
    EXPECT_FLOAT_EQ(unit.GetRealSpeed(), 2.0f);
}

TEST(BattleUnitAni, TransmittalReportsOnlyAJumpTheMapTakes)
{
    World world(4, CODE_WORKMODE_SERVER);
    SpeedUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    unit.Transmittal(std::nanf(""), 5.5f);  // refused
    EXPECT_EQ(unit.GetPos()->x, 5.5f);
    EXPECT_TRUE(unit.updates.empty());
    unit.Transmittal(3.5f, 9.5f);
    EXPECT_EQ(unit.GetPos()->x, 3.5f);
    ASSERT_FALSE(unit.updates.empty());
    EXPECT_EQ(unit.updates.back(), 0);
}

TEST(BattleUnitAni, AMonsterCorpseSinksAndFadesInThreeSeconds)
{
    World world(4, CODE_WORKMODE_CLIENT);
    {
        SpeedUnit bare;  // no death animation to wait for
        world.Place(&bare, 5.5f, 5.5f);
        bare.StartDeath(0.0f, 0);
        ASSERT_EQ(bare.GetBattleUnitLogic(), BUL_DEATH);
        world.StepDisplay(100);
        bare.FrameMove();
        EXPECT_TRUE(bare.IsDead());
    }
    SpeedUnit unit;
    world.Place(&unit, 6.5f, 6.5f);
    const float y0 = unit.GetPos()->y;
    for (int i = 1; i <= 2; ++i)
    {
        unit.SinkCorpse(1.0f);
        EXPECT_NEAR(unit.GetPos()->y, y0 - 0.5f * static_cast<float>(i) / 3.0f, 1e-5f);
        EXPECT_EQ(unit.GetAlphaRenderValue(), 255 - 85 * i);
        EXPECT_FALSE(unit.IsDead());
    }
    EXPECT_TRUE(unit.IsAlphaRender());
    unit.SinkCorpse(1.0f);
    EXPECT_EQ(unit.GetAlphaRenderValue(), 0);
    EXPECT_TRUE(unit.IsDead());
}
}  // namespace

namespace
{
TEST(BattleUnitFrame, AWarmedUpClientFrameAllocatesNothing)
{
    World world(8, CODE_WORKMODE_CLIENT);
    std::vector<std::unique_ptr<LogicUnit>> units;
    for (int i = 0; i < 8; ++i)
    {
        units.push_back(std::make_unique<LogicUnit>());
        world.Place(units.back().get(), 4.5f + 3.0f * static_cast<float>(i), 6.5f);
        units.back()->Build();
    }
    const auto frame = [&]
    {
        for (size_t i = 0; i < units.size(); i += 2)
            if (!units[i]->IsMoving())
                units[i]->StartMove(units[i]->GetPos()->x, units[i]->GetPos()->z > 10.0f ? 4.5f : 20.5f, -1.0f, nullptr,
                                    nullptr, 1);
        world.Step(50);
        world.StepDisplay(0);
        for (auto& u : units)
        {
            u->ClientLogic();
            u->FrameMove();
        }
    };
    for (int i = 0; i < 3; ++i) frame();
    const uint64_t before = kvtest::AllocationCount();
    frame();
    EXPECT_EQ(kvtest::AllocationCount() - before, 0u);
    EXPECT_TRUE(units[0]->IsMoving());
    for (auto& u : units) u->Release();
}
}  // namespace

namespace
{
TEST(BattleUnitDeath, ADyingUnitLeavesTheGarrisonOfItsBuilding)
{
    World world(4, CODE_WORKMODE_SERVER);
    class Fort : public CBldMartial
    {
    public:
        Fort() { m_nObjType = 100; }
    } fort;
    ASSERT_EQ(fort.Build(), S_OK);
    world.Place(&fort, 12.5f, 12.5f);
    LogicUnit kept, lost;
    world.Place(&kept, 5.5f, 5.5f);
    world.Place(&lost, 6.5f, 5.5f);
    ASSERT_EQ(fort.AttachGarrisoningUnit(kept.GetCRID()), S_OK);
    ASSERT_EQ(fort.AttachGarrisoningUnit(lost.GetCRID()), S_OK);
    lost.Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    EXPECT_EQ(fort.GetNumGarrisonUnits(), 1u);
    EXPECT_EQ(fort.GetGarrisonUnitCRID(0), kept.GetCRID());
    // A garrison CRID naming no martial building is only forgotten.
    kept.EndGarrisoning();
    kept.StartGarrisoning(lost.GetCRID());
    kept.Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    EXPECT_FALSE(kept.IsGarrisoning());
    fort.Release();
}
}  // namespace
