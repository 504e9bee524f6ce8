// The scene-pool steps the competition scenes use to reserve and return their instances.

#include "rules/rooms/PKMatchMng.h"
#include "rules/services/DuplicateSceneMng.h"

int CPKMatch::GetFreeSceneId(const CDuplicateSceneMng* pool)
{
    if (!pool) return -1;
    const DWORD scene = pool->GetFreeSceneId();
    return scene == CDuplicateSceneMng::NO_SCENE ? -1 : static_cast<int>(scene);
}

bool CPKMatch::ReleaseScene(CDuplicateSceneMng* pool, int sceneID)
{
    return pool && sceneID >= 0 && pool->TakeFreeScene(static_cast<DWORD>(sceneID)) != 0;
}

void CPKMatch::RemoveScene(CDuplicateSceneMng* pool, int sceneID)
{
    if (pool && sceneID >= 0) pool->PutFreeScene(static_cast<DWORD>(sceneID));
}
