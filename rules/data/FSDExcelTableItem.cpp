#include "rules/data/FSDExcelTableItem.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KV_FSD_OFFSETS_WIDE 1
#endif

#include "base/tables/ArchiveBounds.h"
#include "base/tables/ShareTableHelper.h"
#include "brelix/BXArchive.h"
#include "rules/data/FSDExcelTable.h"

#if defined(KV_FSD_OFFSETS_WIDE)
namespace
{
// OffsetsInside's lane test on wider lanes: true when a stored value passes `limit`.

// 16 lanes, for 16 columns or more; the last columns go through the 16 lanes that end
// with them.
__attribute__((target("avx2"))) bool FSDOffsetsPastAvx2(const uint8_t* offsets, const uint16_t* sizes, int count,
                                                        uint16_t limit)
{
    const __m256i limits = _mm256_set1_epi16(static_cast<short>(limit));
    const __m256i defaults = _mm256_set1_epi16(static_cast<short>(CFSDExcelTableItem::kDefault));
    __m256i outside = _mm256_setzero_si256();
    for (int c = 0;;)
    {
        const __m256i off = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + 2 * c));
        const __m256i size = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sizes + c));
        const __m256i past = _mm256_subs_epu16(_mm256_adds_epu16(off, size), limits);
        outside = _mm256_or_si256(outside, _mm256_andnot_si256(_mm256_cmpeq_epi16(off, defaults), past));
        if (c + 16 == count) break;
        c = c + 32 <= count ? c + 16 : count - 16;
    }
    return !_mm256_testz_si256(outside, outside);
}

// 32 lanes, any number of columns: lanes past the last column are masked off.
__attribute__((target("avx512bw"))) bool FSDOffsetsPastAvx512(const uint8_t* offsets, const uint16_t* sizes, int count,
                                                              uint16_t limit)
{
    const __m512i limits = _mm512_set1_epi16(static_cast<short>(limit));
    const __m512i defaults = _mm512_set1_epi16(static_cast<short>(CFSDExcelTableItem::kDefault));
    __mmask32 outside = 0;
    for (int c = 0; c < count; c += 32)
    {
        const __mmask32 lanes = count - c >= 32 ? ~__mmask32(0) : (__mmask32(1) << (count - c)) - 1;
        const __m512i off = _mm512_maskz_loadu_epi16(lanes, offsets + 2 * c);
        const __m512i size = _mm512_maskz_loadu_epi16(lanes, sizes + c);
        const __mmask32 stored = _mm512_mask_cmpneq_epu16_mask(lanes, off, defaults);
        outside |= _mm512_mask_cmpgt_epu16_mask(stored, _mm512_adds_epu16(off, size), limits);
    }
    return outside != 0;
}

struct SFSDOffsetsWide
{
    bool (*past)(const uint8_t*, const uint16_t*, int, uint16_t) = nullptr;
    int minCount = 0;
};

// The widest lane test the processor offers; none where SSE2 is the widest.
const SFSDOffsetsWide g_FSDOffsetsWide = []
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw")) return SFSDOffsetsWide{FSDOffsetsPastAvx512, 1};
    if (__builtin_cpu_supports("avx2")) return SFSDOffsetsWide{FSDOffsetsPastAvx2, 16};
    return SFSDOffsetsWide{};
}();
}  // namespace
#endif

static_assert(sizeof(CFSDExcelTableItem) <= 32, "a typed table's row takes four words after its base");

CFSDExcelTableItem::~CFSDExcelTableItem()
{
    // While m_bReleaseRowData is 0 the data belongs to a copy of this row.
    if (m_bOwnBytes && CFSDExcelTable::m_bReleaseRowData) delete[] m_pBytes;
}

