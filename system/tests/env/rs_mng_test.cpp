#include "system/env/RSMng.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "d3d8/D3DXMath.h"
#include "system/config/SystemConfig.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
// (stage, state): stage -1 is a render state. Texture -2 records a stage's texture cleared,
// -3 the world transform set to identity, -4 the vertex shader.
using RsKey = std::pair<int, DWORD>;
using RsMap = std::map<RsKey, DWORD>;

constexpr int kRsStages = 8;
constexpr DWORD kRsStates = 256;
constexpr DWORD kTssStates = 29;

DWORD RsPoison(DWORD r)
{
    return 0x5A000000u | r;
}
DWORD TssPoison(int s, DWORD t)
{
    return 0x6B000000u | (static_cast<DWORD>(s) << 8) | t;
}

struct RsExpect
{
    RsMap m;
    RsExpect& R(D3DRENDERSTATETYPE s, DWORD v)
    {
        m[{-1, s}] = v;
        return *this;
    }
    RsExpect& T(int st, D3DTEXTURESTAGESTATETYPE s, DWORD v)
    {
        m[{st, s}] = v;
        return *this;
    }
    RsExpect& Tex(int st)
    {
        m[{-2, static_cast<DWORD>(st)}] = 0;
        return *this;
    }
    RsExpect& Identity()
    {
        m[{-3, 0}] = 1;
        return *this;
    }
    RsExpect& Fvf(DWORD fvf)
    {
        m[{-4, 0}] = fvf;
        return *this;
    }
    // The option filters set by the tests: mip 1, min 2, mag 3.
    RsExpect& Filters(int st)
    {
        return T(st, D3DTSS_MIPFILTER, 1).T(st, D3DTSS_MINFILTER, 2).T(st, D3DTSS_MAGFILTER, 3);
    }
    RsExpect& Plain(int st) { return T(st, D3DTSS_TEXCOORDINDEX, 0).T(st, D3DTSS_TEXTURETRANSFORMFLAGS, 0); }
    RsExpect& Projected(int st)
    {
        return T(st, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION)
            .T(st, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    }
    RsExpect& Off(int from)
    {
        for (int s = from; s < kRsStages; ++s)
            T(s, D3DTSS_COLOROP, D3DTOP_DISABLE).T(s, D3DTSS_ALPHAOP, D3DTOP_DISABLE).Tex(s);
        return *this;
    }
    RsExpect& Blend()
    {
        return R(D3DRS_ALPHABLENDENABLE, TRUE)
            .R(D3DRS_BLENDOP, D3DBLENDOP_ADD)
            .R(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA)
            .R(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
    RsExpect& AlphaTest() { return R(D3DRS_ALPHATESTENABLE, TRUE).R(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL); }
    RsExpect& Op(int st, D3DTEXTURESTAGESTATETYPE op, DWORD v, D3DTEXTURESTAGESTATETYPE a1, DWORD v1)
    {
        return T(st, op, v).T(st, a1, v1);
    }
    RsExpect& Op(int st, D3DTEXTURESTAGESTATETYPE op, DWORD v, D3DTEXTURESTAGESTATETYPE a1, DWORD v1,
                 D3DTEXTURESTAGESTATETYPE a2, DWORD v2)
    {
        return T(st, op, v).T(st, a1, v1).T(st, a2, v2);
    }
    RsExpect& Depth(DWORD z, DWORD write, DWORD func)
    {
        return R(D3DRS_ZENABLE, z).R(D3DRS_ZWRITEENABLE, write).R(D3DRS_ZFUNC, func);
    }
};

class RSMngTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& g = g_CfgMirvane.m_Graphic;
        m_saved = g;
        g.r_Fog = 1;
        g.r_MipFilter = 1;
        g.r_MinFilter = 2;
        g.r_MagFilter = 3;
        g.r_ShadowLevel = 0;
        g.r_TerrainDetail = 1;
        m_texture = m_dev.SolidTexture(4, 0xFFFFFFFFu);
        ASSERT_EQ(m_rs.Initialize(m_dev.Device()), S_OK);
    }
    void TearDown() override
    {
        g_CfgMirvane.m_Graphic = m_saved;
        m_dev->SetTexture(0, nullptr);
        for (int s = 0; s < kRsStages; ++s) m_dev->SetTexture(static_cast<DWORD>(s), nullptr);
        if (m_texture) m_texture->Release();
    }

    void Poison()
    {
        IDirect3DDevice8* d = m_dev.Device();
        for (DWORD r = 1; r < kRsStates; ++r) d->SetRenderState(static_cast<D3DRENDERSTATETYPE>(r), RsPoison(r));
        for (int s = 0; s < kRsStages; ++s)
        {
            for (DWORD t = 1; t < kTssStates; ++t)
                d->SetTextureStageState(static_cast<DWORD>(s), static_cast<D3DTEXTURESTAGESTATETYPE>(t),
                                        TssPoison(s, t));
            d->SetTexture(static_cast<DWORD>(s), m_texture);
        }
        D3DXMATRIX scaled;
        D3DXMatrixScaling(&scaled, 2, 3, 4);
        d->SetTransform(D3DTS_WORLD, &scaled);
        d->SetVertexShader(0x142);
    }

    // What the preset changed on a poisoned device.
    RsMap Changes(int preset, int skip = 0)
    {
        Poison();
        m_rs.SetState(static_cast<ENUM_RS_STATE>(preset), skip);
        IDirect3DDevice8* d = m_dev.Device();
        RsMap out;
        for (DWORD r = 1; r < kRsStates; ++r)
        {
            DWORD v = 0;
            d->GetRenderState(static_cast<D3DRENDERSTATETYPE>(r), &v);
            if (v != RsPoison(r)) out[{-1, r}] = v;
        }
        for (int s = 0; s < kRsStages; ++s)
        {
            for (DWORD t = 1; t < kTssStates; ++t)
            {
                DWORD v = 0;
                d->GetTextureStageState(static_cast<DWORD>(s), static_cast<D3DTEXTURESTAGESTATETYPE>(t), &v);
                if (v != TssPoison(s, t)) out[{s, t}] = v;
            }
            IDirect3DBaseTexture8* tex = nullptr;
            d->GetTexture(static_cast<DWORD>(s), &tex);
            if (tex != m_texture) out[{-2, static_cast<DWORD>(s)}] = 0;
            if (tex) tex->Release();
        }
        D3DXMATRIX world;
        d->GetTransform(D3DTS_WORLD, &world);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        if (world == identity) out[{-3, 0}] = 1;
        DWORD fvf = 0;
        d->GetVertexShader(&fvf);
        if (fvf != 0x142) out[{-4, 0}] = fvf;
        return out;
    }

    kvtest::PixelDevice m_dev{4, 4};
    CRSMng m_rs;
    IDirect3DTexture8* m_texture = nullptr;
    SConfigGraphic m_saved;
};

RsExpect DefaultPreset()
{
    RsExpect e;
    e.Op(0, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTSS_COLORARG2, D3DTA_DIFFUSE)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE)
        .Plain(0)
        .Filters(0)
        .T(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP)
        .T(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP)
        .Off(1)
        .R(D3DRS_DITHERENABLE, FALSE)
        .Depth(TRUE, TRUE, D3DCMP_LESSEQUAL)
        .R(D3DRS_LIGHTING, FALSE)
        .R(D3DRS_VERTEXBLEND, D3DVBF_DISABLE)
        .R(D3DRS_FOGENABLE, FALSE)
        .Blend()
        .R(D3DRS_ALPHABLENDENABLE, FALSE)
        .R(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS)
        .R(D3DRS_ALPHATESTENABLE, FALSE);
    return e;
}

