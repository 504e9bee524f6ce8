#pragma once
// What travels inside transport packets: ids, game packs and fragments, little-endian.
//
// A data packet (kind 0) carries a run of whole game packs; a command packet (kind 1) carries
// one login-layer command: word 0 its id, words 1 to 3 its parameters, data behind the header.

#include <cstddef>
#include <cstdint>

#include "base/packs/PackHeader.h"
#include "dorvel/MPack.h"
#include "win32/types.h"

inline constexpr WORD NET_PACKET_DATA = 0;
inline constexpr WORD NET_PACKET_COMMAND = 1;

// Word 0 of a data packet while the character id is unset.
inline constexpr WORD NET_CHARACTER_WORD_UNSET = 0xFFFF;

// Game packs received in data packets: total length 10 to 488, header included.
inline constexpr uint32_t NET_PACK_MIN_LENGTH = HPACK_HEADER_SIZE;
inline constexpr uint32_t NET_PACK_MAX_LENGTH = HPACK_BUFFER_SIZE;

// Ways of a received game pack by its message id.
inline constexpr WORD NET_FRAGMENT_FIRST_ID = 20000;
inline constexpr WORD NET_FRAGMENT_LAST_ID = 20010;
inline constexpr WORD NET_MAP_FIRST_ID = 12001;
inline constexpr WORD NET_MAP_LAST_ID = 12999;

// The timed ping: the client's 2109 with 12 data bytes, the server's echo 13369 and the
// server-time pack 13299.
inline constexpr WORD NET_MSG_PING = 2109;
inline constexpr WORD NET_MSG_PING_ECHO = 13369;
inline constexpr WORD NET_MSG_SERVER_TIME = 13299;
// The game server's version, and a line for the console.
inline constexpr WORD NET_MSG_SERVER_VERSION = 13323;
inline constexpr WORD NET_MSG_CONSOLE_TEXT = 13172;
// The game pack that the enter-game reply becomes.
inline constexpr WORD NET_MSG_ENTER_GAME = 13014;
// The leave-game request; its first word 1 leaves for character select, 2 quits.
inline constexpr WORD NET_MSG_LEAVE_GAME = 4203;
inline constexpr WORD NET_LEAVE_TO_SELECT = 1;

#pragma pack(push, 1)
// Every fragment starts so; kind 0 first, 2 last, others a middle piece.
struct SNetFragmentHeader
{
    WORD wLength;
    WORD wFragmentID;
    WORD wKind;
    WORD wKey1;
    WORD wKey2;
};
// What a first fragment carries behind its header: the joined message's header words and its
// data length (+10 gives the joined message's capacity).
struct SNetFragmentFirst
{
    WORD wMsgID;
    WORD wPara[3];
    WORD wDataLength;
};
#pragma pack(pop)

static_assert(sizeof(SNetFragmentHeader) == 10 && offsetof(SNetFragmentHeader, wKind) == 4 &&
              offsetof(SNetFragmentHeader, wKey2) == 8);
static_assert(sizeof(SNetFragmentFirst) == 10 && offsetof(SNetFragmentFirst, wDataLength) == 8);

inline constexpr WORD NET_FRAGMENT_KIND_FIRST = 0;
inline constexpr WORD NET_FRAGMENT_KIND_LAST = 2;
inline constexpr uint32_t NET_FRAGMENT_MAX_CAPACITY = 48800;

// Login-layer commands the client sends.
enum ENetCommand : WORD
{
    NMC_APPLYUSER = 200,
    NMC_LOGIN = 201,
    NMC_LOGOUT = 202,
    NMC_LISTCHARACTER = 203,
    NMC_ENTERGAME = 204,
    NMC_CREATECHARACTER = 205,
    NMC_DELETECHARACTER = 206,
    NMC_QUERY_SCENARIO = 207,
    NMC_SYS_ENACTIVE_ADMINISTRATOR = 500,
    NMC_SYS_BROADCAST = 501,
    NMC_SYS_FORBID = 502,
    NMC_SYS_KICKUSER = 503,
    NMC_SYS_KICKCHARACTER = 504,
    NMC_SYS_FORBID_CHAR = 505,
    NMC_SYS_QUERY = 510,
    NMC_SYS_QUERY_USER = 511,
    NMC_SYS_QUERY_CHARACTER = 512,
    NMC_SYS_QUERY_GAMESERVER = 513,
    NMC_SYS_OPENSCENARIO = 514,
    NMC_SYS_CLOSESCENARIO = 515,
};

// Replies the client receives.
enum ENetReply : WORD
{
    NMC_LOGIN_RETURN = 0,
    NMC_LOGOUT_RETURN = 1,
    NMC_LISTCHARACTER_RETURN = 2,
    NMC_CREATECHARACTER_RETURN = 3,
    NMC_DELETECHARACTER_RETURN = 4,
    NMC_ENTERGAME_RETURN = 5,
    NMC_LEAVEGAME_RETURN = 6,
    NMC_CLIENT_BROADCAST = 7,
    NMC_QUERY_SCENARIO_RETURN = 8,
    NMC_CREDIT_WARNING = 10,
    NMC_SELECT_DATA = 12,
    NMC_FORCED_OFF = 13,
    NMC_INFO_SHORTOFCREDITS = 104,
    NMC_APPLYUSER_RETURN = 105,
    NMC_FORCE_LOGOUT = 321,
    NMC_APPLYUSER_RETURN2 = 518,
    NMC_SYS_ENACTIVE_ADMINISTRATOR_RETURN = 701,
    NMC_SYS_QUERY_RETURN = 710,
    NMC_SYS_QUERY_USER_RETURN = 711,
    NMC_SYS_QUERY_CHARACTER_RETURN = 712,
    NMC_SYS_QUERY_GAMESERVER_RETURN = 713,
    NMC_SYS_KICKUSER_RETURN = 714,
    NMC_SYS_KICKCHARACTER_RETURN = 715,
};

// Little-endian reads that stay inside `len` bytes: 0 past the end.
inline uint32_t NetReadU32(const BYTE* data, int len, int at)
{
    if (!data || at < 0 || at + 4 > len) return 0;
    return uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 |
           uint32_t{data[at + 3]} << 24;
}
inline uint16_t NetReadU16(const BYTE* data, int len, int at)
{
    if (!data || at < 0 || at + 2 > len) return 0;
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}
