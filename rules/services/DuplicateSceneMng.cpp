#include "rules/services/DuplicateSceneMng.h"

#include <algorithm>

#include "base/log/ErrorReport.h"

CKVAllDuplicateSceneMng CKVAllDuplicateSceneMng::m_instance;

DWORD CDuplicateSceneMng::GetFreeSceneId() const
{
    if (m_Scenes.empty() || m_Scenes.front().dwInUse) return NO_SCENE;
    return m_Scenes.front().dwSceneID;
}

int CDuplicateSceneMng::TakeFreeScene(DWORD sceneID)
{
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(),
                           [sceneID](const SDuplicateScene& s) { return s.dwSceneID == sceneID && !s.dwInUse; });
    if (it == m_Scenes.end()) return 0;
    it->dwInUse = 1;
    // The front entry goes to the back, whichever was taken: takers take the front one.
    m_Scenes.splice(m_Scenes.end(), m_Scenes, m_Scenes.begin());
    return 1;
}

int CDuplicateSceneMng::PutFreeScene(DWORD sceneID)
{
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(),
                           [sceneID](const SDuplicateScene& s) { return s.dwSceneID == sceneID; });
    if (it == m_Scenes.end())
    {
        m_Scenes.push_front({sceneID, 0});
        return 1;
    }
    it->dwInUse = 0;
    m_Scenes.splice(m_Scenes.begin(), m_Scenes, it);
    return 1;
}

bool CDuplicateSceneMng::HasScene(DWORD sceneID) const
{
    return std::any_of(m_Scenes.begin(), m_Scenes.end(),
                       [sceneID](const SDuplicateScene& s) { return s.dwSceneID == sceneID; });
}

int CKVAllDuplicateSceneMng::AddDuplicateScene(unsigned int index, DWORD sceneID)
{
    std::unique_ptr<CDuplicateSceneMng>& pool = m_Pools[index];
    if (!pool) pool = std::make_unique<CDuplicateSceneMng>();
    if (pool->HasScene(sceneID))
        OutputError(0xE0010000u, "KVNpcChatMng", __LINE__,
                    "CKVAllDuplicateSceneMng::AddDuplicateScene()：添加的副本场景时，场景(sceneID = %d)已经存在",
                    static_cast<int>(sceneID));
    else
        pool->PutFreeScene(sceneID);
    return 1;
}

CDuplicateSceneMng* CKVAllDuplicateSceneMng::GetDuplicateSceneMng(unsigned int index) const
{
    auto it = m_Pools.find(index);
    return it == m_Pools.end() ? nullptr : it->second.get();
}
