#include "rules/data/FSDExcelTableItem.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/tables/ArchiveBounds.h"
#include "base/tables/ShareTableHelper.h"
#include "brelix/BXArchive.h"
#include "rules/data/FSDExcelTable.h"

CFSDExcelTableItem::~CFSDExcelTableItem()
{
    // The data now belongs to a copy of this row.
    if (!CFSDExcelTable::m_bReleaseRowData) (void)m_pBlock.release();
}

CFSDExcelTableItem& CFSDExcelTableItem::operator=(CFSDExcelTableItem&& other) noexcept
{
    if (this == &other) return *this;
    SExcelTableItem::operator=(std::move(other));
    m_pBlock = std::move(other.m_pBlock);
    m_pData = other.m_pData;
    m_nDataSize = other.m_nDataSize;
    m_pOffsets = other.m_pOffsets;
    m_nOffsetCount = other.m_nOffsetCount;
    other.m_pData = nullptr;
    other.m_nDataSize = 0;
    other.m_pOffsets = nullptr;
    other.m_nOffsetCount = 0;
    return *this;
}

void CFSDExcelTableItem::Release()
{
    m_pBlock.reset();
    m_pData = nullptr;
    m_nDataSize = 0;
    m_pOffsets = nullptr;
    m_nOffsetCount = 0;
}

void CFSDExcelTableItem::Allocate(int dataSize, int offsetCount, CFSDExcelTable* shared)
{
    Release();
    const size_t data = dataSize > 0 ? static_cast<size_t>(dataSize) : 0;
    const size_t offsetsAt = (data + 1) & ~size_t(1);
    const size_t total = offsetsAt + 2 * static_cast<size_t>(offsetCount > 0 ? offsetCount : 0);
    if (total == 0) return;
    // Shared room is taken in even sizes from an aligned block, so offsets stay aligned.
    uint8_t* block = shared ? shared->TakeRowBlock((total + 1) & ~size_t(1)) : nullptr;
    if (!block)
    {
        m_pBlock.reset(new uint8_t[total]);
        block = m_pBlock.get();
    }
    if (data > 0)
    {
        m_pData = block;
        m_nDataSize = dataSize;
    }
    if (offsetCount > 0)
    {
        m_pOffsets = reinterpret_cast<uint16_t*>(block + offsetsAt);
        m_nOffsetCount = offsetCount;
    }
}

void CFSDExcelTableItem::InitFromExcelTable(const CExcelTextTable* table, int row)
{
    const CFSDExcelTable* t = CShareTableHelper::m_pShareTable;
    Release();
    if (!t || t->GetMaxCol() <= 0) return;

    // The cells are gathered at full size, then kept in a block of the bytes used.
    const int size = t->GetRowDataSize() > 0 ? t->GetRowDataSize() : 0;
    const int cols = t->GetMaxCol();
    auto data = std::make_unique<uint8_t[]>(static_cast<size_t>(size));
    auto offsets = std::make_unique<uint16_t[]>(static_cast<size_t>(cols));
    int used = 0;
    for (int c = 0; c < cols; ++c)
    {
        offsets[c] = kDefault;
        const CFSDExcelTableFieldBase* field = t->GetField(c);
        if (!field || used >= size) continue;
        const int fieldSize = field->GetDataSize();
        // Offsets are 16-bit and 0xFFFF marks a default.
        if (fieldSize <= 0 || fieldSize > size - used || used >= kDefault) continue;
        if (field->ReadFromExcelTable(table, row, c, data.get() + used))
        {
            offsets[c] = static_cast<uint16_t>(used);
            used += fieldSize;
        }
    }
    Allocate(used, cols);
    if (used > 0) std::memcpy(m_pData, data.get(), static_cast<size_t>(used));
    std::memcpy(m_pOffsets, offsets.get(), static_cast<size_t>(cols) * 2);
}

void CFSDExcelTableItem::BinSerialize(CBXArchive& ar)
{
    CFSDExcelTable* t = CShareTableHelper::m_pShareTable;
    if (ar.IsStoring())
    {
        ar << static_cast<int32_t>(m_nDataSize);
        if (m_nDataSize > 0) ar.Write(m_pData, static_cast<uint32_t>(m_nDataSize));
        const int cols = t ? t->GetMaxCol() : m_nOffsetCount;
        if (cols == m_nOffsetCount && cols > 0)
        {
            ar.Write(m_pOffsets, static_cast<uint32_t>(cols) * 2);
            return;
        }
        for (int c = 0; c < cols; ++c) ar << (c < m_nOffsetCount ? m_pOffsets[c] : kDefault);
        return;
    }

    Release();
    const int cols = t && t->m_nFileColCount > 0 ? t->m_nFileColCount : 0;
    int32_t size = 0;
    ar >> size;
    const uint64_t dataBytes = size > 0 ? static_cast<uint64_t>(size) : 0;
    const uint64_t record = 4 + dataBytes + 2 * static_cast<uint64_t>(cols);
    if (t && t->m_bLoadBudget)
    {
        if (record > t->m_qwLoadBytesLeft) throw CBXArchiveException(CBXArchiveException::endOfFile);
        t->m_qwLoadBytesLeft -= record;
    }
    else
    {
        ArchiveCheckLeft(ar, 1, record - 4);
    }
    Allocate(size, cols, t);
    if (m_pData) ar.Read(m_pData, static_cast<uint32_t>(size));
    if (m_pOffsets) ar.Read(m_pOffsets, static_cast<uint32_t>(cols) * 2);
}

bool CFSDExcelTableItem::OffsetsInside(const uint16_t* sizes) const
{
    const int count = m_nOffsetCount;
    if (m_nDataSize > 0xFFF0)
    {
        // Offsets are 16-bit: only values at the very end of such data need a wide sum.
        for (int c = 0; c < count; ++c)
            if (m_pOffsets[c] != kDefault && uint32_t(m_pOffsets[c]) + sizes[c] > uint32_t(m_nDataSize)) return false;
        return true;
    }
    // 16-bit lanes, 8 columns at a time: an offset plus its value size, saturated, must not
    // pass the data size unless the offset marks a default.
    const uint16_t limit = static_cast<uint16_t>(m_nDataSize);
    int c = 0;
#if defined(__SSE2__)
    const __m128i limits = _mm_set1_epi16(static_cast<short>(limit));
    const __m128i defaults = _mm_set1_epi16(static_cast<short>(kDefault));
    __m128i outside = _mm_setzero_si128();
    auto check = [&](const void* offsets, const void* valueSizes)
    {
        const __m128i off = _mm_loadu_si128(static_cast<const __m128i*>(offsets));
        const __m128i size = _mm_loadu_si128(static_cast<const __m128i*>(valueSizes));
        const __m128i past = _mm_subs_epu16(_mm_adds_epu16(off, size), limits);
        outside = _mm_or_si128(outside, _mm_andnot_si128(_mm_cmpeq_epi16(off, defaults), past));
    };
    for (; c + 8 <= count; c += 8) check(m_pOffsets + c, sizes + c);
    // The last columns of a row of 8 or more: the 8 lanes that end with them.
    if (c < count && count >= 8)
    {
        check(m_pOffsets + count - 8, sizes + count - 8);
        c = count;
    }
    uint16_t any = _mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) == 0xFFFF ? 0 : 1;
#else
    uint16_t any = 0;
#endif
    for (; c < count; ++c)
    {
        const uint16_t off = m_pOffsets[c];
        const uint16_t end = static_cast<uint16_t>(off + sizes[c]);
        any |= static_cast<uint16_t>(off != kDefault && (off > limit || end > limit));
    }
    return any == 0;
}
