#pragma once
// The program's console vocabulary: the commands it registers with their ids, and the
// id ranges of the global data's handlers.

#include <cstdint>

struct SConsoleCommandName
{
    const char16_t* name;
    uint32_t id;
};

// The 112 commands, in id order.
inline constexpr int CONSOLE_COMMAND_COUNT = 112;
extern const SConsoleCommandName g_ConsoleCommands[CONSOLE_COMMAND_COUNT];

// Ids of the commands that the handlers of this folder test for by name.
enum ENUM_CONSOLE_CMD : uint32_t
{
    CCMD_G_LOGICFPSLIMIT = 68,
    CCMD_G_FPSLIMIT = 69,
    CCMD_G_NETFPSLIMIT = 70,
    CCMD_G_CLEARANCEC = 71,
    CCMD_G_CLEARANCES = 72,
    CCMD_G_GAMESPEED = 73,
    CCMD_G_QUIT = 74,
    CCMD_G_EXIT = 75,
    CCMD_D_LISTMAP = 105,
    CCMD_D_LISTACTOR = 106,
    CCMD_D_OUTFROMBODY = 107,
    CCMD_D_VIDEOMEMORY = 108,
    CCMD_D_MEMORY = 109,
    CCMD_D_TEXTMEMORY = 110,
    CCMD_D_MEMORYTRACE = 111,
    CCMD_D_MEMORYUSEINFO = 112,
    CCMD_D_SCREENSHOT = 113,
    CCMD_D_SETEQUIPMENTSHAPEID = 114,
    CCMD_D_TEST = 115,
    CCMD_D_CHAT = 116,
    CCMD_D_VERSION = 117,
    CCMD_D_TERRAINTEXCACHE = 118,
    CCMD_D_HORSE = 119,
    CCMD_D_ONLYRUN = 120,
    CCMD_D_BESET = 121,
    CCMD_D_GETOBJINFO = 122,
    CCMD_D_FACTION = 123,
    CCMD_D_FACTIONMEMBER = 124,
    CCMD_MEMORY = 125,
    CCMD_D_NUMSCENEOBJS = 126,
    CCMD_E_MOVEITEMTO = 128,
    CCMD_E_USEITEM = 129,
    CCMD_E_SETSKILLPOS = 130,
    CCMD_E_USESKILL = 131,
    CCMD_GM_LINE = 132,
};
