#pragma once
// Moving rules objects between parents: the low-level move with the leave, accept and
// belong hooks of the objects involved, the warning of a move no rule should make, and a
// player's change of room.

#include <cstdint>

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

// Enter-mode words a mode carries: 3, 3, 4, 8 for modes 0-3, else 0.
int EnterModeWordCount(int enterMode);
// Moves the player into the room of the index (a '#' copy takes copySceneID, at least 1000)
// or, with `remote`, hands it to the server of the scene (1034, 13739, 1029 with the
// destination record). 0 entered (1005, 1063), 1 handed over, 0x80004005 failed with the
// player left in the old room. An empty index leaves the room without entering another.
HRESULT ChangeRoom(CKVPlayer* player, const char* roomIndex, int remote, int enterMode, const SVariant32* data,
                   int fromMode, DWORD callerValue, DWORD copySceneID);
// ChangeRoom to the scene's room at a pin (mode 0, words a, b, c) after host query 1054;
// 0x80004005 for a scene without room index.
HRESULT ChangeRoomByPin(CKVPlayer* player, DWORD sceneID, int a, int b, int c);
// Sends the player to the scene at (x, y, z) (mode 3, words x, y, -1.0, z, 0, x, y,
// skipQuery): creates the scene on demand, takes the city battle's entry place, dissolves
// the player's team for a team-forbidding scene; 0x80004005 for a scene without room index.
HRESULT ChangeRoomEx(CKVPlayer* player, DWORD sceneID, float x, float y, float z, int skipQuery, int callerValue);
// The end of a server-change save: the player (object ID in record[0]) gets message 1055 in
// scope 11 with {value, mode, mode words, object ID}. The record (player, value, mode, 8
// words, made with new[]) is freed here.
void OnChangeRoomSaveDone(int32_t* record);
// Makes numbered resurrection point `point` of the scene the player's primary point (host
// query 1047 {scene, point, addresses of the answer, x and y}): 1 when the host answers 1,
// or answers -1 with `keep` (the pair is kept as pending); else 0, also for no player,
// scene -1 or a negative point.
int SetResurrectPoint(CKVPlayer* player, DWORD sceneID, int point, int keep);
// SetBakResurrectInfo (player, scene, x, y, 0, 1): 1 when it answered 1, else 0.
int SetDirectResurrectPoint(CKVPlayer* player, DWORD sceneID, float x, float y);
