#include <gtest/gtest.h>

#include <cstring>

#include "d3d8/D3D8.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
DWORD DeviceStateFloatBits(float f)
{
    DWORD d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}
}  // namespace

TEST(D3D8DeviceState, UnsetStatesReadDirect3DDefaults)
{
    kvtest::PixelDevice dev(8, 8);
    struct Case
    {
        D3DRENDERSTATETYPE state;
        DWORD value;
    };
    const Case render[] = {
        {D3DRS_ZENABLE, D3DZB_TRUE},
        {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRS_ZWRITEENABLE, TRUE},
        {D3DRS_ALPHATESTENABLE, FALSE},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRS_ALPHABLENDENABLE, FALSE},
        {D3DRS_FOGENABLE, FALSE},
        {D3DRS_FOGEND, DeviceStateFloatBits(1.0f)},
        {D3DRS_FOGDENSITY, DeviceStateFloatBits(1.0f)},
        {D3DRS_STENCILMASK, 0xFFFFFFFFu},
        {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
        {D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
        {D3DRS_LIGHTING, TRUE},
        {D3DRS_AMBIENT, 0},
        {D3DRS_COLORVERTEX, TRUE},
        {D3DRS_LOCALVIEWER, TRUE},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
        {D3DRS_CLIPPING, TRUE},
        {D3DRS_COLORWRITEENABLE, 0xF},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD},
        {D3DRS_POINTSIZE_MAX, DeviceStateFloatBits(64.0f)},
    };
    for (const Case& c : render)
    {
        DWORD v = 0xDEADBEEF;
        EXPECT_EQ(dev->GetRenderState(c.state, &v), D3D_OK);
        EXPECT_EQ(v, c.value) << "render state " << c.state;
    }
    struct StageCase
    {
        DWORD stage;
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
    };
    const StageCase stages[] = {
        {0, D3DTSS_COLOROP, D3DTOP_MODULATE},   {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
        {7, D3DTSS_COLOROP, D3DTOP_DISABLE},    {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
        {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},    {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {0, D3DTSS_COLORARG2, D3DTA_CURRENT},   {3, D3DTSS_TEXCOORDINDEX, 3},
        {2, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP}, {2, D3DTSS_MAGFILTER, D3DTEXF_POINT},
        {2, D3DTSS_MIPFILTER, D3DTEXF_NONE},    {5, D3DTSS_MAXANISOTROPY, 1},
        {4, D3DTSS_RESULTARG, D3DTA_CURRENT},
    };
    for (const StageCase& c : stages)
    {
        DWORD v = 0xDEADBEEF;
        EXPECT_EQ(dev->GetTextureStageState(c.stage, c.type, &v), D3D_OK);
        EXPECT_EQ(v, c.value) << "stage " << c.stage << " state " << c.type;
    }
    D3DMATRIX m;
    for (D3DTRANSFORMSTATETYPE t : {D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_TEXTURE7, D3DTS_WORLD, D3DTS_WORLDMATRIX(255)})
    {
        ASSERT_EQ(dev->GetTransform(t, &m), D3D_OK);
        EXPECT_EQ(m._11, 1.0f);
        EXPECT_EQ(m._44, 1.0f);
        EXPECT_EQ(m._12, 0.0f);
    }
    D3DVIEWPORT8 vp;
    dev->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 8u);
    EXPECT_EQ(vp.MaxZ, 1.0f);
}

TEST(D3D8DeviceState, WrittenStatesReadBackExactly)
{
    kvtest::PixelDevice dev(8, 8);
    ASSERT_EQ(dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_LERP), D3D_OK);
    DWORD v = 0;
    dev->GetTextureStageState(1, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, 26u);
    dev->SetRenderState(D3DRS_FOGSTART, DeviceStateFloatBits(10.5f));
    dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80FFFFFFu);
    dev->GetRenderState(D3DRS_FOGSTART, &v);
    EXPECT_EQ(v, DeviceStateFloatBits(10.5f));
    dev->GetRenderState(D3DRS_TEXTUREFACTOR, &v);
    EXPECT_EQ(v, 0x80FFFFFFu);

    D3DMATRIX world{}, back{};
    for (int i = 0; i < 16; ++i) world.m[i / 4][i % 4] = static_cast<float>(i) * 0.5f - 3.0f;
    ASSERT_EQ(dev->SetTransform(D3DTS_WORLDMATRIX(37), &world), D3D_OK);
    dev->GetTransform(D3DTS_WORLDMATRIX(37), &back);
    EXPECT_EQ(std::memcmp(&world, &back, sizeof world), 0);
    dev->MultiplyTransform(D3DTS_TEXTURE2, &world);
    dev->GetTransform(D3DTS_TEXTURE2, &back);
    EXPECT_EQ(std::memcmp(&world, &back, sizeof world), 0);

    D3DMATERIAL8 mat{{1, 0.5f, 0.25f, 1}, {0.1f, 0.2f, 0.3f, 0.4f}, {0, 0, 0, 0}, {0.9f, 0.8f, 0.7f, 0.6f}, 12.0f};
    D3DMATERIAL8 matBack{};
    dev->SetMaterial(&mat);
    dev->GetMaterial(&matBack);
    EXPECT_EQ(std::memcmp(&mat, &matBack, sizeof mat), 0);

    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_SPOT;
    light.Diffuse = {1, 1, 0, 1};
    light.Range = 100;
    light.Phi = 1.0f;
    D3DLIGHT8 lightBack{};
    ASSERT_EQ(dev->SetLight(9, &light), D3D_OK);
    dev->GetLight(9, &lightBack);
    EXPECT_EQ(std::memcmp(&light, &lightBack, sizeof light), 0);
    BOOL on = TRUE;
    dev->GetLightEnable(9, &on);
    EXPECT_EQ(on, FALSE);
    dev->LightEnable(9, TRUE);
    dev->GetLightEnable(9, &on);
    EXPECT_EQ(on, TRUE);
    // Enabling a light never set gives the default directional light.
    dev->LightEnable(3, TRUE);
    ASSERT_EQ(dev->GetLight(3, &lightBack), D3D_OK);
    EXPECT_EQ(lightBack.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(lightBack.Direction.z, 1.0f);

    D3DVIEWPORT8 vp{1, 2, 4, 5, 0.25f, 0.75f}, vpBack{};
    ASSERT_EQ(dev->SetViewport(&vp), D3D_OK);
    dev->GetViewport(&vpBack);
    EXPECT_EQ(std::memcmp(&vp, &vpBack, sizeof vp), 0);
    ASSERT_EQ(dev->SetVertexShader(0x102), D3D_OK);
    dev->GetVertexShader(&v);
    EXPECT_EQ(v, 0x102u);
}

TEST(D3D8DeviceState, BadArgumentsAnswerInvalidCall)
{
    kvtest::PixelDevice dev(8, 8);
    IDirect3DTexture8* tex = nullptr;
    EXPECT_EQ(dev->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->CreateTexture(4097, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->CreateTexture(4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->CreateTexture(4, 4, 1, 0, D3DFMT_D16, D3DPOOL_MANAGED, &tex), D3DERR_INVALIDCALL);
    EXPECT_EQ(tex, nullptr);
    ASSERT_EQ(dev->CreateTexture(4, 4, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &tex), D3D_OK);
    EXPECT_EQ(tex->GetLevelCount(), 3u);
    D3DLOCKED_RECT lr;
    EXPECT_EQ(tex->LockRect(3, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(tex->LockRect(1, &lr, nullptr, 0), D3D_OK);
    EXPECT_EQ(lr.Pitch, 4);
    EXPECT_EQ(tex->LockRect(1, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    tex->UnlockRect(1);
    RECT outside{1, 1, 5, 2};
    EXPECT_EQ(tex->LockRect(0, &lr, &outside, 0), D3DERR_INVALIDCALL);
    tex->Release();

    EXPECT_EQ(dev->SetVertexShader(0x2002), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->SetVertexShader(0x902), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->SetVertexShader(0x1), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->SetVertexShader(0x004 | 0x010), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->SetPixelShader(1), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->SetTextureStageState(8, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);

    IDirect3DVertexBuffer8* vb = nullptr;
    ASSERT_EQ(dev->CreateVertexBuffer(3 * 20, 0, 0x102, D3DPOOL_MANAGED, &vb), D3D_OK);
    dev->SetVertexShader(0x102);
    dev->SetStreamSource(0, vb, 20);
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(9), 0, 1), D3DERR_INVALIDCALL);
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(dev->CreateIndexBuffer(6, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
    BYTE* p = nullptr;
    ib->Lock(0, 0, &p, 0);
    const uint16_t idx[3] = {0, 1, 7};
    std::memcpy(p, idx, sizeof idx);
    ib->Unlock();
    dev->SetIndices(ib, 0);
    // An index past the vertex buffer is refused before anything is drawn.
    EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 1, 1), D3DERR_INVALIDCALL);
    const uint16_t upIdx[3] = {0, 1, 5};
    const float verts[3 * 5] = {};
    EXPECT_EQ(dev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, upIdx, D3DFMT_INDEX16, verts, 20),
              D3DERR_INVALIDCALL);
    BYTE* q = nullptr;
    EXPECT_EQ(vb->Lock(50, 20, &q, 0), D3DERR_INVALIDCALL);
    ib->Release();
    vb->Release();
}

TEST(D3D8DeviceState, CapsAreSettableByTests)
{
    kvtest::PixelDevice dev(8, 8);
    D3DCAPS8 caps{};
    ASSERT_EQ(dev->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_TRUE(caps.TextureOpCaps & (1u << 24));
    EXPECT_TRUE(caps.TextureOpCaps & (1u << 25));
    EXPECT_EQ(caps.PixelShaderVersion, 0xFFFF0101u);
    EXPECT_EQ(caps.MaxTextureBlendStages, 8u);
    caps.TextureOpCaps &= ~(1u << 25);
    caps.MaxSimultaneousTextures = 2;
    caps.MaxPixelShaderValue = 8.0f;
    D3D8Test_SetCaps(caps);
    D3DCAPS8 now{};
    dev->GetDeviceCaps(&now);
    EXPECT_EQ(std::memcmp(&now, &caps, sizeof caps), 0);
    IDirect3D8* d3d = nullptr;
    dev->GetDirect3D(&d3d);
    d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &now);
    EXPECT_EQ(now.MaxSimultaneousTextures, 2u);
    d3d->Release();
    D3D8Test_ResetCaps();
    dev->GetDeviceCaps(&now);
    EXPECT_TRUE(now.TextureOpCaps & (1u << 25));
}

TEST(D3D8DeviceState, RepeatedStateSetsMakeNoGlCall)
{
    kvtest::PixelDevice dev(8, 8);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    dev.DrawRect(0, 0, 8, 8, 0xFF00FF00);
    // States reach GL when a draw applies them: a draw after sets that change nothing costs
    // no more than a bare draw.
    uint64_t before = D3D8Test_GlCallCount(dev.Device());
    dev.DrawRect(0, 0, 8, 8, 0xFF00FF00);
    const uint64_t bareDraw = D3D8Test_GlCallCount(dev.Device()) - before;
    for (int i = 0; i < 10; ++i)
    {
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        D3DMATRIX id{};
        id._11 = id._22 = id._33 = id._44 = 1.0f;
        dev->SetTransform(D3DTS_WORLD, &id);
    }
    before = D3D8Test_GlCallCount(dev.Device());
    dev.DrawRect(0, 0, 8, 8, 0xFF00FF00);
    EXPECT_LE(D3D8Test_GlCallCount(dev.Device()) - before, bareDraw);
}

// The gamma ramp is device state: identity at creation, read back as set with its flags.
TEST(D3D8DeviceState, GammaRampIsKeptAndReadBack)
{
    kvtest::PixelDevice dev(8, 8);
    D3DGAMMARAMP ramp{};
    dev->GetGammaRamp(&ramp);
    EXPECT_EQ(0, ramp.red[0]);
    EXPECT_EQ(257 * 128, ramp.green[128]);
    EXPECT_EQ(65535, ramp.blue[255]);
    ramp.red[10] = 1234;
    dev->SetGammaRamp(D3DSGR_CALIBRATE, &ramp);
    D3DGAMMARAMP back{};
    dev->GetGammaRamp(&back);
    EXPECT_EQ(1234, back.red[10]);
    EXPECT_EQ(D3DSGR_CALIBRATE, dev->GetGammaRampFlags());
    dev->SetGammaRamp(0, nullptr);  // ignored
    EXPECT_EQ(D3DSGR_CALIBRATE, dev->GetGammaRampFlags());
}
