#include "vantor/BillboardMng.h"

#include <algorithm>
#include <cmath>

#include "vantor/Texture.h"
#include "vantor/VantorSavedStates.h"

HRESULT CBillboardMng::Add(const SBillboard& bb)
{
    if (!(bb.fWidth > 0.0f) || !(bb.fHeight > 0.0f) || !std::isfinite(bb.fWidth) || !std::isfinite(bb.fHeight))
        return E_INVALIDARG;
    if (bb.nKind != BBK_FACE_ME && bb.nKind != BBK_VERTICAL) return E_INVALIDARG;
    if (m_Items.size() >= m_dwCapacity) return E_OUTOFMEMORY;
    m_Items.push_back(bb);
    return S_OK;
}

void CBillboardMng::SortBackToFront(const D3DXVECTOR3& eye)
{
    const auto distSq = [&](const SBillboard& b)
    {
        const D3DXVECTOR3 d = b.vPos - eye;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    };
    std::stable_sort(m_Items.begin(), m_Items.end(),
                     [&](const SBillboard& a, const SBillboard& b) { return distSq(a) > distSq(b); });
}

void VantorBillboardCorners(const SBillboard& b, const D3DXVECTOR3& eye, D3DXVECTOR3 corners[4])
{
    // Direction from the billboard to the eye; the quad's right and up vectors follow.
    D3DXVECTOR3 toEye = eye - b.vPos;
    if (b.nKind == BBK_VERTICAL) toEye.y = 0.0f;
    const float len = std::sqrt(toEye.x * toEye.x + toEye.y * toEye.y + toEye.z * toEye.z);
    const D3DXVECTOR3 back = len > 1e-6f ? toEye / len : D3DXVECTOR3(0.0f, 0.0f, -1.0f);
    D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXVECTOR3 right;
    // right = back x up: an eye looking along +z sees +x to its right.
    D3DXVec3Cross(&right, &back, &up);
    float rl = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z);
    if (rl < 1e-6f)
    {
        // Looking straight down or up: the eye's right is +x.
        right = D3DXVECTOR3(1.0f, 0.0f, 0.0f);
        rl = 1.0f;
    }
    right /= rl;
    if (b.nKind == BBK_FACE_ME) D3DXVec3Cross(&up, &right, &back);
    const D3DXVECTOR3 hx = right * (b.fWidth * 0.5f), hy = up * (b.fHeight * 0.5f);
    corners[0] = b.vPos - hx - hy;
    corners[1] = b.vPos - hx + hy;
    corners[2] = b.vPos + hx + hy;
    corners[3] = b.vPos + hx - hy;
}

int CBillboardMng::GetCorners(DWORD i, const D3DXVECTOR3& eye, D3DXVECTOR3 corners[4]) const
{
    if (i >= m_Items.size() || !corners) return 0;
    VantorBillboardCorners(m_Items[i], eye, corners);
    return 1;
}

namespace
{
struct SBillboardVertex
{
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};
constexpr DWORD kBillboardFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
}  // namespace

HRESULT VantorDrawBillboard(IDirect3DDevice8* device, const SBillboard& bb, const D3DXVECTOR3& eye)
{
    if (!device || !(bb.fWidth > 0.0f) || !(bb.fHeight > 0.0f) || !std::isfinite(bb.fWidth) ||
        !std::isfinite(bb.fHeight))
        return E_INVALIDARG;
    D3DXVECTOR3 c[4];
    VantorBillboardCorners(bb, eye, c);
    // Texture rows run top down: the upper corners take v = 0.
    const SBillboardVertex quad[4] = {{c[0].x, c[0].y, c[0].z, bb.dwColor, 0.0f, 1.0f},
                                      {c[1].x, c[1].y, c[1].z, bb.dwColor, 0.0f, 0.0f},
                                      {c[2].x, c[2].y, c[2].z, bb.dwColor, 1.0f, 0.0f},
                                      {c[3].x, c[3].y, c[3].z, bb.dwColor, 1.0f, 1.0f}};
    IDirect3DTexture8* tex = bb.pTexture ? bb.pTexture->GetD3DTexture() : nullptr;

    SVantorSavedStates saved;
    saved.Save(device);
    static const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device->SetTexture(0, tex);
    const DWORD op = tex ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
    device->SetTextureStageState(0, D3DTSS_COLOROP, op);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, op);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetVertexShader(kBillboardFvf);
    const HRESULT hr = device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(SBillboardVertex));
    saved.Restore(device);
    return hr;
}
