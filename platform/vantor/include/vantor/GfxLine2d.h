#pragma once
// CGfxLine2d: lines and filled rectangles in screen pixels, in A8R8G8B8 colours (alpha
// blended). The plain forms draw at once and leave the device's states as they found them;
// the quick forms collect into a batch between BeginDrawLine2D and EndDrawLine2D (outside a
// batch they draw at once). The last argument of every drawing call is the screen depth.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "vantor/VantorSavedStates.h"
#include "win32/types.h"

class CGfxLine2d
{
public:
    // A pre-transformed vertex: x, y, z, 1/w and the colour.
    struct SVertex
    {
        float x, y, z, rhw;
        D3DCOLOR color;
    };
    static constexpr int kBatchVertices = 600;

    CGfxLine2d() = default;
    ~CGfxLine2d();
    // Copies keep the device and the built flag, never a batch.
    CGfxLine2d(const CGfxLine2d& other);
    CGfxLine2d& operator=(const CGfxLine2d& other);

    // E_INVALIDARG without a device.
    HRESULT Build(IDirect3DDevice8* device);
    void Release();
    bool IsBuilt() const { return m_device != nullptr; }

    // A line from (x1, y1) to (x2, y2); width 1 or less is a one-pixel line, a wider one a
    // band of that width centred on the line.
    HRESULT DrawLine(IDirect3DDevice8* device, float x1, float y1, float x2, float y2, D3DCOLOR color, float width,
                     float z);
    // A filled rectangle by left, top, width and height.
    HRESULT DrawLineFast(IDirect3DDevice8* device, float left, float top, float width, float height, D3DCOLOR color,
                         float z);
    HRESULT DrawLineQuick(IDirect3DDevice8* device, float x1, float y1, float x2, float y2, D3DCOLOR color, float width,
                          float z);
    HRESULT DrawLineFastQuick(IDirect3DDevice8* device, float left, float top, float width, float height,
                              D3DCOLOR color, float z);

    // Saves the states and starts a batch; EndDrawLine2D draws it and puts the states back.
    HRESULT BeginDrawLine2D(IDirect3DDevice8* device);
    HRESULT EndDrawLine2D(IDirect3DDevice8* device);

private:
    HRESULT Add(IDirect3DDevice8* device, bool quick, float x1, float y1, float x2, float y2, D3DCOLOR color,
                float width, float z);
    HRESULT AddRect(IDirect3DDevice8* device, bool quick, float left, float top, float width, float height,
                    D3DCOLOR color, float z);
    HRESULT Emit(IDirect3DDevice8* device, bool quick, bool lines, const SVertex* v, int count);
    HRESULT Flush(IDirect3DDevice8* device);
    static void SetDrawStates(IDirect3DDevice8* device);

    IDirect3DDevice8* m_device = nullptr;
    IDirect3DDevice8* m_batchDevice = nullptr;  // set between Begin and End
    int m_lineCount = 0;                        // vertices of one-pixel lines
    int m_triCount = 0;                         // vertices of bands and rectangles
    SVertex m_lines[kBatchVertices];
    SVertex m_tris[kBatchVertices];
    SVantorSavedStates m_saved{};  // during a batch
};
