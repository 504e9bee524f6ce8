#pragma once
// Fight rule formulas: damage, the hit, block, deathblow and knock rolls, effect times,
// attack intervals, experience and exploit of a kill, NPC return fire, arena scores and
// the percent check.
//
// Rolls draw through msvc_rand (RandomInRange, DiceProbability). The percent roll of p
// gives 0 for p <= 0 and 1 for p >= 100 without a draw, else 1 when RandomInRange (0, 99)
// is at most p.

#include <cstdint>

enum ENUM_ATTACK_TYPE : int
{
    ATTACK_TYPE_PHYSICAL = 0,
    ATTACK_TYPE_MAGIC = 1,
};

// A negative attack or defence counts as 0; t = (attack + C8) x C1 / (defence + C2) and
// u = C3 x y; t when t < u, else u + (t - u) x (C4 + C5 / (C6 x x + C7)).
float KVF_Fight_Calc_DamageP(float attack, float defence, float x, float y);
float KVF_Fight_Calc_DamageM(float attack, float defence, float x, float y);
// The percent roll of p.
int KVF_Fight_Dice_Deathblow(int percent);
int KVF_Fight_Dice_AttackEffect(int percent);
// q = (a + C2) x C1 / (b + C2) held to C3..1 (negative a or b as 0): 1 with probability q.
int KVF_Fight_Dice_Hit(int a, int b);
// The same q with the block keys: 1 with probability 1 - q.
int KVF_Fight_Dice_Block(int a, int b);
// The percent roll of trunc(min(n / y x C1 x x, 100)), y at least 0.00001.
int KVF_Fight_Dice_BeatBack(int n, float x, float y);
// The percent roll of min(trunc(n / y x C1 x x), C2), y at least 0.00001.
int KVF_Fight_Dice_BeatDown(int n, float x, float y);
// damage - reduction, or C1 when that is C1 or less.
float KVF_Fight_Calc_Block_Damage(float damage, float reduction);
// (a - b + C1[k]) x C2[k] held to the bounds of effect kind k (0..2): Max[k] and Min[k] for
// kinds 0 and 1, upper and lower for kind 2; an upper bound below the lower is raised to it.
float KVF_Fight_Calc_AttackEffectTime(int a, int b, int effectKind, float upper, float lower);
// (Max - Min) x (1/30) x (30 - n) + Min, n held to 0..30.
float KVF_Fight_Calc_AttackInterval(int n);
// (C1 + C2 / (C3 + x)) x base.
float KVF_Fight_Calc_MAttackIntervalEx(float base, float x);
// One attack: the hit roll (a miss gives 0); a magic hit the magic damage; a physical hit
// the physical damage, doubled on a deathblow and reduced by a block. blocked and deathblow
// are 0 unless their roll was made and won.
float KVF_Fight_Calc_Damage_Ex(int& hit, int& blocked, int& deathblow, ENUM_ATTACK_TYPE type, float attack,
                               float defence, float x, float y, int deathblowPercent, int hitA, int hitB, int blockB,
                               float blockReduction);
// trunc64(f x base x share + 0.5), the share held to 0..1 and f = C1 + (1 - C1) / ((a - b)
// x C2 + 1) when a > b, else 1.
int64_t KVF_Fight_Calc_Exp(int a, int b, float base, float share);
// trunc64(base x share + 0.5), the share held to 0..1.
int64_t KVF_Fight_Calc_Exploit(int a, int b, float base, float share);
// C1 + C2 / (n + C3), n at least 1.
float KVF_Fight_Calc_PKExpCoeff(int n);
// count at least 1; with flagB C2 x base; otherwise base / count + C2 x base, plus C1 x base
// with flagA.
float KVF_Fight_Calc_TeammateExpCoeff(int flagA, float base, int count, int flagB);
// Each output C1 (C3) when C1 equals C2 (C3 equals C4), else a draw between them.
void KVF_NPC_Calc_ReturnFireProbability(int& first, int& second);
// The percent roll of a / max(b - C1, 1) (integer division).
int KVF_NPC_Dice_ReturnFire(int a, int b);
// (a / b + c) x d, integer division; a zero divisor gives a quotient of 0.
int Athletics_Team_Score(int a, int b, int c, int d);
// (a / b) x c + d / e, integer division; a zero divisor gives a quotient of 0.
int Athletics_OnePlayer_Score(int a, int b, int c, int d, int e);
// Reseeds the generator from the clock (seconds), then: 0 for p <= 0, 1 for p >= 1, else 1
// when rand() mod 10 <= 10 x p.
int KV_Util_Dic_ComPercent(float probability);
