#pragma once
// The shader-light manager: the three vertex-shader programs that light skeleton-animated
// characters, the terrain and effect geometry, read from "vLight2.vsh" of the data folder when
// the device runs vertex shaders 1.1, and the flag the skeleton renderer tests before it uses
// its shader.

#include "vantor/VertexShader.h"
#include "win32/types.h"

class CShaderLightMng
{
public:
    // The device's vertex-shader version that the programs need (1.1).
    static constexpr DWORD kShaderVersion = 0xFFFE0101u;
    static constexpr DWORD kSkeletonFVF = 0x112;
    static constexpr DWORD kTerrainFVF = 0x152;
    static constexpr DWORD kTressFVF = 0x152;

    // The last manager constructed is the registered one.
    CShaderLightMng();
    virtual ~CShaderLightMng();
    CShaderLightMng(const CShaderLightMng&) = delete;
    CShaderLightMng& operator=(const CShaderLightMng&) = delete;

    // E_FAIL without the 3D library's device. A device below vertex shader 1.1 answers 0,
    // unbuilt, with the flag off and the dynamic-light option left as it is; otherwise the
    // bitwise or of the three creations, built, the flag on only when all three were made.
    HRESULT Build();
    void Release();
    void OnDynamicLightLevelChanged();

    static CShaderLightMng* GetShaderLightMng() { return s_pShaderLightMng; }
    int IsBuilt() const { return m_bBuilt; }
    int IsAegisShaderLight() const { return m_bShaderLight; }
    void EnableAegisShaderLight(int enable) { m_bShaderLight = enable; }
    Vantor::CVertexShader* GetShaderSkl() { return &m_ShaderSkl; }
    Vantor::CVertexShader* GetShaderTerrain() { return &m_ShaderTerrain; }
    Vantor::CVertexShader* GetShaderTress() { return &m_ShaderTress; }

    static CShaderLightMng* s_pShaderLightMng;

private:
    int m_bBuilt = 0;
    int m_bShaderLight = 0;
    Vantor::CVertexShader m_ShaderSkl;
    Vantor::CVertexShader m_ShaderTerrain;
    Vantor::CVertexShader m_ShaderTress;
};
