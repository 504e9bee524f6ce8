// The client scene's render passes: what the streaming made visible, drawn with the scene's
// device; the client scene manager's render decides which pass runs and when.

#include <algorithm>
#include <cmath>

#include "brelix/TrigTable.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/camera/GameEye.h"
#include "system/command/SceneObjPtrMng.h"
#include "system/core/ModuleMng.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/env/ShatterMng.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/OrnamentalObjMng.h"
#include "system/scene/SceneZone.h"
#include "system/scene/StallMng.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapLink.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/GfxLine3d.h"

namespace
{
constexpr DWORD kPositionOnlyFvf = D3DFVF_XYZ;

// Every visible block of the map, results OR-ed.
template <class Fn>
HRESULT EachVisibleBlock(CGameMap* map, Fn&& fn)
{
    HRESULT hr = 0;
    CPointerArray& visible = map->GetVisibleMBList();
    for (DWORD i = 0; i < visible.GetNumber(); ++i)
        if (auto* block = static_cast<CMapBlock*>(visible.GetPointer(i))) hr |= fn(block);
    return hr;
}

template <class Fn>
void EachObj(CSceneObjPtrMng& mng, Fn&& fn)
{
    mng.EnableImmediate(0);
    for (const auto& entry : mng.GetMap())
        if (entry.second) fn(entry.second);
    mng.EnableImmediate(1);
}

// Depth test and depth writes on around the air objects; only what was changed goes back.
class DepthOnGuard
{
public:
    explicit DepthOnGuard(IDirect3DDevice8* device) : m_device(device)
    {
        for (int i = 0; i < 2; ++i)
        {
            DWORD value = 0;
            m_device->GetRenderState(kStates[i], &value);
            if (value != 1)
            {
                m_saved[i] = value;
                m_changed[i] = true;
                m_device->SetRenderState(kStates[i], 1);
            }
        }
    }
    ~DepthOnGuard()
    {
        for (int i = 0; i < 2; ++i)
            if (m_changed[i]) m_device->SetRenderState(kStates[i], m_saved[i]);
    }
    DepthOnGuard(const DepthOnGuard&) = delete;
    DepthOnGuard& operator=(const DepthOnGuard&) = delete;

private:
    static constexpr D3DRENDERSTATETYPE kStates[2] = {D3DRS_ZENABLE, D3DRS_ZWRITEENABLE};
    IDirect3DDevice8* m_device;
    DWORD m_saved[2] = {};
    bool m_changed[2] = {};
};

// The visible air objects inside the depth bracket, results OR-ed; 0 when there are none.
template <class Fn>
HRESULT AirPass(CSceneObjPtrMng& air, IDirect3DDevice8* device, Fn&& fn)
{
    if (air.GetMap().empty()) return 0;
    DepthOnGuard guard(device);
    HRESULT hr = 0;
    EachObj(air,
            [&](CSceneObj* obj)
            {
                if (obj->IsVisibled()) hr |= fn(obj);
            });
    return hr;
}

float ClampUnit(float v)
{
    return std::clamp(v, -1.0f, 1.0f);
}
}  // namespace

HRESULT CClientScene::RenderSceneObj()
{
    CGameMap* map = GetMap();
    if (!map || !m_pDevice) return 0;
    IDirect3DDevice8* device = m_pDevice;
    if (m_pShatterMng && m_pShatterMng->GetNumShatterGroups() > 0) m_pShatterMng->Render(device);
    if (m_pBirdsGroupMng)
        RenderInBirdsView(
            [&]() -> HRESULT
            {
                for (CBirdsGroup* group : *m_pBirdsGroupMng)
                    if (group && IsGroupNearPlayer(group)) group->Render(device);
                return 0;
            });
    if (m_pFishGroupMng)
        for (CFishGroup* group : *m_pFishGroupMng)
            if (group && IsGroupNearPlayer(group)) group->Render(device);
    HRESULT hr = EachVisibleBlock(map, [&](CMapBlock* block) { return block->Render(device); });
    if (CStallMng* stalls = GetStallMng()) stalls->Render(device);
    hr |= AirPass(GetAirObjMng(), device, [&](CSceneObj* obj) { return obj->Render(device); });
    return hr;
}

HRESULT CClientScene::RenderInBirdsView(const std::function<HRESULT()>& draw)
{
    IDirect3DDevice8* device = m_pDevice;
    if (!device || !draw) return 0;
    const CSkyPlane* sky = CSkyPlane::GetSkyPlane();
    const float far = sky ? sky->GetSkySize() : 0.0f;
    const float half = sky ? sky->GetSkyHalfSize() : 0.0f;
    D3DXMATRIX projection;
    if (const CGameEye* eye = CGameEye::GetEye())
        D3DXMatrixPerspectiveFovLH(&projection, eye->GetFov(), eye->GetAspect(), eye->GetNear(), far);
    else
        D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4.0f, 4.0f / 3.0f, 1.0f, far);
    D3DMATRIX savedProjection{};
    device->GetTransform(D3DTS_PROJECTION, &savedProjection);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    CClientScene* current = GetCurrentClientScene();
    SFogPara* fog = current ? current->GetFogPara() : &m_FogPara;
    const float savedStart = fog->fFogStart;
    fog->fFogStart = 0.01f;
    fog->ApplyFog(device, half);
    const HRESULT hr = draw();
    fog->fFogStart = savedStart;
    const CModuleMng* module = CModuleMng::GetModuleMng();
    fog->ApplyFog(device, module ? module->GetDynamicVisibleRange() : half);
    device->SetTransform(D3DTS_PROJECTION, &savedProjection);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    return hr;
}

