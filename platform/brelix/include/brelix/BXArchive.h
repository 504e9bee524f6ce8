#pragma once
// A serialising archive over a virtual file: values are stored as their raw little-endian
// bytes, nothing added (no framing, no padding, no terminators). Floats are bit copies.
//
// The archive buffers through a buffer of the given size (its own, or one the caller lends).
// A storing archive hands its buffer to the file when it is full, at Flush and at Close.
// A loading archive reads the file a buffer at a time; over a memory file it reads the
// memory file's bytes in place, without a buffer or a copy. A loading archive made on bytes
// alone (SInPlace) reads them in place with no file behind it.
//
// A read that wants more bytes than the file holds throws CBXArchiveException and never
// touches a byte beyond the data; so does a write the file refuses.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "brelix/BXArchiveException.h"

class IVirtualFile;
class CBXMemoryFile;
class CKVString;
class CKVStringW;

static_assert(std::endian::native == std::endian::little, "values are copied as little-endian bytes");

class CBXArchive
{
public:
    // Modes: bit 0 set loads, clear stores; other bits are ignored.
    static constexpr uint32_t store = 0;
    static constexpr uint32_t load = 1;
    static constexpr uint32_t defaultBufferSize = 4096;

    // `bufferSize` 0 means defaultBufferSize. A null `buffer` makes the archive allocate its
    // own; a given one must hold `bufferSize` bytes and outlive the archive.
    CBXArchive(IVirtualFile* file, uint32_t mode, uint32_t bufferSize = defaultBufferSize, void* buffer = nullptr)
        : m_pFile(file), m_bLoading((mode & load) != 0), m_nBufSize(bufferSize ? bufferSize : defaultBufferSize)
    {
        // A storing archive on a lent buffer needs nothing more.
        if (!buffer || m_bLoading)
        {
            Init(buffer);
            return;
        }
        m_pBuf = static_cast<uint8_t*>(buffer);
        m_pWrCur = m_pBuf;
        m_pWrEnd = m_pBuf + m_nBufSize;
    }
    // `size` bytes at `bytes`, which must outlive the archive.
    struct SInPlace
    {
        const void* bytes;
        uint32_t size;
    };
    // A loading archive over bytes in memory, without a file: a read past them throws, and
    // Flush and Close keep the bytes not yet read.
    explicit CBXArchive(SInPlace in)
        : m_pFile(nullptr),
          m_bLoading(true),
          m_nBufSize(in.size),
          m_pRdCur(static_cast<const uint8_t*>(in.bytes)),
          m_pRdEnd(in.bytes ? static_cast<const uint8_t*>(in.bytes) + in.size : nullptr)
    {
    }
    // Closes the archive; errors are dropped here (call Close to see them).
    ~CBXArchive()
    {
        if (m_pFile) CloseQuietly();
    }
    CBXArchive(const CBXArchive&) = delete;
    CBXArchive& operator=(const CBXArchive&) = delete;

    int IsLoading() const { return m_bLoading ? 1 : 0; }
    int IsStoring() const { return m_bLoading ? 0 : 1; }
    IVirtualFile* GetFile() const { return m_pFile; }
    uint32_t GetBufferSize() const { return m_nBufSize; }
    // Loading: the bytes read ahead and not yet taken (of an archive without a file, all the
    // bytes left).
    uint32_t GetReadAhead() const { return static_cast<uint32_t>(m_pRdEnd - m_pRdCur); }

    // Storing: writes the buffered bytes to the file. Loading: drops the bytes read ahead and
    // moves the file back to the archive's position. Either way the file's position is then
    // the archive's position.
    void Flush();
    // Flush, then detach from the file (which stays open).
    void Close();

    // Exactly `size` bytes, or CBXArchiveException. Returns `size`.
    uint32_t Read(void* buffer, uint32_t size)
    {
        if (size == 0 || static_cast<uint32_t>(m_pRdEnd - m_pRdCur) < size) return ReadSlow(buffer, size);
        std::memcpy(buffer, m_pRdCur, size);
        m_pRdCur += size;
        return size;
    }
    void Write(const void* buffer, uint32_t size);
    // Loading: the next `size` bytes without taking them, when they are read ahead (reading
    // ahead first when nothing is); else null.
    const uint8_t* Peek(uint32_t size)
    {
        return static_cast<uint32_t>(m_pRdEnd - m_pRdCur) >= size ? m_pRdCur : PeekSlow(size);
    }
    // Loading: takes the next `size` bytes unseen (those Peek showed), or throws as Read.
    void Skip(uint32_t size)
    {
        if (static_cast<uint32_t>(m_pRdEnd - m_pRdCur) >= size)
            m_pRdCur += size;
        else
            SkipSlow(size);
    }

