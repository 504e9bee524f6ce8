#pragma once
// The crash report written in place of a minidump. Every function here is safe to call from a
// signal handler: no heap, no stdio, only system calls.
//
// Report layout (text, LF line ends):
//   Crash report
//   signal: 11 (SIGSEGV)          } only for an exception record filled from a signal
//   signal code: 1                }
//   exception code: 0xC0000005    } only with an exception record
//   address: 0x0000000000000010   }
//   exception: none               (instead of the lines above, without exception pointers)
//   thread: 12345
//   backtrace:
//   <one line per frame, as backtrace_symbols_fd writes them>
//   memory map:
//   <a copy of /proc/self/maps>

#include "win32/crash.h"

// Windows exception code nearest a crash signal; STATUS_FATAL_APP_EXIT for any other.
DWORD ExceptionCodeOfSignal(int signal);
// "SIGSEGV" and so on for the crash signals, "signal" for any other.
const char* CrashSignalName(int signal);

// Writes the report to `fd`. False when a write failed (errno tells why).
bool WriteCrashReport(int fd, const _EXCEPTION_POINTERS* exception);

// Loads what backtrace() needs, so that the first call from a signal handler allocates nothing.
void PrepareCrashBacktrace();
