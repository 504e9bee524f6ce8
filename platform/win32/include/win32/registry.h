#pragma once
// The registry, kept in one text file under the working folder.
//
// The file ("registry.ini", or the path given to plat::SetRegistryFile) uses the ini
// grammar of win32/ini_document.h: one section per key, named by its full path from the
// root ("HKEY_LOCAL_MACHINE\Software\Game"), and one line per value:
//   name=sz:text         REG_SZ (GBK text)
//   name=dword:1234ABCD  REG_DWORD (hexadecimal)
//   name=hex:0a,ff       REG_BINARY and every other type as "hex(<type>):..."
// The default value of a key is named "@". Key paths and value names compare ignoring
// ASCII case; names the grammar cannot hold (with '=', a line break or a leading ';', '#'
// or '[' in a value name, ']' in a key name) are refused with ERROR_INVALID_PARAMETER. The file is read at the first
// call and written through at every change. Calls answer Windows error codes (ERROR_SUCCESS = 0) and are safe from any
// thread.

#include "win32/last_error.h"
#include "win32/types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPBYTE = BYTE*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003u));

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key (ERROR_FILE_NOT_FOUND when it is missing). A null or empty sub
// key opens `key` itself again.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM sam, PHKEY result);
// Opens the key, creating it (and the keys above it) when missing; `disposition` (may be
// null) tells which.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM sam, void* security,
                     PHKEY result, DWORD* disposition);
LONG RegCloseKey(HKEY key);
// Deletes a key and its values: ERROR_FILE_NOT_FOUND when it is missing, ERROR_ACCESS_DENIED
// while it has keys below it or for a root.
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);

// Reads a value. `type` and `data` may be null; `dataSize` holds the buffer size in and
// the value's size out. A REG_SZ value reads as at most 255 bytes of text and its
// terminator, and the buffer always holds a terminated text: a short buffer gets a cut
// copy (never half a GBK character) and ERROR_MORE_DATA with the size needed.
LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, LPBYTE data, DWORD* dataSize);
// Writes a value; a REG_SZ text ends at its first terminator and may hold no line break.
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);

namespace plat
{
// Where the registry file lives ("registry.ini" by default); also drops what was read, so
// the next call reads the file again as a restarted program would.
void SetRegistryFile(const char* path);
}  // namespace plat
