#pragma once
// CFSDExcelTableItem: a row of a typed data table. It keeps only the cells that differ from
// their column defaults, packed in column order, and one 16-bit offset per column
// (0xFFFF: the column holds its default). The row reaches its table's columns through
// CShareTableHelper::m_pShareTable.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/tables/ExcelTableItem.h"

class CFSDExcelTable;

class CFSDExcelTableItem : public SExcelTableItem
{
public:
    static constexpr uint16_t kDefault = 0xFFFF;

    CFSDExcelTableItem() = default;
    CFSDExcelTableItem(CFSDExcelTableItem&& other) noexcept { *this = std::move(other); }
    CFSDExcelTableItem& operator=(CFSDExcelTableItem&& other) noexcept;
    // Frees data and offsets unless CFSDExcelTable::m_bReleaseRowData is 0.
    ~CFSDExcelTableItem() override;

    void InitFromExcelTable(const CExcelTextTable* table, int row) override;
    // Record: data size (int32), data, one uint16 offset per column (the table's column
    // count when writing, the file's when reading). Reading throws the archive's
    // end-of-file exception for a data size the file cannot hold, before allocating.
    void BinSerialize(CBXArchive& ar) override;

    const uint8_t* GetData() const { return m_nDataSize > 0 ? m_pBytes : nullptr; }
    int GetDataSize() const { return m_nDataSize; }
    const uint16_t* GetOffsets() const
    {
        return m_nOffsetCount > 0 ? reinterpret_cast<const uint16_t*>(m_pBytes + OffsetsAt(m_nDataSize)) : nullptr;
    }
    int GetOffsetCount() const { return m_nOffsetCount; }

    // The stored value of a column of `size` bytes; null when the column holds its default
    // (also a column past the row's offsets, and an offset whose value would not fit).
    const uint8_t* GetStored(int col, int size) const
    {
        if (col < 0 || col >= m_nOffsetCount || m_nDataSize <= 0) return nullptr;
        const uint16_t off = GetOffsets()[col];
        if (off == kDefault || off + size > m_nDataSize) return nullptr;
        return m_pBytes + off;
    }
    uint8_t* GetStored(int col, int size)
    {
        return const_cast<uint8_t*>(static_cast<const CFSDExcelTableItem*>(this)->GetStored(col, size));
    }
    // Whether every stored column's value, of sizes[c] bytes, lies inside the data.
    bool OffsetsInside(const uint16_t* sizes) const;
    // The same test over `count` offsets stored at any address (a record's bytes in a file)
    // and `dataSize` bytes of data.
    static bool OffsetsInside(const void* offsets, int count, int dataSize, const uint16_t* sizes);
    // Fills `count` fresh rows from their records lying whole in `bytes` (`size` bytes, the
    // file's rows part), each record's data and `cols` offsets copied into room taken from
    // `room` (which holds `size` bytes). With no `room`, each row keeps its record's bytes
    // where they lie, which needs records laid out as rows keep them: even data sizes at even
    // addresses, so each record's offsets follow its data at once, aligned; kNotInPlace when
    // one is not (the rows are then to be read again with room). The bytes the records took,
    // or 0 for a record cut short or an offset outside its data (the rows then hold whatever
    // was read).
    static uint64_t LoadRecords(CFSDExcelTableItem* rows, uint32_t count, const uint8_t* bytes, uint64_t size, int cols,
                                const uint16_t* sizes, uint8_t* room);
    static constexpr uint64_t kNotInPlace = ~uint64_t{0};

private:
    friend struct SFSDRecordLoader;

    // Where the offsets start: at the first even byte after the data.
    static size_t OffsetsAt(int dataSize)
    {
        return dataSize > 0 ? (static_cast<size_t>(dataSize) + 1) & ~size_t(1) : 0;
    }
    // The data and, at OffsetsAt, the offsets in one block of the row's own, or (`shared`)
    // in room taken from the block of a binary read that the table owns.
    void Allocate(int dataSize, int offsetCount, CFSDExcelTable* shared = nullptr);
    void Release();

    // Four words after the base's: the first size fills the base's tail padding, so a row
    // takes 32 bytes.
    int m_nDataSize = 0;
    int m_nOffsetCount = 0;
    bool m_bOwnBytes = false;     // the bytes are the row's own block
    uint8_t* m_pBytes = nullptr;  // data, then offsets; null when the row holds neither
};
