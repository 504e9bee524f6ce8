// The visible-block list of a client map, taken from the terrain of the current client scene.

#include "system/scene/ClientScene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"

void CGameMap::UpdateVisibleMBList()
{
    m_VisibleMBList.RemoveAllPointer();
    CScene* own = m_Data.m_pScene;
    if (!m_pMBVisible || !own) return;
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    auto* current = scenes ? dynamic_cast<CClientScene*>(scenes->GetCurrentScene()) : nullptr;
    CDynamicTerrain* terrain = current ? current->GetTerrain() : nullptr;
    if (!terrain) return;
    const DWORD numBlocks = GetNumBlocks();
    auto take = [&](DWORD id, const CDynamicTerrainBlock* block)
    {
        CMapBlock* mb = GetBlock(id);
        if (!mb) return;
        m_VisibleMBList.InsertPointerGrow(mb, 1);
        mb->SetLODLevel(static_cast<uint8_t>(block->GetLODLevel()));
    };
    if (current->GetSceneID() == own->GetSceneID())
    {
        for (DWORD i = 0; i < terrain->GetNumVisibleBlocks(); ++i)
        {
            const CDynamicTerrainBlock* block = terrain->GetVisibleBlock(i);
            if (block && block->GetMapBlockID() < numBlocks) take(block->GetMapBlockID(), block);
        }
        return;
    }
    const auto* client = dynamic_cast<const CClientScene*>(own);
    if (!client) return;
    for (DWORD i = 0; i < terrain->GetNumExternVisibleBlocks(); ++i)
    {
        const CDynamicTerrainBlock* block = terrain->GetExternVisibleBlock(i);
        if (!block) continue;
        const int64_t bx = static_cast<int64_t>(block->GetBlockX()) - client->GetMBRemoteOffsetX();
        const int64_t bz = static_cast<int64_t>(block->GetBlockZ()) - client->GetMBRemoteOffsetZ();
        if (bx < 0 || bz < 0 || bx >= m_Data.m_dwBlockCols || bz >= m_Data.m_dwBlockRows) continue;
        take(static_cast<DWORD>(bz * m_Data.m_dwBlockCols + bx), block);
    }
}
