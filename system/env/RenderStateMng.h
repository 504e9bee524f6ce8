#pragma once
// CRenderStateMng: a scoped render-state setter. It remembers the device's value, sets the
// new one when it differs and writes the old one back when it goes.

#include "d3d8/D3D8.h"

class CRenderStateMng
{
public:
    CRenderStateMng(D3DRENDERSTATETYPE type, DWORD value);
    ~CRenderStateMng();
    CRenderStateMng(const CRenderStateMng&) = delete;
    CRenderStateMng& operator=(const CRenderStateMng&) = delete;

    // The device the setters work on; without one they do nothing.
    static IDirect3DDevice8* m_pd3dDevice;

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    D3DRENDERSTATETYPE m_eType;
    DWORD m_dwOldValue = 0;
    int m_bChanged = 0;
};
