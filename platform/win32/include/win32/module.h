#pragma once
// Run-time libraries, the system folder and the system version.
//
// LoadLibraryW resolves only built-in modules, registered by file name ("imm32.dll", ...)
// by the layers that provide them: the name may stand alone or follow the system folder
// (GetSystemDirectoryW, compared without case, "\" or "/"); any other folder or name fails
// with ERROR_MOD_NOT_FOUND. Nothing is ever loaded from disk. Loads are counted per module;
// the last FreeLibrary unloads it. The layer itself registers "version.dll" with
// VerQueryValueA, GetFileVersionInfoA and GetFileVersionInfoSizeA, which answer failure.
// A test can withdraw a module, so that loading it fails.

#include <string>
#include <vector>

#include "win32/types.h"

// A generic function pointer (cast to the export's own type before calling).
using FARPROC = void (*)();

inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

HMODULE LoadLibraryW(LPCWSTR fileName);
// As LoadLibraryW, the name as 8-bit text (bytes above 127 never name a built-in module).
HMODULE LoadLibraryA(LPCSTR fileName);
// The export of a loaded module by name; null for an ordinal, an unknown name or handle.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);

// "C:\Windows\system32" into the buffer: its length without the terminator, or the size
// needed (with the terminator) when the buffer is too small or null.
UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
// Windows XP (5.1, build 2600): the high bit is clear, as on every NT system; a test can
// ask for a Windows 98 answer (4.10, high bit set).
DWORD GetVersion();

BOOL GetFileVersionInfoA(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle);
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);

namespace plat
{
struct BuiltinExport
{
    const char* name;
    FARPROC proc;
};
// Registers (or replaces) a built-in module under its file name (compared without case).
void RegisterBuiltinModule(const char* fileName, std::vector<BuiltinExport> exports);
// While withdrawn, loading the module fails; handles already given stay valid.
void ModuleTest_Withdraw(const char* fileName, bool withdrawn);
// GetVersion answers as Windows 98 while set.
void VersionTest_Use9x(bool use9x);
}  // namespace plat
