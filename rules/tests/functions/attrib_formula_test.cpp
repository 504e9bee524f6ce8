// Attribute and item formulas on parameters set by the test: tables of hand-worked values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>

#include "formula_para_guard.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "testing/rules/rand_seed.h"

namespace
{
SFormulaParameter& P()
{
    return gFormulaParaSet;
}

class AttribFormulaTest : public ::testing::Test
{
protected:
    kvtest::FormulaParaGuard m_guard;
};

TEST_F(AttribFormulaTest, PointFormulasReadTheirOwnSectionWithTheClassClamped)
{
    using Point = std::function<float(int, int, float)>;
    struct Case
    {
        formula_sections::SProfessionCoeff* section;
        Point f;
    };
    const Case cases[] = {
        {&P().KVF_Attrib_Calc_BaseAttackPointP, KVF_Attrib_Calc_BaseAttackPointP},
        {&P().KVF_Attrib_Calc_BaseDefencePointP, KVF_Attrib_Calc_BaseDefencePointP},
        {&P().KVF_Attrib_Calc_BaseAttackPointM, KVF_Attrib_Calc_BaseAttackPointM},
        {&P().KVF_Attrib_Calc_BaseDefencePointM, KVF_Attrib_Calc_BaseDefencePointM},
        {&P().KVF_Attrib_Calc_BaseHitProb,
         [](int p, int c, float a) { return KVF_Attrib_Calc_BaseHitProb(p, c, int(a)); }},
        {&P().KVF_Attrib_Calc_BaseHideProb,
         [](int p, int c, float a) { return KVF_Attrib_Calc_BaseHideProb(p, c, int(a)); }},
    };
    for (const Case& c : cases)
    {
        for (const Case& other : cases) *other.section = {0.0f, {0, 0, 0, 0, 0, 0}};
        *c.section = {2.0f, {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f}};
        EXPECT_FLOAT_EQ(c.f(10, 1, 1.0f), 31.0f);   // 10 x 1.5 x 2 + 1
        EXPECT_FLOAT_EQ(c.f(10, 6, 1.0f), 71.0f);   // class 5
        EXPECT_FLOAT_EQ(c.f(10, -1, 1.0f), 21.0f);  // class 0
    }
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_BaseGBHCushion(7, 0.5f), 7.5f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_BaseMagicAbility(-7, 0.5f), -6.5f);
}

TEST_F(AttribFormulaTest, MaximumPointsRecoveryAndStamina)
{
    P().KVF_Attrib_Calc_HPMax = {100.0f, 50.0f, 1.0f, 2.0f, {1, 1, 2, 1, 1, 1}};
    P().KVF_Attrib_Calc_MPMax = {10.0f, 50.0f, 1.0f, 2.0f, {3, 1, 1, 1, 1, 1}};
    // (C1 - C2 / (b x C4 + a + C3)) x P1 + addition, the divisor 2 x 2 + 3 + 1 = 8.
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HPMax(3, 2, 2, 0.5f), 188.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_MPMax(3, 2, -4, 0.0f), 11.25f);

    P().KVF_Attrib_Calc_HPRecoverSpeed = {2.0f, 3.0f};
    P().KVF_Attrib_Calc_MPRecoverSpeed = {4.0f, 1.0f};
    struct Recover
    {
        float percent, base;
        int flag;
        float hp, mp;
    };
    for (const Recover& r : {Recover{50, 10, 0, 10, 20}, Recover{150, 10, 1, 23, 41}, Recover{-150, 10, 0, -20, -40}})
    {
        EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HPRecoverSpeed(r.percent, r.base, r.flag), r.hp) << r.percent;
        EXPECT_FLOAT_EQ(KVF_Attrib_Calc_MPRecoverSpeed(r.percent, r.base, r.flag), r.mp) << r.percent;
    }

    P().KVF_Attrib_Calc_StaminaRecover.CSpeed = 2.0f;
    P().KVF_Attrib_Calc_StaminaExpend.CSpeed = 3.0f;
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_StaminaRecover(3, 4), 24.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_StaminaRecover(-1, 4), 0.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_StaminaRecover(3, -4), 0.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_StaminaExpend(2), 6.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_StaminaExpend(-2), 0.0f);
}

