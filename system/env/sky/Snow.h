#pragma once
// CSnow: falling snow around the camera. A box of flakes in a frame of its own, seen by a
// virtual eye that follows only the camera's pitch, the falling direction turned by the
// camera's yaw; one static buffer of flake quads drawn once per horizontal layer, each layer
// at its own height and drift, falling with time and wrapping at the bottom.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CGameEye;

struct SSnowInit
{
    SSnowInit();

    IDirect3DDevice8* pDevice = nullptr;
    CGameEye* pEye = nullptr;
    D3DXVECTOR3 vBoxSize;  // width (x), height (y), depth (z)
    int nRows;             // flakes along z
    int nColumns;          // flakes along x
    int nLayers;
    float fFallSpeed;  // units per second
    float fViewDistance;
    D3DXVECTOR3 vFallDir;
};

class CSnow
{
public:
    // Bytes of a flake vertex (position, one texture coordinate set) and of a flake.
    static constexpr UINT kVertexSize = 20;
    static constexpr UINT kFlakeSize = 6 * kVertexSize;
    static constexpr DWORD kFVF = 0x102;  // D3DFVF_XYZ | D3DFVF_TEX1
    static constexpr float kFlakeSide = 0.2f;
    // The flake texture of the effect texture manager.
    static constexpr DWORD kTextureID = 36;

    CSnow();
    virtual ~CSnow();
    CSnow(const CSnow&) = delete;
    CSnow& operator=(const CSnow&) = delete;

    // The vertex buffer's creation result. Counts outside 1-256 are refused with
    // E_INVALIDARG before anything is made.
    HRESULT Build(const SSnowInit& init);
    void Release();
    // Moves the layers to the application time (seconds).
    void Logic(float time);
    // The view and orientation matrices from the camera's yaw and pitch.
    void NotifyCameraMove();
    // Draws the layers; 0 and nothing drawn without a vertex buffer.
    HRESULT Render(IDirect3DDevice8* device);

    int GetNumLayers() const { return m_nLayers; }
    const D3DXVECTOR3& GetLayerOffset(int i) const { return m_pLayerOffsets[i]; }
    const D3DXVECTOR3& GetLayerDrift(int i) const { return m_pLayerDrifts[i]; }
    float GetLayerHeight() const { return m_fLayerHeight; }
    const D3DXVECTOR3& GetBoxCentre() const { return m_vBoxCentre; }
    const D3DXMATRIX& GetViewMatrix() const { return m_matView; }
    const D3DXMATRIX& GetOrientation() const { return m_matOrient; }
    IDirect3DVertexBuffer8* GetVB() const { return m_pVB; }
    IDirect3DTexture8* GetTexture() const { return m_pTexture; }

private:
    CGameEye* m_pEye = nullptr;
    D3DXVECTOR3 m_vBoxSize{0, 0, 0};
    int m_nRows = 0;
    int m_nColumns = 0;
    int m_nLayers = 0;
    float m_fFallSpeed = 0;
    float m_fViewDistance = 0;
    float m_fCellX = 0;
    float m_fCellZ = 0;
    D3DXVECTOR3* m_pLayerOffsets = nullptr;
    D3DXVECTOR3* m_pLayerDrifts = nullptr;
    D3DXVECTOR3 m_vFallDir{0, 1, 0};
    float m_fLayerHeight = 0;
    IDirect3DVertexBuffer8* m_pVB = nullptr;
    IDirect3DTexture8* m_pTexture = nullptr;
    D3DXVECTOR3 m_vBoxCentre{0, 0, 0};
    D3DXMATRIX m_matView;
    D3DXMATRIX m_matOrient;
};
