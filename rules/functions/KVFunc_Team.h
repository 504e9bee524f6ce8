#pragma once
// Team questions about players, answered from the team manager (CTeamMng::m_pTeamMng); a
// player's team is the team of its attribute 168. Without a team manager every player
// counts as being in no team. The object-tree team functions are kept with fixed answers.

#include "brelix/DMList.h"
#include "win32/types.h"

class CKVObject;
class CKVPlayer;

// 1 when both are players and the first one's global ID is a member of the other's team.
int IsMember(const CKVObject* player, const CKVObject* other);
// The online player who leads the person's team; null for a person without team.
CKVPlayer* GetLeader(const CKVObject* person);
// 1 when the object is a player whose team it leads.
int IsLeader(const CKVObject* object);
// Fills `out` (capacity `count`) with the team members standing in the player's scene,
// the player itself only with includeSelf and, with mode 2, only those at a squared
// distance of 4096.0 or less (host query 1070); `count` becomes the number stored. The walk
// stops at the first member that finds `out` full.
void GetPersonSameSceneTeammate(CKVPlayer* player, CKVPlayer** out, int& count, int mode, int includeSelf);

// Kept with fixed answers: 1, 1, null, null, null.
int AddMember(CKVObject* team, CKVObject* member);
int RemoveMember(CKVObject* member);
CKVObject* FindMemberByAlias(CKVObject* team, const char* alias);
CKVObject* FirstMember(CKVObject* team, POSITION& pos);
CKVObject* NextMember(CKVObject* team, POSITION& pos);

// Hands the first instance-dungeon place led by the old leader to the new leader.
void ChangeFuBenLeaderID(DWORD oldLeader, DWORD newLeader);
