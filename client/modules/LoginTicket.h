#pragma once
// The login block of command 201 and the launcher's ticket that fills it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "win32/types.h"

#pragma pack(push, 1)
struct SLoginBlock
{
    uint8_t byUserName[40];   // 20 UTF-16 characters
    char szDigest[34];        // MD5 text of the password or the decoded ticket
    uint32_t dwTicketNumber;  // launcher token 8; 0 without a launcher
    char szToken9[8];
    char szToken10[16];
    char szToken11[16];
    uint16_t wVersion2;  // the client file version's second 16-bit word
    uint16_t wVersion1;  // and its first
};
#pragma pack(pop)
static_assert(sizeof(SLoginBlock) == 122 && offsetof(SLoginBlock, szDigest) == 40 &&
              offsetof(SLoginBlock, dwTicketNumber) == 74 && offsetof(SLoginBlock, szToken9) == 78 &&
              offsetof(SLoginBlock, szToken10) == 86 && offsetof(SLoginBlock, szToken11) == 102 &&
              offsetof(SLoginBlock, wVersion2) == 118 && offsetof(SLoginBlock, wVersion1) == 120);

// Size of the launcher key of the ticket: exactly 16 bytes.
inline constexpr size_t LOGIN_TICKET_KEY_SIZE = 16;

// 0-15 for "0"-"9", "a"-"f", "A"-"F"; 0 for every other character.
int LoginHexValue(char c);

// The 8-bit user name of a launcher token: four characters a byte, the first two its
// hexadecimal digits; a last group shorter than four characters is dropped.
std::string DecodeLoginUserName(const char* token);

// Stores a wide user name (at most 20 characters, the rest zero) in the block.
void SetLoginBlockUserName(SLoginBlock& block, const char16_t* name);

// Decodes the launcher's key token and ticket with the 16-byte launcher key and writes the
// MD5 text of the decoded ticket text into the block's digest field. Tokens of any length
// are read within their bounds.
void DecodeLoginTicket(SLoginBlock& block, const char* keyToken, const char* ticket,
                       const uint8_t (&launcherKey)[LOGIN_TICKET_KEY_SIZE]);

// The digest field becomes the MD5 text of `text` (at most 34 bytes of it are digested).
void SetLoginBlockDigest(SLoginBlock& block, const char* text);

// Copies at most `size` characters of `token` into a block field, zero-filling the rest.
void CopyLoginToken(char* field, size_t size, const char* token);

// The text of a refused login's code: the text id of the table, 0 for a code it lacks.
uint32_t LoginErrorTextId(int code);
// The whole message of a refused login: the table's text, or text 7003 with the code.
std::u16string LoginErrorText(int code);

// Text ids of the login screen.
inline constexpr uint32_t LOGIN_TEXT_CONNECT_FAILED = 15528;
inline constexpr uint32_t LOGIN_TEXT_FAILED = 15529;
inline constexpr uint32_t LOGIN_TEXT_WAITING = 15531;
inline constexpr uint32_t LOGIN_TEXT_REPLY_91 = 15534;
inline constexpr uint32_t LOGIN_TEXT_REPLY_OTHER = 15535;
inline constexpr uint32_t LOGIN_TEXT_TIMEOUT = 32960;
inline constexpr uint32_t LOGIN_TEXT_UNKNOWN_ERROR = 7003;
inline constexpr DWORD LOGIN_TIMEOUT_MS = 60000;

// The status line's text: the time-out once a login was sent more than 60000 ms ago, else
// the failure, else the waiting text.
uint32_t LoginStatusTextId(uint32_t loginsSent, DWORD lastLoginTick, DWORD now, int failed);