TEST_F(AttribFormulaTest, ExperienceOfALevelClampsAndWraps)
{
    auto& s = P().KVF_Attrib_Calc_BaseExperienceOfLevel;
    s = {1, 2, 3, 4, {0, 0, 0, 0, 0, 5}, {0, 0, 0, 0, 0, 6}};
    // 1 + 5 x 2 x 2 + (6 x 3 + 4 x 2 x 2) x 2 x 2
    EXPECT_EQ(KVF_Attrib_Calc_BaseExperienceOfLevel(2, 5), 157);
    EXPECT_EQ(KVF_Attrib_Calc_BaseExperienceOfLevel(2, 9), 157);
    EXPECT_EQ(KVF_Attrib_Calc_BaseExperienceOfLevel(-3, 5), 1);
    EXPECT_EQ(KVF_Attrib_Calc_BaseExperienceOfLevel(300, 5), KVF_Attrib_Calc_BaseExperienceOfLevel(250, 5));
    EXPECT_EQ(KVF_Attrib_Calc_BaseExperienceOfLevel(2, -1), 1 + 16 * 4);  // class 0: P1 and P2 are 0
    // Products beyond 64 bits wrap as the machine arithmetic does.
    s = {0, 2, 0, 0, {INT64_MAX, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(KVF_Attrib_Calc_BaseExperienceOfLevel(1, 0), -2);
}

TEST_F(AttribFormulaTest, MoveAndTurnSpeed)
{
    P().KVF_Attrib_Calc_MoveSpeed = {1.0f, 5.0f, 4};
    P().KVF_Attrib_Calc_TurnSpeed = {0.0f, 8.0f, 8};
    struct Case
    {
        int level;
        float move, turn;
    };
    for (const Case& c : {Case{2, 3, 2}, Case{-1, 1, -1}, Case{0, 1, 0}, Case{9, 5, 8}, Case{20, 5, 8}})
    {
        EXPECT_FLOAT_EQ(KVF_Attrib_Calc_MoveSpeed(c.level), c.move) << c.level;
        EXPECT_FLOAT_EQ(KVF_Attrib_Calc_TurnSpeed(c.level), c.turn) << c.level;
    }
}

TEST_F(AttribFormulaTest, ResurrectionCostAndAge)
{
    P().KVF_Attrib_Calc_ReliveHP.C1 = 0.25;
    P().KVF_Attrib_Calc_ReliveMP.C1 = 0.5;
    P().KVF_Attrib_Calc_ReliveStamina.C1 = 2.0;
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_ReliveHP(100), 25.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_ReliveMP(100), 50.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_ReliveStamina(100), 200.0f);

    int64_t saved[KV_MAX_LEVEL];
    std::copy(std::begin(g_PlayerLevelExp), std::end(g_PlayerLevelExp), saved);
    std::fill(std::begin(g_PlayerLevelExp), std::end(g_PlayerLevelExp), INT64_MAX);
    g_PlayerLevelExp[0] = 100;
    g_PlayerLevelExp[1] = 300;
    P().KVF_Fight_Calc_PKExpCoeff = {1.0f, 2.0f, 0.0f};
    P().KVF_Attrib_Calc_ReliveCostExp.C1 = 100.0;
    EXPECT_EQ(KVF_Attrib_Calc_ReliveCostExp(50), 300);   // below the first threshold: level 1
    EXPECT_EQ(KVF_Attrib_Calc_ReliveCostExp(300), 200);  // level 2
    // The rounding addend is 0.5001: 0.49995 rounds up to 1.
    P().KVF_Fight_Calc_PKExpCoeff = {1.0f, 0.0f, 0.0f};
    P().KVF_Attrib_Calc_ReliveCostExp.C1 = 0.49995;
    EXPECT_EQ(KVF_Attrib_Calc_ReliveCostExp(50), 1);
    std::copy(std::begin(saved), std::end(saved), g_PlayerLevelExp);

    P().KVF_Attrib_Calc_Age = {10.0, 100.0, 1.0, 2.0};
    EXPECT_EQ(KVF_Attrib_Calc_Age(2.0), 60);
    EXPECT_EQ(KVF_Attrib_Calc_Age(0.0), 100);  // 110 capped
    P().KVF_Attrib_Calc_Age.C1 = -50.0;
    EXPECT_EQ(KVF_Attrib_Calc_Age(1e9), -49);  // no lower clamp
}

TEST_F(AttribFormulaTest, HungerConsumptionFactorsAndTypes)
{
    P().KVF_Attrib_Calc_HungerConsume.C1 = 2.0f;
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HungerConsume(10, 4), 8.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HungerConsume(2, 4), 0.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HungerConsume(1, 4), 0.0f);

    P().KVF_Attrib_Calc_HungerStaminaRecover.C1 = 2.0f;
    P().KVF_Attrib_Calc_HungerStaminaExpend.C1 = 3.0f;
    P().KVF_Attrib_Calc_HungerHPRecover.C1 = 4.0f;
    P().KVF_Attrib_Calc_HungerMPRecover.C1 = 5.0f;
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HungerStaminaRecover(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HungerStaminaExpend(1.5f), 4.5f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HungerHPRecover(1.5f), 6.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_HungerMPRecover(1.5f), 7.5f);

    P().KVF_Attrib_Calc_HungerType = {10.0f, 20.0f, 30.0f};
    struct Case
    {
        float hunger;
        ENUM_HUNGER_TYPE type;
    };
    for (const Case& c : {Case{5, HUNGER_TYPE_0}, Case{10, HUNGER_TYPE_0}, Case{15, HUNGER_TYPE_1},
                          Case{20, HUNGER_TYPE_2}, Case{30, HUNGER_TYPE_2}, Case{30.5f, HUNGER_TYPE_3}})
        EXPECT_EQ(KVF_Attrib_Calc_HungerType(c.hunger), c.type) << c.hunger;
}

