// Monsters and summons: the monster state, the client's peace/fight display, the distances
// from the rules object, attack commands, the mesh table, the football and the init record.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Monster.h"
#include "objects/battle/Soldier.h"
#include "objects/net/SendObjInitData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/BaseBrain.h"
#include "system/command/CommandCache.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

class TestMonster : public CMonster
{
public:
    ~TestMonster() override { m_pAttackPlayer = nullptr; }
    void GiveAttackPlayer(CAttackPlayer* player) { m_pAttackPlayer = player; }
    using CMonster::CreateBrain;
    using CMonster::m_eBattleUnitLogic;
    void SetLogic(ENUM_BATTLEUNIT_LOGIC logic) { m_eBattleUnitLogic = logic; }
    void SetBattleUnitStateForTest(ENUM_BATTLEUNIT_STATE s) { m_nBattleUnitState = s; }
    // The use itself is not under test here: logic 2 stays as set.
    HRESULT Logic_UseKVItem() override { return 0; }
    HRESULT StartIdle() override
    {
        ++idles;
        return CMonster::StartIdle();
    }
    void TerminateCurrentCachedCmd() override
    {
        ++terminations;
        CMonster::TerminateCurrentCachedCmd();
    }
    int TryAttackUnit(DWORD target, CGamePath*, D3DXVECTOR3*, D3DXVECTOR3*) override
    {
        tried.push_back(target);
        return pathFound;
    }
    HRESULT AttackUnit(DWORD target, CGamePath* path, const D3DXVECTOR3*, const D3DXVECTOR3*) override
    {
        attacks.push_back({target, path != nullptr});
        return attackResult;
    }
    void SetDoing(DWORD id)
    {
        SGameCommand cmd;
        cmd.m_dwCmdID = id;
        m_pCmdCache->SetCommand(&cmd);
    }
    int idles = 0;
    int terminations = 0;
    int pathFound = 1;
    HRESULT attackResult = 0;
    std::vector<DWORD> tried;
    std::vector<std::pair<DWORD, bool>> attacks;
};

std::vector<uint8_t> MonsterRecordBytes(CMonsterInitData record)
{
    std::vector<uint8_t> bytes(512);
    const int n = record.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_GT(n, 0);
    bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
    return bytes;
}

CMonsterInitData MonsterRecord(DWORD sceneID, float x, float z)
{
    CMonsterInitData record;
    record.m_dwSceneID = sceneID;
    record.m_fX = record.m_fDestX = x;
    record.m_fZ = record.m_fDestZ = z;
    record.m_fScaling = 1.0f;
    record.m_fMaxHP0 = 50.0f;
    record.m_fHP = 40.0f;
    return record;
}

