#include "system/env/sky/Snow.h"

#include <cmath>
#include <new>

#include "system/camera/GameEye.h"
#include "system/core/SysGlobals.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "win32/crt.h"

namespace
{
constexpr int kSnowMaxCount = 256;

float SnowRandom()
{
    return static_cast<float>(msvc_rand()) / 32767.0f;
}
}  // namespace

SSnowInit::SSnowInit()
    : vBoxSize(50, 40, 50),
      nRows(5),
      nColumns(5),
      nLayers(5),
      fFallSpeed(60.0f),
      fViewDistance(50 * 0.5f + 5),
      vFallDir(0, 1, 0)
{
}

CSnow::CSnow()
{
    D3DXMatrixIdentity(&m_matView);
    D3DXMatrixIdentity(&m_matOrient);
}

CSnow::~CSnow()
{
    Release();
}

void CSnow::Release()
{
    delete[] m_pLayerOffsets;
    m_pLayerOffsets = nullptr;
    delete[] m_pLayerDrifts;
    m_pLayerDrifts = nullptr;
    if (m_pVB)
    {
        m_pVB->Release();
        m_pVB = nullptr;
    }
    m_nLayers = 0;
}

HRESULT CSnow::Build(const SSnowInit& init)
{
    Release();
    if (init.nRows < 1 || init.nColumns < 1 || init.nLayers < 1 || init.nRows > kSnowMaxCount ||
        init.nColumns > kSnowMaxCount || init.nLayers > kSnowMaxCount)
        return E_INVALIDARG;
    m_pEye = init.pEye;
    m_vBoxSize = init.vBoxSize;
    m_nRows = init.nRows;
    m_nColumns = init.nColumns;
    m_fFallSpeed = init.fFallSpeed;
    m_fViewDistance = init.fViewDistance;
    m_vFallDir = init.vFallDir;

    m_pLayerOffsets = new (std::nothrow) D3DXVECTOR3[static_cast<size_t>(init.nLayers)];
    m_pLayerDrifts = new (std::nothrow) D3DXVECTOR3[static_cast<size_t>(init.nLayers)];
    if (!m_pLayerOffsets || !m_pLayerDrifts)
    {
        Release();
        return E_OUTOFMEMORY;
    }
    m_nLayers = init.nLayers;
    for (int i = 0; i < m_nLayers; ++i)
    {
        m_pLayerOffsets[i] = D3DXVECTOR3(0, 0, 0);
        const float dx = SnowRandom() * 0.15f - 0.05f;
        const float dz = SnowRandom() * 0.4f - 0.2f;
        m_pLayerDrifts[i] = D3DXVECTOR3(dx, 0, dz);
    }
    m_vBoxCentre = D3DXVECTOR3(0, m_vBoxSize.y * 0.5f, m_vBoxSize.z * 0.5f);
    m_fLayerHeight = m_vBoxSize.y / static_cast<float>(m_nLayers);
    m_fCellX = m_vBoxSize.x / static_cast<float>(m_nColumns);
    m_fCellZ = m_vBoxSize.z / static_cast<float>(m_nRows);

    if (!init.pDevice) return E_FAIL;
    const HRESULT hr = init.pDevice->CreateVertexBuffer(static_cast<UINT>(m_nRows * m_nColumns) * kFlakeSize, 0, kFVF,
                                                        D3DPOOL_MANAGED, &m_pVB);
    if (FAILED(hr))
    {
        m_pVB = nullptr;
        return hr;
    }
    BYTE* bytes = nullptr;
    if (SUCCEEDED(m_pVB->Lock(0, 0, &bytes, 0)))
    {
        float* v = reinterpret_cast<float*>(bytes);
        for (int iz = 0; iz < m_nRows; ++iz)
        {
            for (int ix = 0; ix < m_nColumns; ++ix)
            {
                const float px = (SnowRandom() - 0.5f + static_cast<float>(ix - m_nColumns / 2)) * m_fCellX;
                const float py = (SnowRandom() - 0.5f) * m_fLayerHeight;
                const float pz = (SnowRandom() - 0.5f + static_cast<float>(iz)) * m_fCellZ;
                const float s = kFlakeSide;
                const float quad[6][5] = {{px, py, pz, 0, 0},         {px, py - s, pz, 0, 1},
                                          {px - s, py - s, pz, 1, 1}, {px - s, py - s, pz, 1, 1},
                                          {px - s, py, pz, 1, 0},     {px, py, pz, 0, 0}};
                for (const auto& q : quad)
                    for (const float f : q) *v++ = f;
            }
        }
        m_pVB->Unlock();
    }
    if (CTextureMng* textures = g_SysGobals.pEffectTexMng)
    {
        CTexture* texture =
            textures->QueryTexture(kTextureID, 0, textures->GetCfgTexture(), D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
        if (texture) m_pTexture = texture->GetD3DTexture();
    }
    return hr;
}

void CSnow::Logic(float time)
{
    if (!m_pLayerOffsets || !(m_vBoxSize.y > 0)) return;
    float d = time * m_fFallSpeed;
    for (int i = 0; i < m_nLayers; ++i)
    {
        D3DXVECTOR3& layer = m_pLayerOffsets[i];
        const float y = m_vBoxSize.y - std::fmod(d, m_vBoxSize.y);
        if (y > layer.y)
        {
            layer.x = (SnowRandom() - 0.3f) * m_fCellX;
            layer.z = (SnowRandom() - 0.3f) * m_fCellZ;
        }
        layer.y = y;
        layer.x += m_pLayerDrifts[i].x;
        layer.z += m_pLayerDrifts[i].z;
        d += m_fLayerHeight;
    }
}

void CSnow::NotifyCameraMove()
{
    const float yaw = m_pEye ? m_pEye->GetYaw() : 0.0f;
    const float pitch = m_pEye ? m_pEye->GetPitch() : 0.0f;
    const D3DXVECTOR3 eye =
        m_vBoxCentre + D3DXVECTOR3(0, std::sin(pitch) * m_fViewDistance, -std::cos(pitch) * m_fViewDistance);
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMatrixLookAtLH(&m_matView, &eye, &m_vBoxCentre, &up);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, -yaw);
    D3DXVECTOR3 d;
    D3DXVec3TransformNormal(&d, &m_vFallDir, &turn);
    D3DXVec3Normalize(&d, &d);
    m_matOrient = D3DXMATRIX(d.y, -d.x, 0, 0, d.x, d.y, d.z, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

HRESULT CSnow::Render(IDirect3DDevice8* device)
{
    // Without its buffer (a failed Build) there is nothing to draw.
    if (!m_pVB || !m_pLayerOffsets || !device) return 0;
    device->SetTransform(D3DTS_VIEW, &m_matView);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    HRESULT hr = device->SetStreamSource(0, m_pVB, kVertexSize);
    hr |= device->SetVertexShader(kFVF);
    hr |= device->SetTexture(0, m_pTexture);
    const UINT triangles = static_cast<UINT>(2 * m_nRows * m_nColumns);
    for (int i = 0; i < m_nLayers; ++i)
    {
        const D3DXVECTOR3& o = m_pLayerOffsets[i];
        D3DXMATRIX world = m_matOrient;
        world._41 = o.x * m_matOrient._11 + o.y * m_matOrient._21 + o.z * m_matOrient._31;
        world._42 = o.x * m_matOrient._12 + o.y * m_matOrient._22 + o.z * m_matOrient._32;
        world._43 = o.x * m_matOrient._13 + o.y * m_matOrient._23 + o.z * m_matOrient._33;
        device->SetTransform(D3DTS_WORLD, &world);
        hr |= device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
    }
    device->SetTexture(0, nullptr);
    if (m_pEye) device->SetTransform(D3DTS_VIEW, &m_pEye->GetViewMatrix());
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    return hr;
}
