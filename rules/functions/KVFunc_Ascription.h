#pragma once
// Moving rules objects between parents: the low-level move with the leave, accept and
// belong hooks of the objects involved, the warning of a move no rule should make, and a
// player's change of room.

#include "win32/types.h"

class CKVObject;
class CKVPlayer;
struct SVariant32;

// Deepest nesting of moves started from inside the hooks.
inline constexpr int KV_MAX_MOVE_DEPTH = 5;

// Moves the child under the parent (a null parent detaches it): 1, 0 when a hook refuses or
// the nesting limit is reached (both warned), -1 when the list cannot move it.
int MoveObjectWithoutNotifyGS(CKVObject* parent, CKVObject* child);
// 0 when the child is already under the parent, else MoveObjectWithoutNotifyGS.
int MoveObjectToParent(CKVObject* child, CKVObject* parent);
// Moves nothing: warns when a person, player or room is put under a person or player.
void MoveEx(CKVObject* child, CKVObject* parent, const char* text);

// Sends the player to the scene at (x, y, z) (enter mode 3, the words x, y, -1.0, z, 0, x, y,
// skipQuery): the room change of the logon steps with the scene's room index; 0x80004005
// for a null player or a scene without room index. Scene creation, the host's queries and
// the team rules of the scene are not made yet.
// Moves the player into the room of the index with the enter mode and its words, through
// the logon steps' room change; 0x80004005 for a null player or without that step.
HRESULT ChangeRoom(CKVPlayer* player, const char* roomIndex, int notLoaded, int enterMode, const SVariant32* data,
                   int fromMode, DWORD a, DWORD sceneID);
// Makes numbered revive point `point` of the scene the player's backup revive place (host
// query 1047 {scene, point, addresses of the answer, x and y}): 1 when the host answers 1,
// else 0; 0 for no player, scene -1 or a negative point.
int SetResurrectPoint(CKVPlayer* player, DWORD sceneID, int point, int keep);
HRESULT ChangeRoomEx(CKVPlayer* player, DWORD sceneID, float x, float y, float z, int skipQuery, int callerValue);
