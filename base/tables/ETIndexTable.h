#pragma once
// CETIndexTable: the row numbers of one contiguous range of row IDs of a data table, and
// the binary record that carries it inside the table's file.

#include <cstdint>
#include <list>
#include <memory>

#include "brelix/KVString.h"
#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CBXArchive;

inline constexpr DWORD ET_INVALID_INDEX = 0xFFFFFFFF;  // no ID, no row
// The most entries one index table holds (64 MB). A wider range of IDs (a damaged file, a
// text table with IDs far apart) is refused as memory that cannot be had, before anything is
// allocated, so a few hostile rows never claim gigabytes.
inline constexpr DWORD ET_MAX_INDEX_ENTRIES = 0x1000000;

class CETIndexTable
{
public:
    CETIndexTable() = default;
    CETIndexTable(const CETIndexTable& other);
    // Deep copy: the copy's buffer length equals its number. A source without an array
    // leaves this table empty.
    CETIndexTable& operator=(const CETIndexTable& other);
    virtual ~CETIndexTable();

    // Writes or reads the record, by the archive's direction. A short record, or a number
    // of entries the file cannot hold, throws the archive's end-of-file exception before
    // anything is allocated; memory that cannot be had throws std::bad_alloc.
    virtual void Serialize(CBXArchive& ar);

    bool IsInit() const { return m_pIndex != nullptr; }
    DWORD GetBaseID() const { return m_dwBaseID; }
    DWORD GetNumber() const { return m_dwNumber; }
    DWORD GetBuffLength() const { return m_dwBuffLength; }
    DWORD GetGrowStep() const { return m_dwGrowStep; }
    // Base ID + number - 1, or the base ID when the number is 0.
    DWORD GetMaxID() const { return m_dwNumber > 0 ? m_dwBaseID + m_dwNumber - 1 : m_dwBaseID; }

    // E_OUTOFMEMORY for a number above ET_MAX_INDEX_ENTRIES.
    HRESULT Init(DWORD baseID, DWORD number, DWORD growStep);
    // Grows the array by the grow step past its end; E_OUTOFMEMORY when that would take it
    // past ET_MAX_INDEX_ENTRIES.
    HRESULT SetIndex(DWORD id, DWORD row);
    DWORD FindIndex(DWORD id) const
    {
        return (m_pIndex && id >= m_dwBaseID && id - m_dwBaseID < m_dwNumber) ? m_pIndex[id - m_dwBaseID]
                                                                              : ET_INVALID_INDEX;
    }
    // The first ID after `id` that has a row, or the ID after the last (counted in 64 bits).
    uint64_t NextIndexedID(DWORD id) const;
    HRESULT ClipLeft(DWORD id);
    HRESULT Merge(const CETIndexTable* other);
    void CleanUp();

private:
    DWORD m_dwBaseID = 0;
    DWORD m_dwNumber = 0;
    std::unique_ptr<DWORD[]> m_pIndex;
    DWORD m_dwBuffLength = 0;
    DWORD m_dwGrowStep = 0;
};

// Containers of a data table's index tables allocate their nodes under this tag.
KM_TAG_ALLOCATOR(ExcelTableMngAlloc, "__ALLOC__EXCEL_TABLE_MNG__H__");
using CETIndexTableList = std::list<std::unique_ptr<CETIndexTable>, ExcelTableMngAlloc<std::unique_ptr<CETIndexTable>>>;

// The file name given to the last CExcelTableMng::Save, and whether duplicate IDs found
// since are no longer reported.
extern CKVString g_strSaveFileName;
extern int g_bIgnoreDupID;

// Rebuilds a table's index tables into as few as possible, none of which bridges a run of
// more than `maxGap` missing IDs.
void CompactIdxTabs(CETIndexTableList& list, DWORD maxGap);
