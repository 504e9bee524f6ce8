#include "ai/BrainSoldier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/GameBrainBuilder.h"
#include "objects/battle/Soldier.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

class AgentHost : public kvtest::RecordingCentral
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

// A character whose skill use is recorded: the skills in `accepted` start (the unit then
// attacks the target), every other one is refused.
class AgentSoldier : public CSoldier
{
public:
    HRESULT StartUseKVItem(int itemID, DWORD targetCRID, float x, float z, int, int, int, int) override
    {
        uses.push_back({itemID, targetCRID, x, z});
        for (int skill : accepted)
            if (skill == itemID)
            {
                m_eBattleUnitLogic = BUL_USEKVITEM;
                m_AttackPara.m_dwTargetCRID = targetCRID;
                return 0;
            }
        return E_FAIL;
    }
    int IsCanDoAttack() const override { return canAttack; }
    void MarkPlayer() { SetPlayerObj(1); }
    using CSoldier::m_vPos;
    struct SUse
    {
        int skill;
        DWORD target;
        float x, z;
    };
    std::vector<SUse> uses;
    std::vector<int> accepted;
    int canAttack = 1;
};

class AgentMonster : public CBattleUnit
{
public:
    AgentMonster() { m_nObjType = 1100; }
};

// A server world with the agent switched on all day, hostility by game side (the city-battle
// scene) and a search range of 12 (20 x 0.6).
class BrainSoldierTest : public ::testing::Test
{
protected:
    BrainSoldierTest() : m_world(16, CODE_WORKMODE_SERVER)
    {
        m_saved[0] = sFormulaParamenter_ATA_EnableAgentForPlayer;
        m_saved[1] = sFormulaParamenter_ATA_EnableAgentBeginTime;
        m_saved[2] = sFormulaParamenter_ATA_EnableAgentEndTime;
        m_savedRange = gFormulaParaSet.UpdateChaRange;
        m_savedRangeMin = gFormulaParaSet.UpdateChaRangeMin;
        m_savedDis = sFormulaParamenter_ATA_SearchEnemyDis;
        sFormulaParamenter_ATA_EnableAgentForPlayer = 1;
        sFormulaParamenter_ATA_EnableAgentBeginTime = 0;
        sFormulaParamenter_ATA_EnableAgentEndTime = 1440;
        gFormulaParaSet.UpdateChaRange = 20.0f;
        gFormulaParaSet.UpdateChaRangeMin = -1.0f;
        sFormulaParamenter_ATA_SearchEnemyDis = 0.6f;
        m_world.Scene().SetIdentity(235, &m_world.Map());
        m_clock.SetTime(1000000);
    }
    ~BrainSoldierTest() override
    {
        sFormulaParamenter_ATA_EnableAgentForPlayer = m_saved[0];
        sFormulaParamenter_ATA_EnableAgentBeginTime = m_saved[1];
        sFormulaParamenter_ATA_EnableAgentEndTime = m_saved[2];
        gFormulaParaSet.UpdateChaRange = m_savedRange;
        gFormulaParaSet.UpdateChaRangeMin = m_savedRangeMin;
        sFormulaParamenter_ATA_SearchEnemyDis = m_savedDis;
    }

    // The character at (x, z) with a rules player and the shortcut entries given.
    void PlaceSoldier(AgentSoldier& soldier, float x, float z)
    {
        m_world.Place(&soldier, x, z);
        soldier.MarkPlayer();
        soldier.SetUpdateChaRange(20.0f);
        m_player = m_rules.Player(31, 41);
        m_player->BuildShortcutData();
        soldier.SetKVObject(m_player);
        soldier.SetGameSide(1);  // after the rules object, which brings its own side
    }
    void AddShortcut(int type, int value, int bar, int x)
    {
        SShortcutData entry;
        entry.nLinkPanel = type;
        entry.nLinkX = value;
        entry.nBar = bar;
        entry.nX = x;
        entry.nY = 0;
        m_player->AddShortcutData(&entry);
    }
    // A monster whose CRID is its rules person's id; hostile on side -1.
    void PlaceMonster(AgentMonster& monster, float x, float z, int side, int hp = 100, bool person = true)
    {
        if (person)
        {
            CKVPerson* p = m_rules.Person();
            p->SetInt(4, hp);
            g_CRTable.AddCmdReceiver_TypeKv_GenID(&monster, p->ID());
            monster.SetKVObject(p);
        }
        else
            g_CRTable.AddCmdReceiver_TypeGS_GenID(&monster, 0);
        monster.SetScene(&m_world.Scene());
        monster.SetPos(x, z, 1);
        monster.PutToMap(&m_world.Map(), static_cast<ECurrentState>(2));
        monster.SetGameSide(side);
    }