int Apply(CMonster& monster, const CMonsterInitData& record)
{
    const std::vector<uint8_t> bytes = MonsterRecordBytes(record);
    return monster.SetInitData(9, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// A brain that counts its think steps.
class ThinkCountBrain : public CBaseBrain
{
public:
    ThinkCountBrain(CCommandReceiver* body, int* thinks) : CBaseBrain(body, 1, 100.0f), m_thinks(thinks) {}
    void ThinkInLogicFrame() override { ++*m_thinks; }
    int* m_thinks;
};

class ThinkCountBuilder : public CBrainBuilder
{
public:
    HRESULT NewBrain(CBaseBrain*& brain, CCommandReceiver* body, int, float) override
    {
        brain = new ThinkCountBrain(body, &thinks);
        return S_OK;
    }
    void DeleteBrain(CBaseBrain* brain) override { delete brain; }
    int thinks = 0;
};

SGameCommand AttackCmd(DWORD target, DWORD byPath)
{
    SGameCommand cmd;
    cmd.m_dwCmdID = 202;
    cmd.m_dwParam[0] = target;
    cmd.m_dwParam[1] = byPath;
    return cmd;
}
}  // namespace

TEST(Monster, TypesAndFixedAnswers)
{
    CMonster monster;
    CSummon summon;
    EXPECT_EQ(monster.GetObjType(), 1100);
    EXPECT_EQ(summon.GetObjType(), 1101);
    EXPECT_EQ(monster.GetPKType(), 1);
    EXPECT_EQ(monster.IsCanCollectItem(), 0);
    EXPECT_EQ(monster.GetFollowingObject(), 0xFFFFFFFFu);
    EXPECT_EQ(monster.IsFollowingObject(), 0);
}

TEST(Monster, OnlyAStateOtherThanOneOrTwoInterruptsAndNeverAMove)
{
    struct SCase
    {
        ENUM_CODE_WORKMODE mode;
        int from, to;
        DWORD doing;
        int idles, terminations;
    };
    const SCase cases[] = {
        {CODE_WORKMODE_SERVER, 0, 2, 0, 0, 0},   {CODE_WORKMODE_SERVER, 0, 1, 0, 0, 0},
        {CODE_WORKMODE_SERVER, 2, 0, 0, 1, 0},   {CODE_WORKMODE_SERVER, 2, 0, 112, 0, 0},
        {CODE_WORKMODE_SERVER, 0, 0, 0, 0, 0},   {CODE_WORKMODE_SERVER, 2, 3, 202, 1, 0},
        {CODE_WORKMODE_CLIENT, 2, 0, 202, 0, 1}, {CODE_WORKMODE_CLIENT, 2, 0, 112, 0, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << ": " << c.from << " -> " << c.to << " doing " << c.doing);
        World world(4, c.mode);
        TestMonster monster;
        monster.Build();
        world.Place(&monster, 5.5f, 5.5f);
        monster.SetMonsterState(c.from);
        monster.SetDoing(c.doing);
        monster.idles = monster.terminations = 0;
        monster.SetMonsterState(c.to);
        EXPECT_EQ(monster.GetMonsterState(), c.to);
        EXPECT_EQ(monster.idles, c.idles);
        EXPECT_EQ(monster.terminations, c.terminations);
        monster.Release();
    }
}

TEST(Monster, ServerStateFollowsTheAttack)
{
    World world(4, CODE_WORKMODE_SERVER);
    TestMonster monster;
    monster.Build();
    world.Place(&monster, 5.5f, 5.5f);
    monster.SetLogic(BUL_USEKVITEM);
    monster.ServerLogic();
    EXPECT_EQ(monster.GetMonsterState(), 2);
    monster.SetLogic(BUL_IDLE);
    monster.ServerLogic();
    EXPECT_EQ(monster.GetMonsterState(), 0);
    monster.SetMonsterState(1);  // held
    monster.SetLogic(BUL_USEKVITEM);
    monster.ServerLogic();
    EXPECT_EQ(monster.GetMonsterState(), 1);
    monster.Release();
}

TEST(Monster, ClientShowsFightAfterAnAttackAndPeaceAfterTheHoldTime)
{
    World world(4, CODE_WORKMODE_CLIENT);
    const float savedHold = gFormulaParaSet.NPCPrepareForFight_RestoreTime;
    gFormulaParaSet.NPCPrepareForFight_RestoreTime = 3.0f;
    CMonster::ResetSharedState();
    TestMonster monster;
    monster.Build();
    world.Place(&monster, 5.5f, 5.5f);
    // Moving along a path: never switches, however long.
    ASSERT_GE(monster.MoveTo(14.5f, 14.5f, 0.0f, nullptr, nullptr, 1), 0);
    monster.SetLogic(BUL_USEKVITEM);
    for (int i = 0; i < 5; ++i)
    {
        world.Step(1000);
        if (!monster.IsMoving()) break;
        monster.ClientLogic();
        monster.SetLogic(BUL_USEKVITEM);
    }
    monster.AbortMove();
    EXPECT_EQ(monster.GetPlayerState(), 0);
    EXPECT_GE(monster.GetStateTimer(), 2.0f);

    // Standing: the overdue check finds no attack and no enemy, and starts the timer again.
    monster.SetLogic(BUL_IDLE);
    monster.ClientLogic();
    EXPECT_EQ(monster.GetPlayerState(), 0);
    EXPECT_EQ(monster.GetStateTimer(), 0.0f);
    // Attacking: fight at the next 2-second check, shown by mesh 15.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(monster.GetPlayerState(), 0) << i;
        monster.SetLogic(BUL_USEKVITEM);
        world.Step(1000);
        monster.ClientLogic();
    }
    ASSERT_EQ(monster.GetPlayerState(), 1);
    EXPECT_EQ(monster.IsFightState(), 1);
    EXPECT_EQ(monster.CalcMeshIndex(BUS_IDLE), 15);
    // No attack and no enemy: peace once the hold time has passed.
    monster.SetLogic(BUL_IDLE);
    for (int i = 0; i < 2; ++i)
    {
        world.Step(1000);
        monster.ClientLogic();
        EXPECT_EQ(monster.GetPlayerState(), 1) << i;
    }
    world.Step(1001);  // past the hold time however the float clock rounds the steps
    monster.ClientLogic();
    EXPECT_EQ(monster.GetPlayerState(), 0);
    EXPECT_EQ(monster.GetStateTimer(), 0.0f);
    EXPECT_EQ(CMonster::GetSharedSearchTimer(), 0.0f);
    gFormulaParaSet.NPCPrepareForFight_RestoreTime = savedHold;
    monster.Release();
}

