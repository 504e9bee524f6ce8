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
// This server's scene: attribute 1 of the first room of the room list; -1 without a room.
DWORD GetFirstRoomSceneID();

class CKVObject;
struct StructCreatePara;

// Places one object of the index in the room of the scene (attribute 1 of a person made
// there becomes the scene): the object, or null without a room (reported) or when nothing
// was made. Delayed placements come with the operator manager's delay list: a delay above 0
// places nothing yet (null). The host is told of the object by the object rules.
CKVObject* SetObjectInRoomEx(DWORD sceneID, const char* index, float x, float y, float z, float direction, int delay,
                             const StructCreatePara* createPara);