    plat::TestClock m_clock;
    World m_world;
    kvtest::TestWorld m_rules;
    CKVPlayer* m_player = nullptr;
    int32_t m_saved[3] = {};
    float m_savedRange = 0.0f, m_savedRangeMin = 0.0f, m_savedDis = 0.0f;
};

float Answer(CAIPossibility p)
{
    return static_cast<float>(p);
}

TEST_F(BrainSoldierTest, ConstructorRunsTheCharacterOnlyThroughAnInstalledCentral)
{
    AgentSoldier soldier;
    PlaceSoldier(soldier, 30.5f, 30.5f);
    {
        CBrainSoldier quiet(&soldier, 1, 100.0f);  // no command central: nothing is posted
        EXPECT_EQ(quiet.GetChosenTarget(), 0xFFFFFFFFu);
        EXPECT_EQ(quiet.GetMode(), 0u);
    }
    AgentHost host;
    CBrainSoldier brain(&soldier, 1, 100.0f);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].scope, 5);
    EXPECT_EQ(host.messages[0].id, 2031);
    EXPECT_EQ(host.messages[0].words, (std::vector<int>{static_cast<int>(soldier.GetCRID()), 1}));
    EXPECT_EQ(host.messages[0].target, -1);
}

TEST_F(BrainSoldierTest, SkillsComeFromTheFirstTenPlacesOfBarFiveInPlaceOrder)
{
    AgentSoldier soldier;
    PlaceSoldier(soldier, 30.5f, 30.5f);
    SSkillData& skills = m_player->GetSkillData();
    for (int slot = 0; slot < 6; ++slot) skills.SetSkillID(static_cast<DWORD>(slot), 700 + slot);
    AddShortcut(4, 3, 5, 2);   // place 2: slot 3
    AddShortcut(4, 1, 5, 0);   // place 0: slot 1
    AddShortcut(4, 2, 4, 1);   // another bar
    AddShortcut(3, 4, 5, 3);   // not a skill
    AddShortcut(4, 5, 5, 10);  // past the ten places
    CBrainSoldier brain(&soldier, 1, 100.0f);
    ASSERT_EQ(brain.OnInitThinkProgress(), S_OK);
    EXPECT_EQ(brain.GetSkills(), (CBrainSoldier::SkillList{701, 703}));
    EXPECT_EQ(brain.GetStartPoint().x, 30.5f);
    EXPECT_EQ(brain.GetStartPoint().z, 30.5f);
    ASSERT_EQ(brain.GetNumThinkProgresses(), 1u);
    EXPECT_EQ(brain.GetThinkProgressByIndex(0)->m_nKind, 0);
}

TEST_F(BrainSoldierTest, ScansWaitForTokensAndListHostileMonstersInRangeOnly)
{
    AgentSoldier soldier;
    PlaceSoldier(soldier, 30.5f, 30.5f);
    AgentMonster nearFoe, edgeFoe, farFoe, friendly, faceless;
    PlaceMonster(nearFoe, 32.5f, 30.5f, -1);
    PlaceMonster(edgeFoe, 40.5f, 30.5f, -1);  // cell 10, the last one of the range
    PlaceMonster(farFoe, 48.5f, 30.5f, -1);   // cell 12
    PlaceMonster(friendly, 31.5f, 31.5f, 1);
    PlaceMonster(faceless, 29.5f, 29.5f, 1, 100, false);
    CBrainSoldier brain(&soldier, 1, 100.0f);

    EXPECT_EQ(brain.ScanEnemies(), 0u);  // no token in the first three seconds
    m_clock.Advance(2999);
    EXPECT_EQ(brain.ScanEnemies(), 0u);
    m_clock.Advance(1);
    ASSERT_EQ(brain.ScanEnemies(), 2u);
    std::vector<DWORD> found(brain.GetCandidates().begin(), brain.GetCandidates().end());
    std::sort(found.begin(), found.end());
    std::vector<DWORD> expected{nearFoe.GetCRID(), edgeFoe.GetCRID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(brain.ScanEnemies(), 0u);  // the tokens are spent; the list stays
    EXPECT_EQ(brain.GetCandidates().size(), 2u);
}

TEST_F(BrainSoldierTest, CharacterAtTheOriginNeverScans)
{
    AgentSoldier soldier;
    PlaceSoldier(soldier, 0.5f, 0.5f);
    soldier.m_vPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);  // not yet placed
    AgentMonster foe;
    PlaceMonster(foe, 1.5f, 1.5f, -1);
    CBrainSoldier brain(&soldier, 1, 100.0f);
    m_clock.Advance(6000);
    EXPECT_EQ(brain.ScanEnemies(), 0u);
    EXPECT_TRUE(brain.GetCandidates().empty());
}

