// The client scene manager's render: the whole 3D world of one display frame.

#include <cfloat>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "system/actor/AttackPlayer.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/FakeHDRRender.h"
#include "system/env/God.h"
#include "system/env/RSMng.h"
#include "system/env/ShaderLightMng.h"
#include "system/env/TerrShadowReceiver.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/WaterCubeEnv.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"

int gbWireFrame = 0;

namespace
{
constexpr const char* kRenderSource = "ClientSceneMng_render";
constexpr DWORD kRenderError = 0xE0010000u;
constexpr ENUM_RS_STATE kShadowUpdateState = static_cast<ENUM_RS_STATE>(11);
constexpr ENUM_RS_STATE kShadowRenderState = static_cast<ENUM_RS_STATE>(12);

bool TakesPart(CScene* scene)
{
    return scene && scene->IsBuilt() && scene->GetMap() && scene->GetMap()->IsHaveVisibleMB();
}

void SetRS(int state, int flag)
{
    if (CRSMng* rs = CRSMng::GetRSMng()) rs->SetState(static_cast<ENUM_RS_STATE>(state), flag);
}

void LogRenderFailure(int line, const char* format, HRESULT hr)
{
    OutputError(kRenderError, kRenderSource, line, format, static_cast<int>(hr), Vantor_GetErrorString(hr));
}

void LogSceneFailure(int line, const char* format, DWORD sceneID, HRESULT hr)
{
    OutputError(kRenderError, kRenderSource, line, format, sceneID, static_cast<int>(hr), Vantor_GetErrorString(hr));
}

float ModuleRange(float fallback)
{
    const CModuleMng* module = CModuleMng::GetModuleMng();
    return module ? module->GetDynamicVisibleRange() : fallback;
}

// The fake HDR pass around the opaque part of the frame: ended once, on every way out.
class CFakeHDRRenderHelper
{
public:
    explicit CFakeHDRRenderHelper(CFakeHDRRender* hdr) : m_hdr(hdr)
    {
        if (m_hdr) m_hdr->BeginRender();
    }
    ~CFakeHDRRenderHelper() { EndRender(); }
    void EndRender()
    {
        if (m_hdr) m_hdr->EndRender();
        m_hdr = nullptr;
    }
    CFakeHDRRenderHelper(const CFakeHDRRenderHelper&) = delete;
    CFakeHDRRenderHelper& operator=(const CFakeHDRRenderHelper&) = delete;

private:
    CFakeHDRRender* m_hdr;
};

// The left-handed perspective of the game eye with another far plane.
void EyeProjection(D3DXMATRIX* out, float zFar)
{
    const CGameEye* eye = CGameEye::GetEye();
    if (eye)
        D3DXMatrixPerspectiveFovLH(out, eye->GetFov(), eye->GetAspect(), eye->GetNear(), zFar);
    else
        D3DXMatrixPerspectiveFovLH(out, D3DX_PI / 4.0f, 4.0f / 3.0f, 1.0f, zFar);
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

template <class Fn>
void CClientSceneMng::EachTakingPart(Fn&& fn)
{
    for (uint8_t i = 0; i < GetNumSlots(); ++i)
        if (CScene* scene = GetScene(i); TakesPart(scene))
            if (auto* client = dynamic_cast<CClientScene*>(scene)) fn(client);
}

HRESULT CClientSceneMng::RenderSky(CClientScene* scene)
{
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (!scene || !device) return E_FAIL;
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    device->SetPixelShader(0);
    D3DXMATRIX projection;
    EyeProjection(&projection, m_SkyPlane.GetSkySize() + 250.0f);
    D3DMATRIX saved{};
    device->GetTransform(D3DTS_PROJECTION, &saved);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    SFogPara* fog = scene->GetFogPara();
    if (g.r_Fog)
    {
        fog->dwFogColor = m_SkyPlane.GetFogColor();
        fog->ApplyFog(device, m_SkyPlane.GetSkyHalfSize());
    }
    const CGameClock* clock = CGameClock::m_pClock;
    m_SkyPlane.Render(clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX, fog->dwFogColor);
    if (g.r_Fog)
    {
        if (g.r_ControlFogColorBySky)
        {
            fog->dwFogColor = m_SkyPlane.GetFogColor();
            fog->fFogStart = m_SkyPlane.GetFogStart();
        }
        fog->ApplyFog(device, ModuleRange(m_SkyPlane.GetSkyHalfSize()));
    }
    device->SetTransform(D3DTS_PROJECTION, &saved);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    return S_OK;
}

HRESULT CClientSceneMng::RenderTerrainStep(CClientScene* scene, IDirect3DDevice8* device)
{
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    CDynamicTerrain* terrain = scene->GetTerrain();
    if (!g.r_RenderTerrain || g.r_RenderMU || g.r_RenderBoundTree || g.r_RenderZone || !terrain || !terrain->IsBuilt())
        return S_OK;
    const BOOL detail = g.r_TerrainDetail;
    g.r_TerrainDetail = 0;
    if (detail)
    {
        CRSMng* rs = CRSMng::GetRSMng();
        const bool stages = !g.r_ShadowLevel || (rs && rs->GetD3DCaps()->MaxSimultaneousTextures >= 3);
        CTextureMng* textures = g_SysGobals.pTerrainTexMng;
        const DWORD id = scene->GetMapInit().m_dwRenderWord;
        CTexture* texture = stages && textures && id != 0xFFFFFFFFu ? textures->TryQueryTexture(id) : nullptr;
        if (texture && texture->GetD3DTexture())
        {
            g.r_TerrainDetail = 1;
            const DWORD stage = g.r_ShadowLevel ? 2 : 1;
            device->SetTexture(stage, texture->GetD3DTexture());
            if (CTerrShadowReceiver* receiver = scene->GetTerrShadowReceiver())
                device->SetTransform(stage == 2 ? D3DTS_TEXTURE2 : D3DTS_TEXTURE1, &receiver->GetTexMatrix());
        }
    }
    SetRS(2, 1);
    g.r_TerrainDetail = detail;
    const void* shader = nullptr;
    CShaderLightMng* lights = CShaderLightMng::GetShaderLightMng();
    if (g.r_ChaTexQualityLevel == 2 && g.r_TerrainDynamicLight && lights) shader = lights->GetShaderTerrain();
    const HRESULT hr = terrain->Render(device, nullptr, shader);
    if (FAILED(hr))
    {
        LogRenderFailure(__LINE__, "Error: Failed to call CDynamicTerrain::Render() !!! HR=%d,'%s'\n\n", hr);
        return S_FALSE;
    }
    return S_OK;
}

HRESULT CClientSceneMng::Render()
{
    CAttackPlayer::m_bLoadAction = 1;
    m_dwDiffuseUpdateCost = 0;
    CClientScene* scene = GetCurrentClientScene();
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (!scene || !scene->IsBuilt() || !device) return S_FALSE;
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    const int useSky = scene->GetMapInit().IsUseSky();
    MoveWaterCubeEnv();
    CFakeHDRRenderHelper hdr(m_pFakeHDRRender);
    HRESULT hr = S_OK;

    // Sky.
    SFogPara* fog = scene->GetFogPara();
    if (!g.r_RenderSky || !useSky)
    {
        fog->dwFogColor = 0;
        fog->fFogStart = 0.9f;
        fog->ApplyFog(device, ModuleRange(0.0f));
    }
    else if (FAILED(hr = RenderSky(scene)))
    {
        LogRenderFailure(__LINE__, "Error: Failed to Render sky !!! HR=%d,'%s'\n\n", hr);
        return hr;
    }

    // Debug overlays.
    if (g.r_RenderBoundTree || g.r_RenderBoundCircle || g.r_RenderMU || g.r_RenderZone)
    {
        SetRS(5, 1);
        if (g.r_RenderMU && scene->GetMap() && FAILED(hr = scene->GetMap()->RenderMU(device)))
            LogRenderFailure(__LINE__, "Error: Failed to RenderMU !!! HR=%d,'%s'\n\n", hr);
        if (g.r_RenderZone && FAILED(hr = scene->RenderZone()))
            LogRenderFailure(__LINE__, "Error: Failed to RenderZone !!! HR=%d,'%s'\n\n", hr);
        if (g.r_RenderBoundTree && FAILED(hr = scene->RenderBoundTree()))
            LogRenderFailure(__LINE__, "Error: Failed to Render BoundTree !!! HR=%d,'%s'\n\n", hr);
        if (g.r_RenderBoundCircle && FAILED(hr = scene->RenderBoundCircle()))
            LogRenderFailure(__LINE__, "Error: Failed to Render boundcircle !!! HR=%d,'%s'\n\n", hr);
    }

    // Terrain.
    if (RenderTerrainStep(scene, device) != S_OK) return S_FALSE;

    // Objects.
    if (g.r_RenderUnit)
    {
        if (g.r_RenderGroundSpot)
        {
            SetRS(7, 1);
            EachTakingPart(
                [&](CClientScene* s)
                {
                    if (const HRESULT r = s->RenderGroundSpot(); FAILED(r))
                        LogSceneFailure(__LINE__, "Error: Failed to (SceneID=%u)RenderGroundSpot !!! HR=%d,'%s'\n\n",
                                        s->GetSceneID(), r);
                });
        }
        SetRS(6, 1);
        if (g.r_EnableAutoAdjustChaNum) m_RenderableObjMgr.RemoveAll();
        HRESULT failed = S_OK;
        EachTakingPart(
            [&](CClientScene* s)
            {
                if (FAILED(failed)) return;
                if (const HRESULT r = s->RenderSceneObj(); FAILED(r))
                {
                    LogSceneFailure(__LINE__, "Error: Failed to (SceneID=%u)RenderSceneObj !!! HR=%d,'%s'\n\n",
                                    s->GetSceneID(), r);
                    failed = r;
                }
            });
        if (FAILED(failed)) return failed;
        if (g.r_EnableAutoAdjustChaNum && GetCheckerCurrentPlayer()) m_RenderableObjMgr.Render(device);
    }

    // Outlying terrain.
    CDynamicTerrain* terrain = scene->GetTerrain();
    if (scene->GetMapInit().m_nStallC == 0 && g.r_OutlyingEnable && terrain && terrain->IsBuilt())
    {
        SetRS(4, 0);
        device->SetRenderState(D3DRS_TEXTUREFACTOR, gbWireFrame ? 0xFFE0E0E0u : fog->dwFogColor);
        device->SetPixelShader(0);
        terrain->RenderOutlying(device, nullptr);
    }

    RenderShadowStep();

    if (scene->IsOutOfFrustumMode() && FAILED(hr = scene->RenderFrustum()))
    {
        LogRenderFailure(__LINE__, "Error: Failed to RenderFrustum !!! HR=%d,'%s'\n\n", hr);
        return hr;
    }
    RenderWaterStep();
    if (g.r_RenderSky && useSky && FAILED(hr = m_SkyPlane.DrawLensflare())) return hr;
    hdr.EndRender();

    // Effects.
    if (g.r_RenderUnit)
    {
        SetRS(g.r_UnitAlphaTestAllways ? 6 : 7, 1);
        EachTakingPart([&](CClientScene* s) { s->RenderSceneObjEffect(); });
        SetRS(8, 1);
        EachTakingPart(
            [&](CClientScene* s)
            {
                if (const HRESULT r = s->RenderSceneObjTressEffect(); FAILED(r))
                    LogSceneFailure(__LINE__,
                                    "Error: Failed to (SceneID=%u)RenderSceneObjTressEffect !!! HR=%d,'%s'\n\n",
                                    s->GetSceneID(), r);
            });
        if (g.r_EnableAutoAdjustChaNum) m_RenderableObjMgr.RenderTressEffect(device);
        scene->RenderOutPort(m_pOutPortEffect);
        if (CChecker* checker = CChecker::GetChecker()) checker->RenderTressEffect(device);
    }

    SetRS(6, 1);
    m_PlayerPositionMarker.Render(device);
    if (useSky)
        if (CGod* god = CGod::GetGod()) god->Render(device);

    CChecker* checker = CChecker::GetChecker();
    if (checker && (g.r_MouseInfoMU || g.r_MouseInfoMB || g.r_RenderBoundBox))
    {
        SetRS(9, 1);
        if (FAILED(hr = checker->Render3D(device)))
            LogRenderFailure(__LINE__, "Error: Failed to render3d Checker !!! HR=%d,'%s'\n\n", hr);
    }
    SetRS(17, 1);
    if (checker && FAILED(hr = checker->Render2D(device)))
    {
        LogRenderFailure(__LINE__, "Error: Failed to render2d Checker !!! HR=%d,'%s'\n\n", hr);
        return hr;
    }
    return S_OK;
}
