#pragma once
// The ripple texture the shader waters share: a tiling A8R8G8B8 pattern of crossing waves,
// light where the crests meet, its alpha the same as its brightness.

#include "d3d8/D3D8.h"
#include "win32/types.h"

namespace Vantor
{
class CShaderWater_Tex
{
public:
    static constexpr UINT kDefaultSize = 64;

    CShaderWater_Tex() = default;
    virtual ~CShaderWater_Tex();
    CShaderWater_Tex(const CShaderWater_Tex&) = delete;
    CShaderWater_Tex& operator=(const CShaderWater_Tex&) = delete;

    // A managed size x size texture (a power of two from 4 to 1024) filled with the pattern.
    // A built texture is released first. E_INVALIDARG without a device or for another size.
    HRESULT Build(IDirect3DDevice8* device, UINT size = kDefaultSize);
    void Release();
    int IsBuilt() const { return m_pTexture ? 1 : 0; }
    IDirect3DTexture8* GetTexture() const { return m_pTexture; }
    UINT GetSize() const { return m_uSize; }

    // The pattern's texel at (x, y) of a size x size texture: grey ARGB.
    static DWORD TexelOf(UINT x, UINT y, UINT size);

private:
    IDirect3DTexture8* m_pTexture = nullptr;
    UINT m_uSize = 0;
};
}  // namespace Vantor
