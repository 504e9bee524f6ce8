#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/BattleUnit.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/scene/TeamForm.h"
#include "testing/base/table_load.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"
#include "testing/temp_dir.h"

namespace
{
constexpr DWORD kUseSkill = 800;
constexpr DWORD kUseUnit = 810;
constexpr DWORD kUseAttack = 820;
constexpr DWORD kPointSkill = 1080035;
constexpr DWORD kGeneralSkill = 1000002;

// Keeps the rules messages with their words.
class UseItemHost : public kvtest::RecordingCentral
{
public:
    int SendMessageA(MSG_SCOPE, WORD id, int* params, int count, const char*, int) override
    {
        messages.push_back({id, std::vector<int>(params, params + count)});
        return 0;
    }
    std::vector<std::pair<WORD, std::vector<int>>> messages;
};

// A unit whose own use check answers as the test says.
class UseUnit : public CBattleUnit
{
public:
    explicit UseUnit(int16_t type = 1100) { m_nObjType = type; }
    using CBattleUnit::m_bPendingPos;
    using CBattleUnit::m_dwUseItemID;
    using CBattleUnit::m_dwUseTargetCRID;
    using CBattleUnit::m_fUseTargetX;
    using CBattleUnit::m_fUseTargetZ;
    int IsCanUseKVItem(int, DWORD, float, float, int, int) override { return canUse; }
    HRESULT SendUpdateCmdToClient(WORD id, int) override
    {
        updates.push_back(id);
        return 0;
    }
    HRESULT StartIdle() override
    {
        ++idles;
        return CBattleUnit::StartIdle();
    }
    void GiveAttackPlayer(CAttackPlayer* player) { m_pAttackPlayer = player; }
    ~UseUnit() override { m_pAttackPlayer = nullptr; }
    int canUse = 1;
    int idles = 0;
    std::vector<int> updates;
};

class ClientPredictionScope
{
public:
    explicit ClientPredictionScope(BOOL on) : m_saved(g_CfgMirvane.m_Game.g_MsgDopeOut)
    {
        g_CfgMirvane.m_Game.g_MsgDopeOut = on;
    }
    ~ClientPredictionScope() { g_CfgMirvane.m_Game.g_MsgDopeOut = m_saved; }
    ClientPredictionScope(const ClientPredictionScope&) = delete;
    ClientPredictionScope& operator=(const ClientPredictionScope&) = delete;

private:
    BOOL m_saved;
};

TEST(BattleUnitUseItem, RefusalsBeforeTheSwitchChangeNothingAndAfterItTheUnitGoesIdle)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    ClientPredictionScope prediction(0);
    UseUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    unit.canUse = -1;
    EXPECT_EQ(unit.StartUseKVItem(3, 0xFFFFFFFFu, 8.0f, 8.0f, 0, 0, 1, 0), E_FAIL);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_EQ(unit.m_dwUseItemID, -1);

    // Accepted by the unit, but the item id names no rules object: logic 2, then back to idle.
    world.Step(100);  // the last attack (none) has run its time
    unit.canUse = 1;
    EXPECT_EQ(unit.StartUseKVItem(3, 0xFFFFFFFFu, 8.0f, 8.0f, 0, 0, 1, 0), 1);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_EQ(unit.idles, 1);
}

TEST(BattleUnitUseItem, WithPredictionTheClientStaysOutOfLogicTwo)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    ClientPredictionScope prediction(1);
    UseUnit unit;
    world.Place(&unit, 5.5f, 5.5f);
    EXPECT_EQ(unit.StartUseKVItem(3, 0xFFFFFFFFu, 8.0f, 8.0f, 0, 0, 1, 0), 0);
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_EQ(unit.m_dwUseItemID, 3);  // the use is recorded all the same
    EXPECT_EQ(unit.GetAttackPara().m_dwTargetCRID, 0xFFFFFFFFu);
}

