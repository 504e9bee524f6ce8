#pragma once
// CMarrowDumper: crash reports in a dump folder under the current directory.
//
// On Linux a crash report (see base/crash/CrashReport.h) takes the place of the minidump:
// TopLevelFilter writes it to "MirvaneServerDmp/<year>-<month>-<day> <h>_<m>_<s><name>"
// under the current directory, with the name "MirvaneServer.dmp" (server 1) or
// "Mirvane.dmp". WriteDumpAtCrash also installs handlers for SIGSEGV, SIGBUS, SIGFPE,
// SIGILL and SIGABRT that run on an alternate stack, write the report through
// TopLevelFilter (server 1), then restore the default action and raise the signal again.
// The handlers use only async-signal-safe calls; the alternate stack is the calling
// thread's (other threads take the handler on their own stacks). In the handler the local
// time comes from the UTC offset in force when WriteDumpAtCrash ran.
// Kept as part of the base library's interface: nothing in the program calls it; only its tests
// reach it.

#include "win32/crash.h"

class CMarrowDumper
{
public:
    // Keeps the dump type and (when given) a copy of the name, creates the dump folder and
    // installs the crash handlers.
    static void WriteDumpAtCrash(MINIDUMP_TYPE type, const char* name);

    // Writes the report now; copies the status text (at most 255 bytes and a NUL) into
    // `message` when it is not null. 1 when the report was written, else 0.
    static LONG TopLevelFilter(_EXCEPTION_POINTERS* exception, char* message, int server);

    // The dumper's state.
    static const char* GetDumpFolder();
    // Null until a name was set.
    static const char* GetDumpFileName();
    static MINIDUMP_TYPE GetDumpType();
};
