#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "d3d8/D3D8.h"
#include "d3d8/D3D8Shader.h"
#include "d3d8/D3DXShader.h"
#include "testing/d3d8/pixel_device.h"

using kvtest::ColorNear;
using kvtest::PixelDevice;

namespace
{
// Creates the shader of the text on the device; 0 when it could not be made.
DWORD MakeShader(IDirect3DDevice8* dev, const std::string& text)
{
    ID3DXBuffer* code = nullptr;
    if (D3DXAssembleShader(text.data(), static_cast<UINT>(text.size()), 0, nullptr, &code, nullptr) != S_OK) return 0;
    DWORD handle = 0;
    HRESULT hr = dev->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), &handle);
    code->Release();
    return hr == D3D_OK ? handle : 0;
}

// Four textures of one colour each on stages 0-3 (texture coordinate set 0 for all).
struct Stages
{
    IDirect3DTexture8* tex[4] = {};
    Stages(const PixelDevice& dev, const D3DCOLOR (&colors)[4])
    {
        for (DWORD s = 0; s < 4; ++s)
        {
            tex[s] = dev.SolidTexture(4, colors[s]);
            dev->SetTexture(s, tex[s]);
            dev->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, 0);
        }
    }
    ~Stages()
    {
        for (auto* t : tex)
            if (t) t->Release();
    }
};
}  // namespace

TEST(D3D8PixelShader, EachInstructionShadesThePicture)
{
    const struct
    {
        const char* text;
        float c0[4];
        D3DCOLOR vertex;
        D3DCOLOR expected;
    } cases[] = {
        // t0 x c0 + t0: a brightening by half.
        {"ps.1.1\ntex t0\nmad r0, t0, c0, t0\n", {0.5f, 0.5f, 0.5f, 1.0f}, 0xFFFFFFFF, 0xFF603000},
        // c0.w x c0 + (1 - c0.w) x t0.
        {"ps.1.1\ntex t0\nlrp r0,c0.w,c0,t0\n", {1.0f, 0.0f, 0.0f, 0.25f}, 0xFFFFFFFF, 0xCF701800},
        {"ps.1.1\ndef c0, 0.6, 0.6, 0.6, 0.6\ntex t0\nmul r0, t0, t0\nmul r0, r0, t0\nmul r0, r0, c0\n",
         {},
         0xFFFFFFFF,
         0x99020000},
        {"ps.1.1\ntex t0\nmov r0, t0\n", {}, 0xFFFFFFFF, 0xFF402000},
        // Diffuse colour and a negated source.
        {"ps.1.1\nmov r0, v0\n", {}, 0xFF336699, 0xFF336699},
        {"ps.1.1\nmad r0, -c0, c0, v0\n", {0.5f, 0.5f, 0.5f, 0.0f}, 0xFFFFFFFF, 0xFFBFBFBF},
        // The co-issued alpha reads r0 as it was before the pair.
        {"ps.1.1\ndef c1, 0.2, 0.2, 0.2, 0.2\nmov r0, c1\nmov r0.xyz, c0\n+ mov r0.w, r0.x\n",
         {1.0f, 0.0f, 0.0f, 1.0f},
         0xFFFFFFFF,
         0x33FF0000},
        // Results hold -1 to 1 between instructions: 0.8 x 0.8 + 0.8 is 1 before the halving.
        {"ps.1.1\ndef c1, 0.5, 0.5, 0.5, 0.5\nmad r0, c0, c0, c0\nmul r0, r0, c1\n",
         {0.8f, 0.8f, 0.8f, 0.8f},
         0xFFFFFFFF,
         0x80808080},
        // Constants beyond 1 are read as 1.
        {"ps.1.1\nlrp r0, c0.w, c0, v0\n", {0.0f, 0.0f, 4.0f, 9.0f}, 0xFFFFFFFF, 0xFF0000FF},
        // Four taps, colour masks and a co-issued alpha.
        {"ps.1.1\ndef c0, 0.3, 0.3, 0.3, 0\ndef c1, 0.1, 0.1, 0.1, 0\ndef c2, 0.4, 0.4, 0.4, 0\n"
         "def c3, 0.25, 0.25, 0.25, 1\ntex t0\ntex t1\ntex t2\ntex t3\nmul r0.xyz, t1, c0\nmad r0.xyz, t0, c1, r0\n"
         "mad r0.xyz, t2, c2, r0\nmad r0.xyz, t3, c3, r0\n+ mov r0.w, c3.w\n",
         {},
         0xFFFFFFFF,
         0xFF565656},
    };
    for (const auto& c : cases)
    {
        PixelDevice dev(8, 8);
        DWORD ps = MakeShader(dev.Device(), c.text);
        ASSERT_NE(ps, 0u) << c.text;
        // Stage 0 0xFF402000 (the taps: 0x40 grey on 0, 2 and 3, 0x80 on 1).
        bool blur = std::string(c.text).find("tex t3") != std::string::npos;
        const D3DCOLOR colors[4] = {blur ? 0xFF404040u : 0xFF402000u, blur ? 0xFF808080u : 0u, blur ? 0xFF404040u : 0u,
                                    blur ? 0xFF404040u : 0u};
        Stages stages(dev, colors);
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        ASSERT_EQ(dev->SetPixelShaderConstant(0, c.c0, 1), D3D_OK);
        ASSERT_EQ(dev->SetPixelShader(ps), D3D_OK);
        ASSERT_EQ(dev.DrawRect(0, 0, 8, 8, c.vertex), D3D_OK);
        EXPECT_TRUE(ColorNear(dev.Pixel(4, 4), c.expected, 3)) << c.text;
    }
}

