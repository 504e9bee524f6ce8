#include "system/scene/map/GamePath.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/PathPools.h"

void SWayPoint::Serialize(CBXArchive& ar)
{
    SPathNode::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << uint32_t{1} << static_cast<int32_t>(m_nX2) << static_cast<int32_t>(m_nY2);
        return;
    }
    uint32_t version = 0;
    int32_t x2 = 0, y2 = 0;
    ar >> version >> x2 >> y2;
    m_nX2 = x2;
    m_nY2 = y2;
}

CGamePath::CGamePath(const CGamePath& other) : CHAINHEADER()
{
    other.Clone(*this);
}

CGamePath& CGamePath::operator=(const CGamePath& src)
{
    src.Clone(*this);
    return *this;
}

SPathNode* CGamePath::CopyNode(const SPathNode& node) const
{
    return g_PathNodePool.QueryNode(node.m_nX, node.m_nY);
}

SPathNode* CGamePath::NewStoredNode() const
{
    return new (std::nothrow) SPathNode;
}

int CGamePath::Clone(CGamePath& dst) const
{
    if (&dst == this) return GetCount();
    dst.RemoveAll();
    dst.Append(*this, 0);
    dst.m_fLength = m_fLength;
    return GetCount();
}

CGamePath& CGamePath::Append(const CGamePath& src, int start)
{
    if (start < 0 || start >= src.GetCount()) return *this;
    // Counted first, so that appending a path to itself copies its nodes once.
    const int count = src.GetCount() - start;
    const CHAINITEM* item = src.GetFirst();
    for (int i = 0; i < start; ++i) item = item->GetNext();
    for (int i = 0; i < count && item; ++i, item = item->GetNext())
        if (SPathNode* copy = CopyNode(*static_cast<const SPathNode*>(item))) Add(copy);
    return *this;
}

int CGamePath::CutHeader(int n)
{
    int removed = 0;
    while (removed < n && GetFirst())
    {
        delete GetFirst();
        ++removed;
    }
    return removed;
}

int CGamePath::CutTail(int n)
{
    int removed = 0;
    while (removed < n && GetLast())
    {
        delete GetLast();
        ++removed;
    }
    return removed;
}

void CGamePath::RemoveFrom(int index)
{
    while (GetCount() > index) delete GetLast();
}

int CGamePath::ChangeTo(const CGamePath& src, int index)
{
    if (src.GetCount() == 0) return -1;
    // Copied first: src may be this path.
    std::vector<SPathNode*> copies;
    copies.reserve(static_cast<size_t>(src.GetCount()));
    for (const CHAINITEM* item = src.GetFirst(); item; item = item->GetNext())
        if (SPathNode* copy = CopyNode(*static_cast<const SPathNode*>(item))) copies.push_back(copy);
    int result = 0;
    if (index >= 0 && index < GetCount())
    {
        RemoveFrom(index);
        result = index;
    }
    for (SPathNode* copy : copies) Add(copy);
    return result;
}

void CGamePath::CalcNodeDistance()
{
    const SPathNode* prev = nullptr;
    for (SPathNode* node = GetFirstNode(); node; prev = node, node = node->GetNextNode())
    {
        if (!prev)
        {
            node->m_fDistance = 0.0f;
            continue;
        }
        const double dx = static_cast<double>(node->m_nX) - prev->m_nX;
        const double dy = static_cast<double>(node->m_nY) - prev->m_nY;
        node->m_fDistance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
}

int CGamePath::Optimize(CGameMap* map, uint8_t pass, int maxSpan, int minSpan)
{
    if (!map || minSpan < 1 || maxSpan < minSpan) return 0;
    const int n = GetCount();
    if (n >= 128 && n < 512)
        minSpan *= 2;
    else if (n >= 512 && n < 1024)
        minSpan *= 4;
    const int half = n / 2;
    if (minSpan >= half) return 0;
    int span = std::min(half, maxSpan);

    auto centreX = [](const SPathNode* node) { return static_cast<float>(node->m_nX) + 0.5f; };
    auto centreZ = [](const SPathNode* node) { return static_cast<float>(node->m_nY) + 0.5f; };
    const SPathNode* first = GetFirstNode();
    const SPathNode* last = GetLastNode();
    if (map->IsCanDirectlyMoveTo(centreX(last), centreZ(last), centreX(first), centreZ(first), pass))
    {
        while (GetFirst() != GetLast()) delete GetFirst();
        return n - 1;
    }

    std::vector<SPathNode*> nodes;
    nodes.reserve(static_cast<size_t>(n));
    for (SPathNode* node = GetFirstNode(); node; node = node->GetNextNode()) nodes.push_back(node);

    int removed = 0;
    while (minSpan < span)
    {
        const int step = std::max(span / 4, minSpan);
        int i = 0;
        int j = span;
        do
        {
            if (j < static_cast<int>(nodes.size()))
            {
                const SPathNode* a = nodes[static_cast<size_t>(i)];
                const SPathNode* b = nodes[static_cast<size_t>(j)];
                if (map->IsCanDirectlyMoveTo(centreX(b), centreZ(b), centreX(a), centreZ(a), pass))
                {
                    for (int k = i + 1; k < j; ++k) delete nodes[static_cast<size_t>(k)];
                    nodes.erase(nodes.begin() + i + 1, nodes.begin() + j);
                    removed += j - i - 1;
                }
            }
            i += step;
            j = i + span;
        } while (j < static_cast<int>(nodes.size()) - 1);
        span = (span + 1) / 2;
    }
    return removed;
}

void CGamePath::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        const auto count = static_cast<uint32_t>(GetCount());
        ar << uint32_t{1} << count;
        if (count != 0) ar << static_cast<uint32_t>(Get(GetCurrent()));
        for (SPathNode* node = GetFirstNode(); node; node = node->GetNextNode()) node->Serialize(ar);
        return;
    }
    RemoveAll();
    uint32_t version = 0, count = 0;
    ar >> version >> count;
    uint32_t current = 0;
    if (count != 0)
    {
        ar >> current;
        ArchiveCheckLeft(ar, count, GetNodeRecordSize());
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        SPathNode* node = NewStoredNode();
        if (!node) throw std::bad_alloc();
        Add(node);
        node->Serialize(ar);
    }
    MoveTo(current > static_cast<uint32_t>(INT32_MAX) ? -1 : static_cast<int32_t>(current));
    CalcNodeDistance();
}

CGameWay::CGameWay(const CGameWay& other) : CGamePath()
{
    other.Clone(*this);
}

CGameWay& CGameWay::operator=(const CGameWay& src)
{
    src.Clone(*this);
    return *this;
}

SPathNode* CGameWay::CopyNode(const SPathNode& node) const
{
    const auto* point = dynamic_cast<const SWayPoint*>(&node);
    return new (std::nothrow) SWayPoint(node.m_nX, node.m_nY, point ? point->m_nX2 : 0, point ? point->m_nY2 : 0);
}

SPathNode* CGameWay::NewStoredNode() const
{
    return new (std::nothrow) SWayPoint;
}
