#include "system/scene/SceneMng.h"

#include <algorithm>

#include "system/command/CRIDTable.h"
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

void CSceneMng::AttachObjToDeadObjMng(CSceneObj* obj)
{
    if (!obj || std::find(m_listDeadObjs.begin(), m_listDeadObjs.end(), obj) != m_listDeadObjs.end()) return;
    m_listDeadObjs.push_back(obj);
    CRTable_Unregister(obj);
}

void CSceneMng::DeadObjLogicFrame()
{
    for (auto it = m_listDeadObjs.begin(); it != m_listDeadObjs.end();)
    {
        CSceneObj* obj = *it;
        if (obj && !obj->DeadLogicTest())
        {
            ++it;
            continue;
        }
        it = m_listDeadObjs.erase(it);
        if (obj) obj->Destroy();
    }
}
