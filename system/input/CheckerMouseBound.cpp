#include "system/input/CheckerMouseBound.h"

#include <cmath>

#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"

namespace
{
constexpr float kRingPlaceholderHeight = 100.0f;
constexpr float kRingLift = 1.0f;
constexpr double kRingDegree = 3.14159265358979323846 / 180.0;
}  // namespace

CCheckerMouseBound::CCheckerMouseBound()
{
    D3DXMatrixIdentity(&m_matWorld);
}

HRESULT CCheckerMouseBound::Init(const SCheckerMouseBoundInit& init)
{
    m_fRadius = init.fRadius;
    SetRadius(m_fRadius);
    return S_OK;
}

void CCheckerMouseBound::SetRadius(float radius)
{
    if (!m_bBuilt) return;
    const float r = radius <= 0.0f ? 1.0f : radius;
    m_Vertices[0] = {0.0f, kRingPlaceholderHeight, 0.0f, 0.5f, 0.5f};
    for (int k = 0; k <= 36; ++k)
    {
        float c = static_cast<float>(std::cos(-10.0 * k * kRingDegree));
        float s = static_cast<float>(std::sin(-10.0 * k * kRingDegree));
        if (k == 9 || k == 27) c = 0.0f;
        if (k == 0 || k == 18) s = 0.0f;
        m_Vertices[k + 1] = {r * c, kRingPlaceholderHeight, r * s, (c + 1.0f) / 2.0f, 0.5f - s / 2.0f};
    }
    m_Vertices[37] = {r, kRingPlaceholderHeight, 0.0f, m_Vertices[1].u, m_Vertices[1].v};
}

HRESULT CCheckerMouseBound::Update(float x, float z)
{
    CSceneMng* mng = CSceneMng::m_pSceneMng;
    if (!mng || mng->GetCurrentSceneIndex() >= mng->GetNumSlots()) return S_OK;
    CScene* scene = mng->GetScene(mng->GetCurrentSceneIndex());
    CGameMap* map = scene ? scene->GetMap() : nullptr;
    if (!map || !m_bBuilt || !m_bEnabled) return S_OK;
    map->ClipBorder(&x, &z, 1.0f);
    m_matWorld._41 = x;
    m_matWorld._43 = z;
    m_Vertices[0].y = map->GetAltitude(x, z, 1) + kRingLift;
    for (int i = 1; i < NUM_VERTICES; ++i)
        m_Vertices[i].y = map->GetAltitude(x + m_Vertices[i].x, z + m_Vertices[i].z, 1) + kRingLift;
    return S_OK;
}

HRESULT CCheckerMouseBound::Render(IDirect3DDevice8* device, int kind)
{
    if (!device || !m_bBuilt || !m_bEnabled) return S_OK;
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetTransform(D3DTS_WORLD, &m_matWorld);
    device->SetVertexShader(FVF);
    device->SetTexture(0, kind == 0 ? m_pTexture0 : m_pTexture1);
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 36, m_Vertices, sizeof(SCheckerMouseBoundVertex));
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    return S_OK;
}

HRESULT CCheckerMouseBound::RenderFast(IDirect3DDevice8* device, IDirect3DTexture8* texture)
{
    if (!device || !m_bBuilt || !m_bEnabled) return S_OK;
    HRESULT hr = device->SetTransform(D3DTS_WORLD, &m_matWorld);
    device->SetVertexShader(FVF);
    hr |= device->SetTexture(0, texture);
    hr |= device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 36, m_Vertices, sizeof(SCheckerMouseBoundVertex));
    return hr;
}
