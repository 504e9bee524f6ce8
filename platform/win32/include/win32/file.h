#pragma once
// Files and folders by path, file handles, folder searches, path splitting.
//
// Paths are given in the system's Windows form; each call turns them into a host path with
// plat::HostPath. Failures set the last error (GetLastError). Sharing modes of CreateFileA
// are accepted and not enforced.

#include <cstdint>

#include "win32/handle.h"
#include "win32/types.h"

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

inline constexpr int _MAX_PATH = 260;
inline constexpr int _MAX_DRIVE = 3;
inline constexpr int _MAX_DIR = 256;
inline constexpr int _MAX_FNAME = 256;
inline constexpr int _MAX_EXT = 256;

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
static_assert(sizeof(FILETIME) == 8);
static_assert(sizeof(WIN32_FIND_DATAA) == 320);

// Folders. CreateDirectoryA fails with ERROR_ALREADY_EXISTS when the folder exists and with
// ERROR_PATH_NOT_FOUND when its parent is missing; one level only.
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES attrs);
BOOL RemoveDirectoryA(LPCSTR path);
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

// Files by path. DeleteFileA refuses folders.
BOOL DeleteFileA(LPCSTR path);
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists);
DWORD GetFileAttributesA(LPCSTR path);
BOOL PathFileExistsA(LPCSTR path);
// 0 when the path exists with the access asked (mode 0 exists, 2 write, 4 read, 6 both);
// -1 otherwise.
int _access(const char* path, int mode);

// File handles.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES attrs, DWORD disposition, DWORD flags,
                   HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, LPVOID overlapped);
// `distanceHigh` (may be null) carries the high 32 bits in and out.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);

// Folder searches. The last component of the pattern may hold '*' and '?' and is matched
// without regard to ASCII case ("*.*" matches every name). Entries come sorted by name, with
// "." and ".." where the pattern matches them, as Windows lists them.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// Splits a path into drive ("X:" or empty), folder (with its final separator), name and
// extension (with its dot). Both separators count; double-byte characters are kept whole.
// Null parts are skipped; the others are cut to the _MAX_ sizes.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Joins the parts into `path` (at least _MAX_PATH bytes), adding ':' after the drive, a
// backslash after the folder and a dot before the extension where missing.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// The path itself (no short names here): copies it and returns its length when it fits,
// else the size needed with the terminator; 0 with ERROR_FILE_NOT_FOUND when nothing
// exists at the path.
DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size);

// The process's private temporary folder, a Linux path ending in '/': made at the first
// call (mode 0700, under $TMPDIR or /tmp) and removed with what it holds when the process
// exits. Returns the length copied, or the size needed with the terminator when it does not
// fit; 0 when the folder cannot be made.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// With `unique` 0: makes a new empty file (mode 0600) named `folder` + the first three
// bytes of `prefix` + six random characters + ".tmp", writes its path into `name` (MAX_PATH
// bytes) and returns a non-zero number. With another `unique`: only forms the name with
// `unique` in hexadecimal, as Windows does. 0 with the last error on failure.
UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name);

namespace plat
{
// Size in bytes of the file at `path`; -1 when it is missing or a folder.
int64_t FileSize(const char* path);
}  // namespace plat