TEST(Monster, ActivationThinksOnceAndDeactivationIdles)
{
    World world(4, CODE_WORKMODE_SERVER);
    ThinkCountBuilder builder;
    TestMonster monster;
    monster.Build();
    world.Place(&monster, 5.5f, 5.5f);
    monster.SetActived(1);  // no brain yet
    ASSERT_EQ(monster.CreateBrain(), S_OK);
    monster.SetActived(1);
    EXPECT_EQ(builder.thinks, 1);
    monster.SetLogic(BUL_USEKVITEM);
    monster.SetActived(0);
    EXPECT_EQ(builder.thinks, 1);
    EXPECT_EQ(monster.GetBattleUnitLogic(), BUL_IDLE);
    monster.Release();
}

TEST(Monster, DistancesFromTheRulesObject)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    struct SCase
    {
        float ret, battle, chase;
        int running;
    };
    for (const SCase& c : {SCase{6.0f, 3.0f, 10.0f, 1}, SCase{0.0f, -2.0f, -1.0f, 0}})
    {
        TestMonster monster;
        world.Place(&monster, 5.5f, 5.5f);
        CKVPerson* person = rules.Person();
        person->SetFloat(109, c.ret);
        person->SetFloat(32, c.battle);
        person->SetFloat(97, c.chase);
        person->SetInt(50, c.running);
        monster.SetKVObject(person);
        monster.OnKvObjectAttached();
        const float ret = c.ret > 0 ? c.ret : 0.0f;
        const float battle = c.battle > 0 ? c.battle : 0.0f;
        const float chase = c.chase > 0 ? c.chase : 0.0f;
        EXPECT_EQ(monster.GetReturnDist(), ret);
        EXPECT_EQ(monster.GetReturnDistSq(), ret * ret);
        EXPECT_EQ(monster.GetBattleReturnDist(), battle);
        EXPECT_EQ(monster.GetBattleReturnDistSq(), battle * battle);
        EXPECT_EQ(monster.GetChaseDistSq(), chase * chase);
        EXPECT_EQ(monster.IsHaveReturnDist(), ret > 0 ? 1 : 0);
        EXPECT_EQ(monster.IsHaveChaseDist(), chase > 0 ? 1 : 0);
        EXPECT_EQ(monster.IsRunning(), c.running);
        monster.SetKVObject(nullptr);
        monster.Release();
    }
}

TEST(Monster, AttackCommandWithAndWithoutAPath)
{
    World world(4, CODE_WORKMODE_SERVER);
    TestMonster monster;
    monster.Build();
    world.Place(&monster, 5.5f, 5.5f);
    {
        // Without a path: the attack's result is the command's.
        SGameCommand cmd = AttackCmd(33, 0);
        monster.attackResult = 0;
        EXPECT_EQ(monster.ReceiveCmd(cmd), 0);
        ASSERT_EQ(monster.attacks.size(), 1u);
        EXPECT_EQ(monster.attacks[0], (std::pair<DWORD, bool>{33, false}));
        EXPECT_EQ(monster.GetCmdCache()->GetDoingCmdID(), 202u);
        EXPECT_TRUE(monster.tried.empty());
    }
    {
        // A failed attack is not kept.
        monster.SetDoing(0);
        SGameCommand cmd = AttackCmd(34, 0);
        monster.attackResult = E_FAIL;
        EXPECT_EQ(monster.ReceiveCmd(cmd), E_FAIL);
        EXPECT_EQ(cmd.m_hrResult, E_FAIL);
        EXPECT_NE(monster.GetCmdCache()->GetDoingCmdID(), 202u);
    }
    {
        // By a path that cannot be found: E_FAIL, the current command left as it was.
        monster.SetDoing(112);
        monster.terminations = 0;
        monster.pathFound = 0;
        SGameCommand cmd = AttackCmd(35, 1);
        EXPECT_EQ(monster.ReceiveCmd(cmd), E_FAIL);
        EXPECT_EQ(monster.terminations, 0);
        EXPECT_EQ(monster.GetCmdCache()->GetDoingCmdID(), 112u);
        EXPECT_EQ(monster.attacks.size(), 2u);
    }
    {
        monster.pathFound = 1;
        monster.attackResult = 0;
        SGameCommand cmd = AttackCmd(36, 1);
        monster.ReceiveCmd(cmd);
        ASSERT_EQ(monster.attacks.size(), 3u);
        EXPECT_EQ(monster.attacks[2], (std::pair<DWORD, bool>{36, true}));
        EXPECT_EQ(monster.tried.back(), 36u);
    }
    {
        // Petrified or dead: every command is ignored.
        monster.SetInOssification(1);
        SGameCommand cmd = AttackCmd(37, 0);
        EXPECT_EQ(monster.ReceiveCmd(cmd), 0);
        EXPECT_EQ(monster.attacks.size(), 3u);
    }
    monster.Release();
}

