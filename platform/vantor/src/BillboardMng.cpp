#include "vantor/BillboardMng.h"

#include <algorithm>
#include <cmath>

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

int CBillboardMng::GetCorners(DWORD i, const D3DXVECTOR3& eye, D3DXVECTOR3 corners[4]) const
{
    if (i >= m_Items.size() || !corners) return 0;
    const SBillboard& b = m_Items[i];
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
    return 1;
}
