#include "vantor/FogPara.h"

#include <cstring>

#include "d3d8/D3D8.h"

HRESULT SFogPara::ApplyFog(IDirect3DDevice8* device, float range) const
{
    if (!device) return D3DERR_INVALIDCALL;
    auto asDword = [](float f)
    {
        DWORD d;
        std::memcpy(&d, &f, sizeof d);
        return d;
    };
    const DWORD mode = static_cast<DWORD>(nFogMode);
    const bool pixel = nFogType != FT_VERTEX;
    const struct
    {
        D3DRENDERSTATETYPE state;
        DWORD value;
    } states[] = {
        {D3DRS_FOGENABLE, 1},
        {D3DRS_FOGCOLOR, dwFogColor},
        {D3DRS_FOGSTART, asDword(fFogStart * range)},
        {D3DRS_FOGEND, asDword(fFogEnd * range)},
        {D3DRS_FOGDENSITY, asDword(fFogDensity)},
        {D3DRS_RANGEFOGENABLE, bRangeFog ? 1u : 0u},
        {D3DRS_FOGVERTEXMODE, pixel ? DWORD(D3DFOG_NONE) : mode},
        {D3DRS_FOGTABLEMODE, pixel ? mode : DWORD(D3DFOG_NONE)},
    };
    for (const auto& s : states)
    {
        const HRESULT hr = device->SetRenderState(s.state, s.value);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}