CFSDExcelTableItem& CFSDExcelTableItem::operator=(CFSDExcelTableItem&& other) noexcept
{
    if (this == &other) return *this;
    SExcelTableItem::operator=(std::move(other));
    Release();
    m_pBytes = other.m_pBytes;
    m_bOwnBytes = other.m_bOwnBytes;
    m_nDataSize = other.m_nDataSize;
    m_nOffsetCount = other.m_nOffsetCount;
    other.m_pBytes = nullptr;
    other.m_bOwnBytes = false;
    other.m_nDataSize = 0;
    other.m_nOffsetCount = 0;
    return *this;
}

void CFSDExcelTableItem::Release()
{
    if (m_bOwnBytes) delete[] m_pBytes;
    m_pBytes = nullptr;
    m_bOwnBytes = false;
    m_nDataSize = 0;
    m_nOffsetCount = 0;
}

void CFSDExcelTableItem::Allocate(int dataSize, int offsetCount, CFSDExcelTable* shared)
{
    Release();
    const size_t offsetsAt = OffsetsAt(dataSize);
    const size_t total = offsetsAt + 2 * static_cast<size_t>(offsetCount > 0 ? offsetCount : 0);
    if (total == 0) return;
    // Shared room is taken in even sizes from an aligned block, so offsets stay aligned.
    uint8_t* block = shared ? shared->TakeRowBlock((total + 1) & ~size_t(1)) : nullptr;
    if (!block)
    {
        block = new uint8_t[total];
        m_bOwnBytes = true;
    }
    m_pBytes = block;
    if (dataSize > 0) m_nDataSize = dataSize;
    if (offsetCount > 0) m_nOffsetCount = offsetCount;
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
    if (used > 0) std::memcpy(m_pBytes, data.get(), static_cast<size_t>(used));
    std::memcpy(m_pBytes + OffsetsAt(used), offsets.get(), static_cast<size_t>(cols) * 2);
}

void CFSDExcelTableItem::BinSerialize(CBXArchive& ar)
{
    CFSDExcelTable* t = CShareTableHelper::m_pShareTable;
    if (ar.IsStoring())
    {
        ar << static_cast<int32_t>(m_nDataSize);
        if (m_nDataSize > 0) ar.Write(m_pBytes, static_cast<uint32_t>(m_nDataSize));
        const int cols = t ? t->GetMaxCol() : m_nOffsetCount;
        const uint16_t* offsets = GetOffsets();
        if (cols == m_nOffsetCount && cols > 0)
        {
            ar.Write(offsets, static_cast<uint32_t>(cols) * 2);
            return;
        }
        for (int c = 0; c < cols; ++c) ar << (c < m_nOffsetCount ? offsets[c] : kDefault);
        return;
    }

    if (m_pBytes) Release();
    const int cols = t && t->m_nFileColCount > 0 ? t->m_nFileColCount : 0;
    int32_t size = 0;
    ar >> size;
    const uint64_t dataBytes = size > 0 ? static_cast<uint64_t>(size) : 0;
    const uint64_t offsetBytes = 2 * static_cast<uint64_t>(cols);
    const uint64_t record = 4 + dataBytes + offsetBytes;
    if (t && t->m_bLoadBudget)
    {
        if (record > t->m_qwLoadBytesLeft) throw CBXArchiveException(CBXArchiveException::endOfFile);
        t->m_qwLoadBytesLeft -= record;
        // Room in the table's block of the read (a record's bytes hold the room it needs):
        // one read when the offsets follow the data at once, as they do after even data.
        const uint64_t offsetsAt = OffsetsAt(size);
        const uint64_t total = offsetsAt + offsetBytes;
        if (total == 0) return;
        uint8_t* room = total <= 0xFFFFFFFFu ? t->TakeRowBlock((total + 1) & ~uint64_t(1)) : nullptr;
        if (room)
        {
            if (offsetsAt == dataBytes)
                ar.Read(room, static_cast<uint32_t>(total));
            else
            {
                ar.Read(room, static_cast<uint32_t>(dataBytes));
                if (offsetBytes > 0) ar.Read(room + offsetsAt, static_cast<uint32_t>(offsetBytes));
            }
            m_pBytes = room;
            m_nDataSize = static_cast<int>(dataBytes);
            m_nOffsetCount = cols;
            return;
        }
    }
    else
    {
        ArchiveCheckLeft(ar, 1, record - 4);
    }
    Allocate(size, cols);
    if (m_nDataSize > 0) ar.Read(m_pBytes, static_cast<uint32_t>(m_nDataSize));
    if (m_nOffsetCount > 0) ar.Read(m_pBytes + OffsetsAt(m_nDataSize), static_cast<uint32_t>(cols) * 2);
}

