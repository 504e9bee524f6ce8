#include <gtest/gtest.h>

#include <cstring>

#include "testing/d3d8/pixel_device.h"
#include "vantor/FogPara.h"

namespace
{
float FogFloat(IDirect3DDevice8* d, D3DRENDERSTATETYPE s)
{
    DWORD v = 0;
    d->GetRenderState(s, &v);
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

DWORD FogState(IDirect3DDevice8* d, D3DRENDERSTATETYPE s)
{
    DWORD v = 0;
    d->GetRenderState(s, &v);
    return v;
}
}  // namespace

TEST(FogPara, ApplyFogSetsTheFogOfTheRange)
{
    kvtest::PixelDevice dev(8, 8);
    IDirect3DDevice8* d = dev.Device();
    SFogPara fog;
    fog.nFogType = SFogPara::FT_VERTEX;
    fog.bRangeFog = 0;
    fog.nFogMode = D3DFOG_LINEAR;
    fog.dwFogColor = 0xFF102030u;
    fog.fFogStart = 0.25f;
    fog.fFogEnd = 0.75f;
    fog.fFogDensity = 0.02f;
    ASSERT_EQ(fog.ApplyFog(d, 200.0f), S_OK);
    EXPECT_EQ(FogState(d, D3DRS_FOGENABLE), 1u);
    EXPECT_EQ(FogState(d, D3DRS_FOGCOLOR), 0xFF102030u);
    EXPECT_EQ(FogFloat(d, D3DRS_FOGSTART), 50.0f);
    EXPECT_EQ(FogFloat(d, D3DRS_FOGEND), 150.0f);
    EXPECT_EQ(FogFloat(d, D3DRS_FOGDENSITY), 0.02f);
    EXPECT_EQ(FogState(d, D3DRS_RANGEFOGENABLE), 0u);
    EXPECT_EQ(FogState(d, D3DRS_FOGVERTEXMODE), DWORD(D3DFOG_LINEAR));
    EXPECT_EQ(FogState(d, D3DRS_FOGTABLEMODE), DWORD(D3DFOG_NONE));

    // Pixel fog moves the mode to the table and turns vertex fog off.
    fog.nFogType = SFogPara::FT_PIXEL;
    fog.nFogMode = D3DFOG_EXP;
    fog.bRangeFog = 1;
    ASSERT_EQ(fog.ApplyFog(d, 100.0f), S_OK);
    EXPECT_EQ(FogState(d, D3DRS_FOGVERTEXMODE), DWORD(D3DFOG_NONE));
    EXPECT_EQ(FogState(d, D3DRS_FOGTABLEMODE), DWORD(D3DFOG_EXP));
    EXPECT_EQ(FogState(d, D3DRS_RANGEFOGENABLE), 1u);
    EXPECT_EQ(FogFloat(d, D3DRS_FOGEND), 75.0f);

    EXPECT_EQ(fog.ApplyFog(nullptr, 100.0f), D3DERR_INVALIDCALL);
}