TEST_F(AttribFormulaTest, StimulationSinPrestigeAndMissionPrizes)
{
    P().KVF_Attrib_GetNextStimulationTime = {10, 20, 1};
    struct Draw
    {
        int r;
        int time;
    };
    // (10 + 20 / (1 + 1)) x f: f = 0.7 for draw 0, 1.00000913 for 16384, 1.29999995 for 32767.
    for (const Draw& d : {Draw{0, 14}, Draw{16384, 20}, Draw{32767, 25}})
    {
        kvtest::SeedNextRand(d.r);
        EXPECT_EQ(KVF_Attrib_GetNextStimulationTime(1.0f), d.time) << d.r;
    }

    auto& kill = P().KVF_Attrib_StimulationKillPersonAddTime;
    kill = {9, 9, 9, 9, 100, 10, 2, 3};
    EXPECT_FLOAT_EQ(KVF_Attrib_StimulationKillPersonAddTime(0, 6, 2), 27.0f);      // (4 x 2 + 1) x 3
    EXPECT_FLOAT_EQ(KVF_Attrib_StimulationKillPersonAddTime(0, 2, 2), 10.0f);      // 3 raised to C3
    EXPECT_FLOAT_EQ(KVF_Attrib_StimulationKillPersonAddTime(77, 102, 2), 100.0f);  // 603 held to C2

    P().KVF_Attrib_ReducePlayerSinValue = {0.5f, 0.25f};
    EXPECT_EQ(KVF_Attrib_ReducePlayerSinValue(100, 1), 50);
    EXPECT_EQ(KVF_Attrib_ReducePlayerSinValue(100, 2), 25);
    EXPECT_EQ(KVF_Attrib_ReducePlayerSinValue(100, 0), 50);
    P().KVF_Attrib_PlayerSinValueReset = {10, 99};
    kvtest::SeedNextRand(16384);
    EXPECT_EQ(KVF_Attrib_PlayerSinValueReset(3, 0), 30);

    P().KVF_Attrib_Calc_PrestigeByFriend = {1.0f, 10.0f, 4.0f};
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_PrestigeByFriend(1), 3.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_PrestigeByFriend(-5), 3.5f);
    P().KVF_Attrib_Calc_PrestigeBySkill.C1 = 1.5f;
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_PrestigeBySkill(2), 3.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_PrestigeBySkill(0), 0.0f);

    P().KVF_Attrib_GetSortMissionGlobalPrize = {{2, 3, 4}, {0.5f, 1, 2}};
    const int ordered[4] = {1, 0, 3, 4};
    const int plain[4] = {0, 0, 3, 4};
    EXPECT_FLOAT_EQ(KVF_Attrib_GetSortMissionGlobalPrize(0, ordered), 3.0f);  // 3 x (3 x 2 - 4) x 0.5
    EXPECT_FLOAT_EQ(KVF_Attrib_GetSortMissionGlobalPrize(1, plain), 18.0f);   // 3 x 3 x (3 - 1) x 1
    EXPECT_FLOAT_EQ(KVF_Attrib_GetSortMissionGlobalPrize(3, plain), 0.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_GetSortMissionGlobalPrize(-1, plain), 0.0f);

    P().KVF_Attrib_GetRewardMission_Exp = {0.5f, 1.0f};
    EXPECT_EQ(KVF_Attrib_GetRewardMission_Exp(100, 3, 1), 66);  // f = 0.5 + 0.5 / 3
    EXPECT_EQ(KVF_Attrib_GetRewardMission_Exp(100, 1, 3), 100);
}

