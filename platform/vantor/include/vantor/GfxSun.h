#pragma once
// The sun: a lens flare whose light is the sun, with the sun's colour.

#include "vantor/GfxLensflare.h"

class CGfxSun : public CGfxLensflare
{
public:
    // The flare's build; the sun colour starts at the base colour (opaque).
    HRESULT Build(const SGfxLensflareInit& init, DWORD baseColor);
    DWORD GetSunColor() const { return m_dwSunColor; }
    void SetSunColor(DWORD color) { m_dwSunColor = color; }

private:
    DWORD m_dwSunColor = 0xFFFFFFFFu;
};
