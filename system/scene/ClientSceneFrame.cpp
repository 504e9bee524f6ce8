// The client scene's logic frame, display-frame move, object visibility, shadows, device loss
// and its water, sun-shadow, fog and light queries.

#include <algorithm>
#include <cmath>

#include "base/time/GameClock.h"
#include "system/camera/GameEye.h"
#include "system/command/SceneObjPtrMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/GameWater.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/env/ShatterMng.h"
#include "system/env/TerrShadowReceiver.h"
#include "system/env/sky/SkyPlane.h"
#include "system/env/sky/SpindriftMng.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"

#include "rules/data/formula/FormulaParameter.h"
#include "system/game/FreeFireMngBase.h"
#include "system/scene/OrnamentalObjMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Frustum.h"
#include "vantor/ShaderLight.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"

int gbForceUpdateShadowLight = 1;

namespace
{
// Calls fn(obj) for every object of the manager with its immediate mode off for the walk, so
// that insertions and removals asked for meanwhile are applied after it.
template <class Fn>
void WalkFrameMng(CSceneObjPtrMng& mng, Fn&& fn)
{
    mng.EnableImmediate(0);
    for (const auto& entry : mng.GetMap())
        if (entry.second) fn(entry.second);
    mng.EnableImmediate(1);
}

// The application clock in seconds; 0 without a clock.
float EnvAppTime()
{
    const CGameClock* clock = CGameClock::m_pClock;
    return clock ? clock->GetAppTime() : 0.0f;
}

// A group not yet on the map is placed; a placed one near the player runs its logic.
template <class Group>
void OrnamentalGroupsLogic(COrnamentalObjMng<Group>* groups, CScene* scene)
{
    if (!groups) return;
    for (Group* group : *groups)
    {
        if (!group) continue;
        if (!group->IsPosCorrected())
            group->CorrectPos(scene);
        else if (CClientScene::IsGroupNearPlayer(group))
            group->LogicFrame(scene);
    }
}

template <class Group>
void OrnamentalGroupsFrameMove(COrnamentalObjMng<Group>* groups)
{
    if (!groups) return;
    for (Group* group : *groups)
        if (group && CClientScene::IsGroupNearPlayer(group)) group->FrameMove();
}

int FrameShadowLevel()
{
    const int level = g_CfgMirvane.m_Graphic.r_ShadowLevel;
    return level == 0 || level == 1 ? level : 2;
}
}  // namespace

int CClientScene::IsCanAddPlayer() const
{
    const int maximum = GetMaxPlayerCount();
    if (m_nSvrPlayerCount < 1 || maximum < 1) return 1;
    return m_nSvrPlayerCount + 16 < maximum ? 1 : 0;
}

void CClientScene::LogicFrame()
{
    if (!IsBuilt()) return;
    CScene::LogicFrame();
    if (m_pShatterMng) m_pShatterMng->LogicFrame(EnvAppTime());
    if (m_pFreeFireMng) m_pFreeFireMng->LogicFrame(0.0f);
    OrnamentalGroupsLogic(m_pFishGroupMng, this);
    ClipSceneLogic();
    if (CChecker* checker = CChecker::GetChecker()) checker->LogicFrame();
}

void CClientScene::LogicFrameAllways()
{
    if (!IsBuilt()) return;
    OrnamentalGroupsLogic(m_pBirdsGroupMng, this);
}

void CClientScene::LocalFrameMove(int n)
{
    FrameMoveSceneObj(n, nullptr);
    const float time = EnvAppTime();
    if (m_pShatterMng) m_pShatterMng->FrameMove(time);
    if (m_pSpindriftMng && m_pSpindriftMng->GetNumSpindrift() > 0) m_pSpindriftMng->FrameMove(time);
    UpdateWaterFrames();
}

int CClientScene::IsGroupNearPlayer(COrnamentalObjGroup* group)
{
    if (!group) return 0;
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player) return 1;
    const float reach = group->GetVisibleRangeSq() + group->GetObjGroupAttrib()->m_fRadius;
    return std::sqrt(player->GetDistSq(&group->GetPos())) < reach ? 1 : 0;
}

