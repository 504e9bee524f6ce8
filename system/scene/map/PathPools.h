#pragma once
// The process-wide pools of the path code: path units for the searches and path nodes for
// the paths they return.

#include "brelix/ObjectPool.h"
#include "kelmor/TaggedAllocator.h"
#include "system/scene/map/PathNode.h"
#include "system/scene/map/PathUnit.h"

KM_TAG_ALLOCATOR(PathUnitAlloc, "__ALLOC__PATH_UNIT__H__");
KM_TAG_ALLOCATOR(PathNodeAlloc, "__ALLOC__PATH_NODE_MNG__H__");

class CPathUnitPool : public CObjectPool<SPathUnit, PathUnitAlloc<void>>
{
public:
    CPathUnitPool() = default;
    CPathUnitPool(DWORD a, DWORD b, DWORD initialLength) : CObjectPool(a, b, initialLength) {}

    // A unit reset to the cell and map unit; null when the pool has none to give.
    SPathUnit* QueryUnit(int x, int y, const SMapUnitEx* mu);
};

// Nodes come from the ordinary allocator, so that a path may delete the nodes it holds
// whichever way they were made.
class CPathNodePool : public CObjectPool<SPathNode, PathNodeAlloc<void>>
{
public:
    CPathNodePool() = default;
    CPathNodePool(DWORD, DWORD, DWORD initialLength)
    {
        if (initialLength > 0) Increase(initialLength);
    }
    ~CPathNodePool() override { CleanUp(); }

    SPathNode* NewObject() override;
    void DeleteObject(SPathNode* node) override;

    // A node with the cell set (its distance as it was); null when the pool has none to give.
    SPathNode* QueryNode(int x, int y);
};

extern CPathUnitPool g_PathUnitPool;
extern CPathNodePool g_PathNodePool;
