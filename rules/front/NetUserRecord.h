#pragma once
// SNetUserRecord: the host's record of one client connection, handed out by
// ICmdCentral::GetClientConnection. The host owns it and may keep more behind these
// fields; the library reads and writes only these.

#include <cstdint>

#include "win32/types.h"

struct SNetUserRecord
{
    DWORD dwUserID = 0xFFFFFFFFu;    // the account ID
    DWORD dwGlobalID = 0xFFFFFFFFu;  // the character's global ID
    // Set by the host when the connection comes through it (bit 3) and replaces the IDs
    // (bit 4) with the two below; the nation goes with bit 3.
    BYTE byFlags = 0;
    int32_t nNation = -1;
    DWORD dwNewGlobalID = 0xFFFFFFFFu;
    DWORD dwNewUserID = 0xFFFFFFFFu;
    // The 16-byte title field and the word behind it: eight characters and a terminator.
    char16_t wszTitle[9] = {};
    BYTE byTitleKind = 0;
    // Set to 2 when the title changed.
    BYTE byChangeMarker = 0;
    // Filled by the host for a character's soldier: whether the character is played by a bot
    // and its ID card.
    BYTE byBot = 0;
    DWORD dwIDCard = 0xFFFFFFFFu;
};
