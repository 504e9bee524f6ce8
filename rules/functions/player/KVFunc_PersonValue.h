#pragma once
// Value changes of persons that rule code of other subsystems goes through: hit points,
// experience, money, prestige, nation and the nation price factors. Every change is
// followed by its property notice (message 1011) and, for hit points, the death check.
// Without a host nothing is sent.

#include <cstdint>

#include "win32/types.h"

class CKVObject;
class CKVPerson;
class CKVPlayer;
struct StructDoGetExpPara;

// The property-notice kinds sent here.
inline constexpr int KV_PROP_EXP = 4;
inline constexpr int KV_PROP_HP = 15;
inline constexpr int KV_PROP_NATION = 20;
inline constexpr int KV_PROP_PRESTIGE = 41;
// The host message of shown damage and the pack of prestige notices.
inline constexpr WORD KV_MSG_SHOW_DAMAGE = 1045;
inline constexpr WORD KV_MSG_NATION_PRICE = 4906;

// Sets the person's current HP (attribute 4), held to 0 .. the HP maximum (5 + 70), with
// notice 15; damage of 1 or more with showDamage and an attacker is shown (1045), and a
// result below 1.01 queues the person's death (kind 1) in the name of an attacker that is a
// person. 1, or 0 for a null or killed person.
int SetHPLgc(CKVPerson* person, float hp, CKVObject* source, int showDamage);
// The same with the current HP changed by delta.
int ChangeHPLgc(CKVPerson* person, float delta, CKVObject* source, int showDamage);

// Task reward experience: count units of the loop-task or task experience for a player
// (DoGetExp kind 4, notice 4, important-operation log 40011); nothing for another object or
// a count below 1. show is not read.
void ChangeExp(CKVObject* object, int count, int show, const StructDoGetExpPara& para, int logValue);
// Operation log 10051 for the victim's kill, then the task form with {1.0, sourceID, 0}.
void ChangeExp(CKVObject* victim, CKVObject* player, int count, int show, int sourceID, int logValue);

// Task reward money: count units of the loop-task (cause 3) or task (cause 2) money paid in
// full; with show, the amount shown (halved in drop mode 1, nothing in drop mode 2).
void ChangeMoney(int taskID, CKVPlayer* player, int count, int show);
// cause 0 pays at once (kind 6); cause 1 stores a pending change in the player; others do
// nothing. The last two arguments are not read.
void ChangeMoney(CKVPlayer* player, int amount, uint8_t byteValue, int cause, uint16_t shortValue, int a6, int a7);

// The player's prestige; 0.0 for a null or non-player object.
double GetPlayerPrestige(CKVObject* player);
// Sets, or changes by delta (bounded: above 100,000 gives 10,000, below -10,000 gives
// -10,000, both logged), a player's prestige; notify sends pack 13372 (18, 0, 5). Notice 41,
// and below the praise-editing prestige level the player's praises of others are withdrawn.
void SetPlayerPrestige(CKVObject* player, double value, int notify);
void ChangePlayerPrestige(CKVObject* player, double delta, int notify);

// Sets attribute 135 with notice 20 when it differs; a negative nation of a player is
// logged and stored as -2. 1; -1 for an object that is no person.
int ChangePersonNationID(CKVObject* person, int nation);
// Stores the nation price factor (at least 0.1) and tells the other servers (4906). 1; 0
// for a country outside 0-2.
int SetNationPricePara(int country, float factor);
// Hands the flag blood to the city-battle manager for 0 < rate < 1: 1 when it accepts.
int SetFlagBloodHP(float rate, int value);
// Attribute 3 of a person or player; -1 otherwise.
int GetLevel(const CKVObject* object);

// The player's PK value truncated; 0 for null or a non-player.
int GetPlayerPKValue(const CKVPlayer* player);
// Adds to a player's PK value; a result below 1 becomes 0. Nothing for null or a non-player.
void AddPlayerPKValue(CKVPlayer* player, float amount);
