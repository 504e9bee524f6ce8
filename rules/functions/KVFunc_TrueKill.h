#pragma once
// The death of a person killed by others: experience and exploit for the killer, his team
// and the other attackers, the kill counters of missions, drops, then the victim's removal.

class CKVObject;
class CKVPerson;

// The most sharing teammates: the result arrays hold 19 entries, the killer's at the end.
inline constexpr int KV_TRUE_KILL_MAX_TEAM = 18;
// The nation-battle scene, where the killer's own share gives no experience.
inline constexpr int KV_NATION_BATTLE_SCENE = 170;

// team has room for teamCount + 1 entries (the killer goes to team[teamCount]); a teamCount
// above 18 is taken as 18. Sends 1004 and destroys the victim in every case: 1, -1 for a
// null victim.
int TrueKill(CKVPerson* victim, CKVObject* killer, CKVObject* lastAttacker, CKVObject** team, int teamCount,
             CKVObject** hitters, int hitterCount);
