#include "system/scene/map/MapPools.h"

#include <new>

CMapBlock* CMapBlockPool::NewObject()
{
    CMapBlock* block = new (std::nothrow) CMapBlock;
    if (block) CountCreated();
    return block;
}

void CMapBlockPool::DeleteObject(CMapBlock* block)
{
    if (!block) return;
    delete block;
    CountDeleted();
}

CMBChain* CMBChainPool::QueryObject(void* owner)
{
    CMBChain* chain = CObjectPool::QueryObject(owner);
    if (chain) *chain = CMBChain{owner, nullptr, nullptr};
    return chain;
}

void CMBChainPool::ReturnObject(CMBChain* chain, void* param)
{
    if (chain) *chain = CMBChain{};
    CObjectPool::ReturnObject(chain, param);
}