TEST(Monster, MeshTable)
{
    World world(4, CODE_WORKMODE_CLIENT);
    TestMonster monster;
    world.Place(&monster, 5.5f, 5.5f);
    const std::pair<ENUM_BATTLEUNIT_STATE, int> table[] = {
        {BUS_HIT, 8}, {BUS_BEATBACK, 11}, {BUS_KNOCKDOWN, 10}, {BUS_GETUP, 13}, {BUS_BLOCK, 15}, {BUS_DEATH, 12},
    };
    for (const auto& [state, mesh] : table) EXPECT_EQ(monster.CalcMeshIndex(state), mesh) << state;
    monster.SetRunning(1);
    EXPECT_EQ(monster.CalcMeshIndex(BUS_MOVE), 1);
    monster.SetRunning(0);
    EXPECT_EQ(monster.CalcMeshIndex(BUS_MOVE), 0);
    monster.SetLogicTimer(7.0f);  // not above 7 s: the plain idle mesh
    for (int i = 0; i < 50; ++i) EXPECT_EQ(monster.CalcMeshIndex(BUS_IDLE), 2);
    monster.SetLogicTimer(7.5f);
    int variants = 0;
    for (int i = 0; i < 500; ++i) variants += monster.CalcMeshIndex(BUS_FIGHT_STANCE) != 2;
    EXPECT_GT(variants, 0);
    monster.SetPlayerState(1);
    EXPECT_EQ(monster.CalcMeshIndex(BUS_IDLE), 15);
    monster.Release();
}

