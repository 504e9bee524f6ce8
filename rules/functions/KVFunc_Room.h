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