TEST_F(BrainSoldierTest, ThinkStepScansAndAttacksTheNearestWithTheFirstSkillThatStarts)
{
    CGameBrainBuilder builder;
    AgentSoldier soldier;
    PlaceSoldier(soldier, 30.5f, 30.5f);
    m_player->GetSkillData().SetSkillID(0, 801);
    m_player->GetSkillData().SetSkillID(1, 802);
    AddShortcut(4, 0, 5, 0);
    AddShortcut(4, 1, 5, 1);
    soldier.accepted = {802};
    AgentMonster nearFoe, farFoe;
    PlaceMonster(farFoe, 36.5f, 30.5f, -1);
    PlaceMonster(nearFoe, 32.5f, 30.5f, -1);
    ASSERT_EQ(soldier.CreateBrain(), S_OK);
    auto* brain = dynamic_cast<CBrainSoldier*>(soldier.GetBrain());
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(Answer(brain->OnThinkProgressing(0)), -2.0f);  // no token yet
    EXPECT_TRUE(soldier.uses.empty());
    m_clock.Advance(3000);
    // The scan's event 1 goes through the unit back to the brain, which attacks.
    EXPECT_EQ(Answer(brain->OnThinkProgressing(0)), 2.0f);
    ASSERT_EQ(soldier.uses.size(), 2u);
    EXPECT_EQ(soldier.uses[0].skill, 801);
    EXPECT_EQ(soldier.uses[1].skill, 802);
    EXPECT_EQ(soldier.uses[1].target, nearFoe.GetCRID());
    EXPECT_EQ(soldier.uses[1].x, -1.0f);
    EXPECT_EQ(soldier.uses[1].z, -1.0f);
    EXPECT_EQ(brain->GetChosenTarget(), nearFoe.GetCRID());
    soldier.DestoryBrain();
}

