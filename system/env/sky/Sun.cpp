#include "system/env/sky/Sun.h"

#include "system/env/RenderStateMng.h"

namespace
{
constexpr DWORD kSunPieceFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
}  // namespace

long CSun::Build(const SGfxLensflareInit& init, DWORD baseColor)
{
    const HRESULT hr = CGfxSun::Build(init, baseColor);
    if (FAILED(hr)) return 1;
    SetSunColor(0xFFFFFFFFu);
    Restore();
    for (int i = 0; i < GetNumPieces(); ++i)
    {
        CGfxLensflarePiece* piece = GetPiece(i);
        piece->m_dwColorOp = D3DTOP_MODULATE;
        piece->m_dwColorArg1 = D3DTA_TEXTURE;
        piece->m_dwColorArg2 = D3DTA_TFACTOR;
    }
    return hr;
}

long CSun::RenderSun(IDirect3DDevice8* device)
{
    if (!IsVisible()) return 1;
    device->SetVertexShader(kSunPieceFvf);
    CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
    CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, TRUE);
    CRenderStateMng op(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    CRenderStateMng src(D3DRS_SRCBLEND, D3DBLEND_ONE);
    CRenderStateMng dst(D3DRS_DESTBLEND, D3DBLEND_ONE);
    for (int i = 0; i < 2 && i < GetNumPieces(); ++i)
    {
        GetPiece(i)->m_dwColor = GetSunColor();
        const HRESULT hr = RenderPiece(device, i);
        if (FAILED(hr)) return hr;
    }
    return 0;
}

long CSun::RenderLensflare(IDirect3DDevice8* device)
{
    if (!IsVisible()) return 1;
    DWORD addressU = D3DTADDRESS_WRAP, addressV = D3DTADDRESS_WRAP;
    device->GetTextureStageState(0, D3DTSS_ADDRESSU, &addressU);
    device->GetTextureStageState(0, D3DTSS_ADDRESSV, &addressV);
    if (addressU != D3DTADDRESS_WRAP) device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    long result = 0;
    {
        CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
        CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, TRUE);
        CRenderStateMng op(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        CRenderStateMng src(D3DRS_SRCBLEND, D3DBLEND_ONE);
        CRenderStateMng dst(D3DRS_DESTBLEND, D3DBLEND_ONE);
        device->SetVertexShader(kSunPieceFvf);
        for (int i = 2; i < GetNumPieces(); ++i)
        {
            GetPiece(i)->m_dwColor = GetSunColor();
            const HRESULT hr = RenderPiece(device, i);
            if (FAILED(hr))
            {
                result = hr;
                break;
            }
        }
    }
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, addressU);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, addressV);
    return result;
}
