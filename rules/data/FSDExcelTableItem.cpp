#include "rules/data/FSDExcelTableItem.h"

#include <cstring>

#include "base/tables/ArchiveBounds.h"
#include "base/tables/ShareTableHelper.h"
#include "brelix/BXArchive.h"
#include "rules/data/FSDExcelTable.h"

CFSDExcelTableItem::~CFSDExcelTableItem()
{
    if (!CFSDExcelTable::m_bReleaseRowData)
    {
        // The data now belongs to a copy of this row.
        (void)m_pData.release();
        (void)m_pOffsets.release();
    }
}

void CFSDExcelTableItem::InitFromExcelTable(const CExcelTextTable* table, int row)
{
    const CFSDExcelTable* t = CShareTableHelper::m_pShareTable;
    m_pData.reset();
    m_nDataSize = 0;
    m_pOffsets.reset();
    m_nOffsetCount = 0;
    if (!t || t->GetMaxCol() <= 0) return;

    const int size = t->GetRowDataSize() > 0 ? t->GetRowDataSize() : 0;
    const int cols = t->GetMaxCol();
    auto data = std::make_unique<uint8_t[]>(static_cast<size_t>(size));
    m_pOffsets = std::make_unique<uint16_t[]>(static_cast<size_t>(cols));
    m_nOffsetCount = cols;
    int used = 0;
    for (int c = 0; c < cols; ++c)
    {
        m_pOffsets[c] = kDefault;
        const CFSDExcelTableFieldBase* field = t->GetField(c);
        if (!field || used >= size) continue;
        const int fieldSize = field->GetDataSize();
        // Offsets are 16-bit and 0xFFFF marks a default.
        if (fieldSize <= 0 || fieldSize > size - used || used >= kDefault) continue;
        if (field->ReadFromExcelTable(table, row, c, data.get() + used))
        {
            m_pOffsets[c] = static_cast<uint16_t>(used);
            used += fieldSize;
        }
    }
    if (used == 0) return;
    if (used < size)
    {
        auto exact = std::make_unique<uint8_t[]>(static_cast<size_t>(used));
        std::memcpy(exact.get(), data.get(), static_cast<size_t>(used));
        data = std::move(exact);
    }
    m_pData = std::move(data);
    m_nDataSize = used;
}

void CFSDExcelTableItem::BinSerialize(CBXArchive& ar)
{
    CFSDExcelTable* t = CShareTableHelper::m_pShareTable;
    if (ar.IsStoring())
    {
        ar << static_cast<int32_t>(m_nDataSize);
        if (m_nDataSize > 0) ar.Write(m_pData.get(), static_cast<uint32_t>(m_nDataSize));
        const int cols = t ? t->GetMaxCol() : m_nOffsetCount;
        if (cols == m_nOffsetCount && cols > 0)
        {
            ar.Write(m_pOffsets.get(), static_cast<uint32_t>(cols) * 2);
            return;
        }
        for (int c = 0; c < cols; ++c) ar << (c < m_nOffsetCount ? m_pOffsets[c] : kDefault);
        return;
    }

    m_pData.reset();
    m_nDataSize = 0;
    m_pOffsets.reset();
    m_nOffsetCount = 0;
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
    if (size > 0)
    {
        m_pData.reset(new uint8_t[dataBytes]);
        ar.Read(m_pData.get(), static_cast<uint32_t>(size));
        m_nDataSize = size;
    }
    if (cols > 0)
    {
        m_pOffsets.reset(new uint16_t[static_cast<size_t>(cols)]);
        ar.Read(m_pOffsets.get(), static_cast<uint32_t>(cols) * 2);
        m_nOffsetCount = cols;
    }
}

bool CFSDExcelTableItem::OffsetsInside(const uint8_t* sizes) const
{
    bool inside = true;
    for (int c = 0; c < m_nOffsetCount; ++c)
    {
        const int off = m_pOffsets[c];
        inside &= off == kDefault || off + sizes[c] <= m_nDataSize;
    }
    return inside;
}
