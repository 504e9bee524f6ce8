#pragma once
// The GM command list: the records of CMD_Prepare (IDs, names, aliases, help lines and
// handlers) in registration order, the lookups on it, and the ways to run its commands.
// Lookups return the first match. Built at start-up, read on the main thread.

#include "brelix/DMList.h"
#include "rules/front/KVCommandHelp.h"
#include "win32/types.h"

// The ID that stands for no command.
inline constexpr DWORD KV_NO_COMMAND_ID = 11007;

CDMList<CKVCommandHelp>& KV_GetCommandList();
// The "help" record (null until CMD_Prepare, and again after CMD_EndPrepare).
CKVCommandHelp* KV_GetCommandHelp();
void KV_SetCommandHelp(CKVCommandHelp* record);

// Appends a record without help lines; the record in the list (null when no node can be had).
CKVCommandHelp* CMD_createCommand(DWORD id, const char* name, const char* alias, CKVCommandHelp::Handler handler);
void CMD_addhelpCommand(CKVCommandHelp* record, const char16_t* line);

// Appends the GM commands and sets the help record to "help".
void CMD_Prepare();
// Deletes every record and clears the help record.
void CMD_EndPrepare();

// The first record whose name, else the first whose alias, equals the name without regard
// to ASCII case (an empty alias equals the empty name). KV_NO_COMMAND_ID or null for none.
DWORD CMD_GetCommandIDByName(const char* name);
CKVCommandHelp* CMD_GetCommandByName(const char* name);
// The first record with the ID.
CKVCommandHelp* CMD_GetCommandByID(DWORD id);

// Runs the commands of that name: "/?", "/h" or "/help" as argument first runs the "help"
// records with the name; then the records whose name, whose alias, whose name loosely
// (StrCompare), whose alias loosely matches. The first result >= 0 ends it; else the last
// result, -1 when no handler ran (also for an empty name).
int CMD_Run(const char* name, const char* args);
// Runs the command of that ID with the text behind the 10-byte header of a game pack, read
// within the pack's length word and at most 488 bytes. A help argument runs the help
// record with the ID in decimal when the ID is listed. -1 for a null pack, else 1.
int CMD_Run(DWORD id, const void* pack);

// A typed command line of the player with that CRID: the first word (at most 63
// characters) and the rest of the line (at most 1023) run CGMCmdList::CmdExplain while the
// player is the current player. 0.
int KV_Explain(int crid, const char* line, int, int);
// Does nothing; 0.
int KV_ExplainEx(int crid, const char* line, int, int);
