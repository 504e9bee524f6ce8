#include "system/scene/map/PathNodeTable.h"

#include "system/scene/map/PathPools.h"

void CPathNodeTable::Init(uint8_t mark, DWORD capacity)
{
    if (!m_Entries.empty()) CleanUP();
    m_byMark = mark;
    m_dwCapacity = capacity;
}

bool CPathNodeTable::Holds(const SPathUnit* u) const
{
    return u->m_nTableSlot >= 0 && static_cast<size_t>(u->m_nTableSlot) < m_Entries.size() &&
           m_Entries[static_cast<size_t>(u->m_nTableSlot)].unit == u;
}

void CPathNodeTable::SiftUp(size_t at, SEntry entry)
{
    while (at > 0)
    {
        const size_t parent = (at - 1) / 2;
        if (entry.key >= m_Entries[parent].key) break;
        Place(at, m_Entries[parent]);
        at = parent;
    }
    Place(at, entry);
}

void CPathNodeTable::SiftDown(size_t at, SEntry entry)
{
    const size_t n = m_Entries.size();
    for (;;)
    {
        size_t child = 2 * at + 1;
        if (child >= n) break;
        if (child + 1 < n && m_Entries[child + 1].key < m_Entries[child].key) ++child;
        if (m_Entries[child].key >= entry.key) break;
        Place(at, m_Entries[child]);
        at = child;
    }
    Place(at, entry);
}

SPathUnit* CPathNodeTable::RemoveAt(size_t at)
{
    SPathUnit* u = m_Entries[at].unit;
    const SEntry last = m_Entries.back();
    m_Entries.pop_back();
    if (at < m_Entries.size())
    {
        if (!m_bOrdered)
            Place(at, last);
        else if (at > 0 && last.key < m_Entries[(at - 1) / 2].key)
            SiftUp(at, last);
        else
            SiftDown(at, last);
    }
    if (m_Entries.empty()) m_dwNextOrder = 0;
    u->m_nTableSlot = -1;
    u->OnOutTable();
    return u;
}

int CPathNodeTable::InUnit(SPathUnit* u)
{
    if (!u) return 0;
    const size_t n = m_Entries.size();
    if (m_dwCapacity != 0 && n >= m_dwCapacity) return 0;
    const SEntry entry{KeyOf(u->m_nF, m_dwNextOrder++), u};
    m_Entries.emplace_back();
    if (m_bOrdered)
        SiftUp(n, entry);
    else
        Place(n, entry);
    u->OnInTable(m_byMark);
    return 1;
}

void CPathNodeTable::OutUnit(SPathUnit* u)
{
    if (!u) return;
    if (Holds(u))
        RemoveAt(static_cast<size_t>(u->m_nTableSlot));
    else
        u->OnOutTable();
}

void CPathNodeTable::UpdateUnit(SPathUnit* u)
{
    if (!u || !Holds(u)) return;
    const auto at = static_cast<size_t>(u->m_nTableSlot);
    const uint64_t before = m_Entries[at].key;
    const SEntry entry{KeyOf(u->m_nF, OrderOf(m_Entries[at])), u};
    if (!m_bOrdered)
        m_Entries[at] = entry;
    else if (entry.key < before)
        SiftUp(at, entry);
    else
        SiftDown(at, entry);
}

SPathUnit* CPathNodeTable::OutUnitOfMinF()
{
    if (m_Entries.empty()) return nullptr;
    size_t best = 0;
    for (size_t i = 1; !m_bOrdered && i < m_Entries.size(); ++i)
        if (m_Entries[i].key < m_Entries[best].key) best = i;
    return RemoveAt(best);
}

SPathUnit* CPathNodeTable::OutUnitOfMinH()
{
    if (m_Entries.empty()) return nullptr;
    size_t best = 0;
    uint64_t bestKey = KeyOf(m_Entries[0].unit->GetSavedH(), OrderOf(m_Entries[0]));
    for (size_t i = 1; i < m_Entries.size(); ++i)
    {
        const uint64_t key = KeyOf(m_Entries[i].unit->GetSavedH(), OrderOf(m_Entries[i]));
        if (key < bestKey)
        {
            best = i;
            bestKey = key;
        }
    }
    return RemoveAt(best);
}

void CPathNodeTable::CleanUP()
{
    for (const SEntry& entry : m_Entries)
    {
        entry.unit->m_nTableSlot = -1;
        g_PathUnitPool.ReturnObject(entry.unit);
    }
    m_Entries.clear();
    m_dwNextOrder = 0;
}
