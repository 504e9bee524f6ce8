#pragma once
// The pools of the map code: map blocks (plainly allocated, counted by the pool) and the
// map-block chains of the scene manager's map pools.

#include "brelix/ObjectPool.h"
#include "kelmor/TaggedAllocator.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/MapBlock.h"

KM_TAG_ALLOCATOR(MapBlockAlloc, "__ALLOC__MAP_BLOCK__H__");
KM_TAG_ALLOCATOR(MapPoolPointerAlloc, "SMapPoolPointer");

// Map blocks from the plain allocator.
class CMapBlockPool : public CObjectPool<CMapBlock, MapBlockAlloc<void>>
{
public:
    CMapBlockPool() = default;
    CMapBlockPool(DWORD, DWORD, DWORD initialLength)
    {
        if (initialLength > 0) Increase(initialLength);
    }
    ~CMapBlockPool() override { CleanUp(); }

    CMapBlock* NewObject() override;
    void DeleteObject(CMapBlock* block) override;
};

// One map-block chain: its owner and two links, pointer-wide.
struct CMBChain
{
    void* pOwner = nullptr;
    CMBChain* pNext = nullptr;
    CMBChain* pPrev = nullptr;
};

// Chains handed out as {owner, none, none} and zeroed when they come back.
class CMBChainPool : public CObjectPool<CMBChain, MapPoolPointerAlloc<void>>
{
public:
    CMBChainPool() = default;
    CMBChainPool(DWORD a, DWORD b, DWORD initialLength) : CObjectPool(a, b, initialLength) {}

    CMBChain* QueryObject(void* owner = nullptr) override;
    void ReturnObject(CMBChain* chain, void* param = nullptr) override;
};

// The pools every game map is built on: map-block chains, bound-tree nodes and leaves (not
// owned by the map).
struct SMapPoolPointer
{
    CMBChainPool* pMBChainPool = nullptr;
    CBoundTreeNodePool* pBTNodePool = nullptr;
    CBoundTreeLeafPool* pBTLeafPool = nullptr;
};
