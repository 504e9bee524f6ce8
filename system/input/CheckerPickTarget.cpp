#include "system/input/CheckerPickTarget.h"

HRESULT SCheckerPickTarget::CreateSurfaces()
{
    if (!pDevice || dwDivisor == 0) return D3DERR_INVALIDCALL;
    ReleaseSurfaces();
    D3DVIEWPORT8 vp{};
    HRESULT hr = pDevice->GetViewport(&vp);
    if (FAILED(hr)) return hr;
    const UINT w = vp.Width / dwDivisor, h = vp.Height / dwDivisor;
    hr = pDevice->CreateRenderTarget(w, h, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, TRUE, &pRenderTarget);
    if (FAILED(hr)) return hr;
    hr = pDevice->CreateDepthStencilSurface(w, h, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, &pDepthStencil);
    if (FAILED(hr))
    {
        pRenderTarget->Release();
        pRenderTarget = nullptr;
    }
    return hr;
}

void SCheckerPickTarget::ReleaseSurfaces()
{
    if (pRenderTarget) pRenderTarget->Release();
    if (pDepthStencil) pDepthStencil->Release();
    pRenderTarget = pDepthStencil = nullptr;
}

int IsPickTargetSupported(IDirect3D8* d3d)
{
    if (!d3d) return 0;
    const DWORD mib = d3d->GetTotalVideoMemory() >> 20;
    if (mib < 112) return 0;
    return SUCCEEDED(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                            D3DFMT_D24X8)) &&
                   SUCCEEDED(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET,
                                                    D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8)) &&
                   SUCCEEDED(
                       d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D24X8))
               ? 1
               : 0;
}
