#include "system/scene/map/MapBlock.h"

#include <vector>

#include "d3d8/D3D8.h"
#include "system/config/SystemConfig.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
bool TypeIn(const CSceneObj* obj, int lo, int hi)
{
    return obj->GetObjType() >= lo && obj->GetObjType() <= hi;
}

// A character the client draws later, when it adjusts the number of characters drawn.
bool IsDeferredObj(const CSceneObj* obj)
{
    return g_CfgMirvane.m_Graphic.r_EnableAutoAdjustChaNum && obj->GetCurrentAniType() == ANITYPE_ATTACKPLAYER;
}

// The per-kind render switches.
bool PassesKindSwitch(const CSceneObj* obj)
{
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    if (!g.r_RenderUnitTypeControl) return true;
    const int type = obj->GetObjType();
    if (type >= 1100 && type <= 1999) return g.r_RenderCha != 0;
    if (type >= 1000 && type <= 1099) return g.r_RenderTree != 0;
    if (type >= 0 && type <= 999) return g.r_RenderBuilding != 0;
    switch (type)
    {
        case 2000:
            return g.r_RenderSurface != 0;
        case 2011:
            return g.r_RenderGroundSpot != 0;
        case 2013:
            return g.r_RenderShatter != 0;
        case 2015:
            return g.r_RenderLoudSpeaker != 0;
        default:
            return true;
    }
}

// Whether the shadow passes take the object.
bool TakesShadow(const CSceneObj* obj)
{
    if (!obj->IsVisibled() || IsDeferredObj(obj) || !PassesKindSwitch(obj)) return false;
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    if (TypeIn(obj, 1100, 1999)) return g.r_DynamicShadow != 0;
    return (TypeIn(obj, 1000, 1099) || TypeIn(obj, 0, 999)) && g.r_StaticShadow != 0;
}
}  // namespace

CMapBlock::~CMapBlock()
{
    for (CSceneObjList* chain : {&m_ObjChain, &m_InactiveNPCChain})
        for (CSceneObj* obj : *chain) obj->GetMBInfo().ForgetList(chain);
}

template <class Pred>
int CMapBlock::FindFrom(CSceneObjList::iterator& pos, Pred pred)
{
    for (; pos != m_ObjChain.end(); ++pos)
        if (pred(*pos)) return 1;
    return 0;
}

int CMapBlock::FindFirstGridObj(CSceneObjList::iterator& pos)
{
    pos = m_ObjChain.begin();
    return FindFrom(pos, [](const CSceneObj* o) { return TypeIn(o, 0, 999); });
}

int CMapBlock::FindNextGridObj(CSceneObjList::iterator& pos)
{
    if (pos == m_ObjChain.end()) return 0;
    ++pos;
    return FindFrom(pos, [](const CSceneObj* o) { return TypeIn(o, 0, 999); });
}

int CMapBlock::FindFirstCanWalkOnObj(CSceneObjList::iterator& pos)
{
    pos = m_ObjChain.begin();
    return FindFrom(pos, [](const CSceneObj* o) { return o->IsCanWalkOn() != 0; });
}

int CMapBlock::FindNextCanWalkOnObj(CSceneObjList::iterator& pos)
{
    if (pos == m_ObjChain.end()) return 0;
    ++pos;
    return FindFrom(pos, [](const CSceneObj* o) { return o->IsCanWalkOn() != 0; });
}

HRESULT CMapBlock::AttachObj(CSceneObj* obj, DWORD blockID, DWORD link)
{
    if (!obj) return E_FAIL;
    CPointerMBInfo<CSceneObj>& info = obj->GetMBInfo();
    const bool inTable = link < info.GetCount();
    const auto slot = static_cast<uint16_t>(link);
    if (inTable) info.Unlink(slot);
    if (obj->IsDynamicObj() && !obj->IsActived())
    {
        if (inTable) info.Link(slot, blockID, m_InactiveNPCChain, obj);
        return S_OK;
    }
    const bool kept = obj->GetObjType() == 2012 || obj->IsDynamicObj() || obj->IsGridObj() || obj->IsStaticObj() ||
                      obj->IsSurfaceObj();
    if (!kept) return S_FALSE;
    if (inTable) info.Link(slot, blockID, m_ObjChain, obj);
    return S_OK;
}

