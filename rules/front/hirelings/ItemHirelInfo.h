#pragma once
// SKVItemHirelInfo: the hireling record a hireling item owns, 45 32-bit fields.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

#pragma pack(push, 4)
struct SKVItemHirelInfo
{
    int64_t exp = 0;
    int32_t level = 0;
    float hp = 0.0f;
    float mp = 0.0f;
    int32_t compoundCount = 0;  // successful compounds
    int32_t compoundTimes = 0;  // all compounds
    float growth = 0.0f;
    DWORD symbolValue = 0xFFFFFFFFu;
    int32_t state = 0;  // 0 in the panel, 1 summoned, 2 fused with the player
    int32_t dead = 0;
    float phaseAtSummon = 0.0f;
    char16_t name[20] = {};
    DWORD phase = 0;
    int32_t compoundCleared = 0;
    int32_t fuseReady = 1;
    int32_t summonReady = 1;
    int32_t awakened = 0;
    int32_t redCompounded = 0;
    float strength = 0.0f;
    float wisdom = 0.0f;
    float constitution = 0.0f;
    float agility = 0.0f;
    float baseStrength = 0.0f;
    float baseWisdom = 0.0f;
    float baseConstitution = 0.0f;
    float baseAgility = 0.0f;
    int32_t star = 0;
    int32_t scored = 0;
    float score = 0.0f;
    int32_t composeRank = 0;
    int32_t spare = 0;
    float redGrowthStrength = 0.0f;
    float redGrowthWisdom = 0.0f;
    float redGrowthConstitution = 0.0f;
    float redGrowthAgility = 0.0f;
};
#pragma pack(pop)
static_assert(sizeof(SKVItemHirelInfo) == 180);
static_assert(offsetof(SKVItemHirelInfo, symbolValue) == 32 && offsetof(SKVItemHirelInfo, fuseReady) == 96 &&
              offsetof(SKVItemHirelInfo, summonReady) == 100 && offsetof(SKVItemHirelInfo, redGrowthAgility) == 176);