TEST(BattleUnitUseItem, PredictionWalksIntoReachOfTheRecordsTarget)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    CTeamFormManager forms;
    ASSERT_GE(forms.Build(0), 0);
    UseUnit unit;
    UseUnit target;
    world.Place(&unit, 2.5f, 2.5f);
    world.Place(&target, 12.5f, 2.5f);
    CMoveInfo move;
    move.m_dwTargetCRID = target.GetCRID();
    move.m_fAttackTimer = 3.0f;  // the reach
    ASSERT_EQ(unit.DopeOutUseKvItemInClient(&move, 0.0f), 0);
    ASSERT_TRUE(unit.IsMoving());
    const float dx = unit.GetDestX() - 12.5f;
    EXPECT_LE(std::fabs(dx), 3.0f);                  // a place within the reach of the target
    EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);  // a record's move leaves the logic

    // Already within reach: no move needed. Without a record and not the local player: refused.
    unit.AbortMove();
    move.m_fAttackTimer = 20.0f;
    EXPECT_EQ(unit.DopeOutUseKvItemInClient(&move, 0.0f), E_FAIL);
    move.m_fAttackTimer = -1.0f;
    EXPECT_EQ(unit.DopeOutUseKvItemInClient(&move, 0.0f), E_FAIL);
    unit.StartDeath(0.0f, 1);
    move.m_fAttackTimer = 3.0f;
    EXPECT_EQ(unit.DopeOutUseKvItemInClient(&move, 0.0f), E_FAIL);
}

// Figure attack 0: eight frames of distance 1.
void FillUseFigure(CActorFigure& figure)
{
    SAttack attack;
    for (DWORD i = 0; i < 8; ++i)
    {
        SAttackFrame frame;
        frame.SetDistance(1.0f);
        frame.SetActionID(1);
        frame.SetFrameIndex(i);
        attack.InsertAttackFrame(i, &frame);
    }
    figure.SetNormalAttackByIndex(0, &attack);
}

TEST(BattleUnitUseItem, TheClientOnlyWaitsFacesAndDropsToIdle)
{
    enum EWhat
    {
        PENDING_POS,
        PETRIFIED,
        LIVING_TARGET,
        DEAD_TARGET,
        NO_PLAYER,
    };
    for (EWhat what : {PENDING_POS, PETRIFIED, LIVING_TARGET, DEAD_TARGET, NO_PLAYER})
    {
        SCOPED_TRACE(what);
        objtest::World world(4, CODE_WORKMODE_CLIENT);
        UseUnit unit;
        UseUnit target;
        world.Place(&unit, 5.5f, 5.5f);
        world.Place(&target, 5.5f, 8.5f);  // straight ahead on z
        CAttackPlayer player;              // not playing
        if (what != NO_PLAYER) unit.GiveAttackPlayer(&player);
        if (what == PETRIFIED) unit.SetInOssification(1);
        if (what == DEAD_TARGET) target.StartDeath(0.0f, 1);
        unit.SetDir(1.0f, 1);
        unit.SetBattleUnitLogic(BUL_USEKVITEM);
        unit.SetCanStopCurrentLogic(0);
        unit.m_dwUseTargetCRID = target.GetCRID();
        unit.m_bPendingPos = what == PENDING_POS ? 1 : 0;
        world.Step(100);  // the last attack (none) has run its time

        EXPECT_EQ(unit.Logic_UseKVItem(), 0);
        if (what == LIVING_TARGET)
        {
            EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_USEKVITEM);
            EXPECT_NEAR(unit.GetDir(), GetDirByOffset(0.0f, 3.0f), 1e-4f);
            EXPECT_EQ(unit.GetCanStopCurrentLogic(), 1);
            EXPECT_TRUE(unit.updates.empty());  // no attack of its own
        }
        else
        {
            EXPECT_EQ(unit.GetBattleUnitLogic(), BUL_IDLE);
        }
        unit.SetBattleUnitLogic(BUL_IDLE);
        unit.GiveAttackPlayer(nullptr);
        player.Release();
    }
}

