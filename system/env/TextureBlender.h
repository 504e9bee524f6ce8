#pragma once
// CTextureBlender: mixes two textures into a render target of its own on the device:
// result = a × f + b × (1 − f) with the factor f from 0 to 255. The target is at most
// 256 × 256 and is halved until the device takes it; a blend with the factor of the last one
// draws nothing.

#include "d3d8/D3D8.h"
#include "vantor/Texture.h"

class CTextureBlender
{
public:
    // A screen vertex with two texture coordinate pairs (D3DFVF_XYZRHW | D3DFVF_TEX2).
    struct SVertex
    {
        float x, y, z, rhw;
        float u0, v0;
        float u1, v1;
    };
    static_assert(sizeof(SVertex) == 32);
    static constexpr DWORD kFVF = D3DFVF_XYZRHW | D3DFVF_TEX2;
    static constexpr int kMaxSide = 256;
    static constexpr int kMinSide = 8;

    CTextureBlender() = default;
    ~CTextureBlender();
    CTextureBlender(const CTextureBlender&) = delete;
    CTextureBlender& operator=(const CTextureBlender&) = delete;

    // 0 when built; 1 for a null device or a side of 8 or less; else the failure of the last
    // try (logged).
    HRESULT Build(IDirect3DDevice8* device, int width, int height);
    void Release();
    HRESULT Invalidate();
    // The target again (its content empty); the next blend draws whatever its factor.
    HRESULT Restore();

    // The render target with the blend of a and b, or null when nothing could be blended.
    CTexture* Blend(CTexture* a, CTexture* b, int factor);
    CTexture* GetBlendTexture() { return &m_RenderTarget; }
    // 1 for a null path, else the save result (a 24-bit BMP file).
    HRESULT SaveToDiskFile(const char* path);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetLastFactor() const { return m_nLastFactor; }
    const SVertex* GetQuad() const { return m_Quad; }

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CTexture m_RenderTarget;
    int m_nLastFactor = -1;
    SVertex m_Quad[4] = {};
};