TEST(Monster, FootballFollowsACharacterUntilAHardHitOrDeath)
{
    World world(4, CODE_WORKMODE_CLIENT);
    CSoldier character;
    world.Place(&character, 8.5f, 8.5f);
    {
        TestMonster ball;
        ball.Build();
        world.Place(&ball, 3.5f, 3.5f);
        CMonsterInitData record = MonsterRecord(1, 3.5f, 3.5f);
        record.m_dwFollowCRID = character.GetCRID();
        ASSERT_EQ(Apply(ball, record), 0);
        EXPECT_EQ(ball.IsFollowingObject(), 1);
        EXPECT_EQ(character.GetControledFootball(), ball.GetCRID());
        // Drawn by the football matrix, and collisions are ignored.
        EXPECT_NE(ball.GetRootMatrix(), ball.CSceneObj::GetRootMatrix());
        EXPECT_EQ(ball.OnMBT_HardBound(nullptr, nullptr), 1);
        EXPECT_EQ(ball.OnMBT_SoftBound(nullptr, nullptr), 1);
        // Placed in front of the character (heading 0: along +z).
        const float r = character.GetSoftRadius() + ball.GetSoftRadius();
        EXPECT_NEAR(ball.GetPos()->x, 8.5f, 0.6f);
        EXPECT_NEAR(ball.GetPos()->z, 8.5f + r, 0.6f);
        // The ball rolls while the character moves, 6.14 radians a second.
        CMonster::ResetSharedState();
        world.StepDisplay(100);
        ball.FrameMove();
        EXPECT_EQ(CMonster::GetRollAngle(), 0.0f);
        ASSERT_GE(character.MoveTo(1.5f, 14.5f, 0.0f, nullptr, nullptr, 1), 0);
        ASSERT_TRUE(character.IsMoving());
        world.StepDisplay(500);
        ball.FrameMove();
        EXPECT_NEAR(CMonster::GetRollAngle(), 0.5f * CMonster::kRollSpeed, 1e-3f);
        character.AbortMove();
        // A hit the unit cannot take, and a light one, keep it; a hard one frees it.
        EXPECT_EQ(ball.StartBeHit(3, 1.0f, 0.0f, 0xFFFFFFFFu, 0), E_FAIL);  // no attack player
        EXPECT_EQ(ball.IsFollowingObject(), 1);
        CAttackPlayer player;
        ball.GiveAttackPlayer(&player);
        ball.StartBeHit(1, 1.0f, 0.0f, 0xFFFFFFFFu, 0);
        EXPECT_EQ(ball.IsFollowingObject(), 1);
        ball.SetBattleUnitLogic(BUL_IDLE);
        EXPECT_GE(ball.StartBeHit(3, 1.0f, 0.0f, 0xFFFFFFFFu, 0), 0);
        EXPECT_EQ(ball.IsFollowingObject(), 0);
        EXPECT_EQ(ball.GetFollowingObject(), 0xFFFFFFFFu);
        EXPECT_EQ(character.GetControledFootball(), 0xFFFFFFFFu);
        EXPECT_EQ(ball.GetRootMatrix(), ball.CSceneObj::GetRootMatrix());
        ball.GiveAttackPlayer(nullptr);  // not the unit's to free
        ball.Release();
    }
    {
        TestMonster ball;
        ball.Build();
        world.Place(&ball, 3.5f, 3.5f);
        CMonsterInitData record = MonsterRecord(1, 3.5f, 3.5f);
        record.m_dwFollowCRID = character.GetCRID();
        ASSERT_EQ(Apply(ball, record), 0);
        ball.Die(static_cast<ENUM_UNITDEATHMODE>(0), 1);
        EXPECT_EQ(ball.GetFollowingObject(), 0xFFFFFFFFu);
        EXPECT_EQ(character.GetControledFootball(), 0xFFFFFFFFu);
        ball.Release();
    }
    {
        // A CRID that names no living battle unit: not following, not moved in front.
        TestMonster ball;
        ball.Build();
        world.Place(&ball, 3.5f, 3.5f);
        objtest::TestDynamicObj stone;
        world.Place(&stone, 12.5f, 12.5f);
        for (DWORD crid : {DWORD{12345}, stone.GetCRID()})
        {
            CMonsterInitData record = MonsterRecord(1, 3.5f, 3.5f);
            record.m_dwFollowCRID = crid;
            ASSERT_EQ(Apply(ball, record), 0);
            EXPECT_EQ(ball.IsFollowingObject(), 0);
            EXPECT_FLOAT_EQ(ball.GetPos()->x, 3.5f);
        }
        ball.Release();
    }
    character.Release();
}

