#pragma once
// CFakeHDRRender: the post effect of the 3D scene. The scene is drawn into a texture of the
// back buffer's size and copied back through one screen quad, scaled in brightness (the
// lighteness), given a glow (CGlowEffect) or faded toward the dead-effect colour.

#include "d3d8/D3D8.h"

// The glow: the bright parts of a picture, blurred at a quarter of its size, added back.
class CGlowEffect
{
public:
    // Bytes of the quad buffer: six quads of four 48-byte vertices.
    static constexpr UINT kQuadBufferBytes = 1152;
    static constexpr DWORD kQuadFVF = 0x404;  // XYZRHW | TEX4

    CGlowEffect() = default;
    CGlowEffect(const CGlowEffect&) = delete;
    CGlowEffect& operator=(const CGlowEffect&) = delete;

    // Keeps the device and makes the quad buffer.
    HRESULT Init(IDirect3DDevice8* device);
    // The quarter-size textures, the quads and the three shaders.
    HRESULT OnResetDevice();
    // Frees the textures and shaders; the quad buffer stays.
    HRESULT OnLostDevice();
    void Release();
    // Adds the glow of the scene texture onto itself; E_FAIL without the blur shader.
    HRESULT RenderGlowEffect(IDirect3DTexture8* scene);

    IDirect3DTexture8* GetTextureA() const { return m_pTexA; }
    IDirect3DTexture8* GetTextureB() const { return m_pTexB; }
    IDirect3DVertexBuffer8* GetQuadBuffer() const { return m_pQuadVB; }

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    IDirect3DTexture8* m_pTexA = nullptr;
    IDirect3DTexture8* m_pTexB = nullptr;
    DWORD m_dwBlurShader = 0;
    DWORD m_dwCopyShader = 0;
    DWORD m_dwBrightShader = 0;
    IDirect3DVertexBuffer8* m_pQuadVB = nullptr;
};

class CFakeHDRRender
{
public:
    enum ENUM_QUALITYLEVEL
    {
        QL_OFF = 0,
        QL_AUTO = 1,
        QL_LOWEST = 2,
        QL_MEDIUM = 3,
        QL_HIGHEST = 4,
    };

    struct SScreenVertex
    {
        float x, y, z, rhw, u, v;
    };
    static constexpr DWORD kScreenFVF = 0x104;  // XYZRHW | TEX1

    CFakeHDRRender() = default;
    ~CFakeHDRRender() = default;
    CFakeHDRRender(const CFakeHDRRender&) = delete;
    CFakeHDRRender& operator=(const CFakeHDRRender&) = delete;

    HRESULT Build(IDirect3DDevice8* device);
    void Release();
    HRESULT Invalidate();
    HRESULT Restore();
    // Redirect the scene into the texture, then composite it onto the old target.
    HRESULT BeginRender();
    HRESULT EndRender();

    // 0, 1 and 2 only (1 stored, else 0 and nothing changes); 0 turns the effect off.
    int SetQualityLevel(ENUM_QUALITYLEVEL level);
    int GetQualityLevel() const { return m_eQualityLevel; }
    // Less 0.1 while r_GlowEffect is 1, then clamped to [0, 2].
    int SetLighteness(float value);
    float GetLighteness() const { return m_fLighteness; }
    HRESULT EnableGlow(int enable);
    HRESULT EnableDeadEffect(int enable);
    int IsGlowCanUse();
    int IsDeadEffectCanUse() { return IsGlowCanUse(); }
    void ResetAniTime() { m_fDeadEffectTime = 0.0f; }

    CGlowEffect* GetGlow() const { return m_pGlow; }
    IDirect3DTexture8* GetSceneTexture() const { return m_pSceneTex; }
    float GetDeadEffectTime() const { return m_fDeadEffectTime; }
    int IsDeadEffect() const { return m_bDeadEffect; }
    DWORD GetLightenessShader() const { return m_dwLightenessShader; }
    DWORD GetDeadEffectShader() const { return m_dwDeadEffectShader; }
    const SScreenVertex* GetScreenQuad() const { return m_Quad; }

private:
    HRESULT CreateDeviceData();
    HRESULT CreateDeadEffect();
    void DrawQuad();

    IDirect3DDevice8* m_pDevice = nullptr;
    IDirect3DTexture8* m_pSceneTex = nullptr;
    CGlowEffect* m_pGlow = nullptr;
    IDirect3DSurface8* m_pDepth = nullptr;
    DWORD m_dwLightenessShader = 0;
    DWORD m_dwDeadEffectShader = 0;
    int m_eQualityLevel = QL_AUTO;
    int m_bInRender = 0;
    IDirect3DSurface8* m_pSavedTarget = nullptr;
    IDirect3DSurface8* m_pSceneSurface = nullptr;
    SScreenVertex m_Quad[4] = {};
    float m_fLighteness = 1.0f;
    int m_bDeadEffect = 0;
    float m_fDeadEffectTime = 0.0f;
};
