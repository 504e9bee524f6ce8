#pragma once
// Small records and enumerations a person holds.

#include <cstdint>

#include "base/records/CharacterRecords.h"
#include "rules/front/person/SubEffectRecords.h"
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
    PERSON_SPECIAL_STATE_STIFF = 0,
    PERSON_SPECIAL_STATE_SLOW = 1,
    PERSON_SPECIAL_STATE_POISON_1 = 2,
    PERSON_SPECIAL_STATE_POISON_2 = 3,
    PERSON_SPECIAL_STATE_POISON_3 = 4,
    PERSON_SPECIAL_STATE_COUNT = 5,
};

// SGSSaveInfo and SShortcutData are the character records of base/records/CharacterRecords.h.

// An entry of the team-experience list.
struct STeamExpInfo
{
    DWORD dwID = 0xFFFFFFFFu;
    int nNumber = 0;
};

// A burning effect held by a person and how many hits of it are running.
struct SFireballEffect
{
    uint32_t dwEffectID = 0;
    uint8_t byCount = 0;
};

// An entry of the item cool-down list: a group (kind 1) or an item kind (kind 0, keyed by
// its Excel ID) that stays cooling until the end time (tick count, milliseconds).
struct SItemCoolDown
{
    int nKind = 0;
    int nKey = -1;
    DWORD dwEndTime = 0;
};

// An entry of a person's two timed lists: a value and the seconds it has left.
struct STimedValue
{
    int32_t nValue = 0;
    float fSecondsLeft = 0.0f;
};

// What a monster knows of its skills: the default and the forced slot (0 to 15), how long
// the forced one lasts (by uses, mode 0, or until a tick count, mode 1) and per slot the
// active, once (morale) and opened-morale bits.
struct SMonsterSkillState
{
    int16_t nDefaultIndex = 0;
    int16_t nCurrentIndex = 0;
    int16_t nUsesLeft = 0;
    DWORD dwExpiry = 0;
    uint8_t byMode = 0;
    DWORD dwActiveMask = 0;
    DWORD dwOnceMask = 0;
    DWORD dwMoraleMask = 0;
    int16_t nHPUnits = 0;  // last HP and MP unit counts sent
    int16_t nMPUnits = 0;
};

// How an experience gain came about (DoGetExp).
enum ENUM_PERSON_GET_EXP_TYPE : int
{
    PERSON_GET_EXP_KILL = 0,           // own kill
    PERSON_GET_EXP_TEAM_KILL = 1,      // kill by the player's team
    PERSON_GET_EXP_NATION_BATTLE = 2,  // share of the nation battle
    PERSON_GET_EXP_SHARED_KILL = 5,
    PERSON_GET_EXP_OFFLINE = 6,
    PERSON_GET_EXP_AS_IT_STANDS = 9,  // added without factor, multiple, debt or cap
};

struct StructDoGetExpPara
{
    float fFactor = 1.0f;
    int nSourceID = -1;
    int nReserved = 0;
};

// The life cycle of a mine person.
enum ENUM_MINE_CYCLE : int
{
    MINE_CYCLE_DEAD = 0,
    MINE_CYCLE_SLEEP = 1,
    MINE_CYCLE_WAKEUP = 2,
    MINE_CYCLE_ACTIVE = 3,
};

class CKVMonsterMaster;