// A server world with skill 800 listed as a rules object: unit 810 at level 0, its attack 820
// with use distance 3, allowed on hostile and friendly monsters.
class UseItemServerTest : public ::testing::Test
{
protected:
    UseItemServerTest()
    {
        m_savedSkills = CKVSkillNewMng::m_pKVSkillNewMng;
        CKVSkillNewMng::m_pKVSkillNewMng = &m_skills;
        m_savedCentral = gpKVCmdCentral;
        gpKVCmdCentral = &m_host;
        std::map<int, std::string> skill = {{0, std::to_string(kUseSkill)}, {17, std::to_string(kUseUnit)}};
        for (int c = 4; c <= 12; ++c) skill[c] = c == 10 || c == 11 ? "1" : "0";
        std::map<int, std::string> point = skill;  // the point skill, with the same unit
        point[0] = std::to_string(kPointSkill);
        std::map<int, std::string> general = skill;  // a general attack, with the same unit
        general[0] = std::to_string(kGeneralSkill);
        kvtest::ReadRowsThroughBinary(
            m_skills.GetSkillTable(), m_dir,
            kvtest::TableRow(67, skill) + kvtest::TableRow(67, point) + kvtest::TableRow(67, general));
        kvtest::ReadRowsThroughBinary(
            m_skills.GetSkillUnitTable(), m_dir,
            kvtest::TableRow(20, {{0, std::to_string(kUseUnit)}, {9, std::to_string(kUseAttack)}}));
        kvtest::ReadRowsThroughBinary(
            m_skills.GetSkillAttackTable(), m_dir,
            kvtest::TableRow(97, {{0, std::to_string(kUseAttack)}, {1, "0"}, {2, "1.0"}, {4, "3.0"}}));
        m_forms.Build(0);
        m_world.Step(100);
    }
    ~UseItemServerTest() override
    {
        m_unit.SetKVObject(nullptr);
        m_target.SetKVObject(nullptr);
        gpKVCmdCentral = m_savedCentral;
        CKVSkillNewMng::m_pKVSkillNewMng = m_savedSkills;
    }

    objtest::World m_world{4, CODE_WORKMODE_SERVER};
    kvtest::TestWorld m_rules;
    kvtest::TempDir m_dir;
    CKVSkillNewMng m_skills;
    CKVSkillNewMng* m_savedSkills = nullptr;
    UseItemHost m_host;
    ICmdCentral* m_savedCentral = nullptr;
    CTeamFormManager m_forms;
    UseUnit m_unit;
    UseUnit m_target;
};

TEST_F(UseItemServerTest, AFarTargetIsApproachedAndAWalkingMonsterStartsRunning)
{
    CKVNewSkill* skill = m_skills.GetSkillByExcelID(kUseSkill);
    ASSERT_NE(skill, nullptr);
    ASSERT_GE(skill->ID(), 0);  // listed in the rules objects
    CKVPerson* me = m_rules.Person();
    CKVPerson* other = m_rules.Person();
    me->GetSkillData().SetSkillID(0, skill->ID());
    me->GetSkillData().SetSkillLv(0, 0);
    me->SetInt(44, 1);
    other->SetInt(44, -1);
    m_world.Place(&m_unit, 2.5f, 2.5f);
    m_world.Place(&m_target, 12.5f, 2.5f);
    m_unit.SetKVObject(me);
    m_target.SetKVObject(other);
    m_unit.SetGameSide(1);
    m_target.SetGameSide(-1);
    m_unit.SetWalking(1);

    ASSERT_EQ(m_unit.StartUseKVItem(skill->ID(), m_target.GetCRID(), -1.0f, -1.0f, 0, 0, 1, 0), 0);
    EXPECT_EQ(m_unit.GetBattleUnitLogic(), BUL_USEKVITEM);
    ASSERT_TRUE(m_unit.IsMoving());
    EXPECT_LE(std::fabs(m_unit.GetDestX() - 12.5f), 3.0f + 1.0f);
    std::vector<std::vector<int>> runs;  // the rules library posts its own messages too
    for (const auto& [id, words] : m_host.messages)
        if (id == 2031) runs.push_back(words);
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{{static_cast<int>(m_unit.GetCRID()), 1}}));
    // No attack yet: neither update command 3 nor 2.
    EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 3), 0);
    EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 2), 0);
}