void CClientScene::FrameMoveSceneObj(int, SVisibleCount*)
{
    OrnamentalGroupsFrameMove(m_pBirdsGroupMng);
    OrnamentalGroupsFrameMove(m_pFishGroupMng);
    const int level = FrameShadowLevel();
    if (s_nSeenShadowLevel < 0)
        s_nSeenShadowLevel = level;
    else if (s_nSeenShadowLevel != level)
    {
        OnShadowLevelChanged();
        s_nSeenShadowLevel = level;
    }
    WalkFrameMng(GetAirObjMng(), [](CSceneObj* obj) { obj->FrameMove(); });
    if (!GetMap()) return;
    for (CSceneObjPtrMng* mng :
         {&GetGridObjMng(), &GetSurfaceObjMng(), &GetStopLogicSurfaceObjMng(), &GetStaticObjMng()})
        WalkFrameMng(*mng,
                     [](CSceneObj* obj)
                     {
                         obj->BeforeDisplayFrame();
                         if (obj->IsVisibled() || obj->GetType() == 2000 || obj->GetType() == 2014) obj->FrameMove();
                     });
    WalkFrameMng(GetDynamicObjMng(),
                 [](CSceneObj* obj)
                 {
                     if (obj->CheckPassInvisibleFrameMove()) obj->FrameMove();
                 });
}

void CClientScene::OnShadowLevelChanged()
{
    for (CSceneObjPtrMng* mng : {&GetDynamicObjMng(), &GetStaticObjMng(), &GetGridObjMng(), &GetAirObjMng()})
    {
        WalkFrameMng(*mng, [](CSceneObj* obj) { obj->DeleteShadow(); });
        WalkFrameMng(*mng, [this](CSceneObj* obj) { obj->CreateShadow(m_pDevice); });
    }
    // The light texture comes back as the frames set it: only over a map that has its two light
    // textures; without them the ground would be drawn through a light texture that is not there.
    UpdateTerrainLightTex(0.0f);
}

HRESULT CClientScene::UpdateObjShadow()
{
    CGameMap* map = GetMap();
    if (!map) return 0;
    CPointerArray& visible = map->GetVisibleMBList();
    for (DWORD i = 0; i < visible.GetNumber(); ++i)
        if (auto* block = static_cast<CMapBlock*>(visible.GetPointer(i))) block->UpdateShadow(m_pDevice, 0);
    HRESULT hr = 0;
    WalkFrameMng(GetAirObjMng(),
                 [&](CSceneObj* obj)
                 {
                     if (obj->GetType() == 2102 && obj->IsVisibled()) hr = obj->UpdateShadow(m_pDevice, 0);
                 });
    return hr;
}

HRESULT CClientScene::RenderObjShadow()
{
    CGameMap* map = GetMap();
    if (!map) return 0;
    HRESULT hr = 0;
    CPointerArray& visible = map->GetVisibleMBList();
    for (DWORD i = 0; i < visible.GetNumber(); ++i)
        if (auto* block = static_cast<CMapBlock*>(visible.GetPointer(i))) hr |= block->RenderShadow(m_pDevice);
    WalkFrameMng(GetAirObjMng(),
                 [&](CSceneObj* obj)
                 {
                     if (obj->GetType() == 2102 && obj->IsVisibled()) hr = obj->RenderShadow(m_pDevice);
                 });
    return hr;
}

void CClientScene::OnActive(int active)
{
    if (active || !gFormulaParaSet.m_bKillObjOnSceneDeactive) return;
    const CChecker* checker = CChecker::GetChecker();
    const DWORD player = checker ? checker->GetCurrentPlayerCRID() : CChecker::kNone;
    WalkFrameMng(GetDynamicObjMng(),
                 [player](CSceneObj* obj)
                 {
                     if (obj->GetCRType() == 0 && obj->GetType() != 1152 && obj->GetCRID() != player)
                         obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
                 });
    WalkFrameMng(GetSurfaceObjMng(),
                 [](CSceneObj* obj)
                 {
                     if (obj->GetCRType() == 0) obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
                 });
}

HRESULT CClientScene::ActiveObj(DWORD crid, int bActive)
{
    const HRESULT hr = CScene::ActiveObj(crid, bActive);
    if (FAILED(hr) || bActive) return hr;
    CSceneObjPtrMng& inactive = GetInactivedObjMng();
    if (inactive.GetMap().size() > g_CfgMirvane.m_Game.g_MaxClientInactiveCha)
        WalkFrameMng(inactive,
                     [](CSceneObj* obj)
                     {
                         if (!obj->IsActived()) obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
                     });
    return hr;
}

