#pragma once
// Births: objects put into rooms and announced to the host (items on the ground, monsters,
// placed persons), delayed placements, dead objects handed to their room, and subtrees
// destroyed by alias. Without a host most of them do nothing.

#include "win32/types.h"

class CKVObject;
class CKVPlayer;
class CKVRoom;
struct StructCreatePara;

// Host messages of births.
inline constexpr WORD KV_MSG_OBJECT_CREATED = 1002;
inline constexpr WORD KV_MSG_OBJECT_BORN = 1003;
inline constexpr WORD KV_MSG_OBJECT_DIED = 1004;
inline constexpr WORD KV_MSG_OBJECT_ENTERED = 1005;
inline constexpr WORD KV_MSG_OBJECT_PLACED = 1008;
inline constexpr WORD KV_MSG_SUMMON_APPEARED = 1037;

// Makes the object a child of the room with attribute 4 the current tick, then 1003 and
// 1008 {object, holder, scene, 1.0}: 1, or 0 when any pointer is null.
int BirthObject(CKVObject* room, CKVObject* holder, CKVObject* object);

// Places one object of the index in the room at once (1002, then 1005 with enter mode 3):
// the object, or null. A person whose row gives no model number (attribute 31 = -1) is
// reported and freed.
CKVObject* SetObjectInRoomEx(CKVRoom* room, const char* index, float x, float y, float z, float direction,
                             const StructCreatePara* createPara);
// The same at once for a delay of 0 or less; otherwise the placement is queued with the
// operator manager (without creation parameters) and null returned.
CKVObject* SetObjectInRoomEx(CKVRoom* room, const char* index, float x, float y, float z, float direction, int delay,
                             const StructCreatePara* createPara);
// A monster master's spawn: the person of the index in spawn group `group`, announced with
// enter mode 2 and the words group, mode, b, a, 1. Null when nothing placeable was made.
CKVObject* SetObjectInRoom(CKVRoom* room, const char* index, int group, int mode, int a, int b,
                           const StructCreatePara* createPara);

// Hands the object to its room's dead list for `time`: 1; -1 for a null object, a time of 0
// or less, or a parent that is no listed room.
int AddDeadObj(CKVObject* object, int time);
// Takes the NPC ghosts off the player: UndoGhostOnMe (1, 1); 0 for null.
int NPCUndoGhost(CKVPlayer* player);
// Destroys up to `count` objects found by alias under the room, each with its subtree; a
// player found is warned of and ends the search (players are never destroyed here).
void DelObjectFromRoom(CKVObject* room, const char* alias, int count);
// Destroys every child of the object that is no person or player, with its own subtree; a
// player is warned of and keeps its children.
void ClearChildAll(CKVObject* object);
