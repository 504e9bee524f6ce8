#include <gtest/gtest.h>

#include "client/hud/NUISoftKeyboard.h"
#include "client/modules/CharacterCreate.h"
#include "d3d8/D3D8.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/Soldier.h"
#include "testing/d3d8/pixel_device.h"
#include "ui/core/MainMenuData.h"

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
