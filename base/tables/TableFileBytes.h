#pragma once
// CTableFileBytes: a table's binary file read with one call into memory, offered as a
// memory file that an archive reads in place. A file too large for a memory view, or one
// whose bytes cannot be had in memory, is offered as the open disk file instead, so the
// reader sees the same bytes either way.
//
// CTableLoadScope: while one lives on a thread, the tables read there take their files
// through one CBXFileReader (the folder kept open, one buffer for every file), released when
// the scope ends. A load of many tables holds one.

#include <cstdint>
#include <memory>

#include "brelix/BXFile.h"
#include "brelix/BXFileReader.h"
#include "brelix/BXMemoryFile.h"
#include "win32/types.h"

class CTableLoadScope
{
public:
    CTableLoadScope();
    ~CTableLoadScope();
    CTableLoadScope(const CTableLoadScope&) = delete;
    CTableLoadScope& operator=(const CTableLoadScope&) = delete;

private:
    friend class CTableFileBytes;

    CBXFileReader m_reader;
    CTableLoadScope* m_pOuter;
    bool m_bBusy = false;  // a file's bytes are in the reader's buffer
};

class CTableFileBytes
{
public:
    CTableFileBytes() = default;
    ~CTableFileBytes() { Close(); }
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
    CTableLoadScope* m_pScope = nullptr;  // whose reader holds the bytes
};
