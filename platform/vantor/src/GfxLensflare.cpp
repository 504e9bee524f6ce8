#include "vantor/GfxLensflare.h"

#include <cmath>

#include "vantor/Eye.h"
#include "vantor/TextureMng.h"

namespace
{
struct FlareVertex
{
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};
constexpr DWORD kFlareFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr int kMaxFlarePieces = 64;
}  // namespace

HRESULT CGfxLensflarePiece::Render(IDirect3DDevice8* device, const D3DXVECTOR2& light, const D3DVIEWPORT8& viewport)
{
    if (!device) return D3DERR_INVALIDCALL;
    const float cx = float(viewport.X) + float(viewport.Width) * 0.5f;
    const float cy = float(viewport.Y) + float(viewport.Height) * 0.5f;
    const float px = light.x + 2.0f * (cx - light.x) * m_Init.fPos;
    const float py = light.y + 2.0f * (cy - light.y) * m_Init.fPos;
    const float reach =
        std::sqrt(float(viewport.Width) * float(viewport.Width) + float(viewport.Height) * float(viewport.Height)) *
        0.5f;
    const float off = std::sqrt((light.x - cx) * (light.x - cx) + (light.y - cy) * (light.y - cy));
    const float centred = reach > 0.0f ? 1.0f - (off < reach ? off / reach : 1.0f) : 1.0f;
    const float half = (m_Init.p1 + (m_Init.p3 - m_Init.p1) * centred) * float(viewport.Height) * 0.5f;
    const float angle = m_Init.p2 + (m_Init.p4 - m_Init.p2) * centred;
    const float c = std::cos(angle), s = std::sin(angle);
    const float corner[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
    const float uv[4][2] = {{m_Init.fLeft, m_Init.fTop},
                            {m_Init.fRight, m_Init.fTop},
                            {m_Init.fLeft, m_Init.fBottom},
                            {m_Init.fRight, m_Init.fBottom}};
    FlareVertex quad[4];
    for (int i = 0; i < 4; ++i)
    {
        quad[i] = {px + corner[i][0] * c - corner[i][1] * s,
                   py + corner[i][0] * s + corner[i][1] * c,
                   0.0f,
                   1.0f,
                   0xFFFFFFFFu,
                   uv[i][0],
                   uv[i][1]};
    }

    IDirect3DTexture8* texture = m_Init.pTextureMng ? m_Init.pTextureMng->GetD3DTexture(m_Init.wTextureID) : nullptr;
    DWORD oldOp = 0, oldArg1 = 0, oldArg2 = 0, oldFactor = 0;
    device->GetTextureStageState(0, D3DTSS_COLOROP, &oldOp);
    device->GetTextureStageState(0, D3DTSS_COLORARG1, &oldArg1);
    device->GetTextureStageState(0, D3DTSS_COLORARG2, &oldArg2);
    device->GetRenderState(D3DRS_TEXTUREFACTOR, &oldFactor);
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, m_dwColorOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, m_dwColorArg1);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, m_dwColorArg2);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, m_dwColor);
    device->SetVertexShader(kFlareFvf);
    const HRESULT hr = device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(FlareVertex));
    device->SetTextureStageState(0, D3DTSS_COLOROP, oldOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, oldArg1);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, oldArg2);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, oldFactor);
    return hr;
}

CGfxLensflare::~CGfxLensflare() = default;

HRESULT CGfxLensflare::Build(const SGfxLensflareInit& init)
{
    if (!init.pDevice || !init.pPieces || init.nNumPieces <= 0 || init.nNumPieces > kMaxFlarePieces) return E_FAIL;
    if (init.vLightDir.x == 0.0f && init.vLightDir.y == 0.0f && init.vLightDir.z == 0.0f) return E_FAIL;
    Release();
    m_pEye = init.pEye;
    D3DXVec3Normalize(&m_vLightDir, &init.vLightDir);
    m_Pieces.reserve(size_t(init.nNumPieces));
    for (int i = 0; i < init.nNumPieces; ++i) m_Pieces.emplace_back(init.pPieces[i]);
    return S_OK;
}

void CGfxLensflare::Release()
{
    m_Pieces.clear();
    m_bVisible = 0;
    m_pEye = nullptr;
}

HRESULT CGfxLensflare::DecideVisibility(IDirect3DDevice8* device)
{
    m_bVisible = 0;
    if (!device) return D3DERR_INVALIDCALL;
    D3DXMATRIX view, proj;
    HRESULT hr = S_OK;
    if (m_pEye)
        view = m_pEye->GetViewMatrix();
    else
        hr = device->GetTransform(D3DTS_VIEW, &view);
    if (SUCCEEDED(hr)) hr = device->GetTransform(D3DTS_PROJECTION, &proj);
    if (SUCCEEDED(hr)) hr = device->GetViewport(&m_Viewport);
    if (FAILED(hr)) return hr;
    // A direction: no translation.
    const D3DXVECTOR4 dir(m_vLightDir.x, m_vLightDir.y, m_vLightDir.z, 0.0f);
    D3DXVECTOR4 seen, clip;
    D3DXVec4Transform(&seen, &dir, &view);
    D3DXVec4Transform(&clip, &seen, &proj);
    if (!(clip.w > 0.0f)) return S_OK;
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    if (!(nx >= -1.0f && nx <= 1.0f && ny >= -1.0f && ny <= 1.0f)) return S_OK;
    m_vScreen.x = float(m_Viewport.X) + (nx + 1.0f) * 0.5f * float(m_Viewport.Width);
    m_vScreen.y = float(m_Viewport.Y) + (1.0f - ny) * 0.5f * float(m_Viewport.Height);
    m_bVisible = 1;
    return S_OK;
}

CGfxLensflarePiece* CGfxLensflare::GetPiece(int i)
{
    return i >= 0 && i < GetNumPieces() ? &m_Pieces[size_t(i)] : nullptr;
}

HRESULT CGfxLensflare::RenderPiece(IDirect3DDevice8* device, int i)
{
    CGfxLensflarePiece* piece = GetPiece(i);
    if (!m_bVisible || !piece) return 1;
    return piece->Render(device, m_vScreen, m_Viewport);
}
