#pragma once
// Mission questions about a player and the change of a mission's value.

#include <cstdint>

#include "win32/types.h"

class CKVObject;
class CKVPlayer;
class CKVAttributeMission;

// The completed flag of the player's current record of the mission; 1 when only a finished
// record exists; 0 without a record; -1 for null or an object that is not a player.
int IsMissionComplete(const CKVObject* player, int missionID);
// 1 when a mission of ID 1 or more is in either list; 0 otherwise and for a non-player.
int IsHaveMission(const CKVObject* player, int missionID);
// 1 when any ID of fromID..toID is a mission of the player's (IDs from 1).
int IsHaveMission(const CKVObject* player, int fromID, int toID);
// The value of the mission in the list (0 current, else finished); -1 without a record or
// for a non-player.
int GetPersonMissionValue(const CKVObject* player, int missionID, int list);
// Sets the value and the information ID of the current record (-2 keeps a field) and sends
// its update pack: 1; -1 for a non-player. Mission 20000 then updates the honour ranking
// (CHonorMission::CheckHonorData) while its manager exists; so does AddMission.
int EditMissionValue(CKVObject* player, int missionID, int value, int infoID, int notify);

// Mission update pack body: nine words and up to 16 display values.
inline constexpr int MISSION_PACK_HEAD_WORDS = 9;
inline constexpr int MISSION_PACK_MAX_VALUES = 16;
// Display values the player may fill.
inline constexpr int MISSION_PLACEHOLDER_VALUES = 32;
inline constexpr int HONOR_MISSION_ID = 20000;

// Writes the update record of the mission (operation 0 changed, 1 deleted) into `words`
// (room for 9 + 16): its word count, or 0 for a mission never shown (name ID -1).
int FillMissionPackWords(CKVPlayer* player, const CKVAttributeMission& mission, int operation, uint32_t* words);
// Pack 13364 {1, 0 or 0xFFFF by `notify`, 0xFFFF} with the record; nothing for name ID -1.
void SendMissionUpdatePack(CKVPlayer* player, const CKVAttributeMission& mission, int operation, int notify);

// A new current record (value c, name ID a, information ID b) started today and announced;
// one held already is deleted first: 1, or -1.
int AddMission(CKVObject* player, int missionID, int a, int b, int c, int notify);
// `which` 1 both lists (finished first), 2 current, 3 finished: 1 when a record was deleted
// (with a delete pack), 0 when `onlyUserDeletable` refused, -1 otherwise.
int DelMission(CKVObject* player, int missionID, int notify, int which, int onlyUserDeletable);
// The current record completed today (information ID unless -2), announced and moved to the
// finished list: 1, or -1.
int CompleteMission(CKVObject* player, int missionID, int infoID, int notify);
int GetCurMissonValue(CKVObject* player, int missionID);
// The update pack of the current record, or with `alsoFinished` of the finished one: 1, or -1.
int UpdateMission(CKVObject* player, int missionID, int notify, int alsoFinished);
// UpdateMission for every player directly in the room of the scene: 1, -1 without room.
int UpdateAllMission(DWORD sceneID, int missionID, int notify, int alsoFinished);
// The user-may-delete flag of the record (current first): 1; 0 without player or record.
int SetMissionUserDel(CKVObject* player, int missionID, int allow);
// Item types of the current record: counts below 1 remove their type: 1, or -1.
int EditToItemMission(CKVObject* player, int missionID, const int* itemTypes, const int* counts, int n, int unused);
int IsCanMissionUserDel(CKVObject* player, int missionID);
// Size of the current list; 0 for a non-player.
int GetMissionNumber(CKVObject* player);
int GetPersonMissionInfo(CKVObject* player, int a, int b, char* text, int length);
// The reward list, in viewing or talking state only: state 6, then the operator manager's
// mission prize list (CKVOperatorMng::SendMissionPrizeList); -1 when refused (logged), else 1.
int GetPlayerMissionPrizeList(CKVObject* player, CKVObject* npc);
// Pack 13545 with the five words: 1, or -1.
int OpenRewardMissionPanel(CKVObject* player, int a, int b, int c, int d, int e);

// Reward missions. 1 when a prize waits for the player: for type -1, 11 or 12 on the team's
// mission (state 2, or a ring mission with rings not yet paid); for type 10 or 13 on the
// player's own mission of that type (state 2, or rings not yet paid). Else 0, also for null.
int IsHaveFinishedRewardMission(CKVObject* player, int type);
// CKVOperatorMng::DoFinishRewardMission; 0 for null or without the operator manager.
int FinishRewardMission(CKVObject* player);
// The type of the player's first reward mission; -1 for none or null.
int GetRewardMissionType(CKVObject* player);
// 1 when the player holds a reward mission that is not finished; 0 otherwise and for null.
int IsPlayerHaveRewardMission(CKVObject* player);
