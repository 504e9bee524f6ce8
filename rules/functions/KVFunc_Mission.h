#pragma once
// Mission questions about a player.

class CKVObject;

// The completed flag of the player's current record of the mission; 1 when only a finished
// record exists; 0 without a record; -1 for null or an object that is not a player.
int IsMissionComplete(const CKVObject* player, int missionID);
