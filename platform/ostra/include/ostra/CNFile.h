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

#include "brelix/IVirtualFile.h"
#include "win32/types.h"

inline constexpr DWORD NFILE_READ = 1;
inline constexpr DWORD NFILE_WRITE = 2;
inline constexpr DWORD NFILE_APPEND = 4;
inline constexpr DWORD NFILE_CREATE = 8;
inline constexpr DWORD NFILE_BINARY = 32;
inline constexpr DWORD NFILE_CREATE_OR_APPEND = 256;

// Failure results of Open and Remove (negative); success is 0.
inline constexpr int NFILE_E_NOTINIT = -1;   // NFile_Init has not run
inline constexpr int NFILE_E_ARG = -2;       // unknown flags, no access, null path, already open
inline constexpr int NFILE_E_PATH = -3;      // a path outside the store
inline constexpr int NFILE_E_NOTFOUND = -4;  // no such file (or it is a folder)
inline constexpr int NFILE_E_IO = -5;        // the operating system refused
inline constexpr int NFILE_E_STATE = -6;     // not open, or not opened for this operation

class CNFile : public IVirtualFile
{
public:
    CNFile() = default;
    ~CNFile() override;
    CNFile(const CNFile&) = delete;
    CNFile& operator=(const CNFile&) = delete;

    // 0 when open, else a NFILE_E_ code. A file that is already open is refused.
    int Open(const char* path, DWORD flags);

    // Bytes read (0 at the end, when not open or not opened for reading).
    uint32_t Read(void* buffer, uint32_t size) override;
    // Bytes written (0 when not open or not opened for writing).
    uint32_t Write(const void* buffer, uint32_t size) override;
    // Moves the position (origin 0 start, 1 current, 2 end); the new position or -1.
    int64_t Seek(int64_t offset, uint32_t origin) override;
    // -1 when not open.
    int64_t GetPosition() const override;
    int64_t GetLength() const override;
    // Writes go straight to the operating system; S_OK when open, else E_FAIL.
    HRESULT Flush() override;
    // Waits until the file's bytes are on the disk; S_OK, else E_FAIL.
    HRESULT Sync();
    // Closes the file (nothing when closed).
    void Close() override;
    bool IsOpen() const { return m_fd >= 0; }

    // Deletes a file of the store; 0 when removed, else a NFILE_E_ code.
    static int Remove(const char* path);
    // Puts the file `from` in the place of `to` in one step (replacing a file there, making
    // its folders); 0, or a NFILE_E_ code (`from` missing or a folder, `to` a folder).
    static int Rename(const char* from, const char* to);

private:
    int m_fd = -1;
    DWORD m_flags = 0;
};
