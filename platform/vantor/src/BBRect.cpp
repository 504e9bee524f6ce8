#include "vantor/BBRect.h"

#include <cmath>

HRESULT CBBRect::Build(const SBBRectInit* init)
{
    if (!init || !(init->fWidth > 0.0f) || !(init->fHeight > 0.0f) || !std::isfinite(init->fWidth) ||
        !std::isfinite(init->fHeight))
        return E_INVALIDARG;
    m_Billboard.fWidth = init->fWidth;
    m_Billboard.fHeight = init->fHeight;
    m_Billboard.dwColor = init->dwColor;
    m_Billboard.pTexture = init->pTexture;
    m_Billboard.nKind = BBK_FACE_ME;
    m_bBuilt = 1;
    return S_OK;
}

HRESULT CBBRect::AddTo(CBillboardMng& mng) const
{
    return m_bBuilt ? mng.Add(m_Billboard) : E_FAIL;
}

HRESULT CBBRect::Render(IDirect3DDevice8* device, const D3DXVECTOR3& eye) const
{
    return m_bBuilt ? VantorDrawBillboard(device, m_Billboard, eye) : E_FAIL;
}
