#pragma once
// A file that archives and logs read and write: a disk file, a memory file or a packed file.

#include <cstdint>

#include "win32/types.h"

// Seek origins (numbered as the C library and Windows number them).
inline constexpr uint32_t BX_SEEK_BEGIN = 0;
inline constexpr uint32_t BX_SEEK_CURRENT = 1;
inline constexpr uint32_t BX_SEEK_END = 2;

class IVirtualFile
{
public:
    // Reads up to `size` bytes at the position; returns the bytes read (0 at the end or on failure).
    virtual uint32_t Read(void* buffer, uint32_t size) = 0;
    // Writes `size` bytes at the position; returns the bytes written (fewer only on failure).
    virtual uint32_t Write(const void* buffer, uint32_t size) = 0;
    // Moves the position; returns the new position, or -1 (position unchanged) on failure.
    virtual int64_t Seek(int64_t offset, uint32_t origin) = 0;
    // The position, or -1 when nothing is open.
    virtual int64_t GetPosition() const = 0;
    // The length in bytes, or -1 when nothing is open.
    virtual int64_t GetLength() const = 0;
    // Hands kept bytes on to the system; S_OK or a failure status.
    virtual HRESULT Flush() = 0;
    virtual void Close() = 0;
    virtual ~IVirtualFile() = default;
};
