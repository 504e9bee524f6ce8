#include "vantor/ShaderWaterTex.h"

#include <cmath>
#include <cstring>

#include "d3d8/D3DXMath.h"

namespace Vantor
{
CShaderWater_Tex::~CShaderWater_Tex()
{
    Release();
}

DWORD CShaderWater_Tex::TexelOf(UINT x, UINT y, UINT size)
{
    const float step = 2.0f * D3DX_PI / static_cast<float>(size);
    // Two waves along the axes and one along the diagonal, each a whole number of periods
    // across the texture so that it tiles.
    const float u = static_cast<float>(x) * step, v = static_cast<float>(y) * step;
    const float wave = std::sin(2.0f * u) + std::sin(3.0f * v) + std::sin(u + v);  // -3..3
    const float level = 0.5f + wave / 6.0f;
    const DWORD c = static_cast<DWORD>(std::lround(std::fmin(std::fmax(level, 0.0f), 1.0f) * 255.0f));
    return (c << 24) | (c << 16) | (c << 8) | c;
}

HRESULT CShaderWater_Tex::Build(IDirect3DDevice8* device, UINT size)
{
    Release();
    if (!device || size < 4 || size > 1024 || (size & (size - 1)) != 0) return E_INVALIDARG;
    IDirect3DTexture8* texture = nullptr;
    HRESULT hr = device->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
    if (FAILED(hr)) return hr;
    D3DLOCKED_RECT locked{};
    hr = texture->LockRect(0, &locked, nullptr, 0);
    if (FAILED(hr))
    {
        texture->Release();
        return hr;
    }
    for (UINT y = 0; y < size; ++y)
    {
        auto* row = static_cast<BYTE*>(locked.pBits) + static_cast<size_t>(y) * static_cast<size_t>(locked.Pitch);
        for (UINT x = 0; x < size; ++x)
        {
            const DWORD texel = TexelOf(x, y, size);
            std::memcpy(row + 4 * x, &texel, 4);
        }
    }
    texture->UnlockRect(0);
    m_pTexture = texture;
    m_uSize = size;
    return S_OK;
}

void CShaderWater_Tex::Release()
{
    if (m_pTexture) m_pTexture->Release();
    m_pTexture = nullptr;
    m_uSize = 0;
}
}  // namespace Vantor
