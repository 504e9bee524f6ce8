// The checker's picking: the ground point under the mouse and the hovered unit or item.

#include <cmath>

#include "brelix/KBManager.h"
#include "brelix/PointerArray.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/input/CheckerPickTarget.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapLink.h"
#include "system/scene/map/SearchUnitPara.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Bounds.h"
#include "vantor/Frustum.h"

namespace
{
constexpr float kPickRayLength = 1000.0f;
constexpr float kPickFrustumFar = 0.8f;
constexpr float kPickHalfSize = 100.0f;
constexpr float kNearestPickDistSq = 9.0f;
constexpr int16_t kHirelingType = 1158;
constexpr BYTE kAltKey = 0x12;
constexpr float kItemSearchHalf = 8.0f;
constexpr uint32_t kItemTypeMask = 16;
constexpr uint32_t kItemSearchMax = 8;
constexpr float kItemPickDist = 1.0f;
constexpr float kOcclusionStep = 4.0f;

D3DXVECTOR3 PickDirection(const CEye& eye, int x, int y)
{
    float w, h;
    CGameEye::GetScreenSize(w, h);
    return eye.GetPickedRay(static_cast<int>(w), static_cast<int>(h), x, y, nullptr);
}

void ClientOffset(const CScene* scene, float& x, float& z)
{
    x = z = 0.0f;
    if (const auto* client = dynamic_cast<const CClientScene*>(scene))
    {
        x = client->GetRemoteOffsetX();
        z = client->GetRemoteOffsetZ();
    }
}

bool InMapRect(const CGameMap& map, float x, float z)
{
    return map.left <= x && x < map.right && map.bottom <= z && z < map.top;
}
}  // namespace

void CChecker::BuildPickFrustum(CFrustum* frustum, const CEye* eye, float left, float right, float top, float bottom)
{
    if (!frustum || !eye) return;
    const int l = static_cast<int>(left), r = static_cast<int>(right);
    const int t = static_cast<int>(top), b = static_cast<int>(bottom);
    const D3DXVECTOR3 rays[4] = {PickDirection(*eye, r, t), PickDirection(*eye, l, t), PickDirection(*eye, l, b),
                                 PickDirection(*eye, r, b)};
    frustum->InitByRays(eye->GetPos(), kPickFrustumFar * g_CfgMirvane.m_UI.ui_VisibleRange, rays, 1, 1, 1, 1, 1);
}

int CChecker::GetMouseClickPoint(int x, int y, D3DXVECTOR3* point, D3DXVECTOR3* ray)
{
    CSceneObj* player = GetCurrentPlayer();
    CGameMap* map = player ? player->GetGameMap() : nullptr;
    const CGameEye* eye = CGameEye::s_pGameEye;
    if (!map || !eye) return 0;
    const D3DXVECTOR3 dir = PickDirection(*eye, x, y) * kPickRayLength;
    const D3DXVECTOR3 origin = eye->GetPos();
    if (ray) *ray = dir;
    D3DXVECTOR3 hit;
    int found = map->GetPickedPoint(&origin, &dir, &hit, 0);
    const CScene* own = player->GetScene();
    const CMapLinkMng* links = own ? own->GetMapLinkMng() : nullptr;
    const CSceneMng* scenes = CSceneMng::GetSceneMng();
    if (!found && links && links->GetNumLinks() > 0 && scenes)
    {
        for (uint8_t i = 0; i < scenes->GetNumSlots() && !found; ++i)
        {
            CScene* other = scenes->GetScene(i);
            if (!other || !other->IsBuilt() || !other->GetMap() || other->GetSceneID() == own->GetSceneID()) continue;
            const SMapLinkInfoEx* link = links->FindContextLinkByRemotoLink(other->GetSceneID());
            if (!link || !link->IsDirectlyLink()) continue;
            float ox, oz;
            ClientOffset(other, ox, oz);
            const D3DXVECTOR3 shifted = origin - D3DXVECTOR3(ox, 0.0f, oz);
            if (other->GetMap()->GetPickedPoint(&shifted, &dir, &hit, 0))
            {
                hit += D3DXVECTOR3(ox, 0.0f, oz);
                found = 1;
            }
        }
    }
    if (!found) found = map->GetDefaultPlanePickedPoint(player->GetPos()->y, &origin, &dir, &hit);
    if (found && point) *point = hit;
    return found;
}

