#pragma once
// Value changes of persons that rule code of other subsystems goes through.

class CKVObject;
class CKVPerson;
class CKVPlayer;
struct StructDoGetExpPara;

// Sets the person's current HP (attribute 4), held to 0 .. the HP maximum (5 + 70). 1, or 0
// for a null or killed person. The source and the damage display are not used yet.
int SetHPLgc(CKVPerson* person, float hp, CKVObject* source, int showDamage);
// The same with the current HP changed by delta.
int ChangeHPLgc(CKVPerson* person, float delta, CKVObject* source, int showDamage);

// Grants a player `count` experience through its own experience rule (DoGetExp, kind 4);
// nothing for another object or a count below 1. show and logValue are not used yet.
void ChangeExp(CKVObject* object, int count, int show, const StructDoGetExpPara& para, int logValue);
// Adds delta to a player's prestige; nothing for another object. notify is not used yet.
void ChangePlayerPrestige(CKVObject* player, double delta, int notify);

// The player's PK value truncated; 0 for null or a non-player.
int GetPlayerPKValue(const CKVPlayer* player);
// Adds to a player's PK value; a result below 1 becomes 0. Nothing for null or a non-player.
void AddPlayerPKValue(CKVPlayer* player, float amount);