    // Characters only: no length, no terminator. Wide text is UTF-16 little-endian.
    void WriteString(const char* text);
    void WriteString(const char* text, uint32_t count);
    void WriteString(const char16_t* text);
    void WriteString(const char16_t* text, uint32_t count);
    // Reads `count` characters into `out` (replacing its text).
    void ReadString(CKVString& out, uint32_t count);
    void ReadString(CKVStringW& out, uint32_t count);

    // Inline appends of a storing archive: a record may store bytes straight into the buffer.
    //   if (ar.GetBufferRoom() < 4) ar.Flush();
    //   std::memcpy(ar.GetBufferCur(), &v, 4); ar.Advance(4);
    // gives the same bytes as ar << v (with a buffer of at least 4 bytes). Reserve(n) does the
    // first line and returns the cursor.
    uint8_t* GetBufferCur() const { return m_pWrCur; }
    uint32_t GetBufferRoom() const { return static_cast<uint32_t>(m_pWrEnd - m_pWrCur); }
    // Commits `size` bytes stored at GetBufferCur; more than the room throws.
    void Advance(uint32_t size)
    {
        if (m_bLoading || size > GetBufferRoom()) AdvanceFailed();
        m_pWrCur += size;
    }
    // Room for `size` contiguous bytes, flushing first when needed; throws when `size`
    // exceeds the buffer size.
    uint8_t* Reserve(uint32_t size);

    // Each value takes the bytes of its type. A 32-bit field is stored from a 32-bit type
    // (int32_t, uint32_t, LONG, DWORD); a plain `long` is int64_t here and takes 8 bytes.
    [[gnu::always_inline]] CBXArchive& operator<<(char v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(int8_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(uint8_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(int16_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(uint16_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(char16_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(int32_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(uint32_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(int64_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(uint64_t v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(float v) { return Put(v); }
    [[gnu::always_inline]] CBXArchive& operator<<(double v) { return Put(v); }
    // No width is declared for these: say which one is meant.
    CBXArchive& operator<<(bool) = delete;
    CBXArchive& operator<<(wchar_t) = delete;

    [[gnu::always_inline]] CBXArchive& operator>>(char& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(int8_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(uint8_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(int16_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(uint16_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(char16_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(int32_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(uint32_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(int64_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(uint64_t& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(float& v) { return Get(v); }
    [[gnu::always_inline]] CBXArchive& operator>>(double& v) { return Get(v); }
    CBXArchive& operator>>(bool&) = delete;
    CBXArchive& operator>>(wchar_t&) = delete;

private:
    // A value as it lies in the buffer, at any alignment.
    template <class T>
    struct [[gnu::packed]] SStored
    {
        T v;
    };
    // Inlined everywhere: the out-of-line copy costs more than the store. The value is stored
    // as its own type rather than as bytes, so the cursors need not be read again after it.
    template <class T>
    [[gnu::always_inline]] CBXArchive& Put(T v)
    {
        if (GetBufferRoom() >= sizeof(T))
        {
            reinterpret_cast<SStored<T>*>(m_pWrCur)->v = v;
            m_pWrCur += sizeof(T);
        }
        else
        {
            Write(&v, sizeof(T));
        }
        return *this;
    }
    template <class T>
    [[gnu::always_inline]] CBXArchive& Get(T& v)
    {
        if (static_cast<uint32_t>(m_pRdEnd - m_pRdCur) >= sizeof(T))
        {
            std::memcpy(&v, m_pRdCur, sizeof(T));
            m_pRdCur += sizeof(T);
        }
        else
        {
            Read(&v, sizeof(T));
        }
        return *this;
    }

    void Init(void* buffer);
    void CloseQuietly();
    uint32_t ReadSlow(void* buffer, uint32_t size);
    const uint8_t* PeekSlow(uint32_t size);
    void SkipSlow(uint32_t size);
    bool Refill();
    void StoreFlush();
    void LoadFlush();
    [[noreturn]] void AdvanceFailed() const;

    IVirtualFile* m_pFile;
    CBXMemoryFile* m_pMemFile = nullptr;  // loading in place from a memory file's bytes
    bool m_bLoading;
    uint32_t m_nBufSize;
    uint8_t* m_pBuf = nullptr;
    std::unique_ptr<uint8_t[]> m_pOwnBuf;
    const uint8_t* m_pRdCur = nullptr;  // loading: the bytes read ahead and not yet taken
    const uint8_t* m_pRdEnd = nullptr;
    uint8_t* m_pWrCur = nullptr;  // storing: the free room of the buffer
    uint8_t* m_pWrEnd = nullptr;
};
