// The client scene manager's render steps for the waters and the object shadows.

#include "base/time/GameClock.h"
#include "system/config/SystemConfig.h"
#include "system/env/RSMng.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/GameMap.h"
#include "system/scene/WaterCubeEnv.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Vantor.h"

namespace
{
constexpr ENUM_RS_STATE kShadowUpdateState = static_cast<ENUM_RS_STATE>(11);
constexpr ENUM_RS_STATE kShadowRenderState = static_cast<ENUM_RS_STATE>(12);

bool TakesPart(CScene* scene)
{
    return scene && scene->IsBuilt() && scene->GetMap() && scene->GetMap()->IsHaveVisibleMB();
}

// The device state that drawing the shadow targets changes, put back when it goes.
class ShadowPassGuard
{
public:
    explicit ShadowPassGuard(IDirect3DDevice8* device) : m_device(device)
    {
        m_device->GetRenderTarget(&m_target);
        m_device->GetDepthStencilSurface(&m_depth);
        m_device->GetViewport(&m_viewport);
        m_device->GetTransform(D3DTS_WORLD, &m_world);
        m_device->GetTransform(D3DTS_VIEW, &m_view);
        m_device->GetTransform(D3DTS_PROJECTION, &m_projection);
    }
    ~ShadowPassGuard()
    {
        m_device->SetRenderTarget(m_target, m_depth);
        m_device->SetViewport(&m_viewport);
        m_device->SetTransform(D3DTS_WORLD, &m_world);
        m_device->SetTransform(D3DTS_VIEW, &m_view);
        m_device->SetTransform(D3DTS_PROJECTION, &m_projection);
        if (m_target) m_target->Release();
        if (m_depth) m_depth->Release();
    }
    ShadowPassGuard(const ShadowPassGuard&) = delete;
    ShadowPassGuard& operator=(const ShadowPassGuard&) = delete;

private:
    IDirect3DDevice8* m_device;
    IDirect3DSurface8* m_target = nullptr;
    IDirect3DSurface8* m_depth = nullptr;
    D3DVIEWPORT8 m_viewport{};
    D3DMATRIX m_world{}, m_view{}, m_projection{};
};
}  // namespace

void CClientSceneMng::MoveWaterCubeEnv()
{
    CSceneObj* player = GetCheckerCurrentPlayer();
    if (m_pWaterCubeEnv && player) m_pWaterCubeEnv->SetCenter(*player->GetPos());
}

int CClientSceneMng::RenderShadowStep()
{
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (!g.r_ShadowLevel || !g.r_RenderUnit || !device) return 0;
    CRSMng* rs = CRSMng::GetRSMng();
    int updated = 0;
    const CGameClock* clock = CGameClock::m_pClock;
    if (clock && clock->GetAppTime() - m_fLastShadowUpdateTime > 0.25f * clock->GetAbsLogicElapsedTime())
    {
        m_fLastShadowUpdateTime = clock->GetAppTime();
        ShadowPassGuard guard(device);
        if (rs) rs->SetState(kShadowUpdateState, 0);
        for (uint8_t i = 0; i < GetNumSlots(); ++i)
            if (CScene* scene = GetScene(i); TakesPart(scene))
                if (auto* client = dynamic_cast<CClientScene*>(scene)) client->UpdateObjShadow();
        if (g.r_EnableAutoAdjustChaNum) m_RenderableObjMgr.UpdateShadow(device);
        updated = 1;
    }
    if (rs) rs->SetState(kShadowRenderState, 0);
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
        if (CScene* scene = GetScene(i); TakesPart(scene))
            if (auto* client = dynamic_cast<CClientScene*>(scene)) client->RenderObjShadow();
    if (g.r_EnableAutoAdjustChaNum) m_RenderableObjMgr.RenderShadow(device);
    return updated;
}

HRESULT CClientSceneMng::RenderWaterStep()
{
    CClientScene* scene = GetCurrentClientScene();
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (!scene || !scene->IsBuilt() || !scene->IsHaveWater() || !g_CfgMirvane.m_Graphic.r_RenderWater || !device)
        return 0;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    return scene->RenderWater();
}
