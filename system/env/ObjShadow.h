#pragma once
// Shadows of scene objects: a blob mesh under the object (static), or the object's silhouette
// drawn flat into a 64 × 64 target seen from above and projected onto the terrain through the
// shadow brush (dynamic: rigid objects; skeleton: animated actors).

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CSceneObj;
class CTerrShadowReceiver;
class CMeshAniData;
class CTexture;

class CObjShadow
{
public:
    // Blob mesh id in the scene mesh manager.
    static constexpr DWORD kBlobMeshID = 237;
    static constexpr int kTargetSize = 64;
    static constexpr float kMinTargetHeight = 0.6f;
    static constexpr float kMinSize = 0.1f;
    static constexpr float kMaxSize = 24.0f;
    static constexpr float kSkeletonFactor = 5.0f;
    static constexpr float kAirBlobLift = 0.4f;
    static constexpr float kEyeLift = 1.0f;
    static constexpr D3DCOLOR kClearColour = 0xFFFFFFFFu;
    static constexpr D3DCOLOR kBlobColour = 0xFF000000u;

    CObjShadow() = default;
    virtual ~CObjShadow() = default;
    CObjShadow(const CObjShadow&) = delete;
    CObjShadow& operator=(const CObjShadow&) = delete;

    virtual HRESULT UpdateShadow(IDirect3DDevice8* device) = 0;
    virtual HRESULT RenderShadow(IDirect3DDevice8* device) = 0;
    virtual void EraseShadow(IDirect3DDevice8*) {}
    virtual HRESULT ReBuild() { return S_OK; }
    virtual HRESULT Restore() { return S_OK; }
    virtual HRESULT Invalidate() { return S_OK; }

    // The shadow the configured level and the object's type call for; null for none.
    static CObjShadow* CreateObjShadow(IDirect3DDevice8* device, CSceneObj* obj, CTerrShadowReceiver* receiver);
    // The configured shadow level (0 none, 1 low, 2 high).
    static int ShadowLevel();
};

class CObjShadowStatic : public CObjShadow
{
public:
    CObjShadowStatic();
    ~CObjShadowStatic() override;
    HRESULT Create(IDirect3DDevice8* device, CSceneObj* obj);
    HRESULT UpdateShadow(IDirect3DDevice8* device) override;
    HRESULT RenderShadow(IDirect3DDevice8* device) override;
    HRESULT Restore() override;

    const D3DXMATRIX& GetWorldMatrix() const { return m_matWorld; }
    const D3DXMATRIX& GetScaleMatrix() const { return m_matScale; }
    CMeshAniData* GetBlobMesh() const { return m_pMesh; }

private:
    CSceneObj* m_pObj = nullptr;
    CMeshAniData* m_pMesh = nullptr;
    D3DXMATRIX m_matWorld;
    D3DXMATRIX m_matScale;
};

// The common part of the two projected kinds.
class CObjShadowProjected : public CObjShadow
{
public:
    CObjShadowProjected();
    ~CObjShadowProjected() override;
    HRESULT Restore() override;
    HRESULT Invalidate() override;

    CTexture* GetRenderTarget() const { return m_pRenderTarget; }
    CMeshAniData* GetBlobMesh() const { return m_pMesh; }
    const D3DXMATRIX& GetBlobWorldMatrix() const { return m_matBlobWorld; }
    const D3DXMATRIX& GetBlobScaleMatrix() const { return m_matBlobScale; }
    const D3DXMATRIX& GetProjMatrix() const { return m_matProj; }
    const D3DXMATRIX& GetViewMatrix() const { return m_matView; }
    const D3DXVECTOR3& GetShadowCenter() const { return m_vCenter; }
    float GetShadowWidth() const { return m_fShadowWidth; }
    float GetShadowHeight() const { return m_fShadowHeight; }
    // The shadow's rectangle on the map: left, top, width, height.
    void GetShadowRect(int out[4]) const
    {
        out[0] = m_nLeft;
        out[1] = m_nTop;
        out[2] = m_nWidth;
        out[3] = m_nHeight;
    }
    // The texture matrix that carries camera-space positions into the target.
    D3DXMATRIX CalcTextureMatrix(const D3DXMATRIX& cameraToWorld) const;
    // The planar shadow matrix onto `plane` along `light`, as D3DX builds it.
    static D3DXMATRIX PlanarShadow(const D3DXVECTOR4& light, const D3DXPLANE& plane);

protected:
    // Builds the 64 × 64 target; false (and no target) when that fails.
    bool BuildTarget(IDirect3DDevice8* device);
    void DeleteTarget();
    // Queries the blob mesh and scales it by the main mesh's box; the box height or -1.
    float QueryBlob();
    // The blob in its nine-state bracket.
    HRESULT RenderBlob(IDirect3DDevice8* device);
    // Targets the render target, projects and views from above; false when the surface is
    // missing (its result in hr).
    bool BeginTarget(IDirect3DDevice8* device, IDirect3DSurface8** surface, HRESULT& hr, bool strict);
    HRESULT RenderProjected(IDirect3DDevice8* device);
    static void ClampRect(int& left, int& top, int& width, int& height);

    CSceneObj* m_pObj = nullptr;
    CMeshAniData* m_pMesh = nullptr;
    D3DXMATRIX m_matBlobWorld;
    D3DXMATRIX m_matBlobScale;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nRTWidth = 0;
    int m_nRTHeight = 0;
    float m_fShadowWidth = 1.0f;
    float m_fShadowHeight = 1.0f;
    CTexture* m_pRenderTarget = nullptr;
    D3DXMATRIX m_matProj;
    D3DXMATRIX m_matView;
    D3DXVECTOR3 m_vCenter{0.0f, 0.0f, 0.0f};
    D3DXMATRIX m_matShadow;
};

class CObjShadowDynamic : public CObjShadowProjected
{
public:
    HRESULT Create(IDirect3DDevice8* device, CSceneObj* obj);
    HRESULT UpdateShadow(IDirect3DDevice8* device) override;
    HRESULT RenderShadow(IDirect3DDevice8* device) override;
    HRESULT CalcShadowSize(float& width, float& height, float slope);
    HRESULT LayShadow();
};

class CObjSkeletonShadow : public CObjShadowProjected
{
public:
    HRESULT Create(IDirect3DDevice8* device, CSceneObj* obj);
    HRESULT UpdateShadow(IDirect3DDevice8* device) override;
    HRESULT RenderShadow(IDirect3DDevice8* device) override;
    HRESULT Restore() override;
    HRESULT CalcShadowSize(float& width, float& height, float slope);
    HRESULT LayShadow();
    // 0 not yet tested, 1 tall enough, 2 too low (blob only).
    int GetHeightCheck() const { return m_nHeightCheck; }

private:
    int m_nHeightCheck = 0;
};