TEST_F(UseItemServerTest, ATargetInReachIsAttackedAndAtMostThreeAttacksFollowInOneFrame)
{
    CKVOperatorMng operators;
    CKVOperatorMng* savedOperators = CKVOperatorMng::m_pKVOperatorMng;
    CKVOperatorMng::m_pKVOperatorMng = &operators;
    CKVNewSkill* skill = m_skills.GetSkillByExcelID(kUseSkill);
    ASSERT_NE(skill, nullptr);
    // The unit is the end of its own chain: its last attack repeats.
    m_skills.GetSkillUnitByExcelID(kUseUnit)->GetData().nLinkUnitID = static_cast<int>(kUseUnit);
    CKVPerson* me = m_rules.Person();
    CKVPerson* other = m_rules.Person();
    me->GetSkillData().SetSkillID(0, skill->ID());
    me->GetSkillData().SetSkillLv(0, 0);
    me->SetInt(44, 1);
    other->SetInt(44, -1);
    m_world.Place(&m_unit, 5.5f, 5.5f);
    m_world.Place(&m_target, 7.5f, 5.5f);
    m_unit.SetKVObject(me);
    m_target.SetKVObject(other);
    m_unit.SetGameSide(1);
    m_target.SetGameSide(-1);
    m_unit.SetAttackSpeed(1.0f);
    CActorFigure figure;
    FillUseFigure(figure);
    CAttackPlayer player;
    ASSERT_EQ(player.Build(&figure, nullptr, &m_unit), S_OK);
    m_unit.GiveAttackPlayer(&player);

    const HRESULT started = m_unit.StartUseKVItem(skill->ID(), m_target.GetCRID(), -1.0f, -1.0f, 0, 0, 1, 0);
    if (started == 0 && std::count(m_unit.updates.begin(), m_unit.updates.end(), 3) == 1)
    {
        EXPECT_EQ(m_unit.updates, (std::vector<int>{3, 2}));  // the first attack also tells the use
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_FLOAT_EQ(m_unit.GetAttackDuration(), 1.0f);
        // Five seconds in one frame: three more attacks chained at 1, 2 and 3 s, then the
        // timing restarts now with no duration.
        m_unit.updates.clear();
        m_world.Step(5000);
        EXPECT_EQ(m_unit.Logic_UseKVItem(), E_FAIL);
        EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 3), 3);
        EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 2), 0);
        EXPECT_EQ(m_unit.GetAttackDuration(), 0.0f);
    }
    else
    {
        ADD_FAILURE() << "the attack did not start: " << started;
    }
    m_unit.SetBattleUnitLogic(BUL_IDLE);
    m_unit.GiveAttackPlayer(nullptr);
    player.Release();
    CKVOperatorMng::m_pKVOperatorMng = savedOperators;
}

TEST_F(UseItemServerTest, TheServersUseCheckRefusesDeadAndPetrifiedUsersAndSceneNineteen)
{
    CKVOperatorMng operators;
    CKVOperatorMng* savedOperators = CKVOperatorMng::m_pKVOperatorMng;
    CKVOperatorMng::m_pKVOperatorMng = &operators;
    CKVNewSkill* skill = m_skills.GetSkillByExcelID(kUseSkill);
    ASSERT_NE(skill, nullptr);
    CKVPerson* me = m_rules.Person();
    me->GetSkillData().SetSkillID(0, skill->ID());
    me->GetSkillData().SetSkillLv(0, 0);
    m_world.Place(&m_unit, 5.5f, 5.5f);
    m_unit.SetKVObject(me);
    CBattleUnit& unit = m_unit;
    EXPECT_EQ(unit.CBattleUnit::IsCanUseKVItem(skill->ID(), 0xFFFFFFFFu, 0.0f, 0.0f, 0, 0), 1);
    EXPECT_EQ(unit.CBattleUnit::IsCanUseKVItem(-1, 0xFFFFFFFFu, 0.0f, 0.0f, 0, 0), -1);
    EXPECT_EQ(unit.CBattleUnit::IsCanUseKVItem(0xFFF00, 0xFFFFFFFFu, 0.0f, 0.0f, 0, 0), -1);
    unit.SetInOssification(1);  // petrified: no skills at all
    EXPECT_EQ(unit.CBattleUnit::IsCanUseKVItem(skill->ID(), 0xFFFFFFFFu, 0.0f, 0.0f, 0, 0), -1);
    unit.SetInOssification(0);
    m_world.Scene().SetIdentity(19, &m_world.Map());
    EXPECT_EQ(unit.CBattleUnit::IsCanUseKVItem(skill->ID(), 0xFFFFFFFFu, 0.0f, 0.0f, 0, 0), -1);
    m_world.Scene().SetIdentity(1, &m_world.Map());
    unit.StartDeath(0.0f, 1);  // a unit that is not a player dies at once
    EXPECT_EQ(unit.CBattleUnit::IsCanUseKVItem(skill->ID(), 0xFFFFFFFFu, 0.0f, 0.0f, 0, 0), -1);
    CKVOperatorMng::m_pKVOperatorMng = savedOperators;
}

