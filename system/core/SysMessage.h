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

// A system-message record, copied whole; nothing reads its fields.
struct SMirvaneSysMsg
{
    BYTE data[520];
};
static_assert(sizeof(SMirvaneSysMsg) == 520);
