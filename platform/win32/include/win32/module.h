#pragma once
// Run-time libraries, the system folder and the system version.
//
// LoadLibraryW resolves only built-in modules, registered by file name ("imm32.dll", ...)
// by the layers that provide them: the name may stand alone or follow the system folder
// (GetSystemDirectoryW, compared without case, "\" or "/"); any other folder or name fails
// with ERROR_MOD_NOT_FOUND. Nothing is ever loaded from disk. Loads are counted per module;
// the last FreeLibrary unloads it. The layer itself registers "version.dll" with
// VerQueryValueA, GetFileVersionInfoA and GetFileVersionInfoSizeA (below).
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

// Version resources. A program carries its version as a fixed version record (the 13 words
// of VS_FIXEDFILEINFO: signature 0xFEEF04BD, structure version 0x00010000, file version,
// product version, ...) somewhere in its file at a 4-byte boundary; the first such record is
// the file's version resource. The version block handed out is that record (52 bytes).
// GetFileVersionInfoSizeA: 52, or 0 with ERROR_RESOURCE_TYPE_NOT_FOUND when the file has no
// record (or cannot be read). GetFileVersionInfoA: the record into `data`; FALSE when there
// is none or `size` is below 52 (ERROR_INSUFFICIENT_BUFFER). VerQueryValueA: only the root
// "\" of a block that starts with a record, answering the record and 52.
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD kFixedVersionInfoBytes = 52;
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