HRESULT CClientScene::RenderSceneObjEffect()
{
    CGameMap* map = GetMap();
    if (!map || !m_pDevice) return 0;
    IDirect3DDevice8* device = m_pDevice;
    HRESULT hr = EachVisibleBlock(map, [&](CMapBlock* block) { return block->RenderEffect(device); });
    hr |= AirPass(GetAirObjMng(), device, [&](CSceneObj* obj) { return obj->RenderEffect(device); });
    return hr;
}

HRESULT CClientScene::RenderSceneObjTressEffect()
{
    CGameMap* map = GetMap();
    if (!map || !m_pDevice) return 0;
    IDirect3DDevice8* device = m_pDevice;
    HRESULT last = 0;
    CPointerArray& visible = map->GetVisibleMBList();
    for (DWORD i = 0; i < visible.GetNumber(); ++i)
        if (auto* block = static_cast<CMapBlock*>(visible.GetPointer(i))) last = block->RenderTressEffect(device);
    CSceneObjPtrMng& air = GetAirObjMng();
    if (!air.GetMap().empty())
    {
        DepthOnGuard guard(device);
        EachObj(air,
                [&](CSceneObj* obj)
                {
                    if (!obj->IsVisibled()) return;
                    last = obj->RenderTressEffect(device);
                    last = obj->RenderBindTressEffect(device);
                });
    }
    return last;
}

HRESULT CClientScene::RenderOutPort(CGraphicEffectPlayer* marker)
{
    CMapLinkMng* links = GetMapLinkMng();
    CGameMap* map = GetMap();
    if (!links || !map || !m_pDevice) return 0;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    m_pDevice->SetTransform(D3DTS_WORLD, &identity);
    m_dwLastOutPorts = 0;
    for (SMapLinkInfo* entry = links->FirstLink(); entry; entry = links->NextLink())
    {
        auto* link = static_cast<SMapLinkInfoEx*>(entry);
        if (!link->IsValid() || link->m_pCurSceneLink->m_nFlag != 0) continue;
        const VANTORRECT2& rc = link->GetContextRect();
        const float x = (rc.left + rc.right) * 0.5f, z = (rc.top + rc.bottom) * 0.5f;
        const DWORD id = map->GetSafeBlockID(x, z);
        const uint8_t* visible = map->GetMBVisibleArray();
        if (!visible || id >= map->GetNumBlocks() || !visible[id]) continue;
        D3DXMATRIX at;
        D3DXMatrixTranslation(&at, x, map->GetAltitude(x, z, 6), z);
        ++m_dwLastOutPorts;
        if (marker) marker->Render(m_pDevice, &at, nullptr);
    }
    return 0;
}

HRESULT CClientScene::RenderGroundSpot()
{
    CGameMap* map = GetMap();
    if (!map || !m_pDevice || !map->IsHaveVisibleMB()) return 0;
    IDirect3DDevice8* device = m_pDevice;
    return EachVisibleBlock(map, [&](CMapBlock* block) { return block->RenderGroundSpot(device); });
}

HRESULT CClientScene::RenderObjCircle()
{
    if (!GetMap() || !m_pDevice) return 0;
    HRESULT last = 0;
    EachObj(GetDynamicObjMng(), [&](CSceneObj* obj) { last = obj->RenderCircle(m_pDevice); });
    return last;
}

HRESULT CClientScene::RenderBoundTree()
{
    CGameMap* map = GetMap();
    CBoundTreeNode* root = map ? map->GetBoundTree() : nullptr;
    if (!root || !m_pDevice) return 0;
    IDirect3DVertexBuffer8* vb = nullptr;
    HRESULT hr = m_pDevice->CreateVertexBuffer(4 * sizeof(D3DXVECTOR3), D3DUSAGE_WRITEONLY, kPositionOnlyFvf,
                                               D3DPOOL_MANAGED, &vb);
    if (FAILED(hr)) return hr;
    hr = root->Render(m_pDevice, vb);
    vb->Release();
    return hr;
}

