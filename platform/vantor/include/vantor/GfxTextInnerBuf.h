#pragma once
// CGfxTextInnerBuf: an off-screen text buffer of a text device: an A8R8G8B8 texture (its
// surface) that text is rasterised into on the CPU and that is drawn to the screen as one
// quad. It starts transparent black.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "win32/rect.h"
#include "win32/types.h"

class CGfxTextInnerBuf
{
public:
    CGfxTextInnerBuf() = default;
    ~CGfxTextInnerBuf() { Release(); }
    CGfxTextInnerBuf(const CGfxTextInnerBuf&) = delete;
    CGfxTextInnerBuf& operator=(const CGfxTextInnerBuf&) = delete;

    // A texture of width x height (1-4096 each) in A8R8G8B8; E_INVALIDARG for other sizes or
    // formats, the device's error when it cannot make it.
    HRESULT Create(IDirect3DDevice8* device, UINT width, UINT height, D3DFORMAT format, D3DPOOL pool);
    void Release();

    IDirect3DTexture8* GetSurface() const { return m_texture; }
    UINT GetWidth() const { return m_width; }
    UINT GetHeight() const { return m_height; }

    // Fills the rectangle (clipped to the buffer; null: all of it) with the colour.
    HRESULT Fill(const RECT* rect, D3DCOLOR color);
    // Blends coverage rows (0-255, `pitch` bytes apart) of w x h at (x, y) in the colour
    // over the buffer, clipped to `clip` (within the buffer). Locks and unlocks itself.
    HRESULT BlendCoverage(const uint8_t* coverage, int pitch, int w, int h, int x, int y, D3DCOLOR color,
                          const RECT& clip);
    // Draws the buffer with its top-left at (x, y), scaled, alpha blended.
    HRESULT DrawTo2D(IDirect3DDevice8* device, float x, float y, float sx, float sy);

private:
    IDirect3DTexture8* m_texture = nullptr;
    UINT m_width = 0;
    UINT m_height = 0;
};
