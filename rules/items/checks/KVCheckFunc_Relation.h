#pragma once
// Relations of persons and nations (friend, enemy, neutral), the consequences of a PK hit
// or kill, the cross-nation trade multiplier and prestige levels. Client and server alike:
// a client fills SGetRelationPara itself and calls EX_GetRelation; a server passes the two
// persons to EX_GetRelationEx.

#include <cstddef>
#include <cstdint>

#include "base/records/SortTaskRecords.h"
#include "base/scene/RoomCountryRelation.h"

class CKVObject;
class CKVPerson;

#pragma pack(push, 1)
// What the relation of an attacker and a target depends on; 1 means yes in the flags.
struct SGetRelationPara
{
    int32_t nTargetAttackedMe = 0;  // the target is in the attacker's list of attackers
    int32_t nForce = 0;             // the attacker's PK type is taken as 1
    int32_t nAttackerPKType = 0;    // attribute 203 of a player, else 0
    int32_t nTargetPKType = 0;
    int32_t nAttackerSafe = 0;  // a player standing in a safe zone
    int32_t nTargetSafe = 0;
    int32_t nAttackerSide = 0;  // attribute 44
    int32_t nTargetSide = 0;
    int32_t nAttackerIsPlayer = 0;
    int32_t nTargetIsPlayer = 0;
    int32_t nRoomRelationActive = 0;  // the room's own nation relation is in force
    int32_t nReserved = 0;
    int32_t nRoomRelation = 0;      // valid with nRoomRelationActive
    int32_t nNonPlayerHostile = 0;  // a side that is no player has attribute 108 equal to 1
    int32_t nCriminal = 0;          // attacker or target has criminal time left
    int32_t nSamePerson = 0;

    void Clear() { *this = SGetRelationPara(); }
};

// The consequences of a PK hit or kill: the relation and four flags (1 = yes).
struct SPKResultData
{
    int32_t nRelation = 0;
    int32_t nFlag1 = 0;
    int32_t nFlag2 = 0;
    int32_t nAggression = 0;  // a kill raises the killer's PK values, a hit marks criminal time
    int32_t nPKExp = 0;       // a kill gives PK experience
};
#pragma pack(pop)
static_assert(sizeof(SGetRelationPara) == 64 && offsetof(SGetRelationPara, nRoomRelation) == 48);
static_assert(sizeof(SPKResultData) == 20);

// The relation from a filled record: force, same person, struck back or criminal, the
// room's relation, the PK table for two players, else the game sides. The force flag
// writes PK type 1 into the record.
ENUM_RELATION EX_GetRelation(SGetRelationPara* para);
// The relation of two persons: summons stand for their summoner and hirelings for their
// hirer; competitions, team mates and the nations decide first where they apply. Neutral
// when either is missing.
ENUM_RELATION EX_GetRelationEx(CKVPerson* attacker, CKVPerson* target, int force);
// The configured relation of two nations 0 to 2 (either order); 1 for equal nations and for
// any pair with a nation outside 0 to 2.
ENUM_RELATION EX_GetGlobalCountryRelation(int a, int b);
// The trade multiplier of a nation relation; the unknown one with a missing nation.
float GetInternationalConsumeAdd(int relation, int missingNation);
// 1 when both are players of one team (attribute 168 equal and not -1).
int IsTeamRelation(CKVObject* a, CKVObject* b);
// 1 when the nations of the two are enemies where the attacker stands.
int CompareNationOfObjects(CKVObject* attacker, CKVObject* target);
// Copies row 4 x attacker part + target part of the PK table (part: PK type 0 adds 1, a
// safe zone 2) into `out` (may be null); always 1.
int EX_GetPKResult(int attackerPKType, int targetPKType, int attackerSafe, int targetSafe, SPKResultData* out);

// The highest level 1 to 7 whose minimum the prestige reaches; 0 for none.
int EX_GetPrestigeLevel(int prestige);
// 1 and the row of a level 1 to 7; 0 with `out` untouched otherwise.
int EX_GetPrestigeDataFromLevel(int level, SPrestigeLevelTableData* out);
// 1 and the row of the level the prestige reaches; 0 below level 1.
int EX_GetPrestigeDataFromValue(int prestige, SPrestigeLevelTableData* out);
