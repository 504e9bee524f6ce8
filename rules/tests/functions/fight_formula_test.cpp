// Fight formulas and rolls on parameters set by the test; draws placed with SeedNextRand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "testing/rules/rand_seed.h"
#include "win32/clock.h"

namespace
{
SFormulaParameter& FightFormulaP()
{
    return gFormulaParaSet;
}

// The draw that makes the percent roll's RandomInRange (0, 99) give v.
int PercentDraw(int v)
{
    return kvtest::DrawFor(0, 99, v);
}

// True when `roll` made no draw: the next draw is the one placed before it.
template <class F>
bool DrawsNothing(F roll)
{
    kvtest::SeedNextRand(1234);
    roll();
    return msvc_rand() == 1234;
}

class FightFormulaTest : public ::testing::Test
{
protected:
    kvtest::FormulaParaGuard m_guard;
};

TEST_F(FightFormulaTest, DamageSoftensAboveTheThreshold)
{
    FightFormulaP().KVF_Fight_Calc_DamageP = {10, 10, 2, 0.5f, 1, 1, 1, 0};
    FightFormulaP().KVF_Fight_Calc_DamageM = {20, 10, 2, 0.5f, 1, 1, 1, 0};
    struct Case
    {
        float attack, defence, x, y, physical, magic;
    };
    // t = (attack + C8) x C1 / (defence + C2), u = C3 x y.
    const Case cases[] = {
        {10, 10, 1, 3, 5, 10},     // t below u (6): t
        {10, 10, 1, 1, 5, 10},     // u 2 + (t - 2) x (0.5 + 1 / 2)
        {10, 10, 3, 1, 4.25f, 8},  // u 2 + (t - 2) x 0.75
        {-5, 10, 1, 1, 0, 0},      // a negative attack counts as 0
        {10, -30, 1, 5, 10, 20},   // a negative defence counts as 0
        {10, 10, 1, 2.5f, 5, 10},  // t equal to u takes the softened branch: u
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(KVF_Fight_Calc_DamageP(c.attack, c.defence, c.x, c.y), c.physical) << c.attack << " " << c.y;
        EXPECT_FLOAT_EQ(KVF_Fight_Calc_DamageM(c.attack, c.defence, c.x, c.y), c.magic) << c.attack << " " << c.y;
    }
}

TEST_F(FightFormulaTest, PercentRollsWinOnDrawsUpToThePercent)
{
    for (auto roll : {KVF_Fight_Dice_Deathblow, KVF_Fight_Dice_AttackEffect})
    {
        EXPECT_TRUE(DrawsNothing([&] { EXPECT_EQ(roll(0), 0); }));
        EXPECT_TRUE(DrawsNothing([&] { EXPECT_EQ(roll(-3), 0); }));
        EXPECT_TRUE(DrawsNothing([&] { EXPECT_EQ(roll(100), 1); }));
        int wins = 0;
        for (int v = 0; v < 100; ++v)
        {
            kvtest::SeedNextRand(PercentDraw(v));
            if (roll(50)) ++wins;
            kvtest::SeedNextRand(PercentDraw(v));
            EXPECT_EQ(roll(50), v <= 50 ? 1 : 0) << v;
        }
        EXPECT_EQ(wins, 51);
    }

    FightFormulaP().KVF_Fight_Dice_BeatBack.C1 = 10.0f;
    kvtest::SeedNextRand(PercentDraw(50));
    EXPECT_EQ(KVF_Fight_Dice_BeatBack(5, 1, 1), 1);  // 5 / 1 x 10 x 1 = 50
    kvtest::SeedNextRand(PercentDraw(51));
    EXPECT_EQ(KVF_Fight_Dice_BeatBack(5, 1, 1), 0);
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(KVF_Fight_Dice_BeatBack(5, 1, 0), 1); }));  // y raised to 0.00001: 100

    FightFormulaP().KVF_Fight_Dice_BeatDown = {10.0f, 30};
    kvtest::SeedNextRand(PercentDraw(30));
    EXPECT_EQ(KVF_Fight_Dice_BeatDown(5, 1, 1), 1);  // 50 capped at 30
    kvtest::SeedNextRand(PercentDraw(31));
    EXPECT_EQ(KVF_Fight_Dice_BeatDown(5, 1, 1), 0);

    FightFormulaP().KVF_NPC_Dice_ReturnFire.C1 = 5;
    kvtest::SeedNextRand(PercentDraw(50));
    EXPECT_EQ(KVF_NPC_Dice_ReturnFire(50, 3), 1);  // 3 - 5 raised to 1: 50
    kvtest::SeedNextRand(PercentDraw(6));
    EXPECT_EQ(KVF_NPC_Dice_ReturnFire(50, 15), 0);  // 50 / 10 = 5
}