HRESULT CClientScene::RenderBoundCircle()
{
    if (!m_pDevice) return 0;
    m_pDevice->SetVertexShader(kPositionOnlyFvf);
    HRESULT last = 0;
    float angle = 0.0f;
    D3DXVECTOR3 fan[18];
    auto circle = [&](const D3DXVECTOR3& centre, float radius, float y, DWORD colour)
    {
        fan[0] = D3DXVECTOR3(centre.x, y, centre.z);
        for (int i = 1; i < 18; ++i)
        {
            angle = std::fmod(angle + D3DX_PI / 8.0f, 2.0f * D3DX_PI);
            fan[i] = D3DXVECTOR3(centre.x + radius * ClampUnit(g_CosTable.Query(angle)), y,
                                 centre.z + radius * ClampUnit(g_SinTable.Query(angle)));
        }
        if (radius > 0.001f)
        {
            m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, colour);
            last = m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 16, fan, sizeof(D3DXVECTOR3));
        }
    };
    for (CSceneObjPtrMng* mng : {&GetDynamicObjMng(), &GetStaticObjMng()})
        EachObj(*mng,
                [&](CSceneObj* obj)
                {
                    if (!obj->IsVisibled()) return;
                    const D3DXVECTOR3& p = *obj->GetPos();
                    circle(p, obj->GetHardRadius(), p.y + 0.3f, 0xFFEFA000u);
                    circle(p, obj->GetSoftRadius(), p.y + 0.33f, 0xFFBF1000u);
                });
    return last;
}

HRESULT CClientScene::RenderFrustum()
{
    const CEye* eye = GetEye();
    if (!eye || !m_pDevice) return 1;
    if (const CEye* fixed = eye->GetFixedFrustumEye()) eye = fixed;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    m_pDevice->SetTransform(D3DTS_WORLD, &identity);
    // The eye's own frustum: the corners of the clip cube taken back through view × projection.
    D3DXMATRIX viewProj, inverse;
    D3DXMatrixMultiply(&viewProj, &eye->GetViewMatrix(), &eye->GetProjMatrix());
    D3DXVECTOR3 corners[8];
    const bool invertible = D3DXMatrixInverse(&inverse, nullptr, &viewProj) != nullptr;
    static constexpr float kCube[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int plane = 0; plane < 2; ++plane)
        for (int i = 0; i < 4; ++i)
        {
            const D3DXVECTOR3 clip(kCube[i][0], kCube[i][1], static_cast<float>(plane));
            if (invertible)
                D3DXVec3TransformCoord(&corners[plane * 4 + i], &clip, &inverse);
            else
                corners[plane * 4 + i] = eye->GetPos();
        }
    CGfxLine3d line;
    if (FAILED(line.Build(m_pDevice))) return 0;
    auto edges = [&](const D3DXVECTOR3* c, DWORD colour)
    {
        for (int i = 0; i < 4; ++i)
        {
            const int j = (i + 1) % 4;
            line.DrawLine(&c[i], &c[j], colour);
            line.DrawLine(&c[4 + i], &c[4 + j], colour);
            line.DrawLine(&c[i], &c[4 + i], colour);
        }
    };
    edges(corners, 0xFF00FF00u);
    eye->CalcUnwidenedFrustum(eye->GetFov(), eye->GetAspect(), eye->GetNear(), eye->GetFar(), nullptr, corners);
    edges(corners, 0xFFFF0000u);
    return 0;
}

HRESULT CClientScene::RenderZone()
{
    CSceneZoneMng* zones = GetZoneMng();
    if (!zones || zones->GetNumZones() == 0 || !m_pDevice) return 1;
    SSceneZoneEx* zone = zones->FirstZone();
    if (!zone) return 0;
    m_pDevice->SetVertexShader(kPositionOnlyFvf);
    CGameMap* map = GetMap();
    auto height = [&](float x, float z)
    {
        if (!map) return 0.0f;
        const auto vx = static_cast<long long>(std::floor(x + 0.5f)), vz = static_cast<long long>(std::floor(z + 0.5f));
        const SMapData& data = map->GetData();
        if (vx < 0 || vz < 0 || vx >= static_cast<long long>(data.m_dwVertexCols) ||
            vz >= static_cast<long long>(data.m_dwVertexRows) || !map->GetVertexAltitudeList())
            return 0.0f;
        return map->GetVertexAltitude(static_cast<int>(vx), static_cast<int>(vz));
    };
    DWORD k = 0;
    for (; zone; zone = zones->NextZone(), ++k)
    {
        const float left = static_cast<float>(zone->m_nLeft) * 4.0f + 0.1f;
        const float right = static_cast<float>(zone->m_nRight + 1) * 4.0f - 0.1f;
        const float bottom = static_cast<float>(zone->m_nBottom) * 4.0f + 0.1f;
        const float top = static_cast<float>(zone->m_nTop + 1) * 4.0f - 0.1f;
        const float lift = 0.04f * static_cast<float>(k);
        const D3DXVECTOR3 corners[4] = {{left, height(left, bottom) + lift, bottom},
                                        {left, height(left, top) + lift, top},
                                        {right, height(right, top) + lift, top},
                                        {right, height(right, bottom) + lift, bottom}};
        m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xA000FF00u + 112u * k);
        m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, corners, sizeof(D3DXVECTOR3));
    }
    return 0;
}
