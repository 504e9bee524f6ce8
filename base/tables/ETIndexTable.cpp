#include "base/tables/ETIndexTable.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/log/ProcessFlags.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "win32/system.h"

CKVString g_strSaveFileName;
int g_bIgnoreDupID = 0;

namespace
{
constexpr DWORD kRecordVersion = 1;
constexpr DWORD kOldGrowStep = 1024;

std::unique_ptr<DWORD[]> NewEntries(uint64_t count)
{
    if (count == 0 || count > ET_MAX_INDEX_ENTRIES) return nullptr;
    return std::unique_ptr<DWORD[]>(new (std::nothrow) DWORD[count]);
}

void ReportDuplicate(DWORD id)
{
    if (g_bIgnoreDupID) return;
    CKVString text;
    text.Format("操作%s时发现表中有重复的 ID=%u !\r\n\r\n忽略本文件中类似问题？", g_strSaveFileName.c_str(), id);
    if (IsServiceMode()) return;
    if (MessageBoxA(nullptr, text, "Error!", MB_YESNO | MB_ICONERROR) == IDYES) g_bIgnoreDupID = 1;
}
}  // namespace

CETIndexTable::CETIndexTable(const CETIndexTable& other)
{
    *this = other;
}

CETIndexTable& CETIndexTable::operator=(const CETIndexTable& other)
{
    if (this == &other) return *this;
    CleanUp();
    if (!other.m_pIndex) return *this;
    if (Init(other.m_dwBaseID, other.m_dwNumber, other.m_dwGrowStep) == S_OK && m_pIndex)
        std::copy_n(other.m_pIndex.get(), m_dwNumber, m_pIndex.get());
    return *this;
}

CETIndexTable::~CETIndexTable() = default;

void CETIndexTable::CleanUp()
{
    m_dwBaseID = 0;
    m_dwNumber = 0;
    m_pIndex.reset();
    m_dwBuffLength = 0;
}

HRESULT CETIndexTable::Init(DWORD baseID, DWORD number, DWORD growStep)
{
    CleanUp();
    if (number > 0)
    {
        m_pIndex = NewEntries(number);
        if (!m_pIndex) return E_OUTOFMEMORY;
        std::fill_n(m_pIndex.get(), number, ET_INVALID_INDEX);
        m_dwBuffLength = number;
    }
    m_dwNumber = number;
    m_dwBaseID = baseID;
    m_dwGrowStep = growStep;
    return S_OK;
}

HRESULT CETIndexTable::SetIndex(DWORD id, DWORD row)
{
    if (id == ET_INVALID_INDEX) return S_FALSE;
    if (!m_pIndex || id < m_dwBaseID) return E_FAIL;
    const DWORD offset = id - m_dwBaseID;
    if (offset >= m_dwBuffLength)
    {
        if (row == ET_INVALID_INDEX) return S_FALSE;
        // The grow step is added as far as the largest table allows; an offset past it fails.
        const uint64_t length = std::min<uint64_t>(uint64_t(m_dwGrowStep) + offset + 1,
                                                   std::max<uint64_t>(uint64_t(offset) + 1, ET_MAX_INDEX_ENTRIES));
        auto grown = NewEntries(length);
        if (!grown) return E_OUTOFMEMORY;
        std::copy_n(m_pIndex.get(), m_dwBuffLength, grown.get());
        std::fill(grown.get() + m_dwBuffLength, grown.get() + length, ET_INVALID_INDEX);
        m_pIndex = std::move(grown);
        m_dwBuffLength = static_cast<DWORD>(length);
    }
    if (offset >= m_dwNumber && row != ET_INVALID_INDEX) m_dwNumber = offset + 1;
    m_pIndex[offset] = row;
    return S_OK;
}