TEST_F(UseItemServerTest, AShortReachDoesNotStrikeATargetTwoAboveTheUnit)
{
    CKVOperatorMng operators;
    CKVOperatorMng* savedOperators = CKVOperatorMng::m_pKVOperatorMng;
    CKVOperatorMng::m_pKVOperatorMng = &operators;
    CKVNewSkill* skill = m_skills.GetSkillByExcelID(kUseSkill);
    ASSERT_NE(skill, nullptr);
    CKVPerson* me = m_rules.Person();
    CKVPerson* other = m_rules.Person();
    me->GetSkillData().SetSkillID(0, skill->ID());
    me->GetSkillData().SetSkillLv(0, 0);
    me->SetInt(44, 1);
    other->SetInt(44, -1);
    m_world.Place(&m_unit, 5.5f, 5.5f);
    m_world.Place(&m_target, 7.5f, 5.5f);
    m_unit.SetKVObject(me);
    m_target.SetKVObject(other);
    m_unit.SetGameSide(1);
    m_target.SetGameSide(-1);
    CActorFigure figure;
    FillUseFigure(figure);
    CAttackPlayer player;
    ASSERT_EQ(player.Build(&figure, nullptr, &m_unit), S_OK);
    m_unit.GiveAttackPlayer(&player);
    const D3DXVECTOR3 at = *m_target.GetPos();
    m_target.SetPos(at.x, at.y + 2.5f, at.z, 1);

    // Within the ground reach of 3 but 2.5 higher: the use fails and the unit goes idle.
    EXPECT_EQ(m_unit.StartUseKVItem(skill->ID(), m_target.GetCRID(), -1.0f, -1.0f, 0, 0, 1, 0), 1);
    EXPECT_EQ(m_unit.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 3), 0);

    m_target.SetPos(at.x, at.y + 1.5f, at.z, 1);  // 1.5 higher: struck
    m_world.Step(100);
    EXPECT_EQ(m_unit.StartUseKVItem(skill->ID(), m_target.GetCRID(), -1.0f, -1.0f, 0, 0, 1, 0), 0);
    EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 3), 1);
    m_unit.SetBattleUnitLogic(BUL_IDLE);
    m_unit.GiveAttackPlayer(nullptr);
    player.Release();
    CKVOperatorMng::m_pKVOperatorMng = savedOperators;
}

