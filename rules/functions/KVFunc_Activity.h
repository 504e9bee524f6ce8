#pragma once
// Activity missions of players, recorded by the operator manager's ranking-mission database.

class CKVPlayer;

// Records the player's achieved activity mission (mission a, value b; keep rows e; c and d
// as the ordering and overwrite switches). False for a null player, without an operator
// manager or its database manager, or when the record is refused.
bool AchieveActivityMissoin(CKVPlayer* player, int a, int b, int c, int d, int e);
// Deletes the activity ranking of the mission.
void ClearActivityMissionResult(int kind);
// Counts `count` more purchases or achievements into the first value of the player's record
// of the content: 1, or 0 without the player, its activity manager or the record.
int UpdateActivityIofo(CKVPlayer* player, int contentID, int count);
