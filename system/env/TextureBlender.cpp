#include "system/env/TextureBlender.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/log/ErrorReport.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "vantor/Vantor.h"

namespace
{
constexpr const char* kBlendBuildFailed = "CTextureBlender::Build()：创建混合纹理时失败";

// The format of the device's back buffer (the 3D library's device is the one it is given).
D3DFORMAT BackBufferFormat(IDirect3DDevice8* device)
{
    D3DSURFACE_DESC desc{};
    IDirect3DSurface8* back = nullptr;
    if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) || !back) return D3DFMT_A8R8G8B8;
    const HRESULT hr = back->GetDesc(&desc);
    back->Release();
    return SUCCEEDED(hr) ? desc.Format : D3DFMT_A8R8G8B8;
}
}  // namespace

CTextureBlender::~CTextureBlender()
{
    Release();
}

HRESULT CTextureBlender::Build(IDirect3DDevice8* device, int width, int height)
{
    if (!device || width <= kMinSide || height <= kMinSide) return 1;
    Release();
    const D3DFORMAT format = BackBufferFormat(device);
    int w = std::min(width, kMaxSide), h = std::min(height, kMaxSide);
    while (w >= kMinSide && h >= kMinSide)
    {
        HRESULT hr = m_RenderTarget.Build(device, static_cast<UINT>(w), static_cast<UINT>(h), 0, D3DUSAGE_RENDERTARGET,
                                          format, D3DPOOL_DEFAULT, 0xFFFFFFFFu, 1);
        if (FAILED(hr))
        {
            w >>= 1;
            h >>= 1;
            if (w < kMinSide || h < kMinSide)
            {
                OutputInformation(0x60010000u, kBlendBuildFailed, "SkyPlane", 2106);
                return hr;
            }
            continue;
        }
        hr = m_RenderTarget.Restore();
        if (SUCCEEDED(hr)) break;
        m_RenderTarget.Release();
        w >>= 1;
        h >>= 1;
        if (w < kMinSide || h < kMinSide)
        {
            OutputInformation(0x60010000u, kBlendBuildFailed, "SkyPlane", 2124);
            return hr;
        }
    }
    m_pDevice = device;
    m_nWidth = w;
    m_nHeight = h;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    m_Quad[0] = {0.0f, fh, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f};
    m_Quad[1] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    m_Quad[2] = {fw, fh, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    m_Quad[3] = {fw, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    return 0;
}

void CTextureBlender::Release()
{
    m_RenderTarget.Release();
    m_pDevice = nullptr;
    m_nLastFactor = -1;
    m_nWidth = m_nHeight = 0;
}

HRESULT CTextureBlender::Invalidate()
{
    return m_RenderTarget.Invalidate();
}

HRESULT CTextureBlender::Restore()
{
    if (IDirect3DDevice8* device = Vantor_GetDevice()) device->TestCooperativeLevel();
    // The target comes back empty: the factor blended before must draw again.
    --m_nLastFactor;
    return m_RenderTarget.Restore();
}

CTexture* CTextureBlender::Blend(CTexture* a, CTexture* b, int factor)
{
    if (!a || !b || !a->GetD3DTexture() || !b->GetD3DTexture() || !m_pDevice || !m_RenderTarget.GetD3DTexture())
        return nullptr;
    if (factor == m_nLastFactor) return &m_RenderTarget;
    m_nLastFactor = factor;

    IDirect3DDevice8* d = m_pDevice;
    HRESULT hr = S_OK;
    const auto keep = [&hr](HRESULT r)
    {
        if (FAILED(r) && SUCCEEDED(hr)) hr = r;
    };
    IDirect3DSurface8* savedTarget = nullptr;
    IDirect3DSurface8* savedDepth = nullptr;
    IDirect3DSurface8* surface = nullptr;
    D3DVIEWPORT8 savedViewport{};
    keep(d->GetRenderTarget(&savedTarget));
    keep(d->GetViewport(&savedViewport));
    d->GetDepthStencilSurface(&savedDepth);  // none is no failure
    keep(m_RenderTarget.GetD3DTexture()->GetSurfaceLevel(0, &surface));
    if (SUCCEEDED(hr))
    {
        keep(d->SetRenderTarget(surface, nullptr));
        const D3DVIEWPORT8 full{0, 0, static_cast<DWORD>(m_nWidth), static_cast<DWORD>(m_nHeight), 0.0f, 1.0f};
        keep(d->SetViewport(&full));
        keep(d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0));
        keep(d->BeginScene());
        {
            CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, FALSE);
            CRenderStateMng alphaTest(D3DRS_ALPHATESTENABLE, FALSE);
            CRenderStateMng z(D3DRS_ZENABLE, FALSE);
            CRenderStateMng zWrite(D3DRS_ZWRITEENABLE, FALSE);
            CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
            CRenderStateMng lighting(D3DRS_LIGHTING, FALSE);
            const DWORD f = static_cast<DWORD>(std::clamp(factor, 0, 255));
            CRenderStateMng textureFactor(D3DRS_TEXTUREFACTOR, (f << 24) | 0x00FFFFFFu);
            d->SetPixelShader(0);
            CTextureStageStateMng c0op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            CTextureStageStateMng c0a1(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            CTextureStageStateMng a0op(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            CTextureStageStateMng c1op(1, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
            CTextureStageStateMng c1a1(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            CTextureStageStateMng c1a2(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
            CTextureStageStateMng a1op(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            CTextureStageStateMng c2op(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
            CTextureStageStateMng a2op(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            keep(d->SetTexture(0, b->GetD3DTexture()));
            keep(d->SetTexture(1, a->GetD3DTexture()));
            keep(d->SetTexture(2, nullptr));
            keep(d->SetVertexShader(kFVF));
            keep(d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_Quad, sizeof(SVertex)));
            d->SetTexture(0, nullptr);
            d->SetTexture(1, nullptr);
        }
        keep(d->EndScene());
    }
    if (savedTarget) keep(d->SetRenderTarget(savedTarget, savedDepth));
    keep(d->SetViewport(&savedViewport));
    if (surface) surface->Release();
    if (savedDepth) savedDepth->Release();
    if (savedTarget) savedTarget->Release();
    if (FAILED(hr))
    {
        OutputBadlyError(0xE0010000u, "Error in blend texture!!!", "SkyPlane", 2285);
        // Nothing was drawn: the same factor must try again.
        m_nLastFactor = -1;
        return nullptr;
    }
    return &m_RenderTarget;
}

HRESULT CTextureBlender::SaveToDiskFile(const char* path)
{
    if (!path) return 1;
    IDirect3DTexture8* tex = m_RenderTarget.GetD3DTexture();
    if (!tex) return E_FAIL;
    D3DLOCKED_RECT lr;
    HRESULT hr = tex->LockRect(0, &lr, nullptr, D3DLOCK_READONLY);
    if (FAILED(hr)) return hr;
    const UINT w = m_RenderTarget.GetWidth(), h = m_RenderTarget.GetHeight();
    const D3DFORMAT format = m_RenderTarget.GetFormat();
    std::vector<uint8_t> work(Vantor_GetSaveBMPNeedBufferSize(w, h, lr.Pitch, format));
    hr = Vantor_SaveBMP(path, w, h, lr.pBits, lr.Pitch, format, work.data());
    tex->UnlockRect(0);
    return hr;
}