// LoadRecords' pass, over the offsets test of `Check` (Inside, as OffsetsInside). Inlined
// into each caller, so that a test for wider lanes is inlined too.
struct SFSDRecordLoader
{
    template <class Check>
    [[gnu::always_inline]] static uint64_t Load(CFSDExcelTableItem* rows, uint32_t count, const uint8_t* bytes,
                                                uint64_t size, int cols, const uint16_t* sizes, uint8_t* room)
    {
        const uint64_t offsetBytes = 2 * static_cast<uint64_t>(cols > 0 ? cols : 0);
        uint64_t at = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            if (size - at < 4) return 0;
            int32_t dataSize = 0;
            std::memcpy(&dataSize, bytes + at, 4);
            at += 4;
            const uint64_t dataBytes = dataSize > 0 ? static_cast<uint64_t>(dataSize) : 0;
            if (dataBytes > size - at || offsetBytes > size - at - dataBytes) return 0;
            const uint8_t* data = bytes + at;
            const uint8_t* offsets = data + dataBytes;
            if (!room && ((dataBytes & 1) != 0 || (reinterpret_cast<uintptr_t>(data) & 1) != 0))
                return CFSDExcelTableItem::kNotInPlace;
            // The next record's offsets, asked for while this one's are tested.
            const uint64_t next = at + dataBytes + offsetBytes;
            if (size - next >= 4)
            {
                uint32_t nextData = 0;
                std::memcpy(&nextData, bytes + next, 4);
                if (nextData < size - next - 4) __builtin_prefetch(bytes + next + 4 + nextData);
            }
            if (!Check::Inside(offsets, cols, static_cast<int>(dataBytes), sizes)) return 0;
            at += dataBytes + offsetBytes;
            // As BinSerialize lays a row out: the offsets from the first even byte after the data.
            const size_t offsetsAt = CFSDExcelTableItem::OffsetsAt(static_cast<int>(dataBytes));
            const size_t total = offsetsAt + offsetBytes;
            if (total == 0) continue;
            CFSDExcelTableItem& row = rows[i];
            row.m_nDataSize = static_cast<int>(dataBytes);
            row.m_nOffsetCount = cols;
            if (!room)
            {
                row.m_pBytes = const_cast<uint8_t*>(data);
                continue;
            }
            if (offsetsAt == dataBytes)
                std::memcpy(room, data, total);
            else
            {
                std::memcpy(room, data, dataBytes);
                std::memcpy(room + offsetsAt, offsets, offsetBytes);
            }
            row.m_pBytes = room;
            room += (total + 1) & ~size_t(1);
        }
        return at;
    }
};