TEST_F(FightFormulaTest, HitAndBlockChances)
{
    FightFormulaP().KVF_Fight_Dice_Hit = {1.0f, 0.0f, 0.2f};
    FightFormulaP().KVF_Fight_Dice_Block = {1.0f, 0.0f, 0.25f};
    // q = 10 / 20 = 0.5: the hit wins on draws up to 0.5 x 32767, the block above it.
    kvtest::SeedNextRand(16383);
    EXPECT_EQ(KVF_Fight_Dice_Hit(10, 20), 1);
    kvtest::SeedNextRand(16385);
    EXPECT_EQ(KVF_Fight_Dice_Hit(10, 20), 0);
    kvtest::SeedNextRand(16383);
    EXPECT_EQ(KVF_Fight_Dice_Block(10, 20), 1);
    kvtest::SeedNextRand(16385);
    EXPECT_EQ(KVF_Fight_Dice_Block(10, 20), 0);
    // q at its lower bound: hit with 0.2, block with 0.75.
    kvtest::SeedNextRand(6553);
    EXPECT_EQ(KVF_Fight_Dice_Hit(-4, 100), 1);
    kvtest::SeedNextRand(6555);
    EXPECT_EQ(KVF_Fight_Dice_Hit(-4, 100), 0);
    kvtest::SeedNextRand(24575);
    EXPECT_EQ(KVF_Fight_Dice_Block(0, 100), 1);
    // q at 1: always a hit, never a block, without a draw.
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(KVF_Fight_Dice_Hit(100, 10), 1); }));
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(KVF_Fight_Dice_Block(100, 10), 0); }));
}

TEST_F(FightFormulaTest, CombinedHit)
{
    FightFormulaP().KVF_Fight_Calc_DamageP = {10, 10, 0, 1, 0, 1, 1, 0};  // u 0: damage t x 1
    FightFormulaP().KVF_Fight_Calc_DamageM = {20, 10, 0, 1, 0, 1, 1, 0};
    FightFormulaP().KVF_Fight_Dice_Hit = {1.0f, 0.0f, 0.0f};
    FightFormulaP().KVF_Fight_Dice_Block = {1.0f, 0.0f, 0.0f};
    FightFormulaP().KVF_Fight_Calc_Block_Damage.C1 = 1.0f;
    int hit = 7, blocked = 7, deathblow = 7;

    // A miss (q 0) makes no other roll.
    EXPECT_FLOAT_EQ(
        KVF_Fight_Calc_Damage_Ex(hit, blocked, deathblow, ATTACK_TYPE_PHYSICAL, 10, 10, 1, 1, 100, 0, 100, 0, 4), 0.0f);
    EXPECT_EQ(std::vector<int>({hit, blocked, deathblow}), (std::vector<int>{0, 0, 0}));

    // A sure hit, a sure deathblow and no block (q 1): t 5 doubled.
    EXPECT_FLOAT_EQ(
        KVF_Fight_Calc_Damage_Ex(hit, blocked, deathblow, ATTACK_TYPE_PHYSICAL, 10, 10, 1, 1, 100, 100, 10, 10, 4),
        10.0f);
    EXPECT_EQ(std::vector<int>({hit, blocked, deathblow}), (std::vector<int>{1, 0, 1}));

    // Block q 0.5 on draw 0: blocked, 5 - 4 = 1.
    kvtest::SeedNextRand(0);
    EXPECT_FLOAT_EQ(
        KVF_Fight_Calc_Damage_Ex(hit, blocked, deathblow, ATTACK_TYPE_PHYSICAL, 10, 10, 1, 1, 0, 100, 10, 200, 4),
        1.0f);
    EXPECT_EQ(std::vector<int>({hit, blocked, deathblow}), (std::vector<int>{1, 1, 0}));

    // Magic: its own damage, no deathblow or block roll.
    EXPECT_TRUE(DrawsNothing(
        [&]
        {
            EXPECT_FLOAT_EQ(
                KVF_Fight_Calc_Damage_Ex(hit, blocked, deathblow, ATTACK_TYPE_MAGIC, 10, 10, 1, 1, 50, 100, 10, 200, 4),
                10.0f);
        }));
    EXPECT_EQ(std::vector<int>({hit, blocked, deathblow}), (std::vector<int>{1, 0, 0}));

    // Another type: nothing after the hit.
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_Damage_Ex(hit, blocked, deathblow, static_cast<ENUM_ATTACK_TYPE>(2), 10, 10, 1, 1,
                                             100, 100, 10, 10, 4),
                    0.0f);
    EXPECT_EQ(std::vector<int>({hit, blocked, deathblow}), (std::vector<int>{1, 0, 0}));
}

