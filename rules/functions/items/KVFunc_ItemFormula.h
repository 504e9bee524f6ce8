#pragma once
// Item rule formulas: optimisation, repair, maximum wear, jewels to ghosts, combining, the
// drop chance at a player's death, dress positions, stimulators and offline experience.

// trunc((C1 - C2 / (n + C3)) x n + 0.5).
int KVF_Attrib_Calc_ItemOptimizeCondition(int n);
// trunc(max(C1, r)) with r = rand() / 32767 x x + C2.
int KVF_Attrib_Calc_ItemOptimizeAddition(float x);
// Always 1.
int KVF_Attrib_Calc_ItemSpecailEffect(int, short);
// DiceProbability (p).
int KVF_Attrib_Dice_CombineSucceed(float probability);
// intensity - a / b when a >= 0 and b >= 1, else the intensity.
float KVF_Attrib_Calc_ItemRepairIntensity(float intensity, int a, int b);
// The maximum wear at repair intensity `rate` out of `divisor`: trunc(wear / divisor x rate
// + 0.5); the wear unchanged when the divisor or the wear is 0 or below.
int KVF_Attrib_Calc_ItemMaxWear(float rate, float divisor, int wear);
// trunc(n x C1 + C2).
int KVF_Attrib_Calc_Jew2Ghost(int n);
// n / C1 held to 0..1.
float KVF_Item_Calc_DropItemProbWhenPlayerDie(int n);
// 1 when slots[position] is -1, the position held to 0..17; else 0.
int KVF_Item_Is_CanDressToPos(int position, int, const int slots[18], const void*);
// Keys C1 to C4 of the section into the four outputs.
void KVF_Item_GetStimulatorAttackMonster(float* c1, float* c2, float* c3, float* c4);
void KVF_Item_GetStimulatorAttackPlayer(float* c1, float* c2, float* c3, float* c4);
// (C1 + C2 / (n + C3)) x hours x M with the PK experience coefficients, at most the cap: n
// at least 1 (as a signed value), hours = seconds / 3600 in integer division. M and the cap
// are the server configuration's offline-experience values.
float KVF_Item_OffLineExp(unsigned int n, int seconds);
