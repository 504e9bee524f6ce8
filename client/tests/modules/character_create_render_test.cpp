#include <gtest/gtest.h>

#include <vector>

#include "client/hud/system/NUISoftKeyboard.h"
#include "client/modules/CharacterCreate.h"
#include "d3d8/D3D8.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/Soldier.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/core/MainMenuData.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
// A model of one horizontal square, 1 x 1, at height 0.6 over its feet, in a solid colour
// (a white texture times the vertex colour).
class SquareFigure : public CSoldier
{
public:
    explicit SquareFigure(IDirect3DTexture8* texture) : m_pTexture(texture) {}
    HRESULT RenderForUI(IDirect3DDevice8* device, const D3DXMATRIX* matrix, int) override
    {
        struct Vertex
        {
            float x, y, z;
            D3DCOLOR color;
            float u, v;
        };
        const D3DCOLOR c = D3DCOLOR_ARGB(255, 200, 40, 40);
        const Vertex square[4] = {{-0.5f, 0.6f, -0.5f, c, 0, 0},
                                  {0.5f, 0.6f, -0.5f, c, 1, 0},
                                  {0.5f, 0.6f, 0.5f, c, 1, 1},
                                  {-0.5f, 0.6f, 0.5f, c, 0, 1}};
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetTexture(0, m_pTexture);
        device->SetTransform(D3DTS_WORLD, matrix);
        device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        ++draws;
        return device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, square, sizeof(Vertex));
    }
    int draws = 0;

private:
    IDirect3DTexture8* m_pTexture;
};
}  // namespace

// The model before a cleared background, and its planar shadow at its feet in the texture
// factor's grey: alpha test kept, no blending.
TEST(CharacterCreateRender, ModelAndItsShadowOverTheKeptBackground)
{
    kvtest::PixelDevice device(128, 98);
    CMainMenuData data;
    CNUISoftKeyboard keyboard;
    CNewNetClient* savedNet = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = nullptr;
    CCharacterCreate module;
    ASSERT_EQ(0, module.Build());
    IDirect3DTexture8* white = device.SolidTexture(4, D3DCOLOR_ARGB(255, 255, 255, 255));
    ASSERT_NE(nullptr, white);
    auto* figure = new SquareFigure(white);
    module.AdoptModel(1, figure);

    const D3DCOLOR background = D3DCOLOR_ARGB(255, 0, 0, 160);
    ASSERT_EQ(S_OK, device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background, 1.0f, 0));
    ASSERT_EQ(S_OK, device->BeginScene());
    EXPECT_EQ(0, module.Render(device.Device()));
    device->EndScene();
    EXPECT_EQ(2, figure->draws);

    EXPECT_TRUE(kvtest::ColorNear(device.Pixel(64, 10), background, 1));  // only depth was cleared
    EXPECT_TRUE(kvtest::ColorNear(device.Pixel(64, 69), D3DCOLOR_ARGB(255, 200, 40, 40), 2));
    // The shadow (rows 83 to 92) is written without blending: the factor's alpha stays.
    for (const UINT y : {84u, 88u, 91u})
        EXPECT_TRUE(kvtest::ColorNear(device.Pixel(64, y), D3DCOLOR_ARGB(127, 32, 32, 32), 1)) << y;
    EXPECT_TRUE(kvtest::ColorNear(device.Pixel(64, 77), background, 1));  // between the two
    // The four stage-0 states the shadow pass changed are back.
    DWORD op = 0, arg2 = 0, alphaOp = 0, alphaArg2 = 0;
    device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    device->GetTextureStageState(0, D3DTSS_COLORARG2, &arg2);
    device->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
    device->GetTextureStageState(0, D3DTSS_ALPHAARG2, &alphaArg2);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_MODULATE), op);
    EXPECT_EQ(static_cast<DWORD>(D3DTA_DIFFUSE), arg2);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_SELECTARG1), alphaOp);

    module.Release();
    white->Release();
    CNewNetClient::m_pNewNetClient = savedNet;
}

// The whole screen: background picture 101 (profession 1) stretched over the window by the
// UI driver, then the model and its shadow over it.
TEST(CharacterCreateRender, BackgroundPictureBehindTheModelAndItsShadow)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    const auto solid = [](uint32_t colour) { return vfix::PngOf(16, 16, std::vector<uint32_t>(256, colour)); };
    const uint32_t picture101 = 0xFF20A040u, picture100 = 0xFFA02040u;
    ASSERT_TRUE(vfix::WriteFixtureFile(
        dir.Path(), "UITexture.idx",
        vfix::IndexLibFile({{100, "Back0.png", solid(picture100)}, {101, "Back1.png", solid(picture101)}})));
    CTextureMng textures;
    ASSERT_EQ(S_OK, textures.Load(dir.File("UITexture.idx").c_str(), 0, 1, 1, 1));
    CTextureMng* savedTextures = g_SysGobals.pUITexMng;
    g_SysGobals.pUITexMng = &textures;
    const ENUM_VANTOR_RESOLUTION savedResolution = g_CfgMirvane.m_VantorCfg.eResolution;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_640X480X32;
    IDirect3DDevice8* device = vantor.Device();
    {
        CUIDriver driver;
        SBUILDUIDRIVER build{device, nullptr, nullptr};
        ASSERT_EQ(1, driver.uidrvBuildUIDriver(&build));  // without fonts: only pictures are drawn
        CMainMenuData data;
        CNUISoftKeyboard keyboard;
        CNewNetClient* savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = nullptr;
        CCharacterCreate module;
        ASSERT_EQ(0, module.Build());
        IDirect3DTexture8* texture = nullptr;
        ASSERT_EQ(S_OK, device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture));
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(S_OK, texture->LockRect(0, &locked, nullptr, 0));
        *static_cast<uint32_t*>(locked.pBits) = 0xFFFFFFFFu;
        texture->UnlockRect(0);
        module.AdoptModel(1, new SquareFigure(texture));

        ASSERT_EQ(S_OK, device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000A0u, 1.0f, 0));
        ASSERT_EQ(S_OK, device->BeginScene());
        driver.SetRenderPicState();
        EXPECT_EQ(0, module.Render(device));
        device->EndScene();
        const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(device);
        ASSERT_EQ(640u * 480u, pixels.size());
        const auto at = [&pixels](int x, int y) { return pixels[size_t(y) * 640 + x]; };
        for (const int x : {2, 320, 637}) EXPECT_TRUE(kvtest::ColorNear(at(x, 10), picture101, 2)) << x;
        EXPECT_TRUE(kvtest::ColorNear(at(320, 338), D3DCOLOR_ARGB(255, 200, 40, 40), 2));
        // The back buffer keeps no alpha: the shadow's colour only.
        for (const int y : {420, 431, 445})
            EXPECT_TRUE(kvtest::ColorNear(at(320, y) | 0xFF000000u, D3DCOLOR_ARGB(255, 32, 32, 32), 1)) << y;
        EXPECT_TRUE(kvtest::ColorNear(at(320, 376), picture101, 2));  // between the two

        module.Release();
        texture->Release();
        CNewNetClient::m_pNewNetClient = savedNet;
    }
    g_CfgMirvane.m_VantorCfg.eResolution = savedResolution;
    g_SysGobals.pUITexMng = savedTextures;
    textures.CleanUp();
}
