#include "system/scene/RenderableObjManager.h"

#include "rules/data/formula/FormulaParameter.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"

int CRenderableObjManager::Init(int n)
{
    if (n < 31 || n > 1000) return 0;
    m_Kept.resize(static_cast<size_t>(n));
    m_Culled.resize(static_cast<size_t>(n));
    return 1;
}

void CRenderableObjManager::RemoveAll()
{
    m_dwNumKept = 0;
    m_dwNumCulled = 0;
    m_fNumCandidates = 0.0f;
}

void CRenderableObjManager::SetMinNum(int n)
{
    if (n >= 1 && n <= 200) m_fMinNum = static_cast<float>(n);
}

int CRenderableObjManager::AddRenderableObj(CSceneObj* obj)
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player || !obj) return 0;
    if (m_dwNumKept >= m_Kept.size()) m_Kept.resize(m_Kept.size() + kGrowBy);
    if (m_dwNumCulled >= m_Culled.size()) m_Culled.resize(m_Culled.size() + kGrowBy);
    const float d = gFormulaParaSet.UpdateChaRange;
    const float rangeSq = g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ;
    SRenderableObj& entry = m_Kept[m_dwNumKept];
    if (rangeSq <= d * d)
    {
        const float dx = obj->GetPos()->x - player->GetPos()->x;
        const float dz = obj->GetPos()->z - player->GetPos()->z;
        entry = {obj, obj->GetCRID(), dx * dx + dz * dz};
        if (obj->IsPlayerObj() && entry.m_fDistSq > rangeSq)
        {
            m_Culled[m_dwNumCulled++] = entry;
            return 1;
        }
    }
    else
        entry = {obj, obj->GetCRID(), 0.0f};
    ++m_dwNumKept;
    return 1;
}

template <class Fn>
void CRenderableObjManager::ForEachDrawn(Fn&& fn)
{
    for (uint32_t i = 0; i < m_dwNumKept; ++i)
    {
        CSceneObj* obj = m_Kept[i].m_pObj;
        if (obj && (!m_bRenderPlayerOnly || obj->IsPlayerObj())) fn(obj);
    }
}

HRESULT CRenderableObjManager::Render(IDirect3DDevice8* device)
{
    for (uint32_t i = 0; i < m_dwNumKept; ++i)
    {
        CSceneObj* obj = m_Kept[i].m_pObj;
        if (!obj) continue;
        if (!m_bRenderPlayerOnly || obj->IsPlayerObj())
        {
            obj->Render(device);
            obj->SetRealRendered(1);
        }
        else
            obj->SetRealRendered(0);
    }
    for (uint32_t i = 0; i < m_dwNumCulled; ++i)
        if (m_Culled[i].m_pObj) m_Culled[i].m_pObj->SetRealRendered(0);
    return 0;
}

HRESULT CRenderableObjManager::RenderTressEffect(IDirect3DDevice8* device)
{
    ForEachDrawn(
        [device](CSceneObj* obj)
        {
            obj->RenderTressEffect(device);
            obj->RenderBindTressEffect(device);
        });
    return 0;
}

HRESULT CRenderableObjManager::UpdateShadow(IDirect3DDevice8* device)
{
    ForEachDrawn([device](CSceneObj* obj) { obj->UpdateShadow(device, 0); });
    return 0;
}

HRESULT CRenderableObjManager::RenderShadow(IDirect3DDevice8* device)
{
    ForEachDrawn([device](CSceneObj* obj) { obj->RenderShadow(device); });
    return 0;
}