void CChecker::SelectObj()
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_SERVER || g_bDemo) return;
    CSceneObj* player = GetCurrentPlayer();
    const CGameMap* map = player ? player->GetGameMap() : nullptr;
    if (!map || !InMapRect(*map, m_vPickedPoint.x, m_vPickedPoint.z)) return;
    const int byRenderVector = g_CfgMirvane.m_Graphic.r_EnableAutoAdjustChaNum;
    auto frustumPick = [this]() -> CSceneObj*
    {
        const CGameEye* eye = CGameEye::s_pGameEye;
        if (!eye) return nullptr;
        CFrustum frustum;
        const float x = static_cast<float>(m_nMouseX), y = static_cast<float>(m_nMouseY);
        BuildPickFrustum(&frustum, eye, x - kPickHalfSize, x + kPickHalfSize, y - kPickHalfSize, y + kPickHalfSize);
        return SelectColumnObj(&frustum);
    };
    CModuleMng* mng = CModuleMng::GetModuleMng();
    CSceneObj* found = nullptr;
    if (mng && mng->GetKBMng()->IsKeyDown(kAltKey))
    {
        found = SelectItemObj(m_vPickedPoint.x, m_vPickedPoint.z);
        if (!found) found = byRenderVector ? SelectColumnObjByRenderVector() : frustumPick();
    }
    else
    {
        if (byRenderVector) found = SelectColumnObjByRenderVector();
        if (!found) found = frustumPick();
        if (!found) found = SelectItemObj(m_vPickedPoint.x, m_vPickedPoint.z);
    }
    SetBeActiveUnitCRID(found ? found->GetCRID() : kNone);
}

CSceneObj* CChecker::SelectColumnObj(const CFrustum* frustum)
{
    CSceneObj* player = GetCurrentPlayer();
    CGameMap* map = player ? player->GetGameMap() : nullptr;
    const CGameEye* eye = CGameEye::s_pGameEye;
    if (!map || !frustum || !eye) return nullptr;
    SSearchUnitPara para;
    para.InitByFrustum(frustum);
    para.m_dwContainJudge = 0;
    if (!map->SearchUnits(para)) return nullptr;
    const D3DXVECTOR3 from = eye->GetPos();
    VANTORSEGMENT seg;
    seg.Build(from, from + PickDirection(*eye, m_nMouseX, m_nMouseY) * g_CfgMirvane.m_UI.ui_VisibleRange);
    CPointerArray& results = map->GetSearchUnitResultList();
    CSceneObj* best = nullptr;
    float bestSq = 0.0f;
    for (DWORD i = 0; i < results.GetLength(); ++i)
    {
        auto* obj = static_cast<CSceneObj*>(results.GetPointer(i));
        if (!obj || !obj->GetScene() || obj->GetCurrentAniType() == 1 || !obj->IsLiving() || !obj->IsDynamicObj() ||
            obj->GetObjType() == kHirelingType || !obj->IsVisibled() || !obj->IsCanBeSelected())
            continue;
        if (obj->GetAttrib() && !obj->IsCanBeHighLighted(0)) continue;
        if (obj == player && !m_bOwnPlayerSelectable) continue;
        const float sq = obj->GetDistSq(&from);
        if (!(sq >= kNearestPickDistSq) || (best && !(sq < bestSq))) continue;
        const D3DXVECTOR3& pos = *obj->GetPos();
        const SBoundBox* box = obj->GetBoundBox();
        const float mid = box && !box->IsEmpty() ? (box->vMin.y + box->vMax.y) * 0.5f : pos.y;
        if (!frustum->IsContain(D3DXVECTOR3(pos.x, mid, pos.z)))
        {
            const SBoundSphere* sphere = obj->GetBoundSphere();
            if (!sphere || frustum->IntersectSphere(*sphere) < 0) continue;
        }
        if (obj->IsHitMe(seg))
        {
            best = obj;
            bestSq = sq;
        }
    }
    return best ? PassOcclusion(best) : nullptr;
}

