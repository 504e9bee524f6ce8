#include "system/game/RadarMap.h"

#include <cmath>

#include "brelix/PointerArray.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/Territory.h"
#include "system/scene/TerritoryMng.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr uint32_t kRadarGroupColors[CRadarMap::kNumGroups] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};

void AddRadarMark(SRadarUnitData* group, int x, int y, int half)
{
    if (group && group->rects.size() < CRadarMap::kMaxRectsPerGroup)
        group->rects.push_back({x - half, y - half, x + half, y + half});
}
}  // namespace

HRESULT CRadarMap::Build()
{
    if (m_bBuilt) Release();
    m_bHide = 0;
    for (int i = 0; i < kNumGroups; ++i)
    {
        m_pGroups[i] = new SRadarUnitData(static_cast<uint32_t>(i), kRadarGroupColors[i]);
        m_pGroups[i]->rects.reserve(8);
    }
    LayOut();
    m_bBuilt = 1;
    return S_OK;
}

void CRadarMap::Release()
{
    if (!m_bBuilt) return;
    m_bHide = 1;
    if (m_pTexture && g_SysGobals.pRadarTexMng) g_SysGobals.pRadarTexMng->ReleaseTexture(m_dwTextureID, 1);
    m_pTexture = nullptr;
    for (SRadarUnitData*& g : m_pGroups)
    {
        delete g;
        g = nullptr;
    }
    m_bBuilt = 0;
}

void CRadarMap::LayOut()
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    const auto res = cfg ? cfg->eResolution : g_CfgMirvane.m_VantorCfg.eResolution;
    const double w = Vantor_GetWinCxByRes(res), h = Vantor_GetWinCyByRes(res);
    m_uLeft = static_cast<UINT>(w * 665.0 * 0.00125);
    m_uTop = static_cast<UINT>(h * 17.0 * 0.0016666667);
    m_uWidth = static_cast<UINT>(w * 128.0 * 0.00125);
    m_uHeight = static_cast<UINT>(h * 128.0 * 0.0016666667);
    m_Rect = {static_cast<LONG>(m_uLeft), static_cast<LONG>(m_uTop), static_cast<LONG>(m_uLeft + m_uWidth),
              static_cast<LONG>(m_uTop + m_uHeight)};
}

