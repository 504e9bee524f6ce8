#pragma once
// CArchive: the class library's serialising archive over a CFile, and its exception.
//
// Values are stored as their raw little-endian bytes, nothing added (no framing, no padding);
// floats are bit copies. The archive buffers through a buffer of the size the caller gives
// (its own, or one the caller lends). A storing archive hands the buffer to the file when it
// is full, at Flush and at Close; a loading archive reads the file a buffer at a time.
//
// A value read (operator>>) that finds fewer bytes than its type throws CArchiveException
// (endOfFile) and leaves the value untouched; Read hands over what there is and answers the
// count. A read on a storing archive, a write on a loading one, or a write the file takes only
// in part throws as well. The exception is thrown by value: catch it by reference.

#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

#include "win32/types.h"

static_assert(std::endian::native == std::endian::little, "values are copied as little-endian bytes");

class CFile;

class CArchiveException : public std::exception
{
public:
    // Causes, numbered as the class library numbers them.
    enum
    {
        none = 0,
        genericException = 1,  // the file refused bytes, or the archive is closed
        readOnly = 2,          // a write on a loading archive
        endOfFile = 3,         // a value read past the end of the file
        writeOnly = 4,         // a read on a storing archive
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(int cause = none) : m_cause(cause) {}
    const char* what() const noexcept override;

    int m_cause;
};

class CArchive
{
public:
    enum Mode : UINT
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,  // the destructor drops what a storing archive still buffers
    };

    // A `bufSize` of 0 or less means 4096. A null `buf` makes the archive allocate its own;
    // a given one must hold `bufSize` bytes and outlive the archive. The file stays the
    // caller's and stays open.
    CArchive(CFile* file, UINT mode, int bufSize = 4096, void* buf = nullptr);
    // Closes the archive unless Close already did; errors are dropped here.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_bLoading ? TRUE : FALSE; }
    BOOL IsStoring() const { return m_bLoading ? FALSE : TRUE; }
    // The file, or null after Close.
    CFile* GetFile() const { return m_pFile; }

    // Up to `count` bytes; fewer only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    // Storing: writes the buffered bytes to the file. Loading: drops the bytes read ahead and
    // moves the file back to the archive's position. Either way the file's position is then
    // the archive's position.
    void Flush();
    // Flush, then detach from the file.
    void Close();
    // Detach from the file without flushing; never throws.
    void Abort();

    // Each value takes the bytes of its type. A 32-bit field is stored from a 32-bit type
    // (int32_t, uint32_t, LONG, DWORD, int); a plain `long` is 64 bits here.
    CArchive& operator<<(char v) { return Put(v); }
    CArchive& operator<<(int8_t v) { return Put(v); }
    CArchive& operator<<(uint8_t v) { return Put(v); }
    CArchive& operator<<(int16_t v) { return Put(v); }
    CArchive& operator<<(uint16_t v) { return Put(v); }
    CArchive& operator<<(int32_t v) { return Put(v); }
    CArchive& operator<<(uint32_t v) { return Put(v); }
    CArchive& operator<<(int64_t v) { return Put(v); }
    CArchive& operator<<(uint64_t v) { return Put(v); }
    CArchive& operator<<(float v) { return Put(v); }
    CArchive& operator<<(double v) { return Put(v); }
    // No width is declared for these: say which one is meant.
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(wchar_t) = delete;

    CArchive& operator>>(char& v) { return Get(v); }
    CArchive& operator>>(int8_t& v) { return Get(v); }
    CArchive& operator>>(uint8_t& v) { return Get(v); }
    CArchive& operator>>(int16_t& v) { return Get(v); }
    CArchive& operator>>(uint16_t& v) { return Get(v); }
    CArchive& operator>>(int32_t& v) { return Get(v); }
    CArchive& operator>>(uint32_t& v) { return Get(v); }
    CArchive& operator>>(int64_t& v) { return Get(v); }
    CArchive& operator>>(uint64_t& v) { return Get(v); }
    CArchive& operator>>(float& v) { return Get(v); }
    CArchive& operator>>(double& v) { return Get(v); }
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(wchar_t&) = delete;

private:
    template <class T>
    CArchive& Put(T v)
    {
        if (static_cast<size_t>(m_pEnd - m_pCur) >= sizeof(T) && !m_bLoading)
        {
            std::memcpy(m_pCur, &v, sizeof(T));
            m_pCur += sizeof(T);
        }
        else
        {
            Write(&v, sizeof(T));
        }
        return *this;
    }
    template <class T>
    CArchive& Get(T& v)
    {
        if (static_cast<size_t>(m_pEnd - m_pCur) >= sizeof(T) && m_bLoading)
        {
            std::memcpy(&v, m_pCur, sizeof(T));
            m_pCur += sizeof(T);
        }
        else
        {
            T tmp;
            if (Read(&tmp, sizeof(T)) != sizeof(T)) throw CArchiveException(CArchiveException::endOfFile);
            v = tmp;
        }
        return *this;
    }

    void FillBuffer();
    void StoreBuffer();

    CFile* m_pFile;
    bool m_bLoading;
    bool m_bNoFlushOnDelete;
    UINT m_nBufSize;
    std::unique_ptr<uint8_t[]> m_pOwnBuf;
    uint8_t* m_pBuf;
    // Loading: the bytes read ahead and not yet taken. Storing: the free room of the buffer.
    uint8_t* m_pCur;
    uint8_t* m_pEnd;
};
