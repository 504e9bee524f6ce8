#include "vantor/GfxRain.h"

#include <cmath>
#include <new>

#include "vantor/Eye.h"
#include "win32/crt.h"

namespace
{
constexpr int kRainMaxCount = 256;

BYTE RainLerpByte(D3DCOLOR a, D3DCOLOR b, int shift, float t)
{
    const float x = static_cast<float>((a >> shift) & 0xFF);
    const float y = static_cast<float>((b >> shift) & 0xFF);
    return static_cast<BYTE>(std::lround(x + (y - x) * t));
}
}  // namespace

SRainInit::SRainInit()
    : pDevice(nullptr),
      pEye(nullptr),
      vBoxSize(50, 40, 50),
      nRows(10),
      nColumns(10),
      nLayers(5),
      fFallSpeed(30.0f),
      fViewDistance(30.0f),
      vFallDir(0, 1, 0),
      fStreakWidth(0.05f),
      fStreakLength(2.0f),
      dwTailColor(0x00FFFFFFu),
      dwHeadColor(0x80FFFFFFu)
{
}

CGfxRain::~CGfxRain()
{
    Release();
}

void CGfxRain::Release()
{
    delete[] m_pLayers;
    m_pLayers = nullptr;
    if (m_pVB)
    {
        m_pVB->Release();
        m_pVB = nullptr;
    }
    if (m_pTexture)
    {
        m_pTexture->Release();
        m_pTexture = nullptr;
    }
    m_Init.nLayers = 0;
}

float CGfxRain::Random()
{
    return static_cast<float>(msvc_rand()) / 32767.0f;
}

HRESULT CGfxRain::Build(const SRainInit& init)
{
    Release();
    if (!init.pDevice) return E_FAIL;
    if (init.nRows < 1 || init.nColumns < 1 || init.nLayers < 1 || init.nRows > kRainMaxCount ||
        init.nColumns > kRainMaxCount || init.nLayers > kRainMaxCount || !(init.vBoxSize.y > 0))
        return E_INVALIDARG;
    m_Init = init;
    const float cellX = init.vBoxSize.x / static_cast<float>(init.nColumns);
    const float cellZ = init.vBoxSize.z / static_cast<float>(init.nRows);
    m_fLayerHeight = init.vBoxSize.y / static_cast<float>(init.nLayers);
    m_vCentre = D3DXVECTOR3(0, init.vBoxSize.y * 0.5f, init.vBoxSize.z * 0.5f);
    m_pLayers = new (std::nothrow) D3DXVECTOR3[static_cast<size_t>(init.nLayers)];
    if (!m_pLayers)
    {
        m_Init.nLayers = 0;
        return E_OUTOFMEMORY;
    }
    for (int i = 0; i < init.nLayers; ++i) m_pLayers[i] = D3DXVECTOR3(0, 0, 0);

    const UINT streaks = static_cast<UINT>(init.nRows * init.nColumns);
    HRESULT hr = init.pDevice->CreateVertexBuffer(streaks * 6 * kVertexSize, 0, kFVF, D3DPOOL_MANAGED, &m_pVB);
    if (FAILED(hr))
    {
        m_pVB = nullptr;
        return hr;
    }
    BYTE* bytes = nullptr;
    if (SUCCEEDED(m_pVB->Lock(0, 0, &bytes, 0)))
    {
        float* v = reinterpret_cast<float*>(bytes);
        const float half = init.fStreakWidth * 0.5f;
        for (int iz = 0; iz < init.nRows; ++iz)
        {
            for (int ix = 0; ix < init.nColumns; ++ix)
            {
                const float px = (Random() - 0.5f + static_cast<float>(ix - init.nColumns / 2)) * cellX;
                const float py = (Random() - 0.5f) * m_fLayerHeight;
                const float pz = (Random() - 0.5f + static_cast<float>(iz)) * cellZ;
                const float top = py, bottom = py - init.fStreakLength;
                const float quad[6][5] = {{px - half, top, pz, 0, 0},    {px + half, top, pz, 1, 0},
                                          {px + half, bottom, pz, 1, 1}, {px - half, top, pz, 0, 0},
                                          {px + half, bottom, pz, 1, 1}, {px - half, bottom, pz, 0, 1}};
                for (const auto& q : quad)
                    for (const float f : q) *v++ = f;
            }
        }
        m_pVB->Unlock();
    }

    // The streak's colour runs from the tail (top) to the head (bottom).
    hr = init.pDevice->CreateTexture(1, kTextureHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_pTexture);
    if (FAILED(hr))
    {
        m_pTexture = nullptr;
        m_pVB->Release();
        m_pVB = nullptr;
        return hr;
    }
    D3DLOCKED_RECT rect{};
    if (SUCCEEDED(m_pTexture->LockRect(0, &rect, nullptr, 0)))
    {
        for (UINT y = 0; y < kTextureHeight; ++y)
        {
            const float t = static_cast<float>(y) / static_cast<float>(kTextureHeight - 1);
            const DWORD c = (DWORD{RainLerpByte(init.dwTailColor, init.dwHeadColor, 24, t)} << 24) |
                            (DWORD{RainLerpByte(init.dwTailColor, init.dwHeadColor, 16, t)} << 16) |
                            (DWORD{RainLerpByte(init.dwTailColor, init.dwHeadColor, 8, t)} << 8) |
                            RainLerpByte(init.dwTailColor, init.dwHeadColor, 0, t);
            *reinterpret_cast<DWORD*>(static_cast<BYTE*>(rect.pBits) + y * static_cast<UINT>(rect.Pitch)) = c;
        }
        m_pTexture->UnlockRect(0);
    }
    D3DXMatrixIdentity(&m_matOrient);
    NotifyCameraMove();
    return hr;
}

