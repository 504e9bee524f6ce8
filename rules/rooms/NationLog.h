#pragma once
// The nation log of the nation room: the players that took part in a nation event with
// their nation and kill number, written at a fixed period to "PlayerNation.txt" in the
// server's data folder and read back after a restart.

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "win32/handle.h"
#include "win32/types.h"

// One player of the nation log.
struct SPrintPlayerInfo
{
    std::string strName;
    int nNationID = 0;  // 0, 1, 2; -1 when read back with another nation name
    int nKillNumber = 0;
    DWORD dwUserID = 0;
};

// Records by global ID.
using NationPlayerMap = std::map<DWORD, SPrintPlayerInfo>;

// The most bytes read back from the nation file.
inline constexpr size_t NATION_LOG_READ_SIZE = 8500;

// The nation's name: "魏国", "蜀国", "吴国", or "未知".
const char* NationLogNationName(int nation);
// The nation of a name: 0, 1, 2, or -1.
int NationLogNationOf(const std::string& name);
// The player rows of a nation file's text (after the line holding "KillNumber"): user ID,
// global ID, name, nation name, kill number, separated by whitespace. A row that does not
// parse ends the reading; an existing key keeps its record. The rows read.
int ReadNationLogRows(const std::string& text, NationPlayerMap& out);
// The file text: header with the date and flag, the title line and the rows of nations 0-2,
// CR LF line ends.
std::string ComposeNationLogText(int flag, const struct tm& date,
                                 const std::vector<std::pair<DWORD, SPrintPlayerInfo>>& rows);

// The nation log state of a room.
struct SRoomNationLog
{
    NationPlayerMap CurrentPlayers;
    std::ostringstream OutputText;
    NationPlayerMap FilePlayers;
    std::istringstream InputText;
    std::vector<std::pair<DWORD, SPrintPlayerInfo>> SortedPlayers;
    HANDLE hFile = INVALID_HANDLE_VALUE;
    std::string strPath;
    DWORD dwNationSceneID = 0xFFFFFFFFu;
    DWORD dwNationMissionID = 0xFFFFFFFFu;
    int nNationFlag = 0;
    int nWrittenFlag = 0;
    int nPeriod = 2;
    int nCounter = 0;
    std::unique_ptr<char[]> pReadBuffer;
    std::string strReadText;
};
