#include "vantor/GfxLine3d.h"

#include <type_traits>

static_assert(std::is_trivially_copyable_v<CGfxLine3d>);

namespace
{
constexpr DWORD kLine3dFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;
}  // namespace

HRESULT CGfxLine3d::Build(IDirect3DDevice8* device)
{
    if (device == nullptr) return E_INVALIDARG;
    m_device = device;
    m_inBatch = 0;
    m_count = 0;
    return S_OK;
}

void CGfxLine3d::Release()
{
    if (m_inBatch) EndDrawLine3D();
    m_device = nullptr;
    m_count = 0;
}

void CGfxLine3d::SetDrawStates()
{
    static const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    IDirect3DDevice8* d = m_device;
    d->SetTransform(D3DTS_WORLD, &identity);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetTexture(0, nullptr);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetVertexShader(kLine3dFvf);
}

HRESULT CGfxLine3d::Flush()
{
    HRESULT hr = S_OK;
    if (m_count >= 2) hr = m_device->DrawPrimitiveUP(D3DPT_LINELIST, UINT(m_count / 2), m_batch, sizeof(SVertex));
    m_count = 0;
    return hr;
}

HRESULT CGfxLine3d::Emit(bool quick, const D3DXVECTOR3* points, int count, bool strip, D3DCOLOR color)
{
    if (m_device == nullptr) return E_FAIL;
    if (points == nullptr || count < 2) return E_INVALIDARG;
    if (quick && m_inBatch)
    {
        HRESULT hr = S_OK;
        const int step = strip ? 1 : 2;
        for (int i = 0; i + 1 < count; i += step)
        {
            if (m_count + 2 > kBatchVertices)
            {
                HRESULT h = Flush();
                if (SUCCEEDED(hr)) hr = h;
            }
            m_batch[m_count++] = {points[i].x, points[i].y, points[i].z, color};
            m_batch[m_count++] = {points[i + 1].x, points[i + 1].y, points[i + 1].z, color};
        }
        return hr;
    }
    CVantorStateGuard guard(m_device);
    SetDrawStates();
    HRESULT hr = S_OK;
    // Vertices go out in pieces of the batch size, strips overlapping by one point.
    for (int first = 0; first + 1 < count;)
    {
        int n = count - first < kBatchVertices ? count - first : kBatchVertices;
        if (!strip) n &= ~1;
        SVertex v[kBatchVertices];
        for (int i = 0; i < n; ++i) v[i] = {points[first + i].x, points[first + i].y, points[first + i].z, color};
        HRESULT h = m_device->DrawPrimitiveUP(strip ? D3DPT_LINESTRIP : D3DPT_LINELIST, UINT(strip ? n - 1 : n / 2), v,
                                              sizeof(SVertex));
        if (SUCCEEDED(hr)) hr = h;
        first += strip ? n - 1 : n;
    }
    return hr;
}

HRESULT CGfxLine3d::DrawLine(const D3DXVECTOR3* from, const D3DXVECTOR3* to, D3DCOLOR color)
{
    if (from == nullptr || to == nullptr) return E_INVALIDARG;
    const D3DXVECTOR3 p[2] = {*from, *to};
    return Emit(false, p, 2, false, color);
}

HRESULT CGfxLine3d::DrawStrip(const D3DXVECTOR3* points, int count, D3DCOLOR color)
{
    return Emit(false, points, count, true, color);
}

HRESULT CGfxLine3d::DrawLineQuick(const D3DXVECTOR3* from, const D3DXVECTOR3* to, D3DCOLOR color)
{
    if (from == nullptr || to == nullptr) return E_INVALIDARG;
    const D3DXVECTOR3 p[2] = {*from, *to};
    return Emit(true, p, 2, false, color);
}

HRESULT CGfxLine3d::DrawStripQuick(const D3DXVECTOR3* points, int count, D3DCOLOR color)
{
    return Emit(true, points, count, true, color);
}

HRESULT CGfxLine3d::BeginDrawLine3D()
{
    if (m_device == nullptr || m_inBatch) return E_FAIL;
    m_saved.Save(m_device);
    SetDrawStates();
    m_inBatch = 1;
    m_count = 0;
    return S_OK;
}

HRESULT CGfxLine3d::EndDrawLine3D()
{
    if (m_device == nullptr || !m_inBatch) return E_FAIL;
    HRESULT hr = Flush();
    m_saved.Restore(m_device);
    m_inBatch = 0;
    return hr;
}
