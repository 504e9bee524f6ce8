#pragma once
// CTableFileBytes: a table's binary file read with one call into memory, offered as a
// memory file that an archive reads in place. A file too large for a memory view, or one
// whose bytes cannot be had in memory, is offered as the open disk file instead, so the
// reader sees the same bytes either way.
//
// CTableLoadScope: while one lives on a thread, the tables read there take their files
// through one CBXFileReader (the folder kept open, one buffer for every file), released when
// the scope ends. A load of many tables holds one, and may name the files it will open so
// that they are read ahead (CTableFilePrefetch) when read-ahead is on; the read-ahead ends
// with the scope. Read-ahead is off unless turned on: reading a file on another thread costs
// more than the parse it could overlap, so a load reads each file as it opens it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brelix/BXFile.h"
#include "brelix/BXFileReader.h"
#include "brelix/BXMemoryFile.h"
#include "win32/types.h"

class CTableFilePrefetch;

class CTableLoadScope
{
public:
    CTableLoadScope();
    ~CTableLoadScope();
    CTableLoadScope(const CTableLoadScope&) = delete;
    CTableLoadScope& operator=(const CTableLoadScope&) = delete;

    // Reads `paths` ahead, in the order the load opens them (nothing when read-ahead is off).
    void Prefetch(std::vector<std::string> paths);
    // Read-ahead for the scopes made afterwards: off by default; tests turn it on to compare.
    static void SetPrefetch(bool on);
    // Whether Prefetch reads ahead, so that a load lists its files only then.
    static bool Prefetching();

private:
    friend class CTableFileBytes;

    std::unique_ptr<CTableFilePrefetch> m_pPrefetch;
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
    // The block that holds the open file's bytes, for the caller to keep: the bytes stay where
    // File() shows them, `capacity` gets the block's size. Null (and the bytes stay this
    // object's) when the block is larger than `most` bytes or not one to give: the disk file,
    // or bytes read ahead.
    std::unique_ptr<uint8_t[]> TakeBytes(uint64_t most, uint32_t& capacity);
    // Whether TakeBytes(most) would give the block.
    bool CanTakeBytes(uint64_t most) const;
    // Releases the bytes and closes the disk file.
    void Close();

private:
    CBXFile m_disk;
    CBXMemoryFile m_view;
    std::unique_ptr<uint8_t[]> m_bytes;
    CTableLoadScope* m_pScope = nullptr;  // whose reader holds the bytes, or whose read-ahead gave them
    uint32_t m_nCapacity = 0;             // of a buffer the read-ahead gave, 0 otherwise
};
