#pragma once
// Attribute rule formulas: attack, defence, hit and hide points, maximum hit and magic
// points, recovery, stamina, experience of a level, move and turn speed, resurrection,
// age, hunger, stimulation and sin values, prestige and mission prizes.
//
// Every tunable number is read from gFormulaParaSet on each call, in the section named
// after the formula. Class indexes are clamped to 0..5 before a per-class key is read.

#include <cstdint>

// Hunger from least to most.
enum ENUM_HUNGER_TYPE : int
{
    HUNGER_TYPE_0 = 0,
    HUNGER_TYPE_1 = 1,
    HUNGER_TYPE_2 = 2,
    HUNGER_TYPE_3 = 3,
};

// points x P1[class] x C1 + addition.
float KVF_Attrib_Calc_BaseAttackPointP(int points, int classIndex, float addition);
float KVF_Attrib_Calc_BaseDefencePointP(int points, int classIndex, float addition);
float KVF_Attrib_Calc_BaseAttackPointM(int points, int classIndex, float addition);
float KVF_Attrib_Calc_BaseDefencePointM(int points, int classIndex, float addition);
float KVF_Attrib_Calc_BaseHitProb(int points, int classIndex, int addition);
float KVF_Attrib_Calc_BaseHideProb(int points, int classIndex, int addition);
// points + addition.
float KVF_Attrib_Calc_BaseGBHCushion(int points, float addition);
float KVF_Attrib_Calc_BaseMagicAbility(int points, float addition);
// (C1 - C2 / (b x C4 + a + C3)) x P1[class] + addition.
float KVF_Attrib_Calc_HPMax(int a, int b, int classIndex, float addition);
float KVF_Attrib_Calc_MPMax(int a, int b, int classIndex, float addition);
// percent (held to -100..100) x 0.01 x C1 x base, plus C2 when the flag is set.
float KVF_Attrib_Calc_HPRecoverSpeed(float percent, float base, int addConstant);
float KVF_Attrib_Calc_MPRecoverSpeed(float percent, float base, int addConstant);
// CSpeed x a x b, a negative a or b taken as 0.
float KVF_Attrib_Calc_StaminaRecover(float a, float b);
// CSpeed x a; 0 for a negative a.
float KVF_Attrib_Calc_StaminaExpend(float a);
// C0 + P1[c] x C1 x L + (P2[c] x C2 + C3 x L x L) x L x L in 64-bit integers that wrap; the
// level held to 0..250.
int64_t KVF_Attrib_Calc_BaseExperienceOfLevel(int level, int classIndex);
// (CMax - CMin) / CLevelMax x level + CMin, the level held to 0..CLevelMax.
float KVF_Attrib_Calc_MoveSpeed(int level);
// The same with the turn limits; -1.0 for a negative level.
float KVF_Attrib_Calc_TurnSpeed(int level);
// maximum x C1.
float KVF_Attrib_Calc_ReliveHP(float maximum);
float KVF_Attrib_Calc_ReliveMP(float maximum);
float KVF_Attrib_Calc_ReliveStamina(float maximum);
// trunc64((C1 + C2 / (n + C3)) x R + 0.5001): n the level of the experience (at least 1),
// C1 to C3 the PK experience coefficients, R the resurrection cost factor.
int64_t KVF_Attrib_Calc_ReliveCostExp(int64_t experience);
// trunc(C2 / (x / C4 + C3) + C1), at most 100.
int KVF_Attrib_Calc_Age(double x);
// hunger - amount / C1, 0 when that is 0 or less.
float KVF_Attrib_Calc_HungerConsume(float hunger, float amount);
// C1 x x.
float KVF_Attrib_Calc_HungerStaminaRecover(float x);
float KVF_Attrib_Calc_HungerStaminaExpend(float x);
float KVF_Attrib_Calc_HungerHPRecover(float x);
float KVF_Attrib_Calc_HungerMPRecover(float x);
// 0 up to C1, 1 below C2, 2 up to C3, else 3.
ENUM_HUNGER_TYPE KVF_Attrib_Calc_HungerType(float hunger);
// trunc((C1 + C2 / (C3 + x)) x f) with f drawn between 0.7 and 1.3.
int KVF_Attrib_GetNextStimulationTime(float x);
// ((a - b) x C4 + 1) x C5, held between C3 and C2. The first argument takes no part.
float KVF_Attrib_StimulationKillPersonAddTime(int unused, int a, int b);
// trunc(value x C1_n) for a count above 1, else trunc(value x C1_1).
int KVF_Attrib_ReducePlayerSinValue(int sinValue, int count);
// trunc(f x C1_1 x value) with f drawn between 0.7 and 1.3.
int KVF_Attrib_PlayerSinValueReset(int value, int unused);
// C2 / (C3 + x) + C1, x taken as 0 when it is 0 or less.
float KVF_Attrib_Calc_PrestigeByFriend(float x);
// n x C1 for n above 0, else 0.
float KVF_Attrib_Calc_PrestigeBySkill(int n);
// The prize of ranking index 0..2 (0 for another index) from the record's elements 0, 2, 3.
float KVF_Attrib_GetSortMissionGlobalPrize(int prizeIndex, const int record[4]);
// trunc(experience x f), f = C1 + (1 - C1) / ((a - b) x C2 + 1) when a > b, else 1.
int KVF_Attrib_GetRewardMission_Exp(int experience, int a, int b);
