#include "vantor/GfxLine2d.h"

#include <cmath>

namespace
{
constexpr DWORD kLine2dFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
}  // namespace

CGfxLine2d::~CGfxLine2d()
{
    if (m_batchDevice) EndDrawLine2D(m_batchDevice);
}

CGfxLine2d::CGfxLine2d(const CGfxLine2d& other) : m_device(other.m_device) {}

CGfxLine2d& CGfxLine2d::operator=(const CGfxLine2d& other)
{
    if (this != &other) m_device = other.m_device;
    return *this;
}

HRESULT CGfxLine2d::Build(IDirect3DDevice8* device)
{
    if (device == nullptr) return E_INVALIDARG;
    m_device = device;
    m_lineCount = m_triCount = 0;
    return S_OK;
}

void CGfxLine2d::Release()
{
    if (m_batchDevice) EndDrawLine2D(m_batchDevice);
    m_device = nullptr;
    m_lineCount = m_triCount = 0;
}

void CGfxLine2d::SetDrawStates(IDirect3DDevice8* device)
{
    VantorSetOverlayStates(device);
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetVertexShader(kLine2dFvf);
}

HRESULT CGfxLine2d::Flush(IDirect3DDevice8* device)
{
    HRESULT hr = S_OK;
    if (m_triCount > 0) hr = device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(m_triCount / 3), m_tris, sizeof(SVertex));
    if (m_lineCount > 0)
    {
        HRESULT h2 = device->DrawPrimitiveUP(D3DPT_LINELIST, UINT(m_lineCount / 2), m_lines, sizeof(SVertex));
        if (SUCCEEDED(hr)) hr = h2;
    }
    m_lineCount = m_triCount = 0;
    return hr;
}

HRESULT CGfxLine2d::Emit(IDirect3DDevice8* device, bool quick, bool lines, const SVertex* v, int count)
{
    if (quick && m_batchDevice == device)
    {
        int& used = lines ? m_lineCount : m_triCount;
        HRESULT hr = S_OK;
        if (used + count > kBatchVertices) hr = Flush(device);
        SVertex* dst = lines ? m_lines : m_tris;
        for (int i = 0; i < count; ++i) dst[used++] = v[i];
        return hr;
    }
    CVantorStateGuard guard(device);
    SetDrawStates(device);
    return device->DrawPrimitiveUP(lines ? D3DPT_LINELIST : D3DPT_TRIANGLELIST, UINT(lines ? count / 2 : count / 3), v,
                                   sizeof(SVertex));
}

HRESULT CGfxLine2d::Add(IDirect3DDevice8* device, bool quick, float x1, float y1, float x2, float y2, D3DCOLOR color,
                        float width, float z)
{
    if (device == nullptr) return E_INVALIDARG;
    if (width <= 1.0f)
    {
        // Pixel centres lie on whole numbers.
        const SVertex v[2] = {{x1, y1, z, 1.0f, color}, {x2, y2, z, 1.0f, color}};
        return Emit(device, quick, true, v, 2);
    }
    const float dx = x2 - x1, dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) return S_OK;
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    const SVertex a{x1 + nx, y1 + ny, z, 1.0f, color}, b{x2 + nx, y2 + ny, z, 1.0f, color},
        c{x2 - nx, y2 - ny, z, 1.0f, color}, d{x1 - nx, y1 - ny, z, 1.0f, color};
    const SVertex v[6] = {a, b, c, a, c, d};
    return Emit(device, quick, false, v, 6);
}

HRESULT CGfxLine2d::AddRect(IDirect3DDevice8* device, bool quick, float left, float top, float width, float height,
                            D3DCOLOR color, float z)
{
    if (device == nullptr) return E_INVALIDARG;
    if (width <= 0.0f || height <= 0.0f) return S_OK;
    const float r = left + width, b = top + height;
    const SVertex v0{left, top, z, 1.0f, color}, v1{r, top, z, 1.0f, color}, v2{r, b, z, 1.0f, color},
        v3{left, b, z, 1.0f, color};
    const SVertex v[6] = {v0, v1, v2, v0, v2, v3};
    return Emit(device, quick, false, v, 6);
}

HRESULT CGfxLine2d::DrawLine(IDirect3DDevice8* device, float x1, float y1, float x2, float y2, D3DCOLOR color,
                             float width, float z)
{
    return Add(device, false, x1, y1, x2, y2, color, width, z);
}

HRESULT CGfxLine2d::DrawLineFast(IDirect3DDevice8* device, float left, float top, float width, float height,
                                 D3DCOLOR color, float z)
{
    return AddRect(device, false, left, top, width, height, color, z);
}

HRESULT CGfxLine2d::DrawLineQuick(IDirect3DDevice8* device, float x1, float y1, float x2, float y2, D3DCOLOR color,
                                  float width, float z)
{
    return Add(device, true, x1, y1, x2, y2, color, width, z);
}

HRESULT CGfxLine2d::DrawLineFastQuick(IDirect3DDevice8* device, float left, float top, float width, float height,
                                      D3DCOLOR color, float z)
{
    return AddRect(device, true, left, top, width, height, color, z);
}

HRESULT CGfxLine2d::BeginDrawLine2D(IDirect3DDevice8* device)
{
    if (device == nullptr) return E_INVALIDARG;
    if (m_batchDevice) return E_FAIL;
    m_batchDevice = device;
    m_lineCount = m_triCount = 0;
    m_saved.Save(device);
    SetDrawStates(device);
    return S_OK;
}

HRESULT CGfxLine2d::EndDrawLine2D(IDirect3DDevice8* device)
{
    if (device == nullptr || device != m_batchDevice) return E_FAIL;
    HRESULT hr = Flush(device);
    m_saved.Restore(device);
    m_batchDevice = nullptr;
    return hr;
}
