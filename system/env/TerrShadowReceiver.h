#pragma once
// The terrain's shadow receiver of a client scene: the matrix that projects object shadows
// onto the terrain blocks. For now the least the scenes use; the shadow code completes it.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CClientScene;

class CTerrShadowReceiver
{
public:
    CTerrShadowReceiver() { D3DXMatrixIdentity(&m_matShadow); }
    virtual ~CTerrShadowReceiver() = default;
    CTerrShadowReceiver(const CTerrShadowReceiver&) = delete;
    CTerrShadowReceiver& operator=(const CTerrShadowReceiver&) = delete;

    // Binds the receiver to its scene and device: E_FAIL without either.
    virtual HRESULT Create(IDirect3DDevice8* device, CClientScene* scene)
    {
        m_pDevice = device;
        m_pScene = scene;
        return device && scene ? S_OK : E_FAIL;
    }
    // The shadow matrix for a scene drawn at a remote offset: for now the offset alone.
    void CalcFinalMatrix(const VANTORPOINT2& offset) { D3DXMatrixTranslation(&m_matShadow, offset.x, 0.0f, offset.z); }
    virtual HRESULT Invalidate() { return S_OK; }
    virtual HRESULT Restore() { return S_OK; }
    const D3DXMATRIX& GetShadowMatrix() const { return m_matShadow; }

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    CClientScene* m_pScene = nullptr;
    D3DXMATRIX m_matShadow;
};