uint64_t CETIndexTable::NextIndexedID(DWORD id) const
{
    const uint64_t end = uint64_t(m_dwBaseID) + m_dwNumber;
    if (!m_pIndex || id >= end) return std::max<uint64_t>(end, uint64_t(id) + 1);
    const DWORD from = id < m_dwBaseID ? 0 : id - m_dwBaseID + 1;
    const DWORD* entries = m_pIndex.get();
    const DWORD* found =
        std::find_if(entries + from, entries + m_dwNumber, [](DWORD v) { return v != ET_INVALID_INDEX; });
    return m_dwBaseID + uint64_t(found - entries);
}

HRESULT CETIndexTable::ClipLeft(DWORD id)
{
    if (!m_pIndex || id > GetMaxID()) return E_FAIL;
    if (id <= m_dwBaseID) return S_FALSE;
    const DWORD number = m_dwNumber + m_dwBaseID - id;
    auto clipped = NewEntries(number);
    if (!clipped && number > 0) return E_OUTOFMEMORY;
    std::copy_n(m_pIndex.get() + (id - m_dwBaseID), number, clipped.get());
    m_pIndex = std::move(clipped);
    m_dwBuffLength = m_dwNumber = number;
    m_dwBaseID = id;
    return S_OK;
}

HRESULT CETIndexTable::Merge(const CETIndexTable* other)
{
    if (!other) return E_FAIL;
    if (!other->m_pIndex) return S_FALSE;
    // The other table's array must cover its entries in use.
    if (other->m_dwNumber > other->m_dwBuffLength) return E_FAIL;
    if (!m_pIndex)
    {
        *this = *other;
        return m_pIndex ? S_OK : E_FAIL;
    }
    if (other == this) return S_OK;

    const CETIndexTable& low = other->m_dwBaseID < m_dwBaseID ? *other : *this;
    const CETIndexTable& high = &low == this ? *other : *this;
    const uint64_t span = uint64_t(high.m_dwBaseID) + high.m_dwNumber - low.m_dwBaseID;
    const uint64_t number = std::max<uint64_t>(span, low.m_dwNumber);
    if (number > 0xFFFFFFFFu) return E_FAIL;
    auto merged = NewEntries(number);
    if (!merged) return E_OUTOFMEMORY;
    std::fill_n(merged.get(), number, ET_INVALID_INDEX);
    std::copy_n(low.m_pIndex.get(), low.m_dwNumber, merged.get());

    const DWORD shift = high.m_dwBaseID - low.m_dwBaseID;
    for (DWORD i = 0; i < high.m_dwNumber; ++i)
    {
        DWORD& slot = merged[shift + i];
        const DWORD row = high.m_pIndex[i];
        if (slot == ET_INVALID_INDEX)
            slot = row;
        else if (row != ET_INVALID_INDEX)
            ReportDuplicate(high.m_dwBaseID + i);
    }

    m_dwBaseID = low.m_dwBaseID;
    m_pIndex = std::move(merged);
    m_dwNumber = m_dwBuffLength = static_cast<DWORD>(number);
    return S_OK;
}

void CETIndexTable::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_dwBaseID << m_dwGrowStep << m_dwNumber;
        constexpr DWORD kChunk = 1u << 20;
        for (DWORD done = 0; done < m_dwNumber;)
        {
            const DWORD n = std::min(kChunk, m_dwNumber - done);
            ar.Write(m_pIndex.get() + done, n * 4);
            done += n;
        }
        return;
    }

    CleanUp();
    DWORD version = 0, baseID = 0, growStep = kOldGrowStep, number = 0;
    ar >> version >> baseID;
    if (version >= 1) ar >> growStep;
    ar >> number;
    ArchiveCheckLeft(ar, number, 4);
    if (number > 0)
    {
        auto entries = NewEntries(number);
        if (!entries) throw std::bad_alloc();
        ar.Read(entries.get(), number * 4);
        m_pIndex = std::move(entries);
    }
    m_dwBaseID = baseID;
    m_dwGrowStep = growStep;
    m_dwNumber = m_dwBuffLength = number;
}
