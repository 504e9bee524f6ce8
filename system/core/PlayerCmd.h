#pragma once
// A game server host hands over the game commands that a player's client sent. The message:
// command id (u32), CRID of the acting player object (u32), then the command's parameter
// words; only a short list of commands with their exact parameter sizes is taken.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests and a fuzz target reach it.

#include "win32/types.h"

// The command of a player's client, routed to the player's receiver through the command
// centre. E_FAIL when refused (a short message, another object's CRID, an id or size not
// taken, a store-box request still open for 167, a checked move onto a place the player cannot
// go); 1 for 212 when checking and the player has no receiver; otherwise 0.
//
// With `bCheck` set a move (112) is clamped into the map, written back into `pMsg`, and must
// end on a unit the player's move mode passes. With `bCheck` 0 the destination is passed on
// unchecked: a host must pass 1 for anything a client sent.
//
// A move that ends on an open map link becomes a move to the link (to the map's edge on the
// line to the destination for a direct link) followed by the map-link command 130. Not
// reentrant: the command records are shared by every call.
HRESULT ReceivePlayerCmd(DWORD dwPlayerCRID, void* pMsg, DWORD dwSize, int bCheck);