CSceneObj* CChecker::SelectColumnObjByRenderVector()
{
    CSceneObj* player = GetCurrentPlayer();
    const CGameEye* eye = CGameEye::s_pGameEye;
    if (!player || !eye) return nullptr;
    const D3DXVECTOR3 from = eye->GetPos();
    VANTORSEGMENT seg;
    seg.Build(from, from + PickDirection(*eye, m_nMouseX, m_nMouseY) * g_CfgMirvane.m_UI.ui_VisibleRange);
    auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng());
    if (!scenes) return nullptr;
    // Main thread only, like the rest of the checker.
    static CSceneObj* s_Candidates[SCheckerPickTarget::kMaxPickObjs];
    int count = 0;
    CSceneObj* nearest = nullptr;
    float nearestSq = 0.0f;
    const CRenderableObjManager& drawn = scenes->GetRenderableObjMgr();
    for (uint32_t i = 0; i < drawn.GetNumKept(); ++i)
    {
        const DWORD crid = drawn.GetKept(i).m_dwCRID;
        CSceneObj* obj = crid != kNone ? dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid)) : nullptr;
        if (!obj || !obj->GetScene() || !obj->IsDynamicObj() || !obj->IsVisibled()) continue;
        if (obj->GetAttrib() && !obj->IsCanBeHighLighted(0)) continue;
        if (obj == player && !m_bOwnPlayerSelectable) continue;
        const float sq = obj->GetDistSq(&from);
        if (!(sq >= kNearestPickDistSq)) continue;
        const SBoundBox* box = obj->GetBoundBox();
        if (!box || !box->IsBound(seg)) continue;
        if (count < SCheckerPickTarget::kMaxPickObjs) s_Candidates[count++] = obj;
        if (!nearest || sq < nearestSq)
        {
            nearest = obj;
            nearestSq = sq;
        }
    }
    SCheckerPickTarget* target = GetPickTarget();
    if (count > 1 && target && target->pDevice && SUCCEEDED(target->pDevice->BeginScene()))
    {
        CSceneObj* picked = target->PickByColour(m_nMouseX, m_nMouseY, s_Candidates, count);
        target->pDevice->EndScene();
        if (picked) nearest = picked;
    }
    return nearest ? PassOcclusion(nearest) : nullptr;
}

CSceneObj* CChecker::PassOcclusion(CSceneObj* unit) const
{
    const CSceneObj* player = GetCurrentPlayer();
    CGameMap* map = player ? player->GetGameMap() : nullptr;
    const CGameEye* eye = CGameEye::s_pGameEye;
    if (!unit || !map || !eye) return unit;
    const D3DXVECTOR3 from = eye->GetPos();
    const D3DXVECTOR3 centre = *unit->GetPos() + D3DXVECTOR3(0.0f, unit->GetHeight() * 0.5f, 0.0f);
    VANTORSEGMENT seg;
    seg.Build(from, centre);
    const CSceneObj* ignored = nullptr;
    if (map->left < from.x && from.x < map->right && map->bottom < from.z && from.z < map->top)
        if (CMapBlock* block = map->GetSafeBlock(from.x, from.z))
        {
            CSceneObjList::iterator pos;
            if (block->FindFirstGridObj(pos)) ignored = *pos;
        }
    for (float t = 0.0f; t < seg.fLength; t += kOcclusionStep)
    {
        const D3DXVECTOR3 p = seg.vStart + seg.vDir * t;
        CMapBlock* block = map->GetSafeBlock(p.x, p.z);
        if (!block) continue;
        CSceneObjList::iterator pos;
        for (int found = block->FindFirstGridObj(pos); found; found = block->FindNextGridObj(pos))
            if (*pos != ignored && !(*pos)->IsAlphaRender() && (*pos)->IsHitMe(seg)) return nullptr;
    }
    return unit;
}

CSceneObj* CChecker::SelectItemObj(float x, float z)
{
    CSceneObj* player = GetCurrentPlayer();
    CGameMap* map = player ? player->GetGameMap() : nullptr;
    if (!map) return nullptr;
    const VANTORRECT2 square(x - kItemSearchHalf, z + kItemSearchHalf, x + kItemSearchHalf, z - kItemSearchHalf);
    SSearchUnitPara para;
    para.InitByMBRect(&square);
    para.m_dwContainJudge = 0;
    para.m_dwObjTypeMask = kItemTypeMask;
    para.m_dwMaxNumber = kItemSearchMax;
    if (!map->SearchUnits(para)) return nullptr;
    CPointerArray& results = map->GetSearchUnitResultList();
    CSceneObj* best = nullptr;
    float bestDist = kItemPickDist;
    for (DWORD i = 0; i < results.GetLength(); ++i)
    {
        auto* obj = static_cast<CSceneObj*>(results.GetPointer(i));
        if (!obj || !obj->IsVisibled()) continue;
        const float d = std::fabs(x - obj->GetPos()->x) + std::fabs(z - obj->GetPos()->z);
        if (d < bestDist)
        {
            best = obj;
            bestDist = d;
        }
    }
    return best;
}
