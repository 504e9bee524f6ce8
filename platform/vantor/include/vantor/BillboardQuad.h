#pragma once
// CBillboardQuad: the common part of the single billboards (facing the eye or upright): the
// quad's record, built once, handed to the billboard manager or drawn at once through the device.

#include <cmath>

#include "d3d8/D3DXMath.h"
#include "vantor/BillboardMng.h"
#include "win32/types.h"

class CBillboardQuad
{
public:
    CBillboardQuad() = default;
    virtual ~CBillboardQuad() = default;

    int IsBuilt() const { return m_bBuilt; }
    void MoveTo(const D3DXVECTOR3& pos) { m_Billboard.vPos = pos; }
    const D3DXVECTOR3& GetPos() const { return m_Billboard.vPos; }
    void SetColor(DWORD color) { m_Billboard.dwColor = color; }
    const SBillboard& GetBillboard() const { return m_Billboard; }
    // Adds the billboard to the frame's billboards; E_FAIL when not built.
    HRESULT AddTo(CBillboardMng& mng) const { return m_bBuilt ? mng.Add(m_Billboard) : E_FAIL; }
    // Draws it at once through the device, turned by its kind toward the eye; E_FAIL when not
    // built.
    HRESULT Render(IDirect3DDevice8* device, const D3DXVECTOR3& eye) const
    {
        return m_bBuilt ? VantorDrawBillboard(device, m_Billboard, eye) : E_FAIL;
    }

protected:
    // E_INVALIDARG for a size that is not positive and finite.
    HRESULT BuildQuad(float width, float height, DWORD color, CTexture* texture, int32_t kind)
    {
        if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) return E_INVALIDARG;
        m_Billboard.fWidth = width;
        m_Billboard.fHeight = height;
        m_Billboard.dwColor = color;
        m_Billboard.pTexture = texture;
        m_Billboard.nKind = kind;
        m_bBuilt = 1;
        return S_OK;
    }

private:
    SBillboard m_Billboard;
    int m_bBuilt = 0;
};
