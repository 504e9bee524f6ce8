#pragma once
// CBXStoreBlock<N>: a run of at most N bytes for a storing archive, gathered value by value
// and handed to the archive in one step. When the archive's buffer has room for N bytes
// the values go straight into it; otherwise they are gathered in the block and given to
// Write at Commit, which flushes exactly where storing them one by one would. Either way
// the file receives the bytes that storing the values one by one gives.
//
// Nothing reaches the archive before Commit. Between the start of a run (construction or
// Start) and its Commit nothing else may store to the archive: commit first, store, then
// Start the next run. A closed block (after Commit) takes no value.
//
// Putting more than N bytes into a run throws CBXArchiveException (noBuffer); Commit on a
// loading archive throws as Write does.
//
// The staging bytes are the caller's (an array of N bytes on its stack that outlives the
// block), so that the block itself is never addressed and its cursor stays in registers:
//   uint8_t stage[64];
//   CBXStoreBlock<64> block(ar, stage);

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "brelix/BXArchive.h"

template <uint32_t N>
class CBXStoreBlock
{
public:
    static_assert(N > 0);

    CBXStoreBlock(CBXArchive& ar, uint8_t (&stage)[N]) : m_ar(ar), m_pStage(stage) { Start(); }
    CBXStoreBlock(const CBXStoreBlock&) = delete;
    CBXStoreBlock& operator=(const CBXStoreBlock&) = delete;

    // Opens a run at the archive's position.
    void Start()
    {
        m_pBase = m_ar.GetBufferRoom() >= N ? m_ar.GetBufferCur() : m_pStage;
        m_nUsed = 0;
    }

    // The values' raw bytes in order, as ar << v1 << v2 ... stores them; one check for the
    // lot. The run is kept as an offset, so that the checks of a straight run fold away.
    template <class... T>
    void Put(const T&... values)
    {
        static_assert((std::is_trivially_copyable_v<T> && ...));
        constexpr uint32_t size = (static_cast<uint32_t>(sizeof(T)) + ...);
        static_assert(size <= N);
        if (size > N - m_nUsed) Overflow();
        uint8_t* out = m_pBase + m_nUsed;
        ((std::memcpy(out, &values, sizeof(T)), out += sizeof(T)), ...);
        m_nUsed += size;
    }
    void PutBytes(const void* bytes, uint32_t size)
    {
        if (size > N - m_nUsed) Overflow();
        if (size) std::memcpy(m_pBase + m_nUsed, bytes, size);
        m_nUsed += size;
    }
    // Bytes put into the open run; 0 when the block is closed.
    uint32_t GetSize() const { return m_pBase ? m_nUsed : 0; }

    // Hands the run's bytes to the archive and closes the block.
    void Commit()
    {
        const uint32_t size = GetSize();
        const bool staged = m_pBase == m_pStage;
        m_pBase = nullptr;
        m_nUsed = N;
        if (!staged)
        {
            m_ar.Advance(size);
            return;
        }
        // Pieces no larger than the buffer, which Write buffers rather than passes on, so
        // the file is handed the chunks the values stored one by one give.
        const uint32_t piece = m_ar.GetBufferSize() ? m_ar.GetBufferSize() : size;
        uint32_t done = 0;
        do
        {
            const uint32_t n = size - done < piece ? size - done : piece;
            m_ar.Write(m_pStage + done, n);
            done += n;
        } while (done < size);
    }

private:
    [[noreturn]] static void Overflow() { throw CBXArchiveException(CBXArchiveException::noBuffer); }

    CBXArchive& m_ar;
    uint8_t* m_pStage;
    uint8_t* m_pBase = nullptr;
    uint32_t m_nUsed = N;
};