TEST_F(AttribFormulaTest, ItemRules)
{
    P().KVF_Attrib_Calc_ItemOptimizeCondition = {2.0f, 6.0f, 1.0f};
    EXPECT_EQ(KVF_Attrib_Calc_ItemOptimizeCondition(2), 0);  // (2 - 6 / 3) x 2 + 0.5
    EXPECT_EQ(KVF_Attrib_Calc_ItemOptimizeCondition(5), 5);

    P().KVF_Attrib_Calc_ItemOptimizeAddition = {20.0f, 0.5f};
    kvtest::SeedNextRand(32767);
    EXPECT_EQ(KVF_Attrib_Calc_ItemOptimizeAddition(30.0f), 30);  // r = 30.5 above C1
    kvtest::SeedNextRand(32767);
    EXPECT_EQ(KVF_Attrib_Calc_ItemOptimizeAddition(10.0f), 20);  // r = 10.5 below C1
    EXPECT_EQ(KVF_Attrib_Calc_ItemSpecailEffect(-1, 0), 1);

    kvtest::SeedNextRand(16383);
    EXPECT_EQ(KVF_Attrib_Dice_CombineSucceed(0.5f), 1);
    kvtest::SeedNextRand(16385);
    EXPECT_EQ(KVF_Attrib_Dice_CombineSucceed(0.5f), 0);

    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_ItemRepairIntensity(10, 3, 2), 8.5f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_ItemRepairIntensity(10, -1, 2), 10.0f);
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_ItemRepairIntensity(10, 3, 0), 10.0f);
    EXPECT_EQ(KVF_Attrib_Calc_ItemMaxWear(1.0f, 0.0f, 40), 40);

    P().KVF_Attrib_Calc_Jew2Ghost = {1.5f, 0.5f};
    EXPECT_EQ(KVF_Attrib_Calc_Jew2Ghost(3), 5);
    EXPECT_EQ(KVF_Attrib_Calc_Jew2Ghost(-3), -4);

    P().KVF_Item_Calc_DropItemProbWhenPlayerDie.C1 = 4.0f;
    EXPECT_FLOAT_EQ(KVF_Item_Calc_DropItemProbWhenPlayerDie(2), 0.5f);
    EXPECT_FLOAT_EQ(KVF_Item_Calc_DropItemProbWhenPlayerDie(8), 1.0f);
    EXPECT_FLOAT_EQ(KVF_Item_Calc_DropItemProbWhenPlayerDie(-1), 0.0f);

    int slots[18];
    std::fill(std::begin(slots), std::end(slots), 7);
    slots[0] = -1;
    slots[17] = -1;
    EXPECT_EQ(KVF_Item_Is_CanDressToPos(0, 0, slots, nullptr), 1);
    EXPECT_EQ(KVF_Item_Is_CanDressToPos(5, 0, slots, nullptr), 0);
    EXPECT_EQ(KVF_Item_Is_CanDressToPos(-3, 0, slots, nullptr), 1);  // position 0
    EXPECT_EQ(KVF_Item_Is_CanDressToPos(40, 0, slots, nullptr), 1);  // position 17

    P().KVF_Item_GetStimulatorAttackMonster = {1, 2, 3, 4};
    P().KVF_Item_GetStimulatorAttackPlayer = {5, 6, 7, 8};
    float a = 0, b = 0, c = 0, d = 0;
    KVF_Item_GetStimulatorAttackMonster(&a, &b, &c, &d);
    EXPECT_THAT((std::vector<float>{a, b, c, d}), testing::ElementsAre(1, 2, 3, 4));
    KVF_Item_GetStimulatorAttackPlayer(&a, &b, &c, &d);
    EXPECT_THAT((std::vector<float>{a, b, c, d}), testing::ElementsAre(5, 6, 7, 8));
}

TEST_F(AttribFormulaTest, OfflineExperienceCountsWholeHoursUpToTheCap)
{
    const float savedM = sFormulaParamenter_KVF_Item_OffLineExp_C1;
    const float savedCap = sFormulaParamenter_KVF_Item_OffLineExp_C0;
    P().KVF_Fight_Calc_PKExpCoeff = {1.0f, 2.0f, 1.0f};
    sFormulaParamenter_KVF_Item_OffLineExp_C1 = 10.0f;
    sFormulaParamenter_KVF_Item_OffLineExp_C0 = 100.0f;
    EXPECT_FLOAT_EQ(KVF_Item_OffLineExp(1, 7200), 40.0f);  // (1 + 2 / 2) x 2 x 10
    EXPECT_FLOAT_EQ(KVF_Item_OffLineExp(0, 7200), 40.0f);
    EXPECT_FLOAT_EQ(KVF_Item_OffLineExp(0xFFFFFFFFu, 7200), 40.0f);  // -1 as a signed value
    EXPECT_FLOAT_EQ(KVF_Item_OffLineExp(1, 3599), 0.0f);
    EXPECT_FLOAT_EQ(KVF_Item_OffLineExp(1, 36000), 100.0f);  // 200 capped
    sFormulaParamenter_KVF_Item_OffLineExp_C1 = savedM;
    sFormulaParamenter_KVF_Item_OffLineExp_C0 = savedCap;
}
}  // namespace
