#pragma once
// A file in memory: either a buffer of its own that grows as it is written, or a read-only
// view of the caller's bytes.
//
// The length is the end of the data (the furthest byte written, or the size of the view);
// seeking back does not shorten it. A store that rewinds a file to reuse it reads what it
// wrote from GetPosition, or calls SetLength(0) first.

#include "brelix/IVirtualFile.h"

class CBXMemoryFile : public IVirtualFile
{
public:
    CBXMemoryFile() = default;
    ~CBXMemoryFile() override;
    CBXMemoryFile(const CBXMemoryFile&) = delete;
    CBXMemoryFile& operator=(const CBXMemoryFile&) = delete;

    // An empty file owning `initialSize` bytes of room, growing by at least `growStep` bytes
    // when a write needs more. Releases what the file held before. S_OK, or E_OUTOFMEMORY.
    HRESULT Create(uint32_t initialSize, uint32_t growStep);
    // A read-only view of `size` bytes at `data`, position 0. The bytes are never copied and
    // never written; they must outlive the view. S_OK, or E_INVALIDARG for null data with a
    // non-zero size.
    HRESULT CreateOnExternBuffer(const void* data, uint32_t size);
    // Releases the buffer (a view only forgets the caller's bytes); the file is then closed.
    void Destory();

    bool IsCreated() const { return m_bCreated; }
    bool IsExternBuffer() const { return m_bExtern; }
    // First byte of the data; null when closed or before the first byte of an own buffer.
    const uint8_t* GetBuffer() const { return m_pData; }
    // Bytes of room of an own buffer; the size of a view.
    uint32_t GetCapacity() const { return m_nCapacity; }
    // Cuts or extends (with zero bytes) an own buffer's data; the position stays inside it.
    // S_OK, E_FAIL for a view or a closed file, E_OUTOFMEMORY.
    HRESULT SetLength(uint32_t length);

    uint32_t Read(void* buffer, uint32_t size) override;
    // Fails (0) on a view and on a closed file.
    uint32_t Write(const void* buffer, uint32_t size) override;
    // Positions from 0 to the length are valid; anything else fails.
    int64_t Seek(int64_t offset, uint32_t origin) override;
    int64_t GetPosition() const override;
    int64_t GetLength() const override;
    HRESULT Flush() override { return S_OK; }
    // Same as Destory.
    void Close() override { Destory(); }

private:
    bool Reserve(uint64_t needed);

    uint8_t* m_pOwn = nullptr;
    const uint8_t* m_pData = nullptr;
    uint32_t m_nCapacity = 0;
    uint32_t m_nLength = 0;
    uint32_t m_nPos = 0;
    uint32_t m_nGrowStep = 0;
    bool m_bCreated = false;
    bool m_bExtern = false;
};
