#pragma once
// Conversions between chat lines and the bytes that carry them (no trailing length word).
// Kept as part of the base library's interface: nothing in the program calls it; only its tests
// reach it.

#include <cstdint>

#include "win32/types.h"

inline constexpr int CHAT_PACK_MAX_SIZE = 400;  // longest client line FormChatToPack makes

// Builds a client line of `wChannel` with `pChatName` and `pText` (`pText2` is not used) into
// `pDest` (room for 400 bytes) and sets `*pLen`. 1, or 0 when the line is refused or longer
// than 400 bytes (nothing written then).
int FormChatToPack(void* pDest, int* pLen, WORD wChannel, const char16_t* pText, const char16_t* pText2,
                   const char16_t* pChatName);

// Reads a server line from `nLen` bytes at `pData`. On success copies out the channel, the
// text (at most 240 units into `pText`), its byte length, the sender name (at most 20 units
// into `pName`), its byte length and the second sender id, and returns 1; null outputs are
// skipped. 0 for a refused or short line.
int FormPackToChat(const void* pData, int nLen, WORD* pChannel, char16_t* pText, WORD* pTextLen, char16_t* pName,
                   WORD* pNameLen, DWORD* pSenderID);
