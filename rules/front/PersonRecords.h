#pragma once
// Small records and enumerations a person holds.

#include <cstdint>

#include "rules/front/SubEffectRecords.h"
#include "win32/types.h"

// The attack or defence value an effect may replace for a while.
enum ENUM_EFFECT_TEMP_ATT_TYPE : int
{
    EFFECT_TEMP_ATT_PHY_ATTACK = 0,
    EFFECT_TEMP_ATT_PHY_DEFENCE = 1,
    EFFECT_TEMP_ATT_MAGIC_ATTACK = 2,
    EFFECT_TEMP_ATT_MAGIC_DEFENCE = 3,
    EFFECT_TEMP_ATT_COUNT = 4,
};

// The person state, integer attribute 98.
enum ENUM_PERSON_STATE : int
{
    PERSON_STATE_IDLE = 0,
    PERSON_STATE_NPC_INQUIRY = 1,
    PERSON_STATE_NPC_TRADE = 2,
    PERSON_STATE_PLAYER_TRADE = 3,
    PERSON_STATE_LOOK_STALL = 4,
    PERSON_STATE_CALLBOARD = 5,
    PERSON_STATE_OWN_STALL = 7,
    PERSON_STATE_DEPOT = 8,
    PERSON_STATE_GAME_SHOP = 11,
    PERSON_STATE_GAME_SHOP_EX = 12,
};

// Five special states, each with a time and the CRID of the person that caused it.
enum ENUM_PERSON_SPECIAL_STATE : int
{
    PERSON_SPECIAL_STATE_COUNT = 5,
};

// Game-server save bookkeeping of a person.
struct SGSSaveInfo
{
    int32_t nWord0 = -1;
    DWORD dwSceneID = 0xFFFFFFFFu;
    int32_t nWord2 = -1;
    float fX = -1.0f;
    float fY = -1.0f;
    DWORD dwBakSceneID = 0xFFFFFFFFu;
    float fBakX = 0.0f;
    float fBakY = 0.0f;
};
static_assert(sizeof(SGSSaveInfo) == 32);

// A shortcut bar entry: fields 0 to 3 what it points at, fields 4 to 6 its key.
struct SShortcutData
{
    int32_t nField[7] = {-1, -1, -1, -1, -1, -1, -1};
};

// An entry of the team-experience list.
struct STeamExpInfo
{
    DWORD dwID = 0xFFFFFFFFu;
    int nNumber = 0;
};

struct SFireballEffect
{
};

class CKVMonsterMaster;
