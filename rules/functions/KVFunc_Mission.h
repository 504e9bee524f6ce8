#pragma once
// Mission questions about a player and the change of a mission's value.

class CKVObject;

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
// Sets the value and the information ID of the current record (-2 keeps a field): 1; -1 for
// a non-player. The player's client is not told yet.
int EditMissionValue(CKVObject* player, int missionID, int value, int infoID, int notify);
