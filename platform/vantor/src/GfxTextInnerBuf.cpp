#include "vantor/GfxTextInnerBuf.h"

#include <algorithm>
#include <cstring>

#include "vantor/VantorSavedStates.h"

HRESULT CGfxTextInnerBuf::Create(IDirect3DDevice8* device, UINT width, UINT height, D3DFORMAT format, D3DPOOL pool)
{
    if (!device || width == 0 || height == 0 || width > 4096 || height > 4096 || format != D3DFMT_A8R8G8B8)
        return E_INVALIDARG;
    Release();
    HRESULT hr = device->CreateTexture(width, height, 1, 0, format, pool, &m_texture);
    if (FAILED(hr))
    {
        m_texture = nullptr;
        return hr;
    }
    m_width = width;
    m_height = height;
    return Fill(nullptr, 0);
}

void CGfxTextInnerBuf::Release()
{
    if (m_texture) m_texture->Release();
    m_texture = nullptr;
    m_width = m_height = 0;
}

HRESULT CGfxTextInnerBuf::Fill(const RECT* rect, D3DCOLOR color)
{
    if (!m_texture) return E_FAIL;
    RECT r{0, 0, LONG(m_width), LONG(m_height)};
    if (rect)
    {
        r.left = std::max(rect->left, LONG(0));
        r.top = std::max(rect->top, LONG(0));
        r.right = std::min(rect->right, LONG(m_width));
        r.bottom = std::min(rect->bottom, LONG(m_height));
    }
    if (r.right <= r.left || r.bottom <= r.top) return S_OK;
    D3DLOCKED_RECT lr;
    HRESULT hr = m_texture->LockRect(0, &lr, &r, 0);
    if (FAILED(hr)) return hr;
    for (LONG y = 0; y < r.bottom - r.top; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
        std::fill(row, row + (r.right - r.left), color);
    }
    return m_texture->UnlockRect(0);
}

namespace
{
// `src` with coverage `a` (0-255, already scaled by the source alpha) over `dst`.
uint32_t InnerBufBlendOver(uint32_t dst, uint32_t src, uint32_t a)
{
    if (a == 0) return dst;
    const uint32_t da = dst >> 24;
    const uint32_t outA = a + da * (255 - a) / 255;
    if (outA == 0) return 0;
    uint32_t out = outA << 24;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        const uint32_t c = (s * a + d * da * (255 - a) / 255) / outA;
        out |= std::min<uint32_t>(c, 255) << shift;
    }
    return out;
}
}  // namespace

HRESULT CGfxTextInnerBuf::BlendCoverage(const uint8_t* coverage, int pitch, int w, int h, int x, int y, D3DCOLOR color,
                                        const RECT& clip)
{
    if (!m_texture) return E_FAIL;
    const LONG x0 = std::max({LONG(x), clip.left, LONG(0)}), y0 = std::max({LONG(y), clip.top, LONG(0)});
    const LONG x1 = std::min({LONG(x + w), clip.right, LONG(m_width)});
    const LONG y1 = std::min({LONG(y + h), clip.bottom, LONG(m_height)});
    if (x1 <= x0 || y1 <= y0) return S_OK;
    RECT r{x0, y0, x1, y1};
    D3DLOCKED_RECT lr;
    HRESULT hr = m_texture->LockRect(0, &lr, &r, 0);
    if (FAILED(hr)) return hr;
    const uint32_t alpha = color >> 24;
    for (LONG py = y0; py < y1; ++py)
    {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + (py - y0) * lr.Pitch);
        const uint8_t* src = coverage + static_cast<ptrdiff_t>(py - y) * pitch;
        for (LONG px = x0; px < x1; ++px)
            row[px - x0] = InnerBufBlendOver(row[px - x0], color, src[px - x] * alpha / 255);
    }
    return m_texture->UnlockRect(0);
}

HRESULT CGfxTextInnerBuf::DrawTo2D(IDirect3DDevice8* device, float x, float y, float sx, float sy)
{
    if (!device || !m_texture) return E_FAIL;
    struct V
    {
        float x, y, z, rhw;
        D3DCOLOR color;
        float u, v;
    };
    const float x0 = x - 0.5f, y0 = y - 0.5f;
    const float x1 = x0 + float(m_width) * sx, y1 = y0 + float(m_height) * sy;
    const V quad[4] = {{x0, y0, 0, 1, 0xFFFFFFFF, 0, 0},
                       {x1, y0, 0, 1, 0xFFFFFFFF, 1, 0},
                       {x1, y1, 0, 1, 0xFFFFFFFF, 1, 1},
                       {x0, y1, 0, 1, 0xFFFFFFFF, 0, 1}};
    CVantorStateGuard saved(device);
    VantorSetOverlayStates(device);
    device->SetTexture(0, m_texture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    return device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(V));
}
