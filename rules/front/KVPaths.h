#pragma once
// The library's three folders and the map from old to new data-table names that
// "LoadNewExecl.cfg" gives. Set on the host's main thread before start-up; read without a
// lock afterwards.

#include <string>

#include "win32/types.h"

// Each folder holds at most 1023 characters; a longer path is cut.
inline constexpr int KV_PATH_SIZE = 1024;
inline constexpr int KV_SERVER_NAME_COUNT = 10;
inline constexpr int KV_EXCEL_NAME_COUNT = 30;
inline constexpr int KV_EXCEL_NAME_SIZE = 512;
// The new-table switch a client start-up sets; only 1 maps names.
inline constexpr int KV_NEW_EXCEL_CLIENT = 1020;

// Null: nothing. Else the resource path, and the root path through KV_SetRootPath.
void KV_SetResPath(const char* path);
// Null: 0. Else the path is copied and the result is 1.
int KV_SetRootPath(const char* path);
int KV_SetExecPath(const char* path);
const char* KV_GetResPath();
const char* KV_GetRootPath();
const char* KV_GetExecPath();

// Reads resource path + "LoadNewExecl.cfg". Server != 0: the switch from
// "Server"/"LoadNewExcel" (default 0, a missing key logged); server 0: the switch becomes
// 1020 and the ten names of "Client"/"ServerName_1".."10" are read. Both: the 30 name pairs
// of "LoadExcel". A file that cannot be opened gives its negative status and changes nothing.
LONG KV_LoadNewExecl(int server);
// The new name of a listed old name (byte-exact, first match) while the switch is 1; else
// the name itself.
const char* GetNewExcelTableName(const char* name);
int KV_GetNewExcelSwitch();
// The client's login sets the switch from its launcher line or "default.ini".
void KV_SetNewExcelSwitch(int value);
// The i-th (0 to 9) server name of the client section; "" outside.
const char* KV_GetServerName(int i);

// Root path + "data\" + name + extension: binExtension (".bin"; ".Bin" for the skill tables)
// while binary tables are read, ".txt" otherwise. The name is taken as given.
std::string KV_GetDataFilePath(const char* name, const char* binExtension = ".bin");
