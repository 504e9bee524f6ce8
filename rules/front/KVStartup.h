#pragma once
// The rules library's entry points: the client and server start-ups, the restart and the
// shutdown, with the small settings around them and the formula-parameter loader. The host
// calls them on its main thread; nothing is locked.

#include "win32/types.h"

inline constexpr int KV_ERROR_FILE_SIZE = 1024;
inline constexpr int KV_DIRECTORY_SIZE = 1024;
inline constexpr unsigned KV_CLIENT_OBJECT_SLOTS = 0x10000;
inline constexpr unsigned KV_SERVER_OBJECT_SLOTS = 0xFFF00;
inline constexpr int KV_MESSAGE_ITEM_COUNT = 512;
// Exit codes a server start-up requests when the formula parameters cannot be read.
inline constexpr int KV_EXIT_FORMULA_FAILED = 6;
inline constexpr int KV_EXIT_FORMULA_SAVE = 7;
inline constexpr WORD KV_MSG_FORMULA_FAILED = 1030;

// Folders a server host reads; nothing in the library does.
extern char KV_LogDirectory[KV_DIRECTORY_SIZE];
extern char KV_SavDirectory[KV_DIRECTORY_SIZE];
extern char KV_SysDirectory[KV_DIRECTORY_SIZE];
extern char KV_BPDirectory[KV_DIRECTORY_SIZE];
extern char KV_WZDirectory[KV_DIRECTORY_SIZE];
extern char KV_LYDirectory[KV_DIRECTORY_SIZE];

void KV_SetGhostResPath(const char* path);
void KV_SetLoadMode(int mode);
int KV_GetLoadMode();
void KV_SetRoomMax(int max);
int KV_GetRoomMax();
void KV_SetLanguage(int language);
int KV_GetLanguage();
// 0 at load and after KV_Fini, 2 after either start-up.
int KV_GetNetType();
int KV_GetStartType();
// At most 1023 characters are kept; null keeps the name.
void KV_SetErrorFile(const char* name);
const char* KV_GetErrorFile();
int KV_Load(const char* name, int mode);
int KV_Save(const char* name, int mode);
int KV_IsInRoom(const char* person, const char* room);
LONG KV_ApplyFormulaPara(int flag);
LONG KV_NewApplyFormulaPara(DWORD worldType, int flag);
// Loads resource path + "FormulaParameter.cfg". A failed load with `exitOnFailure` set
// requests the process exit (code 7 after telling the host when `tell` is set, else 6) and
// is logged; a good one with both flags set applies the world type. The load's or the
// apply's result.
LONG KV_LoadFormulaPara(int exitOnFailure, int apply, int tell);

// The client's start-up: object list, formula parameters, new-table switch, error file, GM
// command list, random seed and locale. The data tables follow with KV_OnInitClientPart.
void KV_InitClient(int unused);
// The server's start-up, data tables included. Read failures request exit code 6; the
// start-up still finishes its steps.
void KV_Init(int unused1, int unused2);
// Runs only at net type 1, which nothing sets.
void KV_Restart();
// Shuts either start-up down; without one it does nothing harmful.
void KV_Fini();
