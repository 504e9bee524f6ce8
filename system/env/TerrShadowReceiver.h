#pragma once
// The terrain's shadow receiver of a client scene: the texture projections that lay a map-wide
// texture seen from above (and a detail texture repeating every 4 units) onto the terrain and
// the objects, as matrices from camera-space positions to texture coordinates; and a shadow
// texture with its bitmap and a point test. The terrain shadow caster does nothing.

#include <cstdint>
#include <vector>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "system/env/ObjShadow.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CClientScene;
class CSceneObj;
class CTexture;

class CTerrShadowReceiver
{
public:
    CTerrShadowReceiver();
    virtual ~CTerrShadowReceiver();
    CTerrShadowReceiver(const CTerrShadowReceiver&) = delete;
    CTerrShadowReceiver& operator=(const CTerrShadowReceiver&) = delete;

    // Builds the map projection over the scene's map (none: a unit square at height 0) and the
    // detail projection. S_OK.
    HRESULT Create(IDirect3DDevice8* device, CClientScene* scene);
    // Final matrices from the camera matrix, its translation shifted by the origin when one is
    // given (x from x, z from the point's second value); the detail one only while the detail
    // option is on.
    void CalcFinalMatrix(const VANTORPOINT2* origin);

    // Camera matrix × texture matrix, with no origin.
    void GetTexMatrix(D3DXMATRIX* out) const;
    const D3DXMATRIX& GetTexMatrix() const { return m_matFinal; }
    const D3DXMATRIX& GetDetailFinalTexMatrix() const { return m_matDetailFinal; }
    // World position to the map texture's and the detail texture's coordinates.
    const D3DXMATRIX& GetWorldTexMatrix() const { return m_matTexture; }
    const D3DXMATRIX& GetDetailTexMatrix() const { return m_matDetailTexture; }
    CTexture* GetShadowTex() const { return m_pShadowTex; }

    // Takes the shadow texture (owned) and its bitmap, one byte a texel, rows from the bottom
    // up, non-zero in shadow. E_INVALIDARG (nothing taken) unless the bitmap holds width ×
    // height bytes of the texture.
    HRESULT SetShadow(CTexture* texture, std::vector<uint8_t> bitmap, float scaleX, float scaleZ);
    // 1 when the bitmap marks (x, z) as shadowed; 0 outside it or without one.
    int IsInShadow(float x, float z) const;

    virtual HRESULT Restore() { return S_OK; }
    virtual HRESULT Invalidate() { return S_OK; }
    HRESULT UpdateShadow(IDirect3DDevice8*) { return S_OK; }
    HRESULT RenderObjShadow(CSceneObj*) { return S_OK; }
    void CastObjShadow(CSceneObj*) {}
    void EraseObjShadow(CSceneObj*) {}
    void SaveShadowTex() {}
    void RestoreShadowTex() {}

private:
    CClientScene* m_pScene = nullptr;
    IDirect3DDevice8* m_pDevice = nullptr;
    CTexture* m_pShadowTex = nullptr;
    std::vector<uint8_t> m_ShadowBitmap;
    float m_fBitmapScaleX = 1.0f;
    float m_fBitmapScaleZ = 1.0f;
    D3DXVECTOR3 m_vMapCenter{0.0f, 0.0f, 0.0f};
    D3DXMATRIX m_matProj;
    D3DXMATRIX m_matLightView;
    D3DXMATRIX m_matTexture;
    D3DXMATRIX m_matFinal;
    D3DXMATRIX m_matDetailProj;
    D3DXMATRIX m_matDetailView;
    D3DXMATRIX m_matDetailTexture;
    D3DXMATRIX m_matDetailFinal;
};

// An object shadow that casts nothing.
class CTerrShadowCaster : public CObjShadow
{
public:
    CTerrShadowCaster() = default;
    ~CTerrShadowCaster() override = default;

    HRESULT Create(IDirect3DDevice8* device, CSceneObj* obj, CTerrShadowReceiver* receiver);
    HRESULT UpdateShadow(IDirect3DDevice8*) override { return S_OK; }
    HRESULT RenderShadow(IDirect3DDevice8*) override { return S_OK; }
    CSceneObj* GetObj() const { return m_pObj; }
    CTerrShadowReceiver* GetReceiver() const { return m_pReceiver; }

private:
    CTerrShadowReceiver* m_pReceiver = nullptr;
    CSceneObj* m_pObj = nullptr;
};
