// The battle units' init records, value records and header rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "objects/battle/BattleUnitInit.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/battle/Hero.h"
#include "testing/bytes.h"

namespace
{
TEST(BattleUnitRecords, DefaultsAndLayouts)
{
    SDamageDataInfo damage;
    const int32_t damageDefaults[12] = {-1, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(damage.m_nValue, damageDefaults, sizeof(damageDefaults)), 0);
    EXPECT_FALSE(damage.IsDie());
    damage.SetDie(0);  // the argument is not used
    EXPECT_TRUE(damage.IsDie());

    const SBulletInfo bullet;
    EXPECT_EQ(kvtest::HexOf(bullet),
              kvtest::Hex(kvtest::Bytes().fill(0xFF, 28).f32(-1.0f).f32(-1.0f).i32(0).f32(1.0f).fill(0, 16)));
    const SMoraleSkillInfo morale;
    EXPECT_EQ(morale.m_nSkillID, -1);
    EXPECT_EQ(morale.m_fTime, 0.0f);

    const STerrainEffectVertex vertex(1.0f, 2.0f, 3.0f, 0xAABBCCDDu, 0.25f, 0.75f);
    EXPECT_EQ(kvtest::HexOf(vertex), kvtest::Hex(kvtest::Bytes()
                                                     .f32(1.0f)
                                                     .f32(2.0f)
                                                     .f32(3.0f)
                                                     .f32(0.0f)
                                                     .f32(1.0f)
                                                     .f32(0.0f)
                                                     .u32(0xAABBCCDDu)
                                                     .f32(0.25f)
                                                     .f32(0.75f)));
    STerrainEffectVertex copy;
    copy = vertex;
    EXPECT_EQ(kvtest::HexOf(copy), kvtest::HexOf(vertex));
}

TEST(BattleUnitRecords, InitRecordsAreToldApartAtRunTime)
{
    SHeroInit hero;
    EXPECT_FLOAT_EQ(hero.m_fMoraleRatio, 1.0f);
    EXPECT_EQ(hero.m_nRank, 0);
    EXPECT_EQ(hero.m_nLevel, 0);
    SHorseInit horse;
    EXPECT_EQ(horse.m_fHorseValue, 0.0f);
    EXPECT_EQ(horse.m_nColor, 0);
    SMonsterInit monster;
    STankInit tank;

    SSceneObjInit* records[] = {&hero, &horse, &monster, &tank};
    struct SKinds
    {
        bool human, soldier, hero, npc, vehicle, horse;
    };
    const SKinds kinds[] = {
        {true, true, true, false, false, false},
        {false, false, false, false, false, true},
        {false, false, false, true, false, false},
        {false, false, false, false, true, false},
    };
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(InitRecordAs<SHumanInit>(records[i]) != nullptr, kinds[i].human);
        EXPECT_EQ(InitRecordAs<SSoldierInit>(records[i]) != nullptr, kinds[i].soldier);
        EXPECT_EQ(InitRecordAs<SHeroInit>(records[i]) != nullptr, kinds[i].hero);
        EXPECT_EQ(InitRecordAs<SNPCInit>(records[i]) != nullptr, kinds[i].npc);
        EXPECT_EQ(InitRecordAs<SVehicleInit>(records[i]) != nullptr, kinds[i].vehicle);
        EXPECT_EQ(InitRecordAs<SHorseInit>(records[i]) != nullptr, kinds[i].horse);
        EXPECT_NE(InitRecordAs<SDynamicObjInit>(records[i]), nullptr);
    }
    EXPECT_EQ(InitRecordAs<SHumanInit>(nullptr), nullptr);

    SHeroInit copy(hero);
    hero.m_nLevel = 9;
    copy = hero;
    EXPECT_EQ(copy.m_nLevel, 9);
}

class RuleHero : public CHero
{
public:
    using CBattleUnit::m_dwGarrisonBuildingCRID;
    using CBattleUnit::m_dwUseItemID;
    using CBattleUnit::m_eBattleUnitLogic;
    using CBattleUnit::m_nBattleUnitState;
    using CBattleUnit::m_nBossLevel;
    using CHuman::m_nHumanState;
    using CSoldier::m_fMorale;
    using CSoldier::m_fMoraleReference;
    using CSoldier::m_nRideState;
};

