#pragma once
// Reading the library's files through an archive: file heads, and the bytes a loading archive
// can still deliver, for checking counts before anything is allocated for them.

#include <cstdint>

#include "brelix/BXArchive.h"
#include "brelix/IVirtualFile.h"
#include "win32/types.h"

namespace Vantor
{
// The file's length less the archive's position (the read-ahead is given back first); 0 when
// the file cannot tell. Without a file, the bytes of a loading archive not yet read.
inline uint64_t ArchiveBytesLeft(CBXArchive& ar)
{
    IVirtualFile* file = ar.GetFile();
    if (!file) return ar.IsLoading() ? ar.GetReadAhead() : 0;
    ar.Flush();
    const int64_t length = file->GetLength();
    const int64_t position = file->GetPosition();
    return (length < 0 || position < 0 || position > length) ? 0 : static_cast<uint64_t>(length - position);
}

// A file head of a magic word and a version. Loading accepts versions `lowest` to `highest`;
// storing writes *version. E_FAIL for a null version, another magic or version, or a short
// input.
inline HRESULT SerializeFileHead(CBXArchive& ar, uint32_t magic, DWORD* version, DWORD lowest, DWORD highest)
{
    if (!version) return E_FAIL;
    try
    {
        if (ar.IsStoring())
        {
            ar << magic << static_cast<uint32_t>(*version);
            return S_OK;
        }
        uint32_t stored = 0, v = 0;
        ar >> stored >> v;
        if (stored != magic || v < lowest || v > highest) return E_FAIL;
        *version = v;
        return S_OK;
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
}

// A loading archive with a budget: every count is checked against the bytes left before it is
// used, so a hostile count never allocates more than the file could fill.
class CBudgetReader
{
public:
    CBudgetReader(CBXArchive& ar, uint64_t left) : m_ar(ar), m_left(left) {}

    // Whether `count` items of `size` bytes are still in the input.
    bool Has(uint64_t count, uint64_t size) const { return size == 0 || count <= m_left / size; }
    template <class T>
    bool Get(T& v)
    {
        if (m_left < sizeof(T)) return false;
        m_ar >> v;
        m_left -= sizeof(T);
        return true;
    }
    bool Raw(void* out, uint32_t size)
    {
        if (m_left < size) return false;
        if (size) m_ar.Read(out, size);
        m_left -= size;
        return true;
    }
    uint64_t Left() const { return m_left; }

private:
    CBXArchive& m_ar;
    uint64_t m_left;
};
}  // namespace Vantor
