#pragma once
// The sky's sun: the 3D library's sun with pieces 0 and 1 as the sun itself and the rest as
// its lens flare, all tinted by the sun colour and drawn additively.

#include "vantor/GfxSun.h"

class CSun : public CGfxSun
{
public:
    ~CSun() override = default;
    HRESULT Invalidate() override { return 0; }
    HRESULT Restore() override { return 0; }

    // The library's build with the base colour: 1 when it fails; then the sun colour is
    // white and every piece modulates its texture by the factor. The library's result.
    long Build(const SGfxLensflareInit& init, DWORD baseColor);
    // Pieces 0 and 1 (the second when there is one): 0, 1 when the sun is not visible, or a
    // failing piece's result.
    long RenderSun(IDirect3DDevice8* device);
    // Pieces 2 on, with stage 0 addressing wrapped meanwhile: as RenderSun.
    long RenderLensflare(IDirect3DDevice8* device);
};
