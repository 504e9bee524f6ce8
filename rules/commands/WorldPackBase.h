#pragma once
// SWorldPackBase: the 16-byte head of a pack that travels between game servers through the
// world server, followed by its body. The client records that the command central sends to
// one player through the world server use the same head.

#include <cstddef>

#include "win32/types.h"

#pragma pack(push, 1)
struct SWorldPackBase
{
    DWORD dwGSIP = 0;       // the sending game server (GetGSIP)
    DWORD dwParam = 0;      // reserved in world packs; the caller's value in client records
    WORD wCommand = 0;      // world pack command, or client record kind
    WORD wLength = 0;       // body bytes (of this piece)
    WORD wIndex = 0;        // 0, or the piece index of a client record
    WORD wTotalLength = 0;  // body bytes (of all pieces)
};
#pragma pack(pop)

static_assert(sizeof(SWorldPackBase) == 16);
static_assert(offsetof(SWorldPackBase, dwParam) == 4 && offsetof(SWorldPackBase, wCommand) == 8 &&
              offsetof(SWorldPackBase, wLength) == 10 && offsetof(SWorldPackBase, wIndex) == 12 &&
              offsetof(SWorldPackBase, wTotalLength) == 14);