TEST(D3D8PixelShader, HandlesConstantsAndDeletion)
{
    PixelDevice dev(8, 8);
    DWORD ps = MakeShader(dev.Device(), "ps.1.1\nmov r0, c7\n");
    DWORD other = MakeShader(dev.Device(), "ps.1.1\nmov r0, v0\n");
    ASSERT_NE(ps, 0u);
    ASSERT_NE(other, ps);
    const float c[8][4] = {{}, {}, {}, {}, {}, {}, {}, {0.0f, 1.0f, 0.0f, 1.0f}};
    EXPECT_EQ(dev->SetPixelShaderConstant(0, c, 9), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->SetPixelShaderConstant(8, c, 1), D3DERR_INVALIDCALL);
    ASSERT_EQ(dev->SetPixelShaderConstant(0, c, 8), D3D_OK);
    float back[4] = {};
    ASSERT_EQ(dev->GetPixelShaderConstant(7, back, 1), D3D_OK);
    EXPECT_EQ(back[1], 1.0f);
    EXPECT_EQ(dev->SetPixelShader(ps + other + 1), D3DERR_INVALIDCALL);
    ASSERT_EQ(dev->SetPixelShader(ps), D3D_OK);
    dev.DrawRect(0, 0, 8, 8, 0xFFFF0000u);
    EXPECT_TRUE(ColorNear(dev.Pixel(1, 1), 0xFF00FF00u, 1));
    // Deleting the current shader goes back to the fixed-function pipeline.
    ASSERT_EQ(dev->DeletePixelShader(ps), D3D_OK);
    DWORD now = 1;
    dev->GetPixelShader(&now);
    EXPECT_EQ(now, 0u);
    EXPECT_EQ(dev->DeletePixelShader(ps), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->SetPixelShader(ps), D3DERR_INVALIDCALL);
    dev.DrawRect(0, 0, 8, 8, 0xFFFF0000u);
    EXPECT_TRUE(ColorNear(dev.Pixel(1, 1), 0xFFFF0000u, 1));
    EXPECT_EQ(dev->SetPixelShader(other), D3D_OK);
}

TEST(D3D8PixelShader, CreationRefusesBadTokensAndDevicesWithoutVersion11)
{
    PixelDevice dev(4, 4);
    D3DCAPS8 caps{};
    dev->GetDeviceCaps(&caps);
    EXPECT_EQ(caps.PixelShaderVersion, D3DPS_VERSION_1_1);
    const DWORD mov = 0x01, r0 = 0x800F0000u, t0 = 0xB0E40000u;
    std::vector<std::vector<DWORD>> bad = {
        {0xFFFE0101u, mov, r0, t0, 0xFFFF},           // a vertex shader version
        {0xFFFF0200u, mov, r0, t0, 0xFFFF},           // a later version
        {0xFFFF0101u, 0x02, r0, t0, t0, 0xFFFF},      // an instruction it does not run
        {0xFFFF0101u, mov, 0x800F0002u, t0, 0xFFFF},  // r2
        {0xFFFF0101u, mov, r0, 0xA0E40008u, 0xFFFF},  // c8
        {0xFFFF0101u, mov, r0, 0x30E40000u, 0xFFFF},  // no parameter bit
        {0xFFFF0101u, mov, 0x800F0000u & ~0x000F0000u, t0, 0xFFFF},
        {0xFFFF0101u, 0x42, 0x800F0000u, 0xFFFF},    // tex into r0
        {0xFFFF0101u, 0x40000001u, r0, t0, 0xFFFF},  // co-issued without a first
    };
    std::vector<DWORD> endless(2000, 0);  // nops without an end
    endless[0] = 0xFFFF0101u;
    bad.push_back(endless);
    for (const auto& tokens : bad)
    {
        DWORD h = 7;
        EXPECT_EQ(dev->CreatePixelShader(tokens.data(), &h), D3DERR_INVALIDCALL) << std::hex << tokens[1];
        EXPECT_EQ(h, 7u);
    }
    const DWORD good[] = {0xFFFF0101u, mov, r0, t0, 0xFFFF};
    DWORD h = 0;
    EXPECT_EQ(dev->CreatePixelShader(good, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->CreatePixelShader(good, &h), D3D_OK);
    caps.PixelShaderVersion = D3DPS_VERSION_1_0;
    D3D8Test_SetCaps(caps);
    EXPECT_EQ(dev->CreatePixelShader(good, &h), D3DERR_INVALIDCALL);
    D3D8Test_ResetCaps();
}
