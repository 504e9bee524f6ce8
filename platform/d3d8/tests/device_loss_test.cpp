#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "d3d8/D3D8.h"
#include "testing/d3d8/pixel_device.h"

using kvtest::PixelDevice;

namespace
{
D3DPRESENT_PARAMETERS Params(UINT w, UINT h)
{
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = w;
    pp.BackBufferHeight = h;
    pp.BackBufferFormat = D3DFMT_A8R8G8B8;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    return pp;
}
}  // namespace

TEST(D3D8DeviceLoss, AnswersLostThenNotResetThenOk)
{
    PixelDevice dev(8, 8);
    IDirect3DTexture8* managed = dev.SolidTexture(2, 0xFF336699u);
    IDirect3DTexture8* pooled = nullptr;
    ASSERT_EQ(dev->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pooled), D3D_OK);

    EXPECT_EQ(dev->TestCooperativeLevel(), D3D_OK);
    D3D8Test_LoseDevice(dev.Device());
    D3DPRESENT_PARAMETERS pp = Params(8, 8);
    EXPECT_EQ(dev->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(dev->Reset(&pp), D3DERR_DEVICELOST);
    // Drawing while lost succeeds and draws nothing.
    EXPECT_EQ(dev.DrawRect(0, 0, 8, 8, 0xFFFFFFFFu), D3D_OK);

    D3D8Test_AllowReset(dev.Device());
    EXPECT_EQ(dev->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // A default-pool resource still alive blocks the reset.
    EXPECT_EQ(dev->Reset(&pp), D3DERR_INVALIDCALL);
    pooled->Release();
    pp = Params(12, 6);
    ASSERT_EQ(dev->Reset(&pp), D3D_OK);
    EXPECT_EQ(dev->TestCooperativeLevel(), D3D_OK);

    // The new back buffer has the new size; the managed texture kept its pixels.
    IDirect3DSurface8* back = nullptr;
    dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    back->Release();
    EXPECT_EQ(desc.Width, 12u);
    EXPECT_EQ(desc.Height, 6u);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(managed->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    uint32_t texel;
    std::memcpy(&texel, lr.pBits, 4);
    managed->UnlockRect(0);
    EXPECT_EQ(texel, 0xFF336699u);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    dev->SetTexture(0, managed);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev.DrawRect(0, 0, 12, 6, 0xFFFFFFFFu);
    EXPECT_EQ(dev.ReadBack()[3 * 12 + 6], 0xFF336699u);
    dev->SetTexture(0, nullptr);
    managed->Release();
}

TEST(D3D8DeviceLoss, ResourcesAreFilledOnAnyThreadAndUploadedAtFirstUse)
{
    PixelDevice dev(4, 4);
    IDirect3DTexture8* tex = nullptr;
    ASSERT_EQ(dev->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
    std::thread worker(
        [&]
        {
            D3DLOCKED_RECT lr;
            tex->LockRect(0, &lr, nullptr, 0);
            for (int i = 0; i < 4; ++i)
            {
                uint32_t c = 0xFFAA5500u;
                std::memcpy(static_cast<uint8_t*>(lr.pBits) + i * 4, &c, 4);
            }
            tex->UnlockRect(0);
        });
    worker.join();
    dev->SetTexture(0, tex);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev.DrawRect(0, 0, 4, 4, 0xFFFFFFFFu);
    EXPECT_EQ(dev.Pixel(2, 2), 0xFFAA5500u);
    // Relocking and changing the texture reaches the next draw.
    D3DLOCKED_RECT lr;
    tex->LockRect(0, &lr, nullptr, 0);
    std::memset(lr.pBits, 0xFF, 16);
    tex->UnlockRect(0);
    dev.DrawRect(0, 0, 4, 4, 0xFFFFFFFFu);
    EXPECT_EQ(dev.Pixel(2, 2), 0xFFFFFFFFu);
    dev->SetTexture(0, nullptr);
    tex->Release();
}
