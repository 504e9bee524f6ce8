#pragma once
// A headless Direct3D 8 device for pixel tests: draw, read the render target back, compare
// colours with a tolerance per channel.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "d3d8/D3D8.h"

namespace kvtest
{
// A vertex with a screen position (pixels, 1/w), a colour and one texture coordinate set:
// FVF D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1.
struct ScreenVertex
{
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};
inline constexpr DWORD kScreenVertexFvf = 0x144;

class PixelDevice
{
public:
    // A back buffer of the given size and format, with a 24-bit depth buffer when asked.
    explicit PixelDevice(UINT width = 32, UINT height = 32, bool depth = true, D3DFORMAT format = D3DFMT_A8R8G8B8);
    ~PixelDevice();
    PixelDevice(const PixelDevice&) = delete;
    PixelDevice& operator=(const PixelDevice&) = delete;

    IDirect3DDevice8* operator->() const { return m_device; }
    IDirect3DDevice8* Device() const { return m_device; }
    UINT Width() const { return m_width; }
    UINT Height() const { return m_height; }

    // The back buffer as A8R8G8B8 values, top row first (GetBackBuffer and LockRect).
    std::vector<uint32_t> ReadBack() const;
    uint32_t Pixel(UINT x, UINT y) const;

    // A screen rectangle in one colour (texture coordinates 0-1 across it), drawn with
    // DrawPrimitiveUP as a triangle fan.
    HRESULT DrawRect(float x0, float y0, float x1, float y1, D3DCOLOR color, float z = 0.5f) const;
    // The whole view as an untransformed quad at depth 0.5 (FVF D3DFVF_XYZ | D3DFVF_TEX1), so
    // texture transforms and coordinate generation apply: world, view and projection set to
    // the identity (camera space is the view from -1 to 1), lighting and culling off, its
    // texture coordinates u from `leftU` to `rightU` and v from 0 at the top to 1.
    HRESULT DrawViewQuad(float leftU = 0.0f, float rightU = 1.0f) const;
    // A texture of one colour.
    IDirect3DTexture8* SolidTexture(UINT size, D3DCOLOR color, D3DFORMAT format = D3DFMT_A8R8G8B8) const;

private:
    IDirect3D8* m_d3d = nullptr;
    IDirect3DDevice8* m_device = nullptr;
    UINT m_width, m_height;
};

// The back buffer of any device as A8R8G8B8 values, top row first; empty when it cannot be
// read.
std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice8* device);

// Every channel of `actual` within `tolerance` of `expected`.
::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance);
int Channel(uint32_t argb, int shift);
}  // namespace kvtest
