#include "system/scene/map/PathPools.h"

#include <new>

CPathUnitPool g_PathUnitPool(2048, 2048, 2048);
CPathNodePool g_PathNodePool(2048, 2048, 2048);

SPathUnit* CPathUnitPool::QueryUnit(int x, int y, const SMapUnitEx* mu)
{
    SPathUnit* u = QueryObject(nullptr);
    if (u) u->Reset(x, y, mu);
    return u;
}

SPathNode* CPathNodePool::NewObject()
{
    SPathNode* node = new (std::nothrow) SPathNode;
    if (node) CountCreated();
    return node;
}

void CPathNodePool::DeleteObject(SPathNode* node)
{
    if (!node) return;
    delete node;
    CountDeleted();
}

SPathNode* CPathNodePool::QueryNode(int x, int y)
{
    SPathNode* node = QueryObject(nullptr);
    if (node)
    {
        node->m_nX = x;
        node->m_nY = y;
    }
    return node;
}
