#pragma once
// CCallboardBase<T>: a board of entries (CBulletin or CReward) in insertion order, kept in
// the server's save storage as an index file "<folder>\Index.use" {u32 0, board ID, next
// entry ID, n, n entry IDs} and one file per entry. Built for the two entry types only.
//
// Flag words of the board operations: bit 1 (the value 2) persists: a fresh ID and the
// files written on add, the entry's file deleted on delete. Without it only memory changes
// (the client's display boards).

#include <cstdint>
#include <string>
#include <vector>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CBXArchive;

template <class T>
class CCallboardBase
{
public:
    static constexpr DWORD NO_ID = 0xFFFFFFFF;
    static constexpr DWORD PERSIST = 2;
    // The next-entry counter starts again at 0 instead of reaching this.
    static constexpr DWORD ID_WRAP = 65535;
    using EntryList = std::vector<T, kelmor::TaggedAllocator<T, "__ALLOC__KV_BULLETIN__H__">>;

    CCallboardBase();
    CCallboardBase(const CCallboardBase& other);
    CCallboardBase& operator=(const CCallboardBase& other);
    virtual ~CCallboardBase();

    DWORD GetID() const { return m_dwID; }
    void SetID(DWORD id) { m_dwID = id; }
    DWORD GetNextID() const { return m_dwNextID; }
    std::string GetCallboardFileName() const { return m_strFolder; }

    int GetBulletinCount() const { return static_cast<int>(m_Entries.size()); }
    // Grows with new entries (ID 0xFFFFFFFF) or drops entries from the end.
    void SetBulletinCount(unsigned count);
    // Null outside 0 .. count - 1.
    T* GetBulletinByIndex(int index);
    // Position of the first entry with the ID, or -1.
    int GetBulletinIndex(DWORD id) const;
    T* GetBulletinByID(DWORD id);
    // The info of the first entry with the ID, and its file saved: 1, or 0 for no such entry.
    int UpdateBulletinInfo(DWORD id, const char16_t* info);
    // Appends a copy of the entry. Persisted: the entry itself first takes the next ID, then
    // the entry's file and the index are written. The entry's ID.
    DWORD AddBulletin(T& entry, DWORD flags);
    // Erases the first entry with the ID (persisted: its file deleted first): 1, or 0 when
    // none has it. The index is not rewritten.
    int DeleteBulletin(DWORD id, DWORD flags);
    // The same by position: 0 outside 0 .. count - 1.
    int DeleteBulletin(int index, DWORD flags);
    // No entries, next ID 0.
    void Clean();

    // Reads the index from "<folder>\Index.use" and each entry's file; entries whose file is
    // missing or refused are dropped, the rest keep their order. 1 when the index exists; 0
    // for no folder, no index, or a refused index (logged; the board then emptied).
    int Load(const char* folder);
    // Writes the index: 1, or 0 when it cannot be serialised (logged).
    int Save();
    // The index form. Loading refuses a count whose IDs the archive does not hold (the
    // archive's end-of-file exception) before anything changes.
    virtual int Serialize(CBXArchive& ar);

    const EntryList& Entries() const { return m_Entries; }

protected:
    std::string IndexPath() const;

    DWORD m_dwID = NO_ID;
    DWORD m_dwNextID = 0;
    EntryList m_Entries;
    std::string m_strFolder;
};

class CBulletin;
class CReward;
extern template class CCallboardBase<CBulletin>;
extern template class CCallboardBase<CReward>;