HRESULT CClientScene::Invalidate()
{
    if (m_pTerrShadowReceiver) m_pTerrShadowReceiver->Invalidate();
    for (CSceneObjPtrMng* mng : {&GetDynamicObjMng(), &GetStaticObjMng(), &GetGridObjMng(), &GetSurfaceObjMng(),
                                 &GetStopLogicSurfaceObjMng(), &GetAirObjMng()})
        WalkFrameMng(*mng, [](CSceneObj* obj) { obj->InvalidatePrivateDevData(); });
    if (m_pTerrain && m_pTerrain->IsBuilt())
    {
        m_pTerrain->Invalidate();
        m_TextureBlender.Invalidate();
    }
    return 0;
}

HRESULT CClientScene::Restore()
{
    if (m_pTerrShadowReceiver) m_pTerrShadowReceiver->Restore();
    for (CSceneObjPtrMng* mng : {&GetDynamicObjMng(), &GetStaticObjMng(), &GetGridObjMng(), &GetSurfaceObjMng(),
                                 &GetStopLogicSurfaceObjMng(), &GetAirObjMng()})
        WalkFrameMng(*mng, [](CSceneObj* obj) { obj->RestorePrivateDevData(); });
    if (m_pTerrain && m_pTerrain->IsBuilt())
    {
        m_pTerrain->Restore();
        const HRESULT blended = m_TextureBlender.Restore();
        m_pTerrain->EnableLightTexture(blended == S_OK && g_CfgMirvane.m_Graphic.r_ShadowLevel != 0 ? 1 : 0);
    }
    return 0;
}

void CClientScene::UpdateUnitVisible()
{
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    if (!g.r_RenderUnit) return;
    const bool counting = g_CfgMirvane.m_UI.ui_ShowGeoInfo != 0;
    SVisibleCount& c = m_VisibleCount;
    if (counting) c.CleanUp();
    auto decide = [counting](CSceneObjPtrMng& mng, uint32_t& objs, uint32_t& faces)
    {
        WalkFrameMng(mng,
                     [&](CSceneObj* obj)
                     {
                         if (obj->DecideIsVisible() && counting)
                         {
                             ++objs;
                             faces += obj->GetNumFaces();
                         }
                     });
    };
    if (g.r_RenderSurface)
    {
        decide(GetSurfaceObjMng(), c.m_dwNumSurfaceObjs, c.m_dwNumSurfaceFaces);
        decide(GetStopLogicSurfaceObjMng(), c.m_dwNumSurfaceObjs, c.m_dwNumSurfaceFaces);
    }
    if (g.r_RenderTree) decide(GetStaticObjMng(), c.m_dwNumStaticObjs, c.m_dwNumStaticFaces);
    if (g.r_RenderBuilding) decide(GetGridObjMng(), c.m_dwNumGridObjs, c.m_dwNumGridFaces);
    if (g.r_RenderCha)
    {
        decide(GetAirObjMng(), c.m_dwNumAirObjs, c.m_dwNumAirFaces);
        decide(GetDynamicObjMng(), c.m_dwNumDynamicObjs, c.m_dwNumDynamicFaces);
    }
    if (counting)
    {
        c.m_dwNumMBs = GetMap() ? GetMap()->GetVisibleMBList().GetNumber() : 0;
        c.m_dwNumBlockFaces = 32 * c.m_dwNumMBs;
    }
}

void CClientScene::UpdateLocalVisibleState()
{
    if (CGameMap* map = GetMap()) map->UpdateVisibleMBList();
    UpdateUnitVisible();
    if (m_pTerrShadowReceiver) m_pTerrShadowReceiver->CalcFinalMatrix(&m_RemoteOffset);
}

