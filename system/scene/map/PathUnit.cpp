#include "system/scene/map/PathUnit.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// For a target direction d: this unit's neighbours adjacent to the target cell, each with the
// direction from it to the target cell, in the order they are tried.
struct SPathCandidates
{
    int count;
    DIRECTION via[4];
    DIRECTION toTarget[4];
    bool linkEx;  // VisitNeighbor links a found unit with AttachNeighborEx
};

constexpr SPathCandidates kPathCandidates[8] = {
    {4, {DIR_UP_RIGHT, DIR_UP_LEFT, DIR_RIGHT, DIR_LEFT}, {DIR_LEFT, DIR_RIGHT, DIR_UP_LEFT, DIR_UP_RIGHT}, false},
    {2, {DIR_UP, DIR_RIGHT}, {DIR_RIGHT, DIR_UP}, true},
    {4, {DIR_UP_RIGHT, DIR_DOWN_RIGHT, DIR_UP, DIR_DOWN}, {DIR_DOWN, DIR_UP, DIR_DOWN_RIGHT, DIR_UP_RIGHT}, true},
    {2, {DIR_RIGHT, DIR_DOWN}, {DIR_DOWN, DIR_RIGHT}, false},
    {4,
     {DIR_DOWN_RIGHT, DIR_DOWN_LEFT, DIR_RIGHT, DIR_LEFT},
     {DIR_LEFT, DIR_RIGHT, DIR_DOWN_LEFT, DIR_DOWN_RIGHT},
     false},
    {2, {DIR_LEFT, DIR_DOWN}, {DIR_DOWN, DIR_LEFT}, false},
    {4, {DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP, DIR_DOWN}, {DIR_DOWN, DIR_UP, DIR_DOWN_LEFT, DIR_UP_LEFT}, false},
    {2, {DIR_LEFT, DIR_UP}, {DIR_UP, DIR_LEFT}, false},
};
}  // namespace

void SPathUnit::Reset(int x, int y, const SMapUnitEx* mu)
{
    m_pMU = mu;
    m_nX = x;
    m_nY = y;
    m_pParent = nullptr;
    m_nG = 0;
    m_nF = 0;
    m_byTableMark = 0;
    m_nTableSlot = -1;
    std::fill(std::begin(m_pNeighbors), std::end(m_pNeighbors), nullptr);
}

void SPathUnit::AttachNeighbor(DIRECTION d, SPathUnit* other)
{
    if (d > 7 || !other) return;
    m_pNeighbors[d] = other;
    other->m_pNeighbors[GetOppositeDir(d)] = this;
}

void SPathUnit::AttachNeighborEx(DIRECTION d, SPathUnit* other)
{
    if (d > 7 || !other) return;
    AttachNeighbor(d, other);
    const SPathCandidates& c = kPathCandidates[d];
    for (int i = 0; i < c.count; ++i)
    {
        SPathUnit* via = m_pNeighbors[c.via[i]];
        if (via && via != other && !via->m_pNeighbors[c.toTarget[i]]) via->AttachNeighbor(c.toTarget[i], other);
    }
}

SPathUnit* SPathUnit::VisitNeighbor(DIRECTION d)
{
    if (d > 7) return nullptr;
    if (m_pNeighbors[d]) return m_pNeighbors[d];
    const SPathCandidates& c = kPathCandidates[d];
    for (int i = 0; i < c.count; ++i)
    {
        SPathUnit* via = m_pNeighbors[c.via[i]];
        SPathUnit* found = via ? via->m_pNeighbors[c.toTarget[i]] : nullptr;
        if (!found) continue;
        if (c.linkEx)
            AttachNeighborEx(d, found);
        else
            AttachNeighbor(d, found);
        return found;
    }
    return nullptr;
}
