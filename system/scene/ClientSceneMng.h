#pragma once
// The client's scene manager. For now only the handling of the loading worker's skin-set
// results (kind 6): the answer dresses the attack player that asked for it when the request
// still stands, and is handed back for unloading (kind 7) when it was superseded.

#include "system/scene/SceneMng.h"
#include "win32/types.h"

class CClientSceneMng : public CSceneMng
{
public:
    // A finished task of the worker (owned by the caller). Kind 6: the requester key is the
    // attack player; its skin-set info is taken over here.
    virtual void DealWithLoadResult(SSceneLoadingTask* task);

    // (Least form for the scene objects' diffuse updates.) Whether this frame's recolouring
    // budget (dwMaxDiffuseUpdateCost) still takes `cost` vertices; the cost is counted.
    int IsCanUpdateDiffuseInfo(DWORD cost);
    DWORD GetDiffuseUpdateCost() const { return m_dwDiffuseUpdateCost; }

private:
    DWORD m_dwDiffuseUpdateCost = 0;
};
