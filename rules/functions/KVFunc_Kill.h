#pragma once
// Queued kills of persons.

class CKVPerson;
class CKVPlayer;
class CKVRoom;
class CTeam;

// Queues the victim's kill with the operator manager, carried out by its frame once the
// delay (milliseconds; negative keeps the victim's dead delay) has passed. Nothing without
// an operator manager (the client) or a victim.
void NeedPersonKill(CKVPerson* victim, int killType, CKVPerson* killer, int delay);

// The one place a person dies: hit points 0, forced drops, the credit (a hireling's hirer, a
// summon's master), then the player's death (notices, enemy list, crime, PK experience,
// random bag drops, lying down) or the NPC's kill resolution. Kind 1 credits the victim's
// last attacker and shares the kill with at most 18 members of the attacker's share list,
// kind 2 skips the player-death handling. 1, or -1 for a null or non-person victim and for
// a victim already dead (whose death handling alone is repeated).
int PersonKill(CKVPerson* victim, int kind, CKVPerson* killer);
// The online players in the monster's scene among those who hit it, in order: `count` in is
// the capacity, out the number filled. 1; 0 for null arguments or no capacity.
int GetHitMonsterPlayerList(CKVPerson* monster, CKVPlayer** out, int& count);
// A holder of mission 18114 (26101) wins item 441453 (443326) with odds one in N: into the
// bags when it fits, else roll text 16216.
void OnDeadGetMingJiangSoul(CKVPlayer* player, int odds);
void OnDeadGetShenBingSoul(CKVPlayer* player, int odds);
// Moon-cake material 440681 + index (0-8) with odds one in base x 5/4/3/2 by the victim's
// level (below 50, 70, 90, 110); 0 otherwise, for base 0 and from level 110.
int OnDeadGetMoonCakeMetrails(CKVPerson* victim, int index, int base);
// Mission 13100's value grows by value for the player and by value / count for the other
// team members holding it; a value above 36,000,000 is set back to it.
void OnDeadGetLeadershipOfShiWei(CKVPlayer* player, CTeam* team, int count, int value);
// The four event items dropped for a player killer, odds scaled by the level gap and the
// drop mode (2: never). A gap of 250 or more drops nothing.
void _DropItemBaoBaoJiHua(CKVPerson* victim, CKVRoom* room, CKVPlayer* player);