TEST_F(FightFormulaTest, EffectTimesIntervalsAndBlockedDamage)
{
    auto& e = FightFormulaP().KVF_Fight_Calc_AttackEffectTime;
    e = {{1, 0, 0}, {2, 1, 1}, {3, 0}, {10, 0}};
    struct Case
    {
        int a, b, kind;
        float upper, lower, time;
    };
    const Case cases[] = {
        {5, 2, 0, 0, 0, 8},     // (3 + 1) x 2
        {10, 2, 0, 0, 0, 10},   // 18 down to Max
        {0, 2, -1, 0, 0, 3},    // kind 0; -2 up to Min
        {3, 0, 2, 5, 1, 3},     // POISON: bounds from the arguments
        {3, 0, 7, 0.5f, 2, 2},  // kind 2; upper below lower: lower
        {1, 0, 2, 5, 2, 2},     // 1 up to lower
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(KVF_Fight_Calc_AttackEffectTime(c.a, c.b, c.kind, c.upper, c.lower), c.time)
            << c.a << " " << c.kind;

    FightFormulaP().KVF_Fight_Calc_AttackInterval = {1.0f, 4.0f};
    EXPECT_NEAR(KVF_Fight_Calc_AttackInterval(0), 4.0f, 1e-5f);
    EXPECT_NEAR(KVF_Fight_Calc_AttackInterval(-5), 4.0f, 1e-5f);
    EXPECT_NEAR(KVF_Fight_Calc_AttackInterval(15), 2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_AttackInterval(30), 1.0f);
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_AttackInterval(45), 1.0f);

    FightFormulaP().KVF_Fight_Calc_MAttackIntervalEx = {1.0f, 2.0f, 1.0f};
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_MAttackIntervalEx(2, 1), 4.0f);

    FightFormulaP().KVF_Fight_Calc_Block_Damage.C1 = 1.0f;
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_Block_Damage(10, 4), 6.0f);
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_Block_Damage(10, 9.5f), 1.0f);
}

TEST_F(FightFormulaTest, ExperienceExploitAndCoefficients)
{
    FightFormulaP().KVF_Fight_Calc_Exp = {0.5f, 1.0f};
    struct Case
    {
        int a, b;
        float base, share;
        int64_t exp, exploit;
    };
    const Case cases[] = {
        {3, 1, 100, 1, 67, 100},    // f = 0.5 + 0.5 / 3
        {3, 1, 100, 2, 67, 100},    // the share held to 1
        {3, 1, 100, -1, 0, 0},      // the share held to 0
        {1, 3, 100, 0.5f, 50, 50},  // a <= b: f = 1
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KVF_Fight_Calc_Exp(c.a, c.b, c.base, c.share), c.exp) << c.a << " " << c.share;
        EXPECT_EQ(KVF_Fight_Calc_Exploit(c.a, c.b, c.base, c.share), c.exploit) << c.a << " " << c.share;
    }

    FightFormulaP().KVF_Fight_Calc_PKExpCoeff = {1.0f, 2.0f, 1.0f};
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_PKExpCoeff(0), 2.0f);
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_PKExpCoeff(3), 1.5f);

    FightFormulaP().KVF_Fight_Calc_TeammateExpCoeff = {0.5f, 0.25f};
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_TeammateExpCoeff(1, 100, 4, 1), 25.0f);
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_TeammateExpCoeff(1, 100, 4, 0), 100.0f);  // 25 + 25 + 50
    EXPECT_FLOAT_EQ(KVF_Fight_Calc_TeammateExpCoeff(0, 100, 0, 0), 125.0f);  // count raised to 1
}

TEST_F(FightFormulaTest, ReturnFireArenaScoresAndThePercentCheck)
{
    FightFormulaP().KVF_NPC_Calc_ReturnFireProbability = {3, 3, 10, 5, 0};
    int first = 0, second = 0;
    kvtest::SeedNextRand(kvtest::DrawFor(5, 10, 7));
    KVF_NPC_Calc_ReturnFireProbability(first, second);
    EXPECT_EQ(first, 3);  // no draw for equal bounds
    EXPECT_EQ(second, 7);

    EXPECT_EQ(Athletics_Team_Score(7, 2, 1, 3), 12);
    EXPECT_EQ(Athletics_Team_Score(-7, 2, 1, 3), -6);  // division toward zero
    EXPECT_EQ(Athletics_Team_Score(7, 0, 1, 3), 3);    // no divisor
    EXPECT_EQ(Athletics_OnePlayer_Score(7, 2, 3, 9, 4), 11);
    EXPECT_EQ(Athletics_OnePlayer_Score(7, 2, 3, 9, 0), 9);

    plat::TestClock clock;
    int wins = 0;
    int losses = 0;
    for (time_t t = 1700000000; t < 1700000040; ++t)
    {
        clock.SetTime(t);
        msvc_srand(static_cast<unsigned>(t));
        const int r = msvc_rand() % 10;
        EXPECT_EQ(KV_Util_Dic_ComPercent(0.05f), r == 0 ? 1 : 0) << r;
        EXPECT_EQ(KV_Util_Dic_ComPercent(0.95f), 1);
        (r == 0 ? wins : losses)++;
        // The check reseeds the generator from the clock: the sequence every caller sees.
        msvc_srand(static_cast<unsigned>(t));
        const int next = msvc_rand();
        KV_Util_Dic_ComPercent(0.0f);
        EXPECT_EQ(msvc_rand(), next);
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_EQ(KV_Util_Dic_ComPercent(1.0f), 1);
    EXPECT_EQ(KV_Util_Dic_ComPercent(-0.5f), 0);
}
}  // namespace
