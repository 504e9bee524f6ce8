#pragma once
// A water drawn with the shared ripple texture scrolling over it (stage 0, the second
// texture coordinate set) and the cube environment's face that the water reflects towards
// the eye blended over it (stage 1), alpha-blended with the vertices' colour. BeginRender
// sets the states, the caller draws the surface, EndRender puts every state back.

#include <vector>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

namespace Vantor
{
class CCubeEnv;
class CShaderWater_Tex;

class CShaderWater
{
public:
    // Texture coordinates per second of the ripple's two scroll directions.
    static constexpr float kScrollU = 0.031f;
    static constexpr float kScrollV = 0.017f;
    // How much of the reflection shows (texture factor alpha).
    static constexpr DWORD kReflectionAlpha = 0x60;
    // A frame's elapsed time above this (or not finite) moves nothing.
    static constexpr float kMaxStep = 1.0f;

    CShaderWater() = default;
    virtual ~CShaderWater();
    CShaderWater(const CShaderWater&) = delete;
    CShaderWater& operator=(const CShaderWater&) = delete;

    // Forgets the device, the cube and the texture; states still saved are put back first.
    virtual void Release();
    // E_INVALIDARG without a device, a built cube or a built texture; S_OK.
    virtual HRESULT Init(IDirect3DDevice8* device, CCubeEnv* cubeEnv, CShaderWater_Tex* texture);
    // One frame: the scroll moves by the elapsed seconds, the eye and the point it looks at
    // choose the reflected face, and the cube draws its next face. E_FAIL when not
    // initialised.
    virtual HRESULT FrameMove(float elapsed, const D3DXVECTOR3& eye, const D3DXVECTOR3& lookAt);
    virtual HRESULT Invalidate();
    // Saves and sets the states of the water. E_FAIL when not initialised; nothing is set
    // twice without an EndRender between.
    virtual HRESULT BeginRender();
    // Puts back every state BeginRender changed, in reverse order. S_FALSE when nothing was
    // saved.
    virtual HRESULT EndRender();
    virtual HRESULT Restore();

    int IsInited() const { return m_pDevice ? 1 : 0; }
    float GetScrollTime() const { return m_fTime; }
    int GetReflectionFace() const { return m_nReflectionFace; }
    const D3DXVECTOR3& GetEye() const { return m_vEye; }
    const D3DXVECTOR3& GetLookAt() const { return m_vLookAt; }
    // The scroll of the ripple at a time: fractions in [0, 1).
    static void ScrollAt(float time, float* u, float* v);

private:
    struct SSavedRS
    {
        D3DRENDERSTATETYPE state;
        DWORD value;
    };
    struct SSavedTSS
    {
        DWORD stage;
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
    };
    void SetRS(D3DRENDERSTATETYPE state, DWORD value);
    void SetTSS(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    void SetStageTexture(DWORD stage, IDirect3DBaseTexture8* texture);

    IDirect3DDevice8* m_pDevice = nullptr;
    CCubeEnv* m_pCubeEnv = nullptr;
    CShaderWater_Tex* m_pTexture = nullptr;
    float m_fTime = 0.0f;
    D3DXVECTOR3 m_vEye{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 m_vLookAt{0.0f, 0.0f, 1.0f};
    int m_nReflectionFace = 2;

    int m_bBegun = 0;
    std::vector<SSavedRS> m_SavedRS;
    std::vector<SSavedTSS> m_SavedTSS;
    IDirect3DBaseTexture8* m_pSavedTextures[2] = {};
    int m_bSavedTexture[2] = {};
    D3DMATRIX m_SavedTexTransform{};
};
}  // namespace Vantor
