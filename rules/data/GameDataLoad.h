#pragma once
// The two loads of the game data tables (client and game server) and their release. Each
// table is read from root path + "data\" + base name + ".bin" (".txt" while binary tables
// are off), the base name first passed through the new-table map. A table that cannot be
// read gives one "Read Excel table failed <%s>!" (0xE0010001) with its full path and is left
// empty; the load goes on. Main thread only; no lookup may run during a load.

#include <string>
#include <vector>

#include "base/records/SortTaskRecords.h"

inline constexpr int KV_PRESTIGE_LEVEL_COUNT = 8;

// Prestige levels 0 to 7 filled by the loads; element 0 keeps (0, 0, -1, -1, -1, -1).
extern SPrestigeLevelTableData g_PrestigeLevelData[KV_PRESTIGE_LEVEL_COUNT];

// The client's load (80 files after the four skill tables). Returns the number of reads
// that failed, skill tables included; 0 when every table was read.
int KV_OnInitClientPart();
// The game server's load (85 files after the six skill tables), with the hand-overs to the
// rules managers. Returns the number of failed reads as above.
int KV_OnInit();
// The files the client's load (`server` false) or the game server's reads, in the order it
// opens them (the server's optional recipe values last), appended to `paths`.
void KV_LoadFiles(bool server, std::vector<std::string>& paths);
// Empties every table the loads read and releases the skill tables, so that another load
// in the same process reads each table afresh.
void KV_OnFini();
