#include "system/scene/map/PathNodeTable.h"

#include <algorithm>

#include "system/scene/map/PathPools.h"
#include "system/scene/map/PathUnit.h"

void CPathNodeTable::Init(uint8_t mark, DWORD capacity)
{
    if (!m_Units.empty()) CleanUP();
    m_byMark = mark;
    m_dwCapacity = capacity;
}

int CPathNodeTable::InUnit(SPathUnit* u)
{
    if (!u) return 0;
    if (m_dwCapacity != 0 && m_Units.size() >= m_dwCapacity) return 0;
    m_Units.push_back(u);
    u->OnInTable(m_byMark);
    return 1;
}

void CPathNodeTable::OutUnit(SPathUnit* u)
{
    if (!u) return;
    m_Units.erase(std::remove(m_Units.begin(), m_Units.end(), u), m_Units.end());
    u->OnOutTable();
}

template <class Key>
SPathUnit* CPathNodeTable::OutUnitOfMin(Key key)
{
    if (m_Units.empty()) return nullptr;
    size_t best = 0;
    int bestKey = key(m_Units[0]);
    for (size_t i = 1; i < m_Units.size(); ++i)
    {
        const int k = key(m_Units[i]);
        if (k < bestKey)
        {
            best = i;
            bestKey = k;
        }
    }
    SPathUnit* u = m_Units[best];
    m_Units.erase(m_Units.begin() + static_cast<std::ptrdiff_t>(best));
    u->OnOutTable();
    return u;
}

SPathUnit* CPathNodeTable::OutUnitOfMinF()
{
    return OutUnitOfMin([](const SPathUnit* u) { return u->m_nF; });
}

SPathUnit* CPathNodeTable::OutUnitOfMinH()
{
    return OutUnitOfMin([](const SPathUnit* u) { return u->GetSavedH(); });
}

void CPathNodeTable::CleanUP()
{
    for (SPathUnit* u : m_Units) g_PathUnitPool.ReturnObject(u);
    m_Units.clear();
}
