#pragma once
// Crash reports. Once the filter is installed, a fatal signal (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) is caught on an alternate stack; the handler fills an exception record
// (win32/crash.h), writes "<report path>/<app name>_<pid>.xml" with async-signal-safe calls
// only, and, when a post-error handler is set, starts the program file again with the
// crash switch and the report's path. That fresh process runs the post-error handler
// (BT_RunCrashProcess) while the crashed one ends by its signal.
//
// With BTF_SCREENCAPTURE set, the screen's last presented frame is kept (win32/screen.h)
// and the handler writes it beside the report as a 24-bit BMP, "<app name>_<pid>.bmp".
//
// The settings are read when set: set them before a crash can happen, from one thread.

#include <cstdint>

#include "win32/crash.h"
#include "win32/types.h"

using BT_ErrHandler = void (*)(INT_PTR param);

// The switch that marks the process started after a crash; the report path follows it.
constexpr const char* BT_CRASH_SWITCH = "--bt-crash-report";

constexpr int BTRF_XML = 2;
constexpr DWORD BTF_DETAILEDMODE = 0x01;
constexpr DWORD BTF_ATTACHREPORT = 0x04;
constexpr DWORD BTF_SCREENCAPTURE = 0x20;
constexpr int BTA_SAVEREPORT = 2;

void BT_InstallSehFilter();
// Puts the default handlers back and frees the alternate stack.
void BT_UninstallSehFilter();
void BT_SetAppName(const char* name);
void BT_SetReportFormat(int format);
void BT_SetFlags(DWORD flags);
void BT_SetActivityType(int type);
// The report folder, a system path (".\bugdump" is taken in the current directory).
void BT_SetReportFilePath(const char* path);
void BT_SetPostErrHandler(BT_ErrHandler handler, INT_PTR param);

// In the process the handler started (its arguments hold the crash switch): runs the
// post-error handler with its parameter and answers 1; 0 in any other process.
int BT_RunCrashProcess(int argc, const char* const* argv);
// As above over a command-line text.
int BT_RunCrashProcessForCommandLine(const char* commandLine);
// The report file the crash switch named in this process, or "".
const char* BT_GetCrashReportFile();

// The record the last handled signal filled (for the handler's own tests).
const EXCEPTION_RECORD* BT_GetLastExceptionRecord();