namespace
{
struct SAnyOffsets
{
    static bool Inside(const uint8_t* offsets, int count, int dataSize, const uint16_t* sizes)
    {
        return CFSDExcelTableItem::OffsetsInside(offsets, count, dataSize, sizes);
    }
};

#if defined(KV_FSD_OFFSETS_WIDE)
struct SAvx512Offsets
{
    __attribute__((target("avx512bw"))) static bool Inside(const uint8_t* offsets, int count, int dataSize,
                                                           const uint16_t* sizes)
    {
        if (dataSize > 0xFFF0) return CFSDExcelTableItem::OffsetsInside(offsets, count, dataSize, sizes);
        return !FSDOffsetsPastAvx512(offsets, sizes, count, static_cast<uint16_t>(dataSize));
    }
};

__attribute__((target("avx512bw"))) uint64_t LoadRecordsAvx512(CFSDExcelTableItem* rows, uint32_t count,
                                                               const uint8_t* bytes, uint64_t size, int cols,
                                                               const uint16_t* sizes, uint8_t* room)
{
    return SFSDRecordLoader::Load<SAvx512Offsets>(rows, count, bytes, size, cols, sizes, room);
}
#endif
}  // namespace

uint64_t CFSDExcelTableItem::LoadRecords(CFSDExcelTableItem* rows, uint32_t count, const uint8_t* bytes, uint64_t size,
                                         int cols, const uint16_t* sizes, uint8_t* room)
{
#if defined(KV_FSD_OFFSETS_WIDE)
    if (g_FSDOffsetsWide.past == FSDOffsetsPastAvx512)
        return LoadRecordsAvx512(rows, count, bytes, size, cols, sizes, room);
#endif
    return SFSDRecordLoader::Load<SAnyOffsets>(rows, count, bytes, size, cols, sizes, room);
}

bool CFSDExcelTableItem::OffsetsInside(const uint16_t* sizes) const
{
    return OffsetsInside(GetOffsets(), m_nOffsetCount, m_nDataSize, sizes);
}

bool CFSDExcelTableItem::OffsetsInside(const void* offsetBytes, int count, int dataSize, const uint16_t* sizes)
{
    const auto* offsets = static_cast<const uint8_t*>(offsetBytes);
    auto offsetAt = [offsets](int c)
    {
        uint16_t v;
        std::memcpy(&v, offsets + 2 * c, 2);
        return v;
    };
    if (dataSize > 0xFFF0)
    {
        // Offsets are 16-bit: only values at the very end of such data need a wide sum.
        for (int c = 0; c < count; ++c)
            if (offsetAt(c) != kDefault && uint32_t(offsetAt(c)) + sizes[c] > uint32_t(dataSize)) return false;
        return true;
    }
    // 16-bit lanes, 8 columns at a time: an offset plus its value size, saturated, must not
    // pass the data size unless the offset marks a default.
    const uint16_t limit = static_cast<uint16_t>(dataSize > 0 ? dataSize : 0);
#if defined(KV_FSD_OFFSETS_WIDE)
    if (g_FSDOffsetsWide.past && count >= g_FSDOffsetsWide.minCount)
        return !g_FSDOffsetsWide.past(offsets, sizes, count, limit);
#endif
    int c = 0;
#if defined(__SSE2__)
    const __m128i limits = _mm_set1_epi16(static_cast<short>(limit));
    const __m128i defaults = _mm_set1_epi16(static_cast<short>(kDefault));
    __m128i outside = _mm_setzero_si128();
    auto check = [&](int first)
    {
        const __m128i off = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + 2 * first));
        const __m128i size = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sizes + first));
        const __m128i past = _mm_subs_epu16(_mm_adds_epu16(off, size), limits);
        outside = _mm_or_si128(outside, _mm_andnot_si128(_mm_cmpeq_epi16(off, defaults), past));
    };
    for (; c + 8 <= count; c += 8) check(c);
    // The last columns of a row of 8 or more: the 8 lanes that end with them.
    if (c < count && count >= 8)
    {
        check(count - 8);
        c = count;
    }
    uint16_t any = _mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) == 0xFFFF ? 0 : 1;
#else
    uint16_t any = 0;
#endif
    for (; c < count; ++c)
    {
        const uint16_t off = offsetAt(c);
        const uint16_t end = static_cast<uint16_t>(off + sizes[c]);
        any |= static_cast<uint16_t>(off != kDefault && (off > limit || end > limit));
    }
    return any == 0;
}
