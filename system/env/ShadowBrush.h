#pragma once
// CShadowBrush: a patch of terrain-hugging triangles onto which object shadows are projected.
// One grid of vertices and one index list sized for the largest patch; each shadow places the
// brush on a rectangle of map units (heights from the map, indices for exactly that
// rectangle) and draws it. The caller binds the shadow texture and its projection.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CGameMap;

class CShadowBrush
{
public:
    // Height of the grid before the first placement, and the lift above the ground.
    static constexpr float kBuildHeight = 200.0f;
    static constexpr float kLift = 0.08f;
    // Each height is sampled this far toward the patch's centre.
    static constexpr float kInset = 0.01f;

    // The first brush constructed is the registered one; cleared when it is destroyed.
    CShadowBrush();
    virtual ~CShadowBrush();
    CShadowBrush(const CShadowBrush&) = delete;
    CShadowBrush& operator=(const CShadowBrush&) = delete;

    // Creates the buffers for cellsX × cellsZ cells (releasing earlier ones); the first
    // failing creation's result, leaving nothing half built.
    HRESULT Build(IDirect3DDevice8* device, DWORD cellsX, DWORD cellsZ);
    // Fits the brush to the map over the rectangle of map units; the failing lock's result.
    HRESULT PlaceToMap(CGameMap* map, int x0, int z0, int width, int height);
    // Draws the placed patch; 0 and nothing drawn when unbuilt or never placed.
    HRESULT Render(IDirect3DDevice8* device);
    void Release();

    int IsBuilt() const { return m_pVB ? 1 : 0; }
    static CShadowBrush* GetShadowBrush() { return m_pShadowBrush; }
    const D3DXMATRIX& GetWorldMatrix() const { return m_matWorld; }
    UINT GetNumVertices() const { return m_DrawParam.numVertices; }
    UINT GetPrimitiveCount() const { return m_DrawParam.primitiveCount; }
    IDirect3DVertexBuffer8* GetVB() const { return m_pVB; }
    IDirect3DIndexBuffer8* GetIB() const { return m_pIB; }

    static CShadowBrush* m_pShadowBrush;

private:
    struct SDrawParam
    {
        D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
        UINT minIndex = 0;
        UINT numVertices = 0;
        UINT startIndex = 0;
        UINT primitiveCount = 0;
    };

    IDirect3DDevice8* m_pDevice = nullptr;
    IDirect3DVertexBuffer8* m_pVB = nullptr;
    IDirect3DIndexBuffer8* m_pIB = nullptr;
    DWORD m_dwStride;
    int m_nVertsPerRow = 0;
    int m_nNumVerts = 0;
    int m_nCellsX = 0;
    int m_nCellsZ = 0;
    D3DXMATRIX m_matWorld;
    SDrawParam m_DrawParam;
};
