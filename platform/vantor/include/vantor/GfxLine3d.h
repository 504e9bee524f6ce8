#pragma once
// CGfxLine3d: lines and strips in world coordinates through the device's current view and
// projection (the world transform is identity while they draw), in A8R8G8B8 colours, unlit
// and depth tested. The plain forms draw at once and leave the device's states as they found
// them; the quick forms collect into a batch between BeginDrawLine3D and EndDrawLine3D
// (outside a batch they draw at once). Plain data: a byte copy is a valid drawer.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/VantorSavedStates.h"
#include "win32/types.h"

class CGfxLine3d
{
public:
    struct SVertex
    {
        float x, y, z;
        D3DCOLOR color;
    };
    static constexpr int kBatchVertices = 1024;

    // E_INVALIDARG without a device.
    HRESULT Build(IDirect3DDevice8* device);
    void Release();
    bool IsBuilt() const { return m_device != nullptr; }

    HRESULT DrawLine(const D3DXVECTOR3* from, const D3DXVECTOR3* to, D3DCOLOR color);
    // A connected line through `count` points (at least 2).
    HRESULT DrawStrip(const D3DXVECTOR3* points, int count, D3DCOLOR color);
    HRESULT DrawLineQuick(const D3DXVECTOR3* from, const D3DXVECTOR3* to, D3DCOLOR color);
    HRESULT DrawStripQuick(const D3DXVECTOR3* points, int count, D3DCOLOR color);

    HRESULT BeginDrawLine3D();
    HRESULT EndDrawLine3D();

private:
    HRESULT Emit(bool quick, const D3DXVECTOR3* points, int count, bool strip, D3DCOLOR color);
    HRESULT Flush();
    void SetDrawStates();

    IDirect3DDevice8* m_device = nullptr;
    int m_inBatch = 0;
    int m_count = 0;  // batched vertices, two a line
    SVertex m_batch[kBatchVertices];
    SVantorSavedStates m_saved;
};
