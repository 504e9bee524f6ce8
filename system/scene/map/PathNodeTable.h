#pragma once
// A table of path units in insertion order, with a capacity and a mark that each unit
// entering it takes: the open and closed tables of the path search.

#include <cstdint>
#include <vector>

#include "win32/types.h"

struct SPathUnit;

class CPathNodeTable
{
public:
    CPathNodeTable() = default;
    // Forgets the units without returning them to the pool.
    ~CPathNodeTable() = default;
    CPathNodeTable(const CPathNodeTable&) = delete;
    CPathNodeTable& operator=(const CPathNodeTable&) = delete;

    int IsEmpty() const { return m_Units.empty() ? 1 : 0; }
    DWORD GetCount() const { return static_cast<DWORD>(m_Units.size()); }
    DWORD GetMaxNumber() const { return m_dwCapacity; }
    uint8_t GetMark() const { return m_byMark; }
    SPathUnit* GetUnit(DWORD i) const { return i < m_Units.size() ? m_Units[i] : nullptr; }

    // CleanUP when not empty, then the mark and the capacity (0: unlimited).
    void Init(uint8_t mark, DWORD capacity);
    void SetMaxNumber(DWORD capacity) { m_dwCapacity = capacity; }
    // Appends the unit and marks it; 0 (nothing done) when the table is full.
    int InUnit(SPathUnit* u);
    // Removes every entry of the unit and clears its mark.
    void OutUnit(SPathUnit* u);
    // Removes and returns the entry of the smallest f (of f - g), the earliest on ties; null
    // when empty.
    SPathUnit* OutUnitOfMinF();
    SPathUnit* OutUnitOfMinH();
    // Returns every unit to g_PathUnitPool and empties the table; capacity and mark stay.
    void CleanUP();

private:
    template <class Key>
    SPathUnit* OutUnitOfMin(Key key);

    std::vector<SPathUnit*> m_Units;  // keeps its storage between searches
    DWORD m_dwCapacity = 0;
    uint8_t m_byMark = 1;
};