const SDTExternVisibleBlocks* CClientScene::UpdateTerrainVisibleState(CGameEye* eye)
{
    if (!m_pTerrain || !m_pTerrain->IsBuilt() || !eye) return nullptr;
    const CEye* camera = eye->GetFixedFrustumEye() ? eye->GetFixedFrustumEye() : eye;
    CFrustum frustum;
    frustum.Build(&camera->GetViewMatrix(), &camera->GetProjMatrix());
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    float outlying = -1.0f;
    if (g.r_OutlyingEnable && GetMapInit().m_nStallC == 0)
    {
        const CModuleMng* module = CModuleMng::GetModuleMng();
        const float range = module ? module->GetDynamicVisibleRange() : 0.0f;
        outlying = std::cos(eye->GetPitch()) * eye->GetFarDist() + range -
                   static_cast<float>(g.r_OutlyingBlockSizeRate) * 4.0f;
    }
    m_pTerrain->UpdateVisibleState(&frustum, g.r_TerrianQuadtree, g.r_TerrianLOD, outlying);
    return m_pTerrain->IsHaveExternVisibleBlock() ? m_pTerrain->GetExternVisibleBlocks() : nullptr;
}

int CClientScene::UpdateTerrainLightTex(float)
{
    const SDynamicMapInit& header = GetMapInit();
    const DWORD a = header.m_dwLightTextureA, b = header.m_dwLightTextureB;
    if (a == 0xFFFFFFFFu || b == 0xFFFFFFFFu)
    {
        if (m_pTerrain) m_pTerrain->EnableLightTexture(0);
        return 0;
    }
    CTextureMng* textures = g_SysGobals.pTerrainTexMng;
    CTexture* ta = textures ? textures->GetTexture(a) : nullptr;
    CTexture* tb = textures ? textures->GetTexture(b) : nullptr;
    const CSkyPlane* sky = CSkyPlane::GetSkyPlane();
    // A forgotten level (-1 after a lost device) blends as night.
    const int factor = std::clamp(sky ? sky->GetTerrainLightAlpha() : 255, 0, 255);
    CTexture* blended = m_TextureBlender.Blend(ta, tb, factor);
    const int on = blended && blended->GetD3DTexture() && g_CfgMirvane.m_Graphic.r_ShadowLevel != 0 ? 1 : 0;
    if (m_pTerrain) m_pTerrain->EnableLightTexture(on);
    return 1;
}

HRESULT CClientScene::ApplyFog()
{
    if (g_CfgMirvane.m_Graphic.r_Fog)
    {
        const CModuleMng* module = CModuleMng::GetModuleMng();
        return m_FogPara.ApplyFog(m_pDevice, module ? module->GetDynamicVisibleRange() : 0.0f);
    }
    return m_pDevice ? m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0) : E_FAIL;
}

void CClientScene::SetOutOfFrustumMode(int on)
{
    m_bOutOfFrustumMode = on;
    if (m_pEye) m_pEye->SetFixedFrustum(on);
}

CGameWater* CClientScene::GetWater(float x, float z) const
{
    const CGameMap* map = GetMap();
    if (!map || !m_ppWaters || !(x >= map->left && x < map->right && z > map->bottom && z < map->top)) return nullptr;
    const int bx = static_cast<int>(std::floor(0.25f * x)), bz = static_cast<int>(std::floor(0.25f * z));
    const DWORD id = map->GetMBIDByMBxMBz(bx, bz);
    if (id >= map->GetNumBlocks() || !map->GetMiniMBInitArray()) return nullptr;
    const uint8_t water = map->GetMiniMBInit(id)->m_byWaterID;
    return water == 255 ? nullptr : GetWater(water);
}

float CClientScene::GetWaterAltitude(uint8_t id) const
{
    const CGameWater* water = GetWater(id);
    return water ? water->GetAltitude() : 0.0f;
}

int CClientScene::IsInSunShadow(float x, float z) const
{
    const CGameMap* map = GetMap();
    if (!map || !(x >= map->left && x < map->right && z >= map->bottom && z < map->top)) return 0;
    const SMapUnitEx* unit = map->GetSafeMU(x, z);
    return unit && unit->IsHaveFlagEx(0x40) ? 1 : 0;
}

HRESULT CClientScene::UpdateShaderLightCntx(CShaderLight* context, float x, float z, DWORD)
{
    if (!context) return E_FAIL;
    const D3DLIGHT8 light =
        IsInSunShadow(x, z) ? m_LightMng.GetChaShadowLightInShadow() : m_LightMng.GetChaShadowLightEx();
    if (context->GetNumLights() == 0)
        context->SetLight(0, &light);
    else if (gbForceUpdateShadowLight)
        context->SetLight(0, &light);
    return 0;
}
