#pragma once
// The debug commands that drive requests to the game server and local test objects
// ("d_Test", "d_chat", "d_horse", "d_onlyrun", "d_beset", "d_Faction", "d_FactionMember"),
// their process-wide state and the wire records they send.

#include <cstdint>
#include <vector>

#include "win32/types.h"

class CConsoleParms;

// The test state.
extern int32_t g_nTestChatChannel;     // 1
extern DWORD g_dwTestObjCRID;          // 0xFFFFFFFF: none
extern DWORD g_dwTestAction;           // 0
extern DWORD g_dwTestGhostNpcActorID;  // 0xFFFFFFFF until the first ghost request, then 401

// Runs debug command `id` of this family; 0.
int32_t RunTestConsoleCmd(uint32_t id, CConsoleParms* parms);

// The tag "d_chat" prints for a channel ("[当前]" ... "[军团]", else "[其他]").
const char16_t* GetTestChatChannelTag(int32_t channel);

// The item type text of an item id (at most 100 characters with the terminator).
void GetItemTypeText(int32_t itemID, char16_t* text);
// The same for a UI item type.
const char16_t* GetItemTypeTextOfType(int32_t type);

// Wire records.
inline constexpr WORD TESTMSG_CHAT_LINE = 4223;
inline constexpr WORD TESTMSG_TRADE_REQUEST = 4235;
inline constexpr WORD TESTMSG_LEVEL_UP = 4274;
inline constexpr WORD TESTMSG_CHAT_CHANNEL = 4255;
inline constexpr WORD TESTMSG_ONLY_RUN = 4303;
inline constexpr WORD TESTMSG_HORSE_OFF = 4372;
inline constexpr WORD TESTMSG_HORSE_ON = 4376;
inline constexpr WORD TESTMSG_SOCKETING = 4378;
inline constexpr WORD TESTMSG_FACTION = 18150;

// The chat line of a channel: for channel 5 a u32 of all bits first; then the name's byte
// length with its terminator (u16), two u32 of all bits, the name and the text, both UTF-16
// and terminated.
std::vector<BYTE> BuildTestChatLine(int32_t channel, const char16_t* name, const char16_t* text);
// A faction request of a kind (0 create, 1 delete, 3 list, 1000 join, 1001 leave, 1002
// members): its size and fields; empty for another kind.
std::vector<BYTE> BuildTestFactionRecord(WORD kind, DWORD factionID, const char16_t* factionName, DWORD playerID,
                                         const char16_t* playerName);
