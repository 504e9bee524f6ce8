#include "system/env/ShadowBrush.h"

#include <algorithm>

#include "system/scene/map/GameMap.h"

CShadowBrush* CShadowBrush::m_pShadowBrush = nullptr;

namespace
{
constexpr DWORD kBrushVertexSize = 3 * sizeof(float);  // D3DFVF_XYZ
// Indices are 16 bits wide.
constexpr DWORD kBrushMaxVertices = 65536;
}  // namespace

CShadowBrush::CShadowBrush() : m_dwStride(kBrushVertexSize)
{
    D3DXMatrixIdentity(&m_matWorld);
    if (!m_pShadowBrush) m_pShadowBrush = this;
}

CShadowBrush::~CShadowBrush()
{
    if (m_pShadowBrush == this) m_pShadowBrush = nullptr;
    Release();
}

void CShadowBrush::Release()
{
    if (m_pVB)
    {
        m_pVB->Release();
        m_pVB = nullptr;
    }
    if (m_pIB)
    {
        m_pIB->Release();
        m_pIB = nullptr;
    }
    m_pDevice = nullptr;
    m_nNumVerts = 0;
}

HRESULT CShadowBrush::Build(IDirect3DDevice8* device, DWORD cellsX, DWORD cellsZ)
{
    if (m_pVB) Release();
    if (!device) return E_FAIL;
    const uint64_t numVerts = (uint64_t{cellsX} + 1) * (uint64_t{cellsZ} + 1);
    if (numVerts > kBrushMaxVertices) return D3DERR_INVALIDCALL;
    HRESULT hr = device->CreateVertexBuffer(static_cast<UINT>(m_dwStride * numVerts), D3DUSAGE_DYNAMIC, D3DFVF_XYZ,
                                            D3DPOOL_SYSTEMMEM, &m_pVB);
    if (FAILED(hr))
    {
        m_pVB = nullptr;
        return hr;
    }
    BYTE* bytes = nullptr;
    if (SUCCEEDED(m_pVB->Lock(0, 0, &bytes, 0)))
    {
        float* v = reinterpret_cast<float*>(bytes);
        for (DWORD z = 0; z <= cellsZ; ++z)
        {
            for (DWORD x = 0; x <= cellsX; ++x)
            {
                *v++ = static_cast<float>(x);
                *v++ = kBuildHeight;
                *v++ = static_cast<float>(z);
            }
        }
        m_pVB->Unlock();
    }
    hr = device->CreateIndexBuffer(cellsX * cellsZ * 6 * sizeof(uint16_t), D3DUSAGE_DYNAMIC, D3DFMT_INDEX16,
                                   D3DPOOL_SYSTEMMEM, &m_pIB);
    if (FAILED(hr))
    {
        m_pIB = nullptr;
        m_pVB->Release();
        m_pVB = nullptr;
        return hr;
    }
    m_pDevice = device;
    m_nCellsX = static_cast<int>(cellsX);
    m_nCellsZ = static_cast<int>(cellsZ);
    m_nNumVerts = static_cast<int>(numVerts);
    m_nVertsPerRow = m_nCellsX + 1;
    m_DrawParam = SDrawParam{};
    return hr;
}

HRESULT CShadowBrush::PlaceToMap(CGameMap* map, int x0, int z0, int width, int height)
{
    if (!map) return E_FAIL;
    const int unitsX = static_cast<int>(map->GetData().m_dwUnitCols);
    const int unitsZ = static_cast<int>(map->GetData().m_dwUnitRows);
    int w = std::min(width, m_nCellsX);
    int h = std::min(height, m_nCellsZ);
    x0 = std::max(0, std::min(x0, unitsX - 2));
    z0 = std::max(0, std::min(z0, unitsZ - 2));
    if (w < 1)
        w = 1;
    else if (x0 + w > unitsX - 1)
        w = unitsX - x0 - 1;
    if (h < 1)
        h = 1;
    else if (z0 + h > unitsZ - 1)
        h = unitsZ - z0 - 1;
    // A brush smaller than the patch asked for (or never built) keeps to its own grid.
    w = std::min(w, m_nCellsX);
    h = std::min(h, m_nCellsZ);

    m_matWorld._41 = static_cast<float>(x0);
    m_matWorld._43 = static_cast<float>(z0);
    if (!m_pVB || !m_pIB) return E_FAIL;

    const float xc = static_cast<float>(x0) + static_cast<float>(w) * 0.5f;
    const float zc = static_cast<float>(z0) + static_cast<float>(h) * 0.5f;
    BYTE* bytes = nullptr;
    HRESULT hr = m_pVB->Lock(0, 0, &bytes, 0);
    if (FAILED(hr)) return hr;
    float* verts = reinterpret_cast<float*>(bytes);
    for (int j = 0; j <= h; ++j)
    {
        float sz = static_cast<float>(z0 + j);
        sz += sz <= zc ? kInset : -kInset;
        for (int i = 0; i <= w; ++i)
        {
            float sx = static_cast<float>(x0 + i);
            sx += sx <= xc ? kInset : -kInset;
            verts[(j * m_nVertsPerRow + i) * 3 + 1] = map->GetAltitude(sx, sz, 6) + kLift;
        }
    }
    m_pVB->Unlock();

    hr = m_pIB->Lock(0, 0, &bytes, 0);
    if (FAILED(hr)) return hr;
    uint16_t* idx = reinterpret_cast<uint16_t*>(bytes);
    m_DrawParam.type = D3DPT_TRIANGLELIST;
    m_DrawParam.minIndex = 0;
    m_DrawParam.numVertices = static_cast<UINT>((m_nCellsX + 1) * h + w + 1);
    m_DrawParam.startIndex = 0;
    m_DrawParam.primitiveCount = 0;
    for (int r = 0; r < h; ++r)
    {
        for (int c = 0; c < w; ++c)
        {
            const auto a = static_cast<uint16_t>(r * (m_nCellsX + 1) + c);
            const auto b = static_cast<uint16_t>(a + m_nCellsX + 1);
            *idx++ = a;
            *idx++ = b;
            *idx++ = static_cast<uint16_t>(b + 1);
            *idx++ = a;
            *idx++ = static_cast<uint16_t>(b + 1);
            *idx++ = static_cast<uint16_t>(a + 1);
            m_DrawParam.primitiveCount += 2;
        }
    }
    m_pIB->Unlock();
    return hr;
}

HRESULT CShadowBrush::Render(IDirect3DDevice8*)
{
    if (!m_pVB || !m_pDevice || m_DrawParam.primitiveCount == 0) return 0;
    m_pDevice->SetPixelShader(0);
    m_pDevice->SetTransform(D3DTS_WORLD, &m_matWorld);
    m_pDevice->SetVertexShader(D3DFVF_XYZ);
    m_pDevice->SetStreamSource(0, m_pVB, m_dwStride);
    m_pDevice->SetIndices(m_pIB, 0);
    return m_pDevice->DrawIndexedPrimitive(m_DrawParam.type, m_DrawParam.minIndex, m_DrawParam.numVertices,
                                           m_DrawParam.startIndex, m_DrawParam.primitiveCount);
}
