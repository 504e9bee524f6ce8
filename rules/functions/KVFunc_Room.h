#pragma once
// Scene questions answered by the online scene table and the host.

#include "win32/types.h"

// The host query for a scene's attribute record: {scene ID, address of a pointer preset to
// null (two words, low half first)}; the host points it at the scene's SSceneAttrib.
inline constexpr WORD KV_MSG_GET_SCENE_ATTRIB = 1098;

// 1 when the online scene table exists and names a server for the scene, else 0.
int IsSceneExistInServer(DWORD dwSceneID);
// The country of the scene's attribute record; -1 for scene 0xFFFFFFFF, without a host,
// or when the host gives no record.
int GetCountryIDBySceneID(DWORD dwSceneID);
// This server's scene, cached: while the cache holds -1, the first room of the room list
// whose attribute 1 is not -1 sets it. -1 when no room qualifies.
DWORD GetFirstRoomSceneID();
// Forgets the cached scene (a new world).
void ResetFirstRoomSceneID();

class CKVObject;
class CKVRoom;
struct StructCreatePara;

// The first room of the room list whose attribute 1 is the scene, or null.
CKVRoom* FindRoomBySceneID(DWORD sceneID);
// A building's state of the scene to the host (message 1083 {scene, building, state,
// value}); "UpdateBuildingState() para error" for scene -1 or state -1.
void UpdateBuildingState(DWORD sceneID, int buildingID, int state, int value);
// Places one object of the index in the room of the scene (SetObjectInRoomEx of the room,
// delayed when delay is above 0, then null). No room: reported, null.
CKVObject* SetObjectInRoomEx(DWORD sceneID, const char* index, float x, float y, float z, float direction, int delay,
                             const StructCreatePara* createPara);

class CKVPlayer;

// The host message that moves a person: {x, y (floats), CRID}.
inline constexpr WORD KV_MSG_SET_POS = 1024;

// The first room whose index (case counts) or alias equals the text; null otherwise.
CKVRoom* FindRoomByIndex(const char* index);
CKVRoom* FindRoomByAlias(const char* alias);
// Null for scene -1, else the operator manager's room of the scene.
CKVRoom* GetKvRoomBySceneID(DWORD sceneID);
// Attribute 1 of the room; a null room is reported, -1.
int GetSceneIDByRoom(const CKVRoom* room);
// The room of the scene (sceneID not 0) or of the exact index, created on first use: an index
// with '#' is a copy and needs a scene ID of 1000 or more, otherwise the scene library names
// the scene (sceneID instead when that scene is a copy scene). Null after a reported empty index, or when nothing could
// be made.
CKVRoom* LoadRoom(CKVPlayer* player, const char* index, DWORD sceneID);
// A default room's index into out (64 bytes, cut to fit): the first listed room whose home-land
// flag is homeLand (with searchAll 0 the first room whatever its flag); else the name of the
// first prepared template whose words are (0, nonzero), then (0, 111), then (0, any); else,
// with searchAll set, the search again with searchAll 0. 1 when found, else 0; a2 is not read.
int FindDefaultRoom(char* out, int a2, int homeLand, int searchAll);
// Switches the spawners of the scene's room by area (-1 every area), type (empty every
// type) and state (0 off, 1 on, 2 on and off again by itself): 1; 0 after a reported error.
int SetReflushMonsterState(DWORD sceneID, int areaID, const char* monsterType, int state, int value);
// Registers the room's scene under the duplicate-scene index.
void SetDuplicateRoomIndex(unsigned int index, const CKVRoom* room);
// Host message 1024 moving the person to (x, y); nothing for null or without a host.
void SetPosForPerson(const CKVObject* person, float x, float y);