RsExpect UnitBlendPreset(bool effect)
{
    RsExpect e;
    e.R(D3DRS_FOGENABLE, 1)
        .R(D3DRS_ZENABLE, TRUE)
        .R(D3DRS_ZFUNC, D3DCMP_LESS)
        .R(D3DRS_ZWRITEENABLE, FALSE)
        .Blend()
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .R(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS)
        .R(D3DRS_ALPHAREF, 0)
        .Op(0, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTSS_COLORARG2, D3DTA_DIFFUSE)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE, D3DTSS_ALPHAARG1, D3DTA_TEXTURE, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE)
        .Plain(0)
        .Off(1)
        .T(0, D3DTSS_MINFILTER, 2)
        .T(0, D3DTSS_MAGFILTER, 3);
    if (effect)
        e.T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    else
        e.R(D3DRS_CULLMODE, D3DCULL_CCW);
    return e;
}

RsExpect WaterPreset(bool transparent, bool reflection)
{
    RsExpect e;
    e.R(D3DRS_FOGENABLE, 1)
        .Blend()
        .R(D3DRS_ALPHABLENDENABLE, transparent ? TRUE : FALSE)
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .Depth(TRUE, FALSE, D3DCMP_LESSEQUAL)
        .R(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu)
        .Op(0, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTSS_COLORARG2, D3DTA_TFACTOR)
        .Plain(0)
        .T(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP)
        .T(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP)
        .Filters(0);
    if (transparent)
        e.Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    else
        e.T(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    if (reflection)
        e.Op(1, D3DTSS_COLOROP, D3DTOP_ADD, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTSS_COLORARG2, D3DTA_CURRENT)
            .T(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
            .Plain(1)
            .T(1, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP)
            .T(1, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP)
            .Filters(1)
            .Off(2);
    else
        e.Off(1);
    return e;
}

RsExpect ScreenPreset()
{
    RsExpect e;
    e.R(D3DRS_FOGENABLE, FALSE)
        .R(D3DRS_ZENABLE, FALSE)
        .Blend()
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .R(D3DRS_ZFUNC, D3DCMP_LESSEQUAL)
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTSS_COLORARG2, D3DTA_DIFFUSE)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE)
        .Plain(0)
        .T(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP)
        .T(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP)
        .T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .T(0, D3DTSS_MINFILTER, D3DTEXF_POINT)
        .T(0, D3DTSS_MAGFILTER, D3DTEXF_POINT)
        .Off(1);
    return e;
}

