#pragma once
// A network command: an id (-1 when empty) and a byte buffer the record owns.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "win32/types.h"

struct SNetCmd
{
    SNetCmd() = default;
    SNetCmd(const SNetCmd& other);
    SNetCmd& operator=(const SNetCmd& other);
    virtual ~SNetCmd();
    // Id -1, no buffer.
    virtual void Cleanup();

    // Copies `size` bytes in, first making a buffer of that size when the size changes
    // (none for 0).
    void SetBuf(const void* data, DWORD size);
    void DeleteBuf();
    BYTE* GetBuf() const { return m_pBuf; }
    DWORD GetBufSize() const { return m_dwBufSize; }
    int32_t GetCmdID() const { return m_nCmdID; }
    void SetCmdID(int32_t id) { m_nCmdID = id; }

private:
    int32_t m_nCmdID = -1;
    DWORD m_dwBufSize = 0;
    BYTE* m_pBuf = nullptr;
};
