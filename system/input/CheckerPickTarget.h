#pragma once
// The checker's pick target: a lockable X8R8G8B8 render target and a D24S8 depth-stencil
// surface at the device's viewport divided by the divisor, for picking by colour.

#include "d3d8/D3D8.h"
#include "win32/types.h"

class CSceneObj;

struct SCheckerPickTarget
{
    explicit SCheckerPickTarget(IDirect3DDevice8* device, DWORD divisor = 2) : pDevice(device), dwDivisor(divisor) {}
    ~SCheckerPickTarget() { ReleaseSurfaces(); }
    SCheckerPickTarget(const SCheckerPickTarget&) = delete;
    SCheckerPickTarget& operator=(const SCheckerPickTarget&) = delete;

    // The render target, then the depth-stencil surface; the error of the first creation
    // that fails (the target is released when the depth creation fails), else D3D_OK.
    HRESULT CreateSurfaces();
    void ReleaseSurfaces();

    // Inside a scene the caller began: draws object i in red i + 1 into the pick target and
    // returns the object whose colour lies under (x, y), or null. Every device state it
    // changes is put back on every way out.
    CSceneObj* PickByColour(int x, int y, CSceneObj* const* objs, int count);

    // The most objects one pick tells apart (red 1 to 254).
    static constexpr int kMaxPickObjs = 254;

    IDirect3DDevice8* pDevice;
    IDirect3DSurface8* pRenderTarget = nullptr;
    IDirect3DSurface8* pDepthStencil = nullptr;
    DWORD dwDivisor;
};

// Whether picking by colour can run: at least 112 MiB of video memory, and on adapter 0 the
// D24X8 depth format, the X8R8G8B8 render-target format and the two together.
int IsPickTargetSupported(IDirect3D8* d3d);
