#pragma once
// The network client's own text log: "<program folder>..\log\ClientNet_<Y>_<m>_<d>.log", one
// line per entry stamped "[%H:%M'%S\"] ", each entry also sent to the debugger output. A file
// that cannot be opened is skipped.

#include <string>

#include "dorvel/MPack.h"
#include "win32/types.h"

// Formats an entry, appends "\n" and writes it.
void NetLogWrite(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log's file for the given local date, in the program's Windows form.
std::string NetLogFileName(int year, int month, int day);

// The program folder the log goes under (with its last separator); taken from the running
// program's path on first use, and again after a null folder. Tests point it elsewhere.
void NetLogSetFolder(const char* folder);

// The line of a command that is sent (params: the command id and three words).
void NetLogSentCommand(const WORD* params, const void* data, int len);
// The line of a received reply: `length` is the packet's total length.
void NetLogReceivedReply(WORD id, const MPACK_HEADER* packet, int length);
