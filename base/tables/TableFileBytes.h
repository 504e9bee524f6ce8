#pragma once
// CTableFileBytes: a table's binary file read with one call into memory, offered as a
// memory file that an archive reads in place. A file too large for a memory view, or one
// whose bytes cannot be had in memory, is offered as the open disk file instead, so the
// reader sees the same bytes either way.

#include <cstdint>
#include <memory>

#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "win32/types.h"

class CTableFileBytes
{
public:
    CTableFileBytes() = default;
    CTableFileBytes(const CTableFileBytes&) = delete;
    CTableFileBytes& operator=(const CTableFileBytes&) = delete;

    // S_OK, or the file layer's error when the file cannot be opened (CBXFile::Open).
    HRESULT Open(const char* path);
    // The file to read: the memory view, or the disk file. Valid after a successful Open.
    IVirtualFile& File();
    // Releases the bytes and closes the disk file.
    void Close();

private:
    CBXFile m_disk;
    CBXMemoryFile m_view;
    std::unique_ptr<uint8_t[]> m_bytes;
};
