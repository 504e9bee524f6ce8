#pragma once
// The attribute numbers of persons (0 to 154) and players (155 to 216), the property types
// of effects that address them (added and base attribute), and the notices that tell a
// client of a changed attribute. Numbers without a meaning of their own are not named.

#include "win32/types.h"

enum ENUM_PERSON_ATTRIB : int
{
    PA_TEMPLATE_ID = 0,  // row of the NPC or player attribute table
    PA_SCENE_ID = 1,
    PA_SCALE = 2,  // float, model scale
    PA_LEVEL = 3,
    PA_HP = 4,  // floats 4 to 9
    PA_HP_MAX = 5,
    PA_MP = 6,
    PA_MP_MAX = 7,
    PA_HP_RECOVER = 8,
    PA_MP_RECOVER = 9,
    PA_ATTACK_SPEED = 10,
    PA_RUN_SPEED = 11,
    PA_PHY_ATTACK = 12,  // floats 12 to 23: base fighting values
    PA_PHY_DEFENCE = 13,
    PA_MAGIC_ATTACK = 14,
    PA_MAGIC_DEFENCE = 15,
    PA_HIT_RATE = 16,
    PA_DODGE_RATE = 17,
    PA_CASTING = 18,
    PA_GBH_CUSHION = 19,
    PA_STIFFEN_RESIST = 20,
    PA_FREEZE_RESIST = 21,
    PA_POISON_RESIST = 22,
    PA_SIGHT_RANGE = 23,
    PA_LUCK = 24,
    PA_ATTACK_DISTANCE = 25,  // float
    PA_PORTRAIT = 30,
    PA_CHASE_RANGE = 32,  // float
    PA_EXP_FACTOR = 33,   // float, the share of experience this person gives
    PA_CAMP = 44,
    PA_WALK_SPEED = 46,
    PA_ATTR47 = 47,
    PA_STAMINA = 48,  // float
    PA_STAMINA_MAX = 49,
    PA_RUNNING = 50,
    PA_HUNGER = 51,  // float
    PA_ATTR52 = 52,
    PA_ATTR53 = 53,
    PA_EXHAUSTED = 55,
    PA_BUSY = 57,  // 1 while the person state is not 0
    PA_POSTURE = 58,
    PA_ADD_STRENGTH = 60,
    PA_ADD_WISDOM = 61,
    PA_ADD_AGILITY = 62,
    PA_ADD_CONSTITUTION = 63,
    PA_ADD_PHY_ATTACK = 64,  // floats 64 to 78: added fighting values
    PA_ADD_PHY_DEFENCE = 65,
    PA_ADD_MAGIC_ATTACK = 66,
    PA_ADD_MAGIC_DEFENCE = 67,
    PA_ADD_HIT_RATE = 68,
    PA_ADD_DODGE_RATE = 69,
    PA_ADD_HP_MAX = 70,
    PA_ADD_MP_MAX = 71,
    PA_ADD_CASTING = 72,
    PA_ADD_GBH_CUSHION = 73,
    PA_ADD_ATTR113 = 74,
    PA_ADD_ATTR114 = 75,
    PA_ADD_STIFFEN_RESIST = 76,
    PA_ADD_FREEZE_RESIST = 77,
    PA_ADD_POISON_RESIST = 78,
    PA_ADD_RUN_SPEED = 79,
    PA_ADD_WALK_SPEED = 80,
    PA_ADD_ATTR47 = 81,
    PA_ADD_LUCK = 82,
    PA_ADD_ATTACK_SPEED = 83,
    PA_ADD_ATTACK_DISTANCE = 84,  // floats 84 to 89
    PA_ADD_HP_RECOVER = 85,
    PA_ADD_MP_RECOVER = 86,
    PA_ADD_ATTR52 = 87,
    PA_ADD_ATTR53 = 88,
    PA_ADD_STAMINA_MAX = 89,
    PA_SHORT_SKILL = 93,
    PA_LONG_SKILL = 94,
    PA_KNOCK_DOWN = 95,
    PA_KNOCK_BACK = 96,
    PA_STATE = 98,  // ENUM_PERSON_STATE
    PA_ATTR99 = 99,
    PA_SPEED_RATE = 106,  // floats 106, 107
    PA_FIGHT_SPEED_RATE = 107,
    PA_MOVE_MODE = 110,
    PA_AI_INTERVAL = 111,  // float, seconds
    PA_HIDDEN = 112,
    PA_ATTR113 = 113,  // floats 113 to 120
    PA_ATTR114 = 114,
    PA_ATTR115 = 115,
    PA_ATTR116 = 116,
    PA_ATTR117 = 117,
    PA_ADD_ATTR115 = 118,
    PA_ADD_ATTR116 = 119,
    PA_ADD_ATTR117 = 120,
    PA_KILL_RULE = 121,
    PA_SKILL_WITHOUT_TARGET = 125,
    PA_OWNER_CRID = 128,       // the owning player of a summon or hireling
    PA_OWNER_GLOBAL_ID = 129,  // the owning player of a hireling
    PA_RESENTFUL_SPIRIT = 134,
    PA_NATION = 135,
    PA_FACTION = 136,
    PA_PROFESSION = 137,  // players 0 to 5; 3 marks a mine among other persons
    PA_EFFECT_500 = 138,  // 138 to 153: effect properties 500 to 515
    PA_EFFECT_522 = 154,

