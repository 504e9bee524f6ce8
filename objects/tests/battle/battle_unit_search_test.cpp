#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/playerdata/PlayerData.h"
#include "objects/world/Cadaver.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "system/scene/TeamForm.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"

namespace
{
using objtest::World;

// A battle unit with radii of its own (hard 0.25, soft 0.4 by default).
class Seeker : public CBattleUnit
{
public:
    explicit Seeker(int16_t type = 1100, float hard = 0.25f, float soft = 0.4f) : m_fHard(hard), m_fSoft(soft)
    {
        m_nObjType = type;
        UpdateColumnRadius();
    }
    void UpdateColumnRadius() override
    {
        SetCircleRadius(m_HardCircle, m_fHard);
        SetCircleRadius(m_SoftCircle, m_fSoft);
    }
    using CBattleUnit::m_fUseTargetX;
    using CBattleUnit::m_fUseTargetZ;
    using CBattleUnit::m_nUseSkillID;
    float m_fHard, m_fSoft;
};

// Keeps the formula parameters for one test.
class ParamScope
{
public:
    ParamScope() : m_saved(gFormulaParaSet) {}
    ~ParamScope() { gFormulaParaSet = m_saved; }
    ParamScope(const ParamScope&) = delete;
    ParamScope& operator=(const ParamScope&) = delete;

private:
    SFormulaParameter m_saved;
};

float GroundDist(const D3DXVECTOR3& a, float x, float z)
{
    return std::sqrt((a.x - x) * (a.x - x) + (a.z - z) * (a.z - z));
}

std::vector<CSceneObj*> Found(const CPointerArray* found)
{
    std::vector<CSceneObj*> out;
    for (DWORD i = 0; found && i < found->GetLength(); ++i)
        if (void* p = found->GetPointer(i)) out.push_back(static_cast<CSceneObj*>(p));
    return out;
}

TEST(BattleUnitSearch, ClientMapSearchIsNearestFirstWithoutItselfCappedAndBounded)
{
    ParamScope params;
    gFormulaParaSet.UpdateChaRange = 10.0f;
    World world(16);
    CPlayerData data;  // without a local player everyone is an enemy of everyone else
    Seeker unit;
    world.Place(&unit, 30.5f, 30.5f);
    Seeker near(1100), middle(1100), far(1100), beyond(1100);
    world.Place(&far, 30.5f, 38.5f);
    world.Place(&near, 32.5f, 30.5f);
    world.Place(&middle, 30.5f, 25.5f);
    world.Place(&beyond, 30.5f, 42.5f);  // 12 away: past the cap of 10

    EXPECT_EQ(unit.SearchEnemy(0.01f), nullptr);
    EXPECT_THAT(Found(unit.SearchEnemy(50.0f)), testing::ElementsAre(&near, &middle, &far));
    EXPECT_THAT(Found(unit.SearchEnemy(4.0f)), testing::ElementsAre(&near));
    EXPECT_EQ(unit.SearchEnemy(1.0f), nullptr);

    // At most 32 found, nearest first; the unit itself takes one of the places.
    std::vector<std::unique_ptr<Seeker>> crowd;
    for (int i = 0; i < 40; ++i)
    {
        crowd.push_back(std::make_unique<Seeker>(1100));
        world.Place(crowd.back().get(), 26.5f + static_cast<float>(i % 8), 26.5f + static_cast<float>(i / 8));
    }
    const std::vector<CSceneObj*> many = Found(unit.SearchEnemy(10.0f));
    ASSERT_EQ(many.size(), 31u);
    for (size_t i = 1; i < many.size(); ++i)
        EXPECT_LE(unit.GetDistSq2D(many[i - 1]->GetPos()), unit.GetDistSq2D(many[i]->GetPos()));
    EXPECT_THAT(many, testing::Not(testing::Contains(&unit)));
}

TEST(BattleUnitSearch, ServerUnitWithoutRulesObjectFindsNothing)
{
    World world(4, CODE_WORKMODE_SERVER);
    Seeker unit, other;
    world.Place(&unit, 5.5f, 5.5f);
    world.Place(&other, 6.5f, 5.5f);
    EXPECT_EQ(unit.SearchEnemy(5.0f), nullptr);
}

TEST(BattleUnitSearch, AttackPlacesOnTheRingInFrontAndTheFallback)
{
    World world(16);
    Seeker unit;
    world.Place(&unit, 40.5f, 30.5f);
    const D3DXVECTOR3 target(30.5f, 0.0f, 30.5f);
    D3DXVECTOR3 place(-1.0f, -1.0f, -1.0f);

    // The minimum at the maximum: nothing to look at, the result untouched.
    EXPECT_EQ(unit.FindCanAttackPosPos(&place, &target, 2.0f, 2.0f, 0), E_FAIL);
    EXPECT_EQ(place, D3DXVECTOR3(-1.0f, -1.0f, -1.0f));

    // The minimum grows past the maximum in the fourth pass: the result untouched.
    EXPECT_EQ(unit.FindCanAttackPosPos(&place, &target, 3.0f, 1.0f, 0), E_FAIL);
    EXPECT_EQ(place, D3DXVECTOR3(-1.0f, -1.0f, -1.0f));
    // Without formations no place is found: the own position after four passes.
    EXPECT_EQ(unit.FindCanAttackPosPos(&place, &target, 5.0f, 1.0f, 0), E_FAIL);
    EXPECT_EQ(place, *unit.GetPos());

    CTeamFormManager forms;
    ASSERT_GE(forms.Build(0), 0);
    // Ring search: a free place between the inner limit (1.5) and the maximum.
    ASSERT_EQ(unit.FindCanAttackPosPos(&place, &target, 3.0f, 1.0f, 0), 0);
    EXPECT_GE(GroundDist(place, target.x, target.z), 1.5f - 1e-3f);
    EXPECT_LE(GroundDist(place, target.x, target.z), 3.0f + 1e-3f);
    EXPECT_TRUE(unit.IsCanStandOnPos(place.x, place.z));
    EXPECT_EQ(unit.FindCanAttackPosPos(nullptr, &target, 3.0f, 1.0f, 0), 0);

    // Front search: on the unit's side of the target, between the two ranges.
    ASSERT_EQ(unit.FindCanAttackPosPos(&place, &target, 8.0f, 2.0f, 1), 0);
    EXPECT_GE(GroundDist(place, target.x, target.z), 2.0f - 1e-3f);
    EXPECT_LE(GroundDist(place, target.x, target.z), 8.0f + 1e-3f);
    EXPECT_GT(place.x, target.x);
    EXPECT_EQ(place.y, target.y);
}

TEST(BattleUnitSearch, WinkSkillTurnsWithinReachAndJumpsNextToAFarTarget)
{
    World world(16);
    CTeamFormManager forms;
    ASSERT_GE(forms.Build(0), 0);
    Seeker unit, target;
    world.Place(&unit, 31.0f, 30.5f);
    world.Place(&target, 30.5f, 30.5f);
    objtest::TestDynamicObj rock(1000);
    EXPECT_EQ(unit.SetWinkSkillPos(nullptr), 0);
    EXPECT_EQ(unit.SetWinkSkillPos(&rock), 0);  // not a battle unit

    // Within reach (0.25 + 0.25 + 1.0): turned towards -x without moving.
    EXPECT_EQ(unit.SetWinkSkillPos(&target), 1);
    EXPECT_FLOAT_EQ(unit.GetPos()->x, 31.0f);
    EXPECT_NEAR(unit.GetDir(), 3.0f * 3.14159265f / 2.0f, 1e-4f);

    // Far away: next to the target, facing it.
    unit.SetPos(45.5f, 30.5f, 1);
    EXPECT_EQ(unit.SetWinkSkillPos(&target), 1);
    const float reach = 1.5f;
    const float d = GroundDist(*unit.GetPos(), 30.5f, 30.5f);
    EXPECT_GE(d, std::sqrt(0.5f) * reach - 1e-3f);
    EXPECT_LE(d, std::sqrt(1.5f) * reach + 1e-3f);
}

TEST(BattleUnitSearch, MoraleSkillsKeepOneEntryAndDropUnknownSkills)
{
    {
        World client(4, CODE_WORKMODE_CLIENT);
        Seeker unit;
        EXPECT_EQ(unit.StartMoraleSkill(5), E_FAIL);  // no morale list on a client
        EXPECT_EQ(unit.StopMoraleSkill(5), E_FAIL);
    }
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    Seeker unit;
    world.Place(&unit, 5.5f, 5.5f);
    for (int bad : {-1, -7, 0xFFF00}) EXPECT_EQ(unit.StartMoraleSkill(bad), E_FAIL) << bad;
    EXPECT_EQ(unit.StartMoraleSkill(5), 0);
    EXPECT_EQ(unit.StartMoraleSkill(5), 0);
    EXPECT_EQ(unit.StartMoraleSkill(6), 0);
    const CPointerArray* list = unit.GetActiveMoraleSkillArray();
    ASSERT_EQ(list->GetNumber(), 2u);
    const auto* first = static_cast<const SMoraleSkillInfo*>(list->GetPointer(0));
    EXPECT_EQ(first->m_nSkillID, 5);
    EXPECT_EQ(first->m_fTime, -1.0f);
    EXPECT_EQ(unit.StopMoraleSkill(6), 0);
    EXPECT_EQ(unit.StopMoraleSkill(6), E_FAIL);
    ASSERT_EQ(list->GetNumber(), 1u);

    // Due at the first logic frame; an id that names no rules skill is dropped.
    world.Step(50);
    EXPECT_EQ(unit.Logic_ActiveMoraleSkill(), 0);
    EXPECT_EQ(list->GetNumber(), 0u);
}

TEST(BattleUnitSearch, BurningUnitScansAndReportsAMissingDamageRow)
{
    ParamScope params;
    gFormulaParaSet.FireballBigScanTime = 3;
    gFormulaParaSet.FireballScanRadiusRate = 5.0f;  // 0.4 x 5 = 2.0
    gFormulaParaSet.FireballSkillTime = 0;
    kvtest::ErrorLogCapture capture;
    World world(4, CODE_WORKMODE_SERVER);
    kvtest::TestWorld rules;
    Seeker burning, near, far;
    world.Place(&burning, 5.5f, 5.5f);
    world.Place(&near, 6.5f, 5.5f);
    world.Place(&far, 9.5f, 5.5f);
    CKVPerson* a = rules.Person();
    CKVPerson* b = rules.Person();
    CKVPerson* c = rules.Person();
    burning.SetKVObject(a);
    near.SetKVObject(b);
    far.SetKVObject(c);

    EXPECT_EQ(FireballHitUnit(nullptr, &near, 0), 0);
    EXPECT_EQ(FireballHitUnit(&burning, &near, 0), 1);  // no burning damages: nothing logged

    ASSERT_EQ(a->SetFireballEffect(777), 1);
    const auto missing = [&]()
    {
        int n = 0;
        for (const std::string& text : capture.Texts())
            if (text.find("角色的燃烧技能打出的技能伤害找不到，伤害ID<777>！") != std::string::npos) ++n;
        return n;
    };
    world.Step(50);
    EXPECT_EQ(burning.Logic_FireBallSkill(), 0);
    EXPECT_EQ(burning.GetFireBallTimer(), 3.0f);
    EXPECT_EQ(missing(), 1);                      // only the near unit lies within 2.0
    EXPECT_EQ(burning.Logic_FireBallSkill(), 0);  // the timer runs: no scan
    EXPECT_EQ(missing(), 1);

    // Bumping into a burning unit with either side set: the burning one is the attacker.
    EXPECT_EQ(FireballHitUnit(&near, &burning, 1), 1);
    EXPECT_EQ(missing(), 2);
    // Neither burns: nothing.
    EXPECT_EQ(FireballHitUnit(&near, &far, 1), 1);
    EXPECT_EQ(missing(), 2);
    burning.SetKVObject(nullptr);
    near.SetKVObject(nullptr);
    far.SetKVObject(nullptr);
}

TEST(BattleUnitSearch, NoBodyForDeathModesOneToThree)
{
    World world(4);
    Seeker unit;
    world.Place(&unit, 5.5f, 5.5f);
    for (int mode : {1, 2, 3}) EXPECT_EQ(unit.CreateBody(static_cast<ENUM_UNITDEATHMODE>(mode)), 0) << mode;
    EXPECT_EQ(unit.CreateBody(static_cast<ENUM_UNITDEATHMODE>(0)), E_FAIL);  // no builder

    // Without the death animation's mesh the new corpse is destroyed again.
    CGameObjBuilder builder;
    EXPECT_EQ(unit.CreateBody(static_cast<ENUM_UNITDEATHMODE>(0)), E_FAIL);
    world.Scene().ApplyInsertAndRemoveInMng();
    int corpses = 0;
    world.Scene().ForEachObj(
        [&](CSceneObj* obj)
        {
            if (dynamic_cast<CCadaver*>(obj)) ++corpses;
        });
    EXPECT_EQ(corpses, 0);
    world.DeleteBuiltObjs(builder);
}
}  // namespace