TEST_F(BrainSoldierTest, HitSwitchesOnlyToAStrongerNearerAttacker)
{
    AgentSoldier soldier;
    PlaceSoldier(soldier, 30.5f, 30.5f);
    m_player->GetSkillData().SetSkillID(0, 801);
    AddShortcut(4, 0, 5, 0);
    soldier.accepted = {801};
    AgentMonster current, stronger, equalFar;
    PlaceMonster(current, 36.5f, 30.5f, -1, 100);   // score 36 - range
    PlaceMonster(stronger, 33.5f, 30.5f, -1, 150);  // nearer, more HP
    PlaceMonster(equalFar, 38.5f, 30.5f, -1, 100);  // farther, equal HP
    CBrainSoldier brain(&soldier, 1, 100.0f);
    ASSERT_EQ(brain.OnInitThinkProgress(), S_OK);
    SAIEvent hit(0);
    hit.m_dwParam[0] = current.GetCRID();
    hit.m_dwParam[1] = 1;
    EXPECT_EQ(Answer(brain.OnEventProgressing(&hit)), -2.0f);
    ASSERT_EQ(brain.GetChosenTarget(), current.GetCRID());

    hit.m_dwParam[0] = equalFar.GetCRID();
    brain.OnEventProgressing(&hit);
    EXPECT_EQ(brain.GetChosenTarget(), current.GetCRID());
    hit.m_dwParam[0] = current.GetCRID();  // the attack target itself
    brain.OnEventProgressing(&hit);
    EXPECT_EQ(brain.GetChosenTarget(), current.GetCRID());
    hit.m_dwParam[0] = stronger.GetCRID();
    brain.OnEventProgressing(&hit);
    EXPECT_EQ(brain.GetChosenTarget(), stronger.GetCRID());

    // Unable to fight back but attackable: the next think step runs the fight step.
    soldier.canAttack = 0;
    EXPECT_EQ(Answer(brain.OnEventProgressing(&hit)), 2.0f);
    EXPECT_EQ(brain.GetMode(), 1u);
    EXPECT_EQ(Answer(brain.OnThinkProgressing(0)), -2.0f);  // the target lives: the fight goes on
    EXPECT_EQ(brain.GetMode(), 1u);
    // An attack given up for another reason than the way: the unit resumes (here: goes idle),
    // and the next fight step finds the fight over.
    SAIEvent givenUp(5);
    EXPECT_EQ(Answer(brain.OnEventProgressing(&givenUp)), 2.0f);
    EXPECT_EQ(soldier.GetBattleUnitLogic(), BUL_IDLE);
    EXPECT_EQ(Answer(brain.OnThinkProgressing(0)), -2.0f);
    EXPECT_EQ(brain.GetMode(), 0u);
}

TEST_F(BrainSoldierTest, UnreachableTargetIsAvoidedForFiveMinutes)
{
    AgentSoldier soldier;
    PlaceSoldier(soldier, 30.5f, 30.5f);
    m_player->GetSkillData().SetSkillID(0, 801);
    AddShortcut(4, 0, 5, 0);
    soldier.accepted = {801};
    AgentMonster foe;
    PlaceMonster(foe, 32.5f, 30.5f, -1);
    CBrainSoldier brain(&soldier, 1, 100.0f);
    ASSERT_EQ(brain.OnInitThinkProgress(), S_OK);
    SAIEvent hit(0);
    hit.m_dwParam[0] = foe.GetCRID();
    brain.OnEventProgressing(&hit);
    ASSERT_EQ(brain.GetChosenTarget(), foe.GetCRID());

    SAIEvent givenUp(5);
    givenUp.m_dwParam[0] = 33;
    EXPECT_EQ(Answer(brain.OnEventProgressing(&givenUp)), 2.0f);
    ASSERT_EQ(brain.GetUnreachable().size(), 1u);
    m_clock.Advance(300000);
    EXPECT_TRUE(brain.IsUnreachable(foe.GetCRID()));
    m_clock.Advance(1000);
    EXPECT_FALSE(brain.IsUnreachable(foe.GetCRID()));  // expired: dropped, chosen again
    EXPECT_TRUE(brain.GetUnreachable().empty());
}

TEST_F(BrainSoldierTest, NoCandidateSendsTheCharacterBackToItsStart)
{
    AgentSoldier soldier;
    PlaceSoldier(soldier, 30.5f, 30.5f);
    CBrainSoldier brain(&soldier, 1, 100.0f);
    ASSERT_EQ(brain.OnInitThinkProgress(), S_OK);
    soldier.SetPos(34.5f, 30.5f, 1);
    SAIEvent seen(1);
    EXPECT_EQ(Answer(brain.OnEventProgressing(&seen)), 2.0f);
    EXPECT_NE(soldier.GetDynamicState(), 0);
}

TEST_F(BrainSoldierTest, OutsideTheAgentWindowTheBrainIsDestroyedInTheSameFrame)
{
    CGameBrainBuilder builder;
    AgentSoldier soldier;
    PlaceSoldier(soldier, 30.5f, 30.5f);
    ASSERT_EQ(soldier.CreateBrain(), S_OK);
    ASSERT_NE(dynamic_cast<CBrainSoldier*>(soldier.GetBrain()), nullptr);
    sFormulaParamenter_ATA_EnableAgentForPlayer = 0;
    m_world.Step(100);
    soldier.GetBrain()->ThinkInLogicFrame();  // the progress runs at once: interval of 0
    EXPECT_EQ(soldier.GetBrain(), nullptr);
}
}  // namespace