int CRadarMap::SetTexture(DWORD id)
{
    if (m_pTexture && g_SysGobals.pRadarTexMng) g_SysGobals.pRadarTexMng->ReleaseTexture(m_dwTextureID, 1);
    m_pTexture = nullptr;
    m_dwTextureID = id;
    if (id == 0xFFFFFFFFu) return 0;
    if (CTextureMng* mng = g_SysGobals.pRadarTexMng)
        m_pTexture = mng->QueryTexture(id, 1, mng->GetCfgTexture(), D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
    return 1;
}

void CRadarMap::SetSceneInfo(DWORD width, DWORD height)
{
    if (width) m_dwSceneWidth = width;
    if (height) m_dwSceneHeight = height;
}

void CRadarMap::SetBaseInfo(DWORD width, DWORD height)
{
    m_dwViewWidth = width;
    m_dwViewHeight = height;
}

void CRadarMap::SetCurrentPos(DWORD x, DWORD z)
{
    m_dwCenterX = x;
    m_dwCenterZ = z;
}

int CRadarMap::ReceiveMessage(UINT msg, WPARAM, LPARAM)
{
    if (msg == kDisplaySizeMsg) LayOut();
    return 1;
}

void CRadarMap::RefreshData(CPointerArray*, CPointerArray* units, D3DXVECTOR3, float, float, float)
{
    if (m_bHide || !m_dwSceneWidth || !m_dwSceneHeight) return;
    const double sw = m_dwSceneWidth, sh = m_dwSceneHeight;
    const double vw = m_dwViewWidth, vh = m_dwViewHeight;
    const double cx = m_dwCenterX, cz = m_dwCenterZ;
    double u0 = (cx - vw / 2) / sw, u1 = (cx + vw / 2) / sw;
    double v0 = 1.0 - (cz + vh / 2) / sh, v1 = 1.0 - (cz - vh / 2) / sh;
    // Map units cut off at an edge: the window moves inside the map and the marks with it.
    double cutX = 0.0, cutZ = 0.0;
    if (u0 < 0.0)
    {
        cutX = -u0 * sw;
        u1 -= u0;
        u0 = 0.0;
    }
    else if (u1 > 1.0)
    {
        cutX = -(u1 - 1.0) * sw;
        u0 -= u1 - 1.0;
        u1 = 1.0;
    }
    if (v0 < 0.0)
    {
        cutZ = -v0 * sh;
        v1 -= v0;
        v0 = 0.0;
    }
    else if (v1 > 1.0)
    {
        cutZ = -(v1 - 1.0) * sh;
        v0 -= v1 - 1.0;
        v1 = 1.0;
    }
    const float l = static_cast<float>(m_uLeft), t = static_cast<float>(m_uTop);
    const float r = static_cast<float>(m_uLeft + m_uWidth), b = static_cast<float>(m_uTop + m_uHeight);
    m_Quad[0] = SRadarVec(l, b, static_cast<float>(u0), static_cast<float>(v1));
    m_Quad[1] = SRadarVec(l, t, static_cast<float>(u0), static_cast<float>(v0));
    m_Quad[2] = SRadarVec(r, t, static_cast<float>(u1), static_cast<float>(v0));
    m_Quad[3] = SRadarVec(r, b, static_cast<float>(u1), static_cast<float>(v1));
    for (SRadarUnitData* g : m_pGroups)
        if (g) g->rects.clear();

    // No view size yet: no scale to place marks by.
    if (!m_dwViewWidth || !m_dwViewHeight) return;
    const int64_t scaleX = m_uWidth / m_dwViewWidth, scaleY = m_uHeight / m_dwViewHeight;
    const int64_t shiftX = static_cast<int64_t>(cutX) * scaleX, shiftY = static_cast<int64_t>(cutZ) * scaleY;
    const double x0 = std::max(cx - vw / 2, 0.0), x1 = std::min(cx + vw / 2, sw);
    const double z0 = std::max(cz - vh / 2, 0.0), z1 = std::min(cz + vh / 2, sh);
    auto inView = [&](double px, double pz) { return px >= x0 && px < x1 && pz >= z0 && pz < z1; };
    auto markX = [&](int64_t px)
    { return static_cast<int>(m_uLeft + (int64_t{m_dwViewWidth} / 2 - int64_t{m_dwCenterX} + px) * scaleX - shiftX); };
    auto markY = [&](int64_t pz)
    { return static_cast<int>(m_uTop + (int64_t{m_dwViewHeight} / 2 - pz + int64_t{m_dwCenterZ}) * scaleY - shiftY); };

    const CSceneMng* scenes = CSceneMng::m_pSceneMng;
    const CScene* scene = scenes ? scenes->GetCurrentScene() : nullptr;
    if (const CTerritoryMng* territories = scene ? scene->GetTerritoryMng() : nullptr)
    {
        for (DWORD i = 0; i < territories->GetTerritoryListLenth(); ++i)
        {
            const STerritory* land = territories->GetTerritory(i);
            if (!land || !inView(land->x, land->z)) continue;
            AddRadarMark(m_pGroups[2], markX(land->x), markY(land->z), 3);
            break;
        }
    }
    if (!units) return;
    for (DWORD i = 0; i < units->GetLength(); ++i)
    {
        const auto* obj = static_cast<const CSceneObj*>(units->GetPointer(i));
        if (!obj || obj->GetObjType() < 1100 || obj->GetObjType() > 1399) continue;
        const D3DXVECTOR3& p = *obj->GetPos();
        if (!inView(p.x, p.z)) continue;
        const auto px = static_cast<int64_t>(std::lround(p.x)), pz = static_cast<int64_t>(std::lround(p.z));
        for (SRadarUnitData* g : m_pGroups)
        {
            if (g && g->rects.size() < kMaxRectsPerGroup)
            {
                AddRadarMark(g, markX(px), markY(pz), 2);
                break;
            }
        }
    }
}

HRESULT CRadarMap::Render(IDirect3DDevice8* device)
{
    if (g_CfgMirvane.m_UI.ui_HideControlPanel || m_bHide || !device || !m_pTexture || !m_dwSceneWidth ||
        !m_dwSceneHeight)
        return S_OK;
    device->SetTexture(0, m_pTexture->GetD3DTexture());
    if (g_CfgMirvane.m_Graphic.r_Fog) device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_TEX1);
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, m_Quad, m_uStride);
    for (const SRadarUnitData* g : m_pGroups)
        if (g && !g->rects.empty())
            device->Clear(static_cast<DWORD>(g->rects.size()), g->rects.data(), D3DCLEAR_TARGET, g->color, 1.0f, 0);
    return S_OK;
}
