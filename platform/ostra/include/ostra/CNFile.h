#pragma once
// A file of the packed-file store (see ostra/NFileSystem.h for opening the store).
//
// Paths are relative to the store's root, written with backslashes (slashes work too):
// "UserSave\QuvOnline.quv". Absolute paths (a leading separator, a drive or a share) and ".."
// components are refused, so no path leaves the root; names are matched without regard to
// case when the exact name is missing.
//
// Open flags, combined by OR:
//   1 read; 2 write;
//   4 append: writes go to the end; the file must exist unless 8 is given;
//   8 create: a missing file (and its folders) is created; an existing one is emptied unless 4
//     is given;
//   32 binary: no effect (files are never translated);
//   256 create-or-append: write at the end, creating the file and its folders when missing.
// 4, 8 and 256 imply writing. The system opens with 1, 10, 14, 33, 36, 42 and 256.

#include "win32/types.h"

inline constexpr DWORD NFILE_READ = 1;
inline constexpr DWORD NFILE_WRITE = 2;
inline constexpr DWORD NFILE_APPEND = 4;
inline constexpr DWORD NFILE_CREATE = 8;
inline constexpr DWORD NFILE_BINARY = 32;
inline constexpr DWORD NFILE_CREATE_OR_APPEND = 256;

// Failure results (negative); success is 0 or, for Read, Write, Seek and GetPosition, a count.
inline constexpr int NFILE_E_NOTINIT = -1;   // NFile_Init has not run
inline constexpr int NFILE_E_ARG = -2;       // unknown flags, no access, null path, already open
inline constexpr int NFILE_E_PATH = -3;      // a path outside the store
inline constexpr int NFILE_E_NOTFOUND = -4;  // no such file (or it is a folder)
inline constexpr int NFILE_E_IO = -5;        // the operating system refused
inline constexpr int NFILE_E_STATE = -6;     // not open, or not opened for this operation

class CNFile
{
public:
    CNFile() = default;
    ~CNFile();
    CNFile(const CNFile&) = delete;
    CNFile& operator=(const CNFile&) = delete;

    // 0 when open, else a NFILE_E_ code. A file that is already open is refused.
    int Open(const char* path, DWORD flags);

    // Bytes read (0 at the end), or a NFILE_E_ code.
    LONG Read(void* buffer, DWORD size);
    // Bytes written, or a NFILE_E_ code.
    LONG Write(const void* buffer, DWORD size);
    // Moves the position (origin 0 start, 1 current, 2 end); the new position or a NFILE_E_ code.
    LONG Seek(LONG offset, DWORD origin);
    LONG GetPosition();
    LONG GetLength();
    // Writes go straight to the operating system; 0 when open.
    int Flush();
    // Closes the file (nothing when closed); returns 0.
    int Close();

    // Deletes a file of the store; 0 when removed, else a NFILE_E_ code.
    static int Remove(const char* path);

private:
    int m_fd = -1;
    DWORD m_flags = 0;
};
