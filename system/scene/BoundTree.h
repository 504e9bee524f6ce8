#pragma once
// The bound tree of a game map: its node and leaf classes, their pools and the global pool
// pointers the tree draws from. For now the least the scene manager uses: the classes, the
// pools and the registration of the global pools; the tree itself joins with its own code.

#include "brelix/ObjectPool.h"
#include "kelmor/TaggedAllocator.h"

KM_TAG_ALLOCATOR(BoundTreeAlloc, "__ALLOC__BOUND_TREE__H__");

class CBoundTreeNode
{
public:
    CBoundTreeNode() = default;
    virtual ~CBoundTreeNode() = default;
    CBoundTreeNode(const CBoundTreeNode&) = delete;
    CBoundTreeNode& operator=(const CBoundTreeNode&) = delete;
};

class CBoundTreeLeaf
{
public:
    CBoundTreeLeaf() = default;
    virtual ~CBoundTreeLeaf() = default;
    CBoundTreeLeaf(const CBoundTreeLeaf&) = delete;
    CBoundTreeLeaf& operator=(const CBoundTreeLeaf&) = delete;
};

using CBoundTreeNodePool = CObjectPool<CBoundTreeNode, BoundTreeAlloc<void>>;
using CBoundTreeLeafPool = CObjectPool<CBoundTreeLeaf, BoundTreeAlloc<void>>;

// The pools every tree takes its nodes and leaves from (the scene manager's; not owned).
inline CBoundTreeNodePool* g_pBoundTreeNodePool = nullptr;
inline CBoundTreeLeafPool* g_pBoundTreeLeafPool = nullptr;

inline void InitGlb_BoundTreePool(CBoundTreeNodePool* nodePool, CBoundTreeLeafPool* leafPool)
{
    g_pBoundTreeNodePool = nodePool;
    g_pBoundTreeLeafPool = leafPool;
}
inline CBoundTreeNodePool* GetGlb_BoundTreeNodePool()
{
    return g_pBoundTreeNodePool;
}
inline CBoundTreeLeafPool* GetGlb_BoundTreeLeafPool()
{
    return g_pBoundTreeLeafPool;
}