void CMapBlock::FrameMove()
{
    for (auto it = m_ObjChain.begin(); it != m_ObjChain.end();)
    {
        CSceneObj* obj = *it++;
        if (obj->IsDynamicObj()) obj->FrameMove();
    }
}

int CMapBlock::FadeOutObjByVisibleDistLevel(int level, int die)
{
    // Collected first: dying or fading may take the object off this block.
    std::vector<CSceneObj*> picked;
    for (CSceneObj* obj : m_ObjChain)
    {
        if (obj->GetCRType() == 0) continue;
        if (level >= 0)
        {
            const SActorAttrib* attrib = obj->GetAttrib();
            if (!attrib || attrib->m_nVisibleDistLevel != level) continue;
        }
        picked.push_back(obj);
    }
    for (CSceneObj* obj : picked)
    {
        if (die)
            obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 1);
        else
            obj->FadeOut();
    }
    return static_cast<int>(picked.size());
}

HRESULT CMapBlock::Render(IDirect3DDevice8* device)
{
    HRESULT hr = S_OK;
    for (CSceneObj* obj : m_ObjChain)
    {
        if (!obj->IsVisibled() || !PassesKindSwitch(obj)) continue;
        // Deferred characters are drawn by the client scene manager's renderable objects.
        if (IsDeferredObj(obj))
        {
            if (auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::m_pSceneMng))
                scenes->GetRenderableObjMgr().AddRenderableObj(obj);
            continue;
        }
        hr |= obj->Render(device);
    }
    return hr;
}

HRESULT CMapBlock::RenderGroundSpot(IDirect3DDevice8* device)
{
    HRESULT hr = S_OK;
    for (CSceneObj* obj : m_ObjChain)
        if (obj->GetObjType() == 2011) hr |= obj->RenderEffect(device);
    return hr;
}

template <class Fn>
HRESULT CMapBlock::SurfaceSweeps(IDirect3DDevice8* device, bool testAlphaKey, bool skipDeferredFirst, Fn&& fn)
{
    HRESULT hr = S_OK;
    bool metSurface = false;
    for (CSceneObj* obj : m_ObjChain)
    {
        if (!obj->IsVisibled()) continue;
        if (obj->IsSurfaceObj())
        {
            metSurface = true;
            continue;
        }
        if ((skipDeferredFirst && IsDeferredObj(obj)) || !PassesKindSwitch(obj)) continue;
        hr |= fn(obj, true);
    }
    if (!metSurface) return hr;
    const bool bracket = !(testAlphaKey && g_CfgMirvane.m_Graphic.r_UnitAlphaTestAllways);
    DWORD zWrite = 0;
    if (bracket && device)
    {
        device->GetRenderState(D3DRS_ZWRITEENABLE, &zWrite);
        if (zWrite) device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    }
    for (CSceneObj* obj : m_ObjChain)
    {
        if (!obj->IsVisibled() || !obj->IsSurfaceObj() || !PassesKindSwitch(obj)) continue;
        hr |= fn(obj, false);
    }
    if (bracket && device) device->SetRenderState(D3DRS_ZWRITEENABLE, zWrite);
    return hr;
}

HRESULT CMapBlock::RenderEffect(IDirect3DDevice8* device)
{
    return SurfaceSweeps(device, true, false,
                         [device](CSceneObj* obj, bool firstSweep) -> HRESULT
                         {
                             if (!firstSweep && obj->GetObjType() == 2011)
                                 return S_OK;  // ground spots have their own pass
                             return obj->RenderEffect(device);
                         });
}

HRESULT CMapBlock::RenderTressEffect(IDirect3DDevice8* device)
{
    return SurfaceSweeps(device, false, true,
                         [device](CSceneObj* obj, bool) -> HRESULT
                         {
                             HRESULT hr = obj->RenderTressEffect(device);
                             hr |= obj->RenderBindTressEffect(device);
                             return hr;
                         });
}

HRESULT CMapBlock::UpdateShadow(IDirect3DDevice8* device, int flag)
{
    HRESULT hr = S_OK;
    for (CSceneObj* obj : m_ObjChain)
        if (TakesShadow(obj)) hr = obj->UpdateShadow(device, flag);
    return hr;
}

HRESULT CMapBlock::RenderShadow(IDirect3DDevice8* device)
{
    HRESULT hr = S_OK;
    for (CSceneObj* obj : m_ObjChain)
        if (TakesShadow(obj)) hr |= obj->RenderShadow(device);
    return hr;
}
