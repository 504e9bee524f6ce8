#pragma once
// Small player rules: lookups for scripts and the host, praise titles, binding, ghost jars,
// emptying a panel and positioning objects through the host.

#include "win32/types.h"

class CKVPerson;
class CKVPlayer;
namespace competition
{
struct SPlayerInfo;
}

CKVPlayer* GetKVPlayerByID(int crid);
// The spouse when he is on this server; null without a spouse (-1) or player.
CKVPlayer* GetSpousePlayer(CKVPlayer* player);
// The person or player of that alias in the scene's room; null for anything else.
CKVPerson* FindPersonByAlias(const char* alias, DWORD sceneID);
// The player count of this server's room of the scene; 0 without it.
int GetPlayerNumberBySceneID(DWORD sceneID);
// The first listed player whose network ID is not netID; null when none.
CKVPlayer* FindOtherPlayer(int netID);
// The praise title with its effect given or taken (nothing for null or -1).
void LGC_GivePraise(CKVPlayer* player, DWORD praise);
void LGC_DeletePraise(CKVPlayer* player, DWORD praise);
// Binds the item (2) of the online player with that global ID and resends his bag.
void SetItemBindPlayer(CKVPlayer* player, int globalID, int item);
// A ghost jar of that Excel ID holding `ghosts` into the bags: 1, else 0 (the item destroyed).
int GivePlayerGhostPot(CKVPlayer* player, int excelID, unsigned ghosts);
// Empties the panel of the code (0-10) with a lost-item line per item: the number of objects
// it held, -1 for another code.
int KVCmd_DelPlayerPanelItem(CKVPlayer* player, int code);
// Host message 1024 {object ID, x, y}: the host's result.
int SetKVObjPos(DWORD objectID, float x, float y);
// 1 while the city battle allows its equipment (the first hour), else 0.
int IsHaveCityEquid();

// ---- the competition hall ----
// The player enters the hall (the manager's answer; -1 without a competition manager).
int EnterCompetitionHall(CKVPlayer* player);
// The player's competitor moves to state 10 (left); nothing when he is none.
void LeaveCompetitionHall(CKVPlayer* player);
// A copy of the player's competitor record in one shared record that the next call
// overwrites; null for a null player or one who is no competitor.
const competition::SPlayerInfo* FindPlayerCompetitionData(const CKVPlayer* player);
