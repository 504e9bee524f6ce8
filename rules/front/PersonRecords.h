#pragma once
// Small records and enumerations a person holds.

#include <cstdint>

#include "base/records/CharacterRecords.h"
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

// SGSSaveInfo and SShortcutData are the character records of base/records/CharacterRecords.h.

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