TEST_F(RSMngTest, EveryPresetSetsExactlyItsStates)
{
    CSkyPlane sky;
    sky.SetUnitLightColor(0xFF112233u);
    sky.SetTerrainLightColor(0xFF445566u);
    std::map<int, RsExpect> presets;
    presets[0] = DefaultPreset();
    presets[1]
        .R(D3DRS_FOGENABLE, FALSE)
        .Depth(FALSE, FALSE, D3DCMP_LESSEQUAL)
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TEXTURE)
        .T(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .Plain(0)
        .Plain(1)
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .R(D3DRS_ALPHABLENDENABLE, FALSE)
        .Filters(0)
        .Filters(1)
        .T(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP)
        .T(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP)
        .T(1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP)
        .T(1, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP)
        .Off(1);
    presets[3]
        .Op(0, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTSS_COLORARG2, D3DTA_DIFFUSE)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE)
        .Plain(0)
        .Blend()
        .Depth(TRUE, FALSE, D3DCMP_LESS)
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .R(D3DRS_FOGENABLE, 1)
        .R(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS)
        .R(D3DRS_ALPHAREF, 0)
        .Off(1)
        .Filters(0);
    presets[4]
        .R(D3DRS_FOGENABLE, FALSE)
        .Depth(TRUE, TRUE, D3DCMP_LESSEQUAL)
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .R(D3DRS_ALPHABLENDENABLE, FALSE)
        .Identity()
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TFACTOR)
        .T(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .Plain(0)
        .T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .T(0, D3DTSS_MINFILTER, D3DTEXF_POINT)
        .T(0, D3DTSS_MAGFILTER, D3DTEXF_POINT)
        .Tex(0)
        .Off(1);
    presets[5]
        .R(D3DRS_FOGENABLE, FALSE)
        .Depth(TRUE, TRUE, D3DCMP_LESS)
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .R(D3DRS_ALPHABLENDENABLE, TRUE)
        .Identity()
        .Fvf(D3DFVF_XYZ)
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TFACTOR)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2, D3DTSS_ALPHAARG1, D3DTA_TEXTURE)
        .Plain(0)
        .T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .T(0, D3DTSS_MINFILTER, 2)
        .T(0, D3DTSS_MAGFILTER, 3)
        .Off(1);
    presets[6]
        .R(D3DRS_FOGENABLE, 1)
        .Depth(TRUE, TRUE, D3DCMP_LESS)
        .R(D3DRS_ALPHABLENDENABLE, FALSE)
        .R(D3DRS_CULLMODE, D3DCULL_CCW)
        .AlphaTest()
        .R(D3DRS_ALPHAREF, 0x80)
        .Op(0, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTSS_COLORARG2, D3DTA_DIFFUSE)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2, D3DTSS_ALPHAARG1, D3DTA_TFACTOR, D3DTSS_ALPHAARG2, D3DTA_TEXTURE)
        .Plain(0)
        .Op(1, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTSS_COLORARG1, D3DTA_CURRENT, D3DTSS_COLORARG2, D3DTA_TFACTOR)
        .T(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .R(D3DRS_TEXTUREFACTOR, 0xFF112233u)
        .Off(2)
        .Filters(0);
    presets[7] = UnitBlendPreset(false);
    presets[8] = UnitBlendPreset(true);
    presets[9]
        .R(D3DRS_FOGENABLE, 1)
        .Depth(TRUE, TRUE, D3DCMP_LESS)
        .Blend()
        .AlphaTest()
        .R(D3DRS_ALPHAREF, 0x80)
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TFACTOR, D3DTSS_COLORARG2, D3DTA_DIFFUSE)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE)
        .Plain(0)
        .T(1, D3DTSS_COLOROP, D3DTOP_DISABLE)
        .T(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .T(0, D3DTSS_MINFILTER, 2)
        .T(0, D3DTSS_MAGFILTER, 3);
    presets[10]
        .R(D3DRS_ALPHABLENDENABLE, FALSE)
        .AlphaTest()
        .R(D3DRS_ZENABLE, FALSE)
        .R(D3DRS_ZWRITEENABLE, FALSE)
        .R(D3DRS_ALPHAREF, 0x80)
        .T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .T(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR)
        .T(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR)
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TFACTOR)
        .T(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .Off(1)
        .R(D3DRS_FOGENABLE, FALSE);
    presets[11]
        .R(D3DRS_ALPHABLENDENABLE, FALSE)
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .R(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL)
        .R(D3DRS_ALPHAREF, 0x80)
        .T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .T(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR)
        .T(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR)
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TFACTOR)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, D3DTSS_ALPHAARG1, D3DTA_TFACTOR)
        .R(D3DRS_TEXTUREFACTOR, 0x007D7D7Du)
        .R(D3DRS_FOGENABLE, FALSE)
        .R(D3DRS_ZENABLE, FALSE)
        .R(D3DRS_ZWRITEENABLE, FALSE)
        .Off(1);
    presets[12]
        .Depth(TRUE, FALSE, D3DCMP_LESSEQUAL)
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .Projected(0)
        .R(D3DRS_ALPHABLENDENABLE, TRUE)
        .R(D3DRS_BLENDOP, D3DBLENDOP_ADD)
        .R(D3DRS_SRCBLEND, D3DBLEND_ZERO)
        .R(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR)
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TEXTURE)
        .T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .T(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR)
        .T(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR)
        .T(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .T(0, D3DTSS_ADDRESSU, D3DTADDRESS_BORDER)
        .T(0, D3DTSS_ADDRESSV, D3DTADDRESS_BORDER)
        .T(0, D3DTSS_BORDERCOLOR, 0xFFFFFFFFu)
        .Off(1)
        .R(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    presets[13] = WaterPreset(false, false);
    presets[14] = WaterPreset(true, false);
    presets[15] = WaterPreset(false, true);
    presets[16] = WaterPreset(true, true);
    presets[17] = ScreenPreset();
    presets[18] = ScreenPreset();
    // Terrain without a current scene: the detail stage on stage 1 (no capability test).
    presets[2]
        .R(D3DRS_FOGENABLE, 1)
        .Depth(TRUE, TRUE, D3DCMP_LESSEQUAL)
        .R(D3DRS_ALPHATESTENABLE, FALSE)
        .R(D3DRS_ALPHABLENDENABLE, FALSE)
        .R(D3DRS_TEXTUREFACTOR, 0xFF445566u)
        .Off(3)
        .Op(0, D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTSS_COLORARG2, D3DTA_TFACTOR)
        .T(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .Plain(0)
        .Filters(0)
        .Op(1, D3DTSS_COLOROP, D3DTOP_ADDSIGNED, D3DTSS_COLORARG1, D3DTA_CURRENT, D3DTSS_COLORARG2, D3DTA_TEXTURE)
        .Projected(1)
        .T(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .T(1, D3DTSS_MIPFILTER, D3DTEXF_LINEAR)
        .T(1, D3DTSS_MINFILTER, D3DTEXF_LINEAR)
        .T(1, D3DTSS_MAGFILTER, D3DTEXF_LINEAR)
        .T(1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP)
        .T(1, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP)
        .T(2, D3DTSS_COLOROP, D3DTOP_DISABLE)
        .T(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
        .T(2, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .Tex(2);
    for (const auto& [preset, expect] : presets)
    {
        EXPECT_EQ(Changes(preset), expect.m) << "preset " << preset;
        EXPECT_EQ(m_rs.GetState(), preset);
    }
    // Everything outside 1-18 is the reset preset, recorded as asked.
    for (const int outside : {-1, 19, 25})
    {
        EXPECT_EQ(Changes(outside, 1), presets[0].m) << outside;
        EXPECT_EQ(m_rs.GetState(), outside);
    }
    EXPECT_EQ(Changes(0, 1), presets[0].m);  // -> 25 -> 0 is not skipped
}

TEST_F(RSMngTest, SecondRequestForTheCurrentPresetIsSkippedOnlyWhenAsked)
{
    m_rs.SetState(RS_STATE_UNIT, 1);
    EXPECT_TRUE(Changes(RS_STATE_UNIT, 1).empty());
    EXPECT_FALSE(Changes(RS_STATE_UNIT, 0).empty());
    EXPECT_FALSE(Changes(RS_STATE_UI, 1).empty());
}

TEST_F(RSMngTest, PresetsFollowCapabilitiesOptionsSkyAndScene)
{
    auto& g = g_CfgMirvane.m_Graphic;
    D3DCAPS8& caps = *m_rs.GetD3DCaps();
    const std::pair<int, DWORD> alphaTest{-1, D3DRS_ALPHATESTENABLE};
    const std::pair<int, DWORD> alphaRef{-1, D3DRS_ALPHAREF};
    const std::pair<int, DWORD> factor{-1, D3DRS_TEXTUREFACTOR};

    // No sky: the unit and terrain factors are white.
    EXPECT_EQ(Changes(RS_STATE_UNIT)[factor], 0xFFFFFFFFu);
    EXPECT_EQ(Changes(RS_STATE_TERRAIN)[factor], 0xFFFFFFFFu);

    // Without GREATEREQUAL the unit preset leaves the alpha test alone but still sets the
    // reference; the checker sets neither.
    caps.AlphaCmpCaps &= ~D3DPCMPCAPS_GREATEREQUAL;
    RsMap unit = Changes(RS_STATE_UNIT);
    EXPECT_EQ(unit.count(alphaTest), 0u);
    EXPECT_EQ(unit.count({-1, D3DRS_ALPHAFUNC}), 0u);
    EXPECT_EQ(unit[alphaRef], 0x80u);
    RsMap checker = Changes(RS_STATE_CHECKER_3D);
    EXPECT_EQ(checker[alphaTest], DWORD(FALSE));
    EXPECT_EQ(checker.count(alphaRef), 0u);

    // Shadow receive without border addressing clamps; blob shadows blend black.
    caps.TextureAddressCaps &= ~D3DPTADDRESSCAPS_BORDER;
    RsMap receive = Changes(RS_STATE_SHADOW_RECEIVE);
    EXPECT_EQ((receive[{0, D3DTSS_ADDRESSU}]), DWORD(D3DTADDRESS_CLAMP));
    EXPECT_EQ((receive.count({0, D3DTSS_BORDERCOLOR})), 0u);
    g.r_ShadowLevel = 1;
    RsExpect blob;
    blob.Depth(TRUE, FALSE, D3DCMP_LESSEQUAL)
        .Blend()
        .Op(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1, D3DTSS_COLORARG1, D3DTA_TFACTOR)
        .Op(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE)
        .T(0, D3DTSS_MIPFILTER, D3DTEXF_NONE)
        .T(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR)
        .T(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR)
        .R(D3DRS_TEXTUREFACTOR, 0xFF000000u);
    EXPECT_EQ(Changes(RS_STATE_SHADOW_RECEIVE), blob.m);
    RsExpect castOff;
    castOff.Off(1);
    EXPECT_EQ(Changes(RS_STATE_SHADOW_CAST), castOff.m);

    // Terrain with shadows and a scene: light stage 1; detail on stage 2 only with three
    // textures and ADDSIGNED.
    CSceneMng sceneMng;
    CGameMap map;
    ASSERT_EQ(map.BuildBlank(1, nullptr), S_OK);
    CScene scene;
    scene.SetIdentity(1, &map);
    ASSERT_EQ(sceneMng.Build(1), S_OK);
    ASSERT_EQ(sceneMng.SetScene(0, &scene), S_OK);
    sceneMng.SetCurrentSceneIndex(0);
    g.r_ShadowLevel = 2;
    caps.MaxSimultaneousTextures = 3;
    caps.TextureOpCaps |= D3DTEXOPCAPS_ADDSIGNED;
    RsMap terrain = Changes(RS_STATE_TERRAIN);
    EXPECT_EQ((terrain[{1, D3DTSS_COLOROP}]), DWORD(D3DTOP_MODULATE));
    EXPECT_EQ((terrain[{1, D3DTSS_MIPFILTER}]), DWORD(D3DTEXF_NONE));
    EXPECT_EQ((terrain[{1, D3DTSS_ADDRESSU}]), DWORD(D3DTADDRESS_CLAMP));
    EXPECT_EQ((terrain[{1, D3DTSS_TEXCOORDINDEX}]), D3DTSS_TCI_CAMERASPACEPOSITION);
    EXPECT_EQ((terrain[{2, D3DTSS_COLOROP}]), DWORD(D3DTOP_ADDSIGNED));
    EXPECT_EQ((terrain.count({-2, 2})), 0u);  // the caller's detail texture stays
    for (const auto& [textures, opCaps] : {std::pair{2u, D3DTEXOPCAPS_ADDSIGNED}, std::pair{3u, 0u}})
    {
        caps.MaxSimultaneousTextures = textures;
        caps.TextureOpCaps = opCaps;
        EXPECT_EQ((Changes(RS_STATE_TERRAIN)[{2, D3DTSS_COLOROP}]), DWORD(D3DTOP_DISABLE)) << textures;
    }
    g.r_TerrainDetail = 0;
    g.r_ShadowLevel = 0;
    terrain = Changes(RS_STATE_TERRAIN);
    EXPECT_EQ((terrain[{1, D3DTSS_COLOROP}]), DWORD(D3DTOP_DISABLE));
    EXPECT_EQ((terrain[{2, D3DTSS_COLOROP}]), DWORD(D3DTOP_DISABLE));
    sceneMng.SetCurrentSceneIndex(CSceneMng::kNoScene);
}

TEST(RSMng, LastConstructedIsRegisteredUntilDestroyed)
{
    {
        CRSMng first;
        CRSMng second;
        EXPECT_EQ(CRSMng::GetRSMng(), &second);
    }
    EXPECT_EQ(CRSMng::GetRSMng(), nullptr);
}
}  // namespace
