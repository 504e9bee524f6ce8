#include "vantor/GfxSun.h"

HRESULT CGfxSun::Build(const SGfxLensflareInit& init, DWORD baseColor)
{
    const HRESULT hr = CGfxLensflare::Build(init);
    if (SUCCEEDED(hr)) m_dwSunColor = baseColor | 0xFF000000u;
    return hr;
}
