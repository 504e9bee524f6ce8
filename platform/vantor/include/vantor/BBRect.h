#pragma once
// CBBRect: a billboard that faces the eye (a quad square to the line of sight), built from its
// init record, handed to the billboard manager or drawn at once through the device.

#include "d3d8/D3DXMath.h"
#include "vantor/BillboardMng.h"
#include "win32/types.h"

struct SBBRectInit
{
    float fWidth = 1.0f;
    float fHeight = 1.0f;
    DWORD dwColor = 0xFFFFFFFFu;
    CTexture* pTexture = nullptr;  // not owned
};

class CBBRect
{
public:
    CBBRect() = default;
    virtual ~CBBRect() = default;

    // E_INVALIDARG for a null init or a size that is not positive and finite.
    HRESULT Build(const SBBRectInit* init);
    int IsBuilt() const { return m_bBuilt; }
    void MoveTo(const D3DXVECTOR3& pos) { m_Billboard.vPos = pos; }
    const D3DXVECTOR3& GetPos() const { return m_Billboard.vPos; }
    void SetColor(DWORD color) { m_Billboard.dwColor = color; }
    const SBillboard& GetBillboard() const { return m_Billboard; }
    // Adds the billboard to the frame's billboards; E_FAIL when not built.
    HRESULT AddTo(CBillboardMng& mng) const;
    // Draws it at once through the device, facing the eye; E_FAIL when not built.
    HRESULT Render(IDirect3DDevice8* device, const D3DXVECTOR3& eye) const;

private:
    SBillboard m_Billboard;
    int m_bBuilt = 0;
};