TEST_F(UseItemServerTest, APointSkillLandsWithinItsDistanceOrTellsTheHostItCannotBePlaced)
{
    CKVOperatorMng operators;
    CKVOperatorMng* savedOperators = CKVOperatorMng::m_pKVOperatorMng;
    CKVOperatorMng::m_pKVOperatorMng = &operators;
    CKVNewSkill* skill = m_skills.GetSkillByExcelID(kPointSkill);
    ASSERT_NE(skill, nullptr);
    CKVPerson* me = m_rules.Person();
    me->GetSkillData().SetSkillID(0, skill->ID());
    me->GetSkillData().SetSkillLv(0, 0);
    m_world.Place(&m_unit, 10.5f, 8.5f);
    m_unit.SetKVObject(me);
    CActorFigure figure;
    FillUseFigure(figure);
    CAttackPlayer player;
    ASSERT_EQ(player.Build(&figure, nullptr, &m_unit), S_OK);
    m_unit.GiveAttackPlayer(&player);

    // From the map's edge every place steps back outside the map: message 2032.
    float edge = 10.5f;
    while (m_world.Map().GetSafeMU(edge + 1.0f, 8.5f)) edge += 1.0f;
    m_unit.SetPos(edge, 8.5f, 1);
    m_host.messages.clear();
    EXPECT_EQ(m_unit.StartUseKVItem(skill->ID(), 0xFFFFFFFFu, edge + 30.0f, 8.5f, 1, 0, 1, 0), 1);
    std::vector<std::vector<int>> refused;
    for (const auto& [id, words] : m_host.messages)
        if (id == 2032) refused.push_back(words);
    EXPECT_EQ(refused, (std::vector<std::vector<int>>{{static_cast<int>(m_unit.GetCRID()), 11, 0, -1}}));
    m_unit.SetPos(10.5f, 8.5f, 1);

    // Far beyond the use distance of 3: it lands 3 away, towards the point.
    EXPECT_EQ(m_unit.StartUseKVItem(skill->ID(), 0xFFFFFFFFu, 30.5f, 8.5f, 1, 0, 1, 0), 0);
    EXPECT_FLOAT_EQ(m_unit.m_fUseTargetX, 13.5f);
    EXPECT_FLOAT_EQ(m_unit.m_fUseTargetZ, 8.5f);
    EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 3), 1);

    m_unit.SetBattleUnitLogic(BUL_IDLE);
    m_unit.GiveAttackPlayer(nullptr);
    player.Release();
    CKVOperatorMng::m_pKVOperatorMng = savedOperators;
}
TEST_F(UseItemServerTest, AGeneralAttackReachesAMovingTargetFromFarther)
{
    struct Case
    {
        DWORD skill;
        bool targetMoves;
        bool attacks;  // else the unit walks towards the target
    };
    // Use distance 3; the target stands 5 away.
    const Case cases[] = {{kGeneralSkill, false, false}, {kUseSkill, true, false}, {kGeneralSkill, true, true}};
    CKVOperatorMng operators;
    CKVOperatorMng* savedOperators = CKVOperatorMng::m_pKVOperatorMng;
    CKVOperatorMng::m_pKVOperatorMng = &operators;
    CKVPerson* me = m_rules.Person();
    CKVPerson* other = m_rules.Person();
    me->SetInt(44, 1);
    other->SetInt(44, -1);
    m_unit.SetKVObject(me);
    m_target.SetKVObject(other);
    m_unit.SetGameSide(1);
    m_target.SetGameSide(-1);
    CActorFigure figure;
    FillUseFigure(figure);
    CAttackPlayer player;
    ASSERT_EQ(player.Build(&figure, nullptr, &m_unit), S_OK);
    m_unit.GiveAttackPlayer(&player);
    m_world.Place(&m_unit, 5.5f, 5.5f);
    m_world.Place(&m_target, 10.5f, 5.5f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skill);
        SCOPED_TRACE(c.targetMoves);
        CKVNewSkill* skill = m_skills.GetSkillByExcelID(c.skill);
        ASSERT_NE(skill, nullptr);
        me->GetSkillData().SetSkillID(0, skill->ID());
        me->GetSkillData().SetSkillLv(0, 0);
        if (c.targetMoves)
        {
            ASSERT_GE(m_target.MoveTo(12.5f, 5.5f, -1.0f, nullptr, nullptr, 1), 0);
        }
        ASSERT_EQ(m_target.IsMoving(), c.targetMoves);
        m_unit.updates.clear();
        m_world.Step(2000);  // the last attack has run its time

        EXPECT_EQ(m_unit.StartUseKVItem(skill->ID(), m_target.GetCRID(), -1.0f, -1.0f, 0, 0, 1, 0), 0);
        EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 3), c.attacks ? 1 : 0);
        EXPECT_EQ(m_unit.IsMoving(), !c.attacks);
        m_unit.SetBattleUnitLogic(BUL_IDLE);
        if (m_unit.IsMoving()) m_unit.AbortMove();
        if (m_target.IsMoving()) m_target.AbortMove();
        player.Stop();
    }
    m_unit.GiveAttackPlayer(nullptr);
    player.Release();
    CKVOperatorMng::m_pKVOperatorMng = savedOperators;
}

