#pragma once
// System messages: client requests checked by run mode and module state, packed and queued
// for the network client; and the sends of a server host to its clients.

#include <cstdint>

#include "system/core/FIFOMsgList.h"
#include "win32/types.h"

// Packs waiting to be sent, oldest first.
extern CFIFOMsgList g_SysMsgQueue;

// Queues the message as one small pack of the client pool. E_FAIL when it may not be sent
// now (reported) or no pack can be made (a body over 474 bytes, not reported).
HRESULT SYS_Message(WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size);

// Server host: through gpKVCmdCentral. E_FAIL without it or for client -1.
HRESULT SendMessageToClient(int clientID, WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size);
HRESULT SendMessageToAllClient(WORD id, WORD param1, WORD param2, WORD param3, const void* body, WORD size);

// How a player entered its room; the create message carries it as parameter 2.
enum ENUM_ENTERROOM_FROM_MODE : int32_t
{
    ENTERROOM_FROM_NORMAL = 0,
    // A change after which the player's arrival is handled for five rounds.
    ENTERROOM_FROM_WATCHED = 2,
};

// To the clients of the player objects (type 1150) within `range` of the object on its
// map whose update-needed flag is set; same-scene-only skips those whose client scene is
// another, include-self 0 skips the object. S_OK once searched.
HRESULT SendMessageToClientByArea(DWORD crid, float range, WORD id, WORD param1, WORD param2, WORD param3,
                                  const void* body, WORD size, int bIncludeSelf, int bSameSceneOnly);
// To every player object of the scene; E_FAIL without scene id, scene manager or scene.
HRESULT SendMessageToClientByScene(DWORD sceneID, WORD id, WORD param1, WORD param2, WORD param3, const void* body,
                                   WORD size);

// The object messages: create 12102, activate 12107 (CRID, table id, init data) and
// destroy 12104 (CRID). The by-area forms reach the object's own client, then every
// notified player whose client is ready. Not re-entrant (one body buffer per function).
HRESULT SendCreateObjMessageToClient(DWORD crid, int clientID);
HRESULT SendCreateObjMessageToClientByArea(DWORD crid, ENUM_ENTERROOM_FROM_MODE mode);
HRESULT SendActiveObjMessageToClient(DWORD crid, int clientID, DWORD playerID);
HRESULT SendActiveObjMessageToClientByArea(DWORD crid);
// Scope 1: the players of the object's instance scene; -1: all clients; else the object's
// own client and its notified players (S_OK).
HRESULT SendDestroyObjMessageToClient(DWORD crid, int param1, int scope);

// A system-message record, copied whole; nothing reads its fields.
struct SMirvaneSysMsg
{
    BYTE data[520];
};
static_assert(sizeof(SMirvaneSysMsg) == 520);
