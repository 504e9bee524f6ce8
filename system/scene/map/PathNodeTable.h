#pragma once
// A table of path units with a capacity and a mark that each unit entering it takes: the open
// and closed tables of the path search. A table kept in order holds its units in a binary heap
// on (f, order of entry), so the unit of the smallest f, the earliest on ties, is taken without
// a scan; a table not kept in order (the closed table) only adds and removes, and scans for a
// minimum.

#include <cstdint>
#include <vector>

#include "system/scene/map/PathUnit.h"
#include "win32/types.h"

class CPathNodeTable
{
public:
    explicit CPathNodeTable(bool ordered = true) : m_bOrdered(ordered) {}
    // Forgets the units without returning them to the pool.
    ~CPathNodeTable() = default;
    CPathNodeTable(const CPathNodeTable&) = delete;
    CPathNodeTable& operator=(const CPathNodeTable&) = delete;

    int IsEmpty() const { return m_Entries.empty() ? 1 : 0; }
    DWORD GetCount() const { return static_cast<DWORD>(m_Entries.size()); }
    DWORD GetMaxNumber() const { return m_dwCapacity; }
    uint8_t GetMark() const { return m_byMark; }

    // CleanUP when not empty, then the mark and the capacity (0: unlimited).
    void Init(uint8_t mark, DWORD capacity);
    void SetMaxNumber(DWORD capacity) { m_dwCapacity = capacity; }
    // Adds the unit (it enters last in order) and marks it; 0 (nothing done) when the table
    // is full. A unit is held by one table at a time.
    int InUnit(SPathUnit* u);
    // Removes the unit and clears its mark.
    void OutUnit(SPathUnit* u);
    // The f of a unit in the table changed: its place follows (its order of entry stays).
    void UpdateUnit(SPathUnit* u);
    // Removes and returns the unit of the smallest f (of f - g), the earliest to enter on ties;
    // null when empty.
    SPathUnit* OutUnitOfMinF();
    SPathUnit* OutUnitOfMinH();
    // Returns every unit to g_PathUnitPool and empties the table; capacity and mark stay.
    void CleanUP();

private:
    // The key orders by f, then by order of entry: f (its sign bit flipped) in the high half,
    // the order in the low half.
    struct SEntry
    {
        uint64_t key;
        SPathUnit* unit;
    };
    static uint64_t KeyOf(int f, uint32_t order)
    {
        return static_cast<uint64_t>(static_cast<uint32_t>(f) ^ 0x80000000u) << 32 | order;
    }
    static uint32_t OrderOf(const SEntry& entry) { return static_cast<uint32_t>(entry.key); }

    bool Holds(const SPathUnit* u) const;
    void Place(size_t at, SEntry entry)
    {
        m_Entries[at] = entry;
        entry.unit->m_nTableSlot = static_cast<int32_t>(at);
    }
    // Moves `entry`, meant for the free place `at`, up or down to where it belongs.
    void SiftUp(size_t at, SEntry entry);
    void SiftDown(size_t at, SEntry entry);
    SPathUnit* RemoveAt(size_t at);

    std::vector<SEntry> m_Entries;  // keeps its storage between searches
    uint32_t m_dwNextOrder = 0;
    DWORD m_dwCapacity = 0;
    uint8_t m_byMark = 1;
    bool m_bOrdered;
};