void CGfxRain::Logic(float time)
{
    if (!m_pLayers) return;
    const float height = m_Init.vBoxSize.y;
    const float cellX = m_Init.vBoxSize.x / static_cast<float>(m_Init.nColumns);
    const float cellZ = m_Init.vBoxSize.z / static_cast<float>(m_Init.nRows);
    float d = time * m_Init.fFallSpeed;
    for (int i = 0; i < m_Init.nLayers; ++i)
    {
        D3DXVECTOR3& layer = m_pLayers[i];
        const float y = height - std::fmod(d, height);
        if (y > layer.y)
        {
            layer.x = (Random() - 0.5f) * cellX;
            layer.z = (Random() - 0.5f) * cellZ;
        }
        layer.y = y;
        d += m_fLayerHeight;
    }
}

void CGfxRain::NotifyCameraMove()
{
    const float yaw = m_Init.pEye ? m_Init.pEye->GetYaw() : 0.0f;
    const float pitch = m_Init.pEye ? m_Init.pEye->GetPitch() : 0.0f;
    const D3DXVECTOR3 eye =
        m_vCentre + D3DXVECTOR3(0, std::sin(pitch) * m_Init.fViewDistance, -std::cos(pitch) * m_Init.fViewDistance);
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMatrixLookAtLH(&m_matView, &eye, &m_vCentre, &up);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, -yaw);
    D3DXVECTOR3 d;
    D3DXVec3TransformNormal(&d, &m_Init.vFallDir, &turn);
    D3DXVec3Normalize(&d, &d);
    m_matOrient = D3DXMATRIX(d.y, -d.x, 0, 0, d.x, d.y, d.z, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

HRESULT CGfxRain::Render(IDirect3DDevice8* device)
{
    if (!m_pVB || !m_pLayers || !device) return 0;
    device->SetTransform(D3DTS_VIEW, &m_matView);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    HRESULT hr = device->SetStreamSource(0, m_pVB, kVertexSize);
    hr |= device->SetVertexShader(kFVF);
    hr |= device->SetTexture(0, m_pTexture);
    const UINT triangles = static_cast<UINT>(m_Init.nRows * m_Init.nColumns * 2);
    for (int i = 0; i < m_Init.nLayers; ++i)
    {
        const D3DXVECTOR3& o = m_pLayers[i];
        D3DXMATRIX world = m_matOrient;
        world._41 = o.x * m_matOrient._11 + o.y * m_matOrient._21 + o.z * m_matOrient._31;
        world._42 = o.x * m_matOrient._12 + o.y * m_matOrient._22 + o.z * m_matOrient._32;
        world._43 = o.x * m_matOrient._13 + o.y * m_matOrient._23 + o.z * m_matOrient._33;
        device->SetTransform(D3DTS_WORLD, &world);
        hr |= device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
    }
    device->SetTexture(0, nullptr);
    if (m_Init.pEye) device->SetTransform(D3DTS_VIEW, &m_Init.pEye->GetViewMatrix());
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    return hr;
}
