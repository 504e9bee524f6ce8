#include "system/scene/SceneMng.h"

#include "system/sceneobj/SceneObj.h"

CSceneMng* CSceneMng::m_pSceneMng = nullptr;

CSceneMng::CSceneMng()
{
    if (!m_pSceneMng) m_pSceneMng = this;
}

CSceneMng::~CSceneMng()
{
    if (m_pSceneMng == this) m_pSceneMng = nullptr;
}

CScene* CSceneMng::FindSceneByID(DWORD sceneID) const
{
    auto it = m_mapScenes.find(sceneID);
    return it == m_mapScenes.end() ? nullptr : it->second;
}

HRESULT CSceneMng::ReliveObj(CSceneObj* obj)
{
    if (!obj) return E_FAIL;
    obj->SetLiving(1);
    return S_OK;
}