TEST(Monster, InitRecordRefusesTheDeadAndLogsAZeroMaximum)
{
    World world(4, CODE_WORKMODE_CLIENT);
    kvtest::ErrorLogCapture capture;
    TestMonster monster;
    monster.Build();
    world.Place(&monster, 5.5f, 5.5f);

    CMonsterInitData record = MonsterRecord(1, 4.5f, 6.5f);
    record.m_fPedestal[0] = 5.0f;  // run, walk, turn
    record.m_fPedestal[1] = 2.0f;
    record.m_fPedestal[2] = 3.0f;
    record.m_byMoveMode = 2;
    record.m_nCountry = 4;
    record.m_fAttackSpeed = 1.5f;
    record.m_dwFactionID = 66;
    record.SetRulesQWord(4, 1);  // exterior bits only: no state is touched
    ASSERT_EQ(Apply(monster, record), 0);
    EXPECT_EQ(monster.GetExcelID(), 9u);
    EXPECT_FLOAT_EQ(monster.GetPos()->x, 4.5f);
    EXPECT_EQ(monster.Pedestal().m_fSpeed1, 5.0f);
    EXPECT_EQ(monster.Pedestal().m_fSpeed0, 2.0f);
    EXPECT_EQ(monster.Pedestal().m_fTurnSpeed, 3.0f);
    EXPECT_EQ(monster.GetMoveMode(), 2);
    EXPECT_EQ(monster.GetCountry(), 4);
    EXPECT_EQ(monster.GetHP(), 40.0f);
    EXPECT_EQ(monster.GetAttackSpeed(), 1.5f);
    EXPECT_EQ(monster.GetFactionID(), 66u);
    EXPECT_EQ(monster.IsInOssification(), 0);

    // Inner bit 4 petrifies.
    record.SetRulesQWord(0, uint64_t{1} << 4);
    ASSERT_EQ(Apply(monster, record), 0);
    EXPECT_EQ(monster.IsInOssification(), 1);

    // Nothing of a maximum HP: logged, applied all the same.
    record = MonsterRecord(1, 4.5f, 6.5f);
    record.m_fMaxHP0 = 0.0f;
    EXPECT_EQ(Apply(monster, record), 0);

    const std::vector<uint8_t> bytes = MonsterRecordBytes(record);
    EXPECT_EQ(monster.SetInitData(9, bytes.data(), static_cast<DWORD>(bytes.size() - 1)), E_FAIL);
    EXPECT_FALSE(monster.IsDead());
    monster.Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    EXPECT_EQ(Apply(monster, MonsterRecord(1, 1.5f, 1.5f)), E_FAIL);
    EXPECT_FLOAT_EQ(monster.GetPos()->x, 4.5f);

    std::vector<std::string> lines;
    for (const std::string& line : capture.Lines())
        if (line.find("Monster") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("血的最大值为0！！！！"), std::string::npos);
    EXPECT_NE(lines[0].find("812"), std::string::npos);
    EXPECT_NE(lines[1].find("CMonster::SetInitData 已经被DIE过了"), std::string::npos);
    EXPECT_NE(lines[1].find("575"), std::string::npos);
    monster.Release();
}

TEST(Monster, GetInitDataCarriesTheMonsterAndRefusesASmallBuffer)
{
    World world(4, CODE_WORKMODE_SERVER);
    TestMonster monster;
    monster.Build();
    world.Place(&monster, 5.5f, 6.5f);
    monster.Pedestal().m_fSpeed1 = 4.0f;
    monster.Pedestal().m_fSpeed0 = 1.0f;
    monster.SetFollowObject(21);
    std::vector<uint8_t> buffer(512);
    DWORD length = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(monster.GetInitData(nullptr, &length), E_FAIL);
    ASSERT_EQ(monster.GetInitData(buffer.data(), &length), 0);
    CMonsterInitData record;
    EXPECT_EQ(record.LoadFromBuffer(buffer.data(), length), static_cast<int>(length));
    EXPECT_EQ(record.m_dwSceneID, 1u);
    EXPECT_FLOAT_EQ(record.m_fZ, 6.5f);
    EXPECT_EQ(record.m_fPedestal[0], 4.0f);
    EXPECT_EQ(record.m_fPedestal[1], 1.0f);
    EXPECT_EQ(record.m_dwFollowCRID, 21u);
    EXPECT_EQ(record.m_fScaling, 1.0f);
    DWORD small = length - 1;
    EXPECT_EQ(monster.GetInitData(buffer.data(), &small), E_FAIL);
    EXPECT_EQ(small, length - 1);
    monster.Release();
}

TEST(Monster, CanDoAttackWithADefaultSkillThatNamesARulesObject)
{
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    TestMonster monster;
    world.Place(&monster, 5.5f, 5.5f);
    EXPECT_EQ(monster.IsCanDoAttack(), 0);  // no rules object
    rules.Person();
    CKVPlayer* player = rules.Player(1, 1);  // a player's default skill is 1
    monster.SetKVObject(player);
    ASSERT_NE(gpKVObjList->GetByIndex(1), nullptr);
    EXPECT_EQ(monster.IsCanDoAttack(), 1);
    monster.SetLogic(BUL_DEATH);
    EXPECT_EQ(monster.IsCanDoAttack(), 0);
    monster.SetLogic(BUL_IDLE);
    CFuncNPC npc;  // neither a player object nor a monster
    world.Place(&npc, 7.5f, 5.5f);
    npc.SetKVObject(player);
    EXPECT_EQ(npc.IsCanDoAttack(), 0);
    npc.SetKVObject(nullptr);
    monster.SetKVObject(nullptr);
    monster.Release();
}