    // Players only.
    PA_MONEY = 156,
    PA_STRENGTH = 157,
    PA_CONSTITUTION = 158,
    PA_AGILITY = 159,
    PA_WISDOM = 160,
    PA_LAST_POSTURE = 162,
    PA_AGE = 163,
    PA_FREE_POINTS = 164,
    PA_EQUIP_FLAG = 167,
    PA_TEAM = 168,
    PA_DEPOT_MONEY = 169,
    PA_STALL_INDEX = 171,
    PA_FREE_SKILL_POINTS = 172,
    PA_SEX = 173,
    PA_WEAPON_STATE = 174,
    PA_PLAY_MINUTES = 175,
    PA_WASH_ALLOWANCE = 182,
    PA_MINING = 184,
    PA_STIMULATION_BURST = 186,
    PA_STIMULATION_LEFT = 187,  // float
    PA_STIMULATION_KILLS = 188,
    PA_CHAT_SWITCHES = 189,
    PA_CHAT_TIME_FIRST = 190,  // 190 to 196
    PA_HERO_CRID = 198,
    PA_HORSE_CRID = 199,
    PA_RIDE_STATE = 200,
    PA_ONLY_RUN = 201,
    PA_SUMMON_CRID = 202,
    PA_PK_SWITCH = 203,
    PA_SET_UP = 205,
    PA_GUARD_MINUTES = 209,
    PA_GUARD_STATE = 210,
    PA_PRO_LEVEL = 211,
    PA_ONLINE_TODAY = 216,
};

// Notices of changed attributes (message 1011 {notice, CRID} to the host).
enum ENUM_PROP_NOTICE : int
{
    PN_LEVEL = 3,
    PN_EXP = 4,
    PN_DEBT_EXP = 5,
    PN_AGE = 10,
    PN_HP_MAX = 13,
    PN_ADD_HP_MAX = 14,
    PN_HP = 15,
    PN_MP_MAX = 16,
    PN_ADD_MP_MAX = 17,
    PN_MP = 18,
    PN_NATION = 20,
    PN_RUN_SPEED = 23,
    PN_ADD_RUN_SPEED = 24,
    PN_ADD_WALK_SPEED = 26,
    PN_ATTR47 = 28,
    PN_STAMINA = 30,
    PN_STAMINA_MAX = 31,
    PN_ADD_STAMINA_MAX = 32,
    PN_HUNGER = 33,
    PN_EXHAUSTED = 37,
    PN_STATE = 39,
    PN_LUCK = 42,
    PN_ADD_LUCK = 43,
    PN_ATTACK_SPEED = 44,
    PN_ADD_ATTACK_SPEED = 45,
    PN_ATTR52 = 54,
    PN_ADD_ATTR52 = 55,
    PN_ATTR53 = 56,
    PN_ADD_ATTR53 = 57,
    PN_PHY_ATTACK = 62,
    PN_ADD_PHY_ATTACK = 63,
    PN_PHY_DEFENCE = 64,
    PN_ADD_PHY_DEFENCE = 65,
    PN_MAGIC_ATTACK = 66,
    PN_ADD_MAGIC_ATTACK = 67,
    PN_MAGIC_DEFENCE = 68,
    PN_ADD_MAGIC_DEFENCE = 69,
    PN_HIT_RATE = 70,
    PN_ADD_HIT_RATE = 71,
    PN_DODGE_RATE = 72,
    PN_ADD_DODGE_RATE = 73,
    PN_CASTING = 74,
    PN_ADD_CASTING = 75,
    PN_GBH_CUSHION = 76,
    PN_ADD_GBH_CUSHION = 77,
    PN_ATTR114 = 80,
    PN_ADD_ATTR114 = 81,
    PN_ATTR115 = 82,
    PN_ADD_ATTR115 = 83,
    PN_STIFFEN_RESIST = 84,
    PN_ADD_STIFFEN_RESIST = 85,
    PN_FREEZE_RESIST = 86,
    PN_ADD_FREEZE_RESIST = 87,
    PN_POISON_RESIST = 88,
    PN_ADD_POISON_RESIST = 89,
    PN_ATTR116 = 90,
    PN_ADD_ATTR116 = 91,
    PN_ATTR117 = 92,
    PN_ADD_ATTR117 = 93,
    PN_STRENGTH = 119,
    PN_ADD_STRENGTH = 120,
    PN_WISDOM = 121,
    PN_ADD_WISDOM = 122,
    PN_AGILITY = 123,
    PN_ADD_AGILITY = 124,
    PN_CONSTITUTION = 125,
    PN_ADD_CONSTITUTION = 126,
    PN_FREE_POINTS = 131,
    PN_FREE_SKILL_POINTS = 132,
    PN_FACTION = 137,
    PN_HIDDEN = 160,
    PN_RIGHTS = 161,
    PN_OWNER = 164,
    PN_PRO_LEVEL = 165,
    PN_ATTR215 = 173,
};

// An effect property type that addresses a pair of attributes: an ordinary effect changes
// the added one, an effect that sets a value replaces the base one.
struct SEffectPropAttrib
{
    int nPropType;
    int nAddAttr;
    int nBaseAttr;
};

// The pair of a property type; null for a type that addresses no pair.
const SEffectPropAttrib* FindEffectPropAttrib(int propType);
// The one attribute of the types 0, 1, 2, 75, 110, 111, 500 to 515 and 522; -1 otherwise.
int GetEffectPropSingleAttrib(int propType);
// The notice of an attribute; -1 for an attribute that has none of its own.
int GetAttribNotice(int attrib);
