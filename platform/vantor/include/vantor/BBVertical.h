#pragma once
// CBBVertical: an upright billboard (a quad standing on its centre's vertical, turned about
// it toward the eye), built from its init record and handed to the billboard manager to draw.

#include "d3d8/D3DXMath.h"
#include "vantor/BillboardMng.h"
#include "win32/types.h"

struct SBBVerticalInit
{
    float fWidth = 1.0f;
    float fHeight = 1.0f;
    DWORD dwColor = 0xFFFFFFFFu;
    CTexture* pTexture = nullptr;  // not owned
};

class CBBVertical
{
public:
    CBBVertical() = default;
    virtual ~CBBVertical() = default;

    // E_INVALIDARG for a null init or a size that is not positive and finite.
    HRESULT Build(const SBBVerticalInit* init);
    int IsBuilt() const { return m_bBuilt; }
    void MoveTo(const D3DXVECTOR3& pos) { m_Billboard.vPos = pos; }
    const D3DXVECTOR3& GetPos() const { return m_Billboard.vPos; }
    const SBillboard& GetBillboard() const { return m_Billboard; }
    // Adds the billboard to the frame's billboards; E_FAIL when not built.
    HRESULT AddTo(CBillboardMng& mng) const;
    // Draws it at once through the device, turned toward the eye; E_FAIL when not built.
    HRESULT Render(IDirect3DDevice8* device, const D3DXVECTOR3& eye) const;

private:
    SBillboard m_Billboard;
    int m_bBuilt = 0;
};
