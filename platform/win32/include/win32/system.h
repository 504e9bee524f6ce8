#pragma once
// Process, host and user-facing calls: module file name, computer name, debugger output,
// message boxes, GUIDs, process id, last error.

#include <string>
#include <vector>

#include "win32/last_error.h"
#include "win32/types.h"

// Message box styles and answers.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TOPMOST = 0x40000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

using UUID = GUID;
using RPC_STATUS = LONG;
using RPC_CSTR = unsigned char*;
inline constexpr RPC_STATUS RPC_S_OK = 0;
inline constexpr RPC_STATUS RPC_S_OUT_OF_MEMORY = 14;

// The running program's path (the real Linux path of /proc/self/exe, or the test override).
// `module` must be null. Returns the length copied; a short buffer gets a cut, terminated
// copy, the return value `size` and ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

// The host name. `size` holds the buffer size in and the length out; a short buffer fails
// with ERROR_BUFFER_OVERFLOW and the size needed (with the terminator) in `size`.
BOOL GetComputerNameA(LPSTR buffer, DWORD* size);

// The user the process runs as (its password-file entry, else $USER, else "user"). `size`
// holds the buffer size in and, on success, the length with the terminator out; a short
// buffer fails with ERROR_INSUFFICIENT_BUFFER and the size needed in `size`.
BOOL GetUserNameA(LPSTR buffer, DWORD* size);

// Kept for tests (plat::DebugOutput); also written to stderr when the environment variable
// KV_DEBUG_OUTPUT is set.
void OutputDebugStringA(LPCSTR text);

// Logs caption and text to stderr and returns a scripted answer (plat::PushMessageBoxAnswer,
// plat::SetMessageBoxAnswer), else the presenter's answer (plat::SetMessageBoxPresenter),
// else the box's first button: IDOK, or IDYES for MB_YESNO and MB_YESNOCANCEL, IDABORT for
// MB_ABORTRETRYIGNORE, IDRETRY for MB_RETRYCANCEL.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// A random (version 4) GUID in Windows memory order.
HRESULT CoCreateGuid(GUID* guid);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in UTF-16; returns 39 (with the terminator), or
// 0 when `cchMax` is below that.
int StringFromGUID2(const GUID& guid, LPWSTR buffer, int cchMax);
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (lower case) in a new string freed by RpcStringFreeA.
RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* out);
RPC_STATUS RpcStringFreeA(RPC_CSTR* text);

DWORD GetCurrentProcessId();

struct SYSTEM_INFO
{
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    DWORD_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};
inline constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
inline constexpr DWORD PROCESSOR_AMD_X8664 = 8664;

// The processors the process may run on, the page size and the address range.
void GetSystemInfo(SYSTEM_INFO* info);

namespace plat
{
// The GUID as Windows prints it: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string GuidToString(const GUID& guid);

// Test hooks.
// Overrides what GetModuleFileNameA returns; null restores the default.
void SetModuleFileNameForTest(const char* path);
// The default GetModuleFileNameA returns while no override is set (a test process's own
// program folder, so that nothing it runs finds the build's); null restores the real path.
void SetDefaultModuleFileNameForTest(const char* path);
// Overrides the host name GetComputerNameA reads: "" makes it fail, null restores the real one.
void SetHostNameForTest(const char* name);
// Overrides the user name GetUserNameA reads; null restores the real one.
void SetUserNameForTest(const char* name);

// The last lines given to OutputDebugStringA (at most 256), oldest first.
std::vector<std::string> DebugOutput();
void ClearDebugOutput();

struct MessageBoxCall
{
    std::string text;
    std::string caption;
    UINT type;
    int answer;
};
// Answers given in order to the next message boxes.
void PushMessageBoxAnswer(int answer);
// The answer of every box once the queue is empty; 0 restores the box's default.
void SetMessageBoxAnswer(int answer);
// Every box shown since the last clear, oldest first.
std::vector<MessageBoxCall> MessageBoxCalls();
// Clears the record, the queue and the fixed answer.
void ResetMessageBoxes();

// Shows a box to a person and returns the button chosen (0 when it could not show one).
// A window layer installs one; MessageBoxA asks it only when no scripted answer is waiting.
using MessageBoxPresenter = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Installs the presenter (null removes it) and returns the one it replaces.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);
}  // namespace plat