TEST_F(UseItemServerTest, LaterFramesWidenAGeneralAttacksReachByTheExtraRange)
{
    CKVOperatorMng operators;
    CKVOperatorMng* savedOperators = CKVOperatorMng::m_pKVOperatorMng;
    CKVOperatorMng::m_pKVOperatorMng = &operators;
    const float savedExtra = gFormulaParaSet.ExtraAttackRange;
    CKVNewSkill* skill = m_skills.GetSkillByExcelID(kGeneralSkill);
    ASSERT_NE(skill, nullptr);
    CKVPerson* me = m_rules.Person();
    CKVPerson* other = m_rules.Person();
    me->GetSkillData().SetSkillID(0, skill->ID());
    me->GetSkillData().SetSkillLv(0, 0);
    me->SetInt(44, 1);
    other->SetInt(44, -1);
    m_unit.SetKVObject(me);
    m_target.SetKVObject(other);
    m_unit.SetGameSide(1);
    m_target.SetGameSide(-1);
    CActorFigure figure;
    FillUseFigure(figure);
    CAttackPlayer player;
    ASSERT_EQ(player.Build(&figure, nullptr, &m_unit), S_OK);
    m_unit.GiveAttackPlayer(&player);
    m_world.Place(&m_unit, 5.5f, 5.5f);
    m_world.Place(&m_target, 10.5f, 5.5f);
    for (float extra : {0.0f, 2.5f})
    {
        SCOPED_TRACE(extra);
        gFormulaParaSet.ExtraAttackRange = extra;
        m_world.Step(100);
        // The target stands 5 away, out of the use distance of 3: the unit sets off.
        ASSERT_EQ(m_unit.StartUseKVItem(skill->ID(), m_target.GetCRID(), -1.0f, -1.0f, 0, 0, 1, 0), 0);
        ASSERT_TRUE(m_unit.IsMoving());
        m_unit.AbortMove();
        ASSERT_GE(m_target.MoveTo(12.5f, 5.5f, -1.0f, nullptr, nullptr, 1), 0);
        m_unit.updates.clear();
        m_world.Step(1000);

        m_unit.Logic_UseKVItem();
        EXPECT_EQ(std::count(m_unit.updates.begin(), m_unit.updates.end(), 3), extra > 0.0f ? 1 : 0);
        m_unit.SetBattleUnitLogic(BUL_IDLE);
        if (m_unit.IsMoving()) m_unit.AbortMove();
        m_target.AbortMove();
        player.Stop();
    }
    gFormulaParaSet.ExtraAttackRange = savedExtra;
    m_unit.GiveAttackPlayer(nullptr);
    player.Release();
    CKVOperatorMng::m_pKVOperatorMng = savedOperators;
}

// A client unit predicting its own use from the player data: skill record 77 names skill 800.
TEST(BattleUnitUseItem, PredictionFromThePlayerDataRefusesALevelAbove25)
{
    objtest::World world(4, CODE_WORKMODE_CLIENT);
    CTeamFormManager forms;
    ASSERT_GE(forms.Build(0), 0);
    kvtest::TempDir dir;
    CKVSkillNewMng skills;
    CKVSkillNewMng* savedSkills = CKVSkillNewMng::m_pKVSkillNewMng;
    CKVSkillNewMng::m_pKVSkillNewMng = &skills;
    std::map<int, std::string> skill = {{0, std::to_string(kUseSkill)}};
    for (int l = 0; l < 25; ++l) skill[17 + 2 * l] = std::to_string(kUseUnit);
    kvtest::ReadRowsThroughBinary(skills.GetSkillTable(), dir, kvtest::TableRow(67, skill));
    kvtest::ReadRowsThroughBinary(
        skills.GetSkillUnitTable(), dir,
        kvtest::TableRow(20, {{0, std::to_string(kUseUnit)}, {9, std::to_string(kUseAttack)}}));
    kvtest::ReadRowsThroughBinary(skills.GetSkillAttackTable(), dir,
                                  kvtest::TableRow(97, {{0, std::to_string(kUseAttack)}, {4, "3.0"}}));
    CPlayerData data;
    ASSERT_EQ(CPlayerData::GetPlayerData(), &data);
    SPDItem* record = data.GetSkillRecord(0);
    record->m_nKVID = 77;
    record->SetSkillID(kUseSkill);

    struct Case
    {
        int level;
        HRESULT result;
    };
    UseUnit unit;
    UseUnit target;
    world.Place(&unit, 2.5f, 2.5f);
    world.Place(&target, 12.5f, 2.5f);
    for (const Case& c : {Case{0, 0}, Case{25, 0}, Case{26, E_FAIL}})
    {
        SCOPED_TRACE(c.level);
        unit.m_dwUseItemID = 77;
        unit.m_dwUseTargetCRID = target.GetCRID();
        record->SetSkillLevel(c.level);
        EXPECT_EQ(unit.DopeOutUseKvItemInClient(nullptr, 0.0f), c.result);
        EXPECT_EQ(unit.IsMoving(), c.result == 0);
        if (c.result == 0)
        {
            EXPECT_LE(std::fabs(unit.GetDestX() - 12.5f), 3.0f + 1.0f);
        }
        unit.SetBattleUnitLogic(BUL_IDLE);
        if (unit.IsMoving()) unit.AbortMove();
    }
    // A use item the player data does not know is refused.
    unit.m_dwUseItemID = 78;
    EXPECT_EQ(unit.DopeOutUseKvItemInClient(nullptr, 0.0f), E_FAIL);
    CKVSkillNewMng::m_pKVSkillNewMng = savedSkills;
}
}  // namespace
