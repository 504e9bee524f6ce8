#pragma once
// Lookups that answer from fixed arrays without touching a table: the level that an amount
// of experience reaches and the experience of a level (players and summons), the skill-state
// and NPC-effect rows, and the server-wide random activity that changes a few formula
// parameters while it runs. Main (logic) thread only; nothing is locked.

#include <cstdint>

#include "win32/types.h"

class CKVItem;
struct SSkillStateAttrib;
struct SNPCEffectPro;
enum ENUM_ITEMVALUECALCTYPE : int;

inline constexpr int KV_MAX_LEVEL = 250;
inline constexpr DWORD KV_SKILL_STATE_COUNT = 256;
inline constexpr DWORD KV_NPC_EFFECT_COUNT = 128;

// Experience curves filled by the data load: element i is the total experience at which
// level i + 1 is reached. The shortest time on each level comes with the player curve.
extern int64_t g_PlayerLevelExp[KV_MAX_LEVEL];
extern int32_t g_PlayerLevelMinTime[KV_MAX_LEVEL];
extern int64_t g_SummonLevelExp[KV_MAX_LEVEL];

// The number of leading thresholds the experience reaches: 0 to 250.
int KVD_GetPersonLevel(int64_t exp);
int KVD_GetSummonLevel(int64_t exp);
// Kind 1: the player curve; any other kind: the summon curve.
int KVD_GetPersonLevelEx(int64_t exp, int kind);
// The threshold of the level clamped to 1 to 250.
int64_t KVD_GetExpByLevel(int level);
int64_t KVD_GetSummonExpByLevel(int level);
int64_t KVD_GetExpByLevelEx(int level, int kind);

// A field of a state (0 to 255, fields 0 to 18) or NPC effect (0 to 127, fields 0 to 9);
// outside: -1 (0xFFFFFFFF) and found 0. `found` may be null.
int GetStateListIntAttrib(DWORD state, int field, int* found);
DWORD GetStateListDWordAttrib(DWORD state, int field, int* found);
int GetNPCEffectIntPro(DWORD effect, int field, int* found);
DWORD GetNPCEffectDwordPro(DWORD effect, int field, int* found);
// The 256 state rows and the 128 effect rows, for the host to fill; `count` may be null.
SSkillStateAttrib* GetSkillStateAttribList(DWORD* count);
SNPCEffectPro* GetNPCEffectProList(DWORD* count);

enum ENUM_RAND_ACTIVITY_TYPE : int
{
    RAND_ACTIVITY_NONE = 0,
    RAND_ACTIVITY_STIMULATION_TIME = 2,  // longer stimulation
    RAND_ACTIVITY_AMULET_COUNT = 3,      // twice the working amulets
    RAND_ACTIVITY_REWARD_TASK = 4,       // no daily limit of private reward tasks
    RAND_ACTIVITY_RELIVE_TIME = 10,      // a third of the relive time
    RAND_ACTIVITY_PRESTIGE = 13,         // twice the prestige from friends
};

ENUM_RAND_ACTIVITY_TYPE GetRandActivityState();
// Undoes the current activity's changes and applies the new one's; returns the previous
// state (nothing happens when the state does not change).
ENUM_RAND_ACTIVITY_TYPE OptRandActivity(ENUM_RAND_ACTIVITY_TYPE state);

// KVD_CalcItemMoney of an item object: its Excel ID, attribute 66, piece count, wear, maximum
// wear and attribute 73 with the rate and kind; 1 for no item.
int KVD_CalcItemObjMoney(const CKVItem* item, float rate, ENUM_ITEMVALUECALCTYPE calcType);