TEST(BattleUnitRules, LogicAttackRangeAndStanding)
{
    RuleHero unit;
    struct SAttack
    {
        ENUM_BATTLEUNIT_LOGIC logic;
        int attackObj;
        int attacking;
    };
    const SAttack attacks[] = {
        {BUL_USEKVITEM, -1, 1}, {BUL_BEHIT, 5, 1}, {BUL_BEHIT, -1, 0}, {BUL_IDLE, 5, 0}, {BUL_DEATH, -1, 0},
    };
    for (const SAttack& a : attacks)
    {
        unit.m_eBattleUnitLogic = a.logic;
        unit.m_dwUseItemID = a.attackObj;
        EXPECT_EQ(unit.IsDoingAttack(), a.attacking) << a.logic;
        EXPECT_EQ(unit.IsDeathLogic(), a.logic == BUL_DEATH ? 1 : 0);
    }

    unit.SetWeaponAttackRange(2.0f);
    const float radius = unit.GetCanBeHitRadius();
    EXPECT_FLOAT_EQ(unit.GetMaxAttackRange(-3.0f), 2.0f + (radius > 0.0f ? radius : 0.0f));
    EXPECT_FLOAT_EQ(unit.GetMaxAttackRange(1.5f), 3.5f + (radius > 0.0f ? radius : 0.0f));
    EXPECT_FLOAT_EQ(unit.GetMaxAttackRangeSq(1.5f), unit.GetMaxAttackRange(1.5f) * unit.GetMaxAttackRange(1.5f));

    EXPECT_FALSE(unit.IsGarrisoning());
    unit.m_dwGarrisonBuildingCRID = 7;
    EXPECT_TRUE(unit.IsGarrisoning());
    EXPECT_FALSE(unit.IsBoss());
    unit.m_nBossLevel = 0;
    EXPECT_TRUE(unit.IsBoss());
    EXPECT_EQ(unit.GetProfession(), 0);
    EXPECT_FALSE(unit.IsMale());  // professions 0 and 2 are female
    EXPECT_FLOAT_EQ(unit.GetManaRef(), 1.0f);

    // Human states.
    const int states[] = {0, 1, 2, 4, 5, 6};
    for (int state : states)
    {
        unit.m_nHumanState = state;
        unit.HumanAction_Climbing_Pause(0);
        EXPECT_EQ(unit.IsClimbing(), state == 1);
        EXPECT_EQ(unit.IsFalling(), state == 2);
        EXPECT_EQ(unit.IsArising(), state == 4);
        EXPECT_EQ(unit.IsMounting(), state == 5);
        EXPECT_EQ(unit.IsDismounting(), state == 6);
        EXPECT_EQ(unit.IsCanDoAttackHumanState(), state == 0) << state;
        unit.HumanAction_Climbing_Pause(1);
        EXPECT_EQ(unit.IsCanDoAttackHumanState(), state == 0 || state == 1) << state;
    }
    unit.m_nHumanState = 2;
    EXPECT_FALSE(unit.IsCanBeAttacked());
}

TEST(BattleUnitRules, SoldierPraiseFightStateMoraleAndHeroInventory)
{
    RuleHero hero;
    EXPECT_EQ(hero.GetPraiseType(), -1);
    EXPECT_EQ(hero.GetPraiseSysNameID(), 0xFFFFFFFFu);
    hero.SetPraiseInfo(11u, 12u);
    EXPECT_EQ(hero.GetPraiseSysNameID(), 11u);
    EXPECT_EQ(hero.GetPraiseSysInfoID(), 12u);
    EXPECT_EQ(hero.GetPraiseUserName(), nullptr);
    char16_t name[20] = u"Lin";
    hero.SetPraiseInfo(name);
    EXPECT_EQ(std::u16string(hero.GetPraiseUserName()), u"Lin");
    EXPECT_EQ(hero.GetPraiseSysNameID(), 0xFFFFFFFFu);
    hero.ClearPraise();
    EXPECT_EQ(hero.GetPraiseUserName(), nullptr);

    hero.SetMonicker(u"a very long monicker over twenty");
    EXPECT_EQ(std::u16string(hero.GetMonicker()), u"a very long monicke");  // 19 units and the end
    hero.SetMonicker(nullptr);
    EXPECT_EQ(std::u16string(hero.GetMonicker()), u"");

    EXPECT_TRUE(hero.IsCanAttackObj());
    hero.SetFightState(0x6, 1);
    EXPECT_FALSE(hero.IsCanAttackObj());
    EXPECT_FALSE(hero.IsCanBeAttack());
    EXPECT_TRUE(hero.IsHaveFightState(0x6));
    hero.SetFightState(0x4, 0);
    EXPECT_FALSE(hero.IsHaveFightState(0x6));
    EXPECT_TRUE(hero.IsCanBeAttack());

    // The soldier's ratio (the hero's own GetMoraleRef is by leadership).
    const CSoldier& soldier = hero;
    EXPECT_FLOAT_EQ(soldier.GetMoraleRef(), 1.0f);  // no reference yet
    hero.m_fMoraleReference = 50.0f;
    hero.SetMoraleByRef(0.5f);
    EXPECT_FLOAT_EQ(hero.GetMorale(), 25.0f);
    hero.ModifyMoraleByRef(0.1f);
    EXPECT_FLOAT_EQ(soldier.GetMoraleRef(), 0.6f);

    const int unitStates[] = {0, 17, 18, 19};
    for (int s : unitStates)
    {
        hero.m_nBattleUnitState = static_cast<ENUM_BATTLEUNIT_STATE>(s);
        EXPECT_EQ(hero.GetRideState(), s == 17 || s == 18 ? 1 : 0) << s;
    }
    hero.m_nRideState = 3;
    EXPECT_EQ(hero.GetRideState(), 3);

    EXPECT_FALSE(hero.IsHaveAnyInventory());
    hero.SetInventoryID(2, 88);
    hero.SetInventoryID(3, 99);  // out of range: nothing
    EXPECT_EQ(hero.GetInventoryID(2), 88u);
    EXPECT_EQ(hero.GetInventoryID(3), 0xFFFFFFFFu);
    EXPECT_EQ(hero.GetInventoryID(-1), 0xFFFFFFFFu);
    EXPECT_TRUE(hero.IsHaveAnyInventory());
    EXPECT_FALSE(hero.IsHaveInventory(0));
}
}  // namespace
