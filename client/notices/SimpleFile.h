#pragma once
// CSimpleFile: a thin file object over the Win32 file calls. Mode 8 creates (or truncates)
// the file for writing; else mode 4 opens an existing file for writing; else an existing
// file is opened for reading. Main thread only.

#include <cstdint>

#include "win32/types.h"

class CSimpleFile
{
public:
    static constexpr uint32_t kModeWrite = 4;
    static constexpr uint32_t kModeCreate = 8;

    CSimpleFile(const char* name, uint32_t mode);
    ~CSimpleFile();
    CSimpleFile(const CSimpleFile&) = delete;
    CSimpleFile& operator=(const CSimpleFile&) = delete;

    // 1 opened, 0 failed.
    int Open(const char* name, uint32_t mode);
    void Close();
    int IsOpen() const { return m_hFile ? 1 : 0; }
    // The file's size; 0 on failure.
    uint64_t GetLength();
    // Moves to `offset` from the start: the low 32 bits of the new position, or the error
    // code (the old position kept).
    uint32_t Seek(uint64_t offset);
    // 1 when written (the position moves on), else 0.
    int Write(const void* data, uint32_t count);
    uint64_t GetPosition() const { return m_qwPosition; }

private:
    HANDLE m_hFile = nullptr;
    uint64_t m_qwPosition = 0;
    uint64_t m_qwLength = 0;
    HANDLE m_hFind = nullptr;
};
