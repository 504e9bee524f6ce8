#pragma once
// CGfxRain: rain streaks around the camera. A box of streaks in a frame of its own, seen by
// a virtual eye that follows the camera's pitch, with the falling direction turned by the
// camera's yaw; drawn once per horizontal layer, each layer falling and wrapping at the
// bottom of the box.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CEye;

struct SRainInit
{
    SRainInit();

    IDirect3DDevice8* pDevice;
    CEye* pEye;
    D3DXVECTOR3 vBoxSize;  // width (x), height (y), depth (z)
    int nRows;             // streaks along z
    int nColumns;          // streaks along x
    int nLayers;
    float fFallSpeed;      // units per second
    float fViewDistance;   // from the virtual eye to the box centre
    D3DXVECTOR3 vFallDir;  // up along the streaks, against the fall
    float fStreakWidth;
    float fStreakLength;
    D3DCOLOR dwTailColor;  // the top end of a streak
    D3DCOLOR dwHeadColor;  // the bottom end
};

class CGfxRain
{
public:
    // Bytes of one streak vertex: position and one texture coordinate set.
    static constexpr UINT kVertexSize = 20;
    static constexpr DWORD kFVF = 0x102;  // D3DFVF_XYZ | D3DFVF_TEX1
    // Texels of the streak texture, from tail to head.
    static constexpr UINT kTextureHeight = 16;

    CGfxRain() = default;
    virtual ~CGfxRain();
    CGfxRain(const CGfxRain&) = delete;
    CGfxRain& operator=(const CGfxRain&) = delete;

    // Makes the streak buffer and texture (released first when built); the first failing
    // creation's result. Counts outside 1-256 are refused with E_INVALIDARG.
    HRESULT Build(const SRainInit& init);
    void Release();
    // Moves the layers to the application time (seconds).
    void Logic(float time);
    // Follows the camera's yaw and pitch.
    void NotifyCameraMove();
    // Draws the layers; 0 and nothing drawn when unbuilt.
    HRESULT Render(IDirect3DDevice8* device);

    int IsBuilt() const { return m_pVB ? 1 : 0; }
    const SRainInit& GetInit() const { return m_Init; }
    IDirect3DVertexBuffer8* GetVB() const { return m_pVB; }
    IDirect3DTexture8* GetTexture() const { return m_pTexture; }
    int GetNumLayers() const { return m_Init.nLayers; }
    // The offset of a layer: x drift, height, z drift.
    const D3DXVECTOR3& GetLayerOffset(int i) const { return m_pLayers[i]; }
    const D3DXMATRIX& GetViewMatrix() const { return m_matView; }
    const D3DXMATRIX& GetOrientation() const { return m_matOrient; }

private:
    // 0 to 1 from the C runtime's generator.
    static float Random();

    SRainInit m_Init;
    D3DXVECTOR3* m_pLayers = nullptr;
    IDirect3DVertexBuffer8* m_pVB = nullptr;
    IDirect3DTexture8* m_pTexture = nullptr;
    float m_fLayerHeight = 0;
    D3DXVECTOR3 m_vCentre{0, 0, 0};
    D3DXMATRIX m_matView;
    D3DXMATRIX m_matOrient;
};
