#pragma once
// Loading the skill tables at start-up and releasing them at shutdown.
//
// Each table is read from root + "data\" + name + ".Bin" (binary switch of the data tables
// on) or ".txt" (off), the name first passed through `mapName` when one is given. Tables are
// read in the order damage, attack, unit, skill, so that each row can link the rows below it.
// A read fails when its result is negative or it leaves the table unloaded: that gives one
// "Read Excel table failed <%s>!" (0xE0010001) with the full path, the table is left empty,
// and loading goes on. The skill manager must exist.

#include <string>
#include <vector>

// Maps a table's base name to the name to load (for example the new-table map); null or a
// null result keeps the name.
using SkillTableNameMap = const char* (*)(const char* name);

// The client's load: the four skill tables; the poison and skill-limit tables are emptied.
// Returns the number of failed reads (0 when all four were read).
int ReadClientNewSkillExcelTable(const char* rootPath, SkillTableNameMap mapName = nullptr);

// A server's load: the four skill tables, then "poison" into the manager's poison entries
// and "Skill_Limit" into its limit lists (both side tables are emptied again afterwards).
// Returns the number of failed reads of the six (0 when all were read).
int ReadNewSkillExcelTable(const char* rootPath, SkillTableNameMap mapName = nullptr);

// The files either load reads, in its order (`server` for ReadNewSkillExcelTable), appended
// to `paths`.
void SkillTablePaths(const char* rootPath, SkillTableNameMap mapName, bool server, std::vector<std::string>& paths);

// Shutdown: empties the poison and skill-limit tables, and empties the skill manager's
// tables, poison entries and limit lists before the object list deletes the skill rows.
void ReleaseSkillTables();
