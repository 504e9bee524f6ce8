#include "system/scene/Scene.h"

#include "system/command/CRIDTable.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
CSceneObj* SceneObjOfCRID(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(crid));
}
}  // namespace

HRESULT CScene::AttachObj(DWORD crid, ECurrentState state)
{
    CSceneObj* obj = SceneObjOfCRID(crid);
    if (!obj || !m_pMap || obj->IsDead()) return E_FAIL;
    if (CScene* old = obj->GetScene())
    {
        const HRESULT hr = old->DetachObj(crid);
        if (FAILED(hr)) return hr;
    }
    obj->SetScene(this);
    const HRESULT hr = obj->PutToMap(m_pMap, state);
    if (FAILED(hr)) return hr;
    (obj->IsActived() ? m_mngDynamic : m_mngInactive).Insert(crid, obj);
    obj->OnAttachToScene();
    return hr;
}

HRESULT CScene::DetachObj(DWORD crid)
{
    CSceneObj* obj = SceneObjOfCRID(crid);
    if (!obj || !m_pMap) return E_FAIL;
    obj->OnDetachFromScene();
    const HRESULT hr = obj->OutFromMap(m_pMap);
    m_mngDynamic.Remove(crid);
    m_mngInactive.Remove(crid);
    obj->SetScene(nullptr);
    return hr;
}

HRESULT CScene::ActiveObj(DWORD crid, int bActive)
{
    CSceneObj* obj = SceneObjOfCRID(crid);
    if (!obj || obj->GetScene() != this) return E_FAIL;
    const HRESULT hr = obj->SetActived(bActive);
    if (obj->IsActived())
    {
        m_mngInactive.Remove(crid);
        m_mngDynamic.Insert(crid, obj);
    }
    else
    {
        m_mngDynamic.Remove(crid);
        m_mngInactive.Insert(crid, obj);
    }
    return hr;
}
