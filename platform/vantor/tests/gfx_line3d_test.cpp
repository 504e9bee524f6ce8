#include <gtest/gtest.h>

#include <cstring>

#include "testing/d3d8/pixel_device.h"
#include "vantor/GfxLine3d.h"

namespace
{
constexpr uint32_t kLine3dBlack = 0xFF000000u;
constexpr uint32_t kLine3dGreen = 0xFF00FF00u;

// A 32 x 32 target seeing world x and y from -16 to 16 one unit a pixel (y up), looking
// along +z from z = -10.
void SetLine3dCamera(IDirect3DDevice8* d)
{
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixOrthoLH(&proj, 32, 32, 1, 100);
    d->SetTransform(D3DTS_VIEW, &view);
    d->SetTransform(D3DTS_PROJECTION, &proj);
}

int CountLine3dLit(const kvtest::PixelDevice& dev, int x0, int y0, int x1, int y1)
{
    const std::vector<uint32_t> px = dev.ReadBack();
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += px[size_t(y) * dev.Width() + x] == kLine3dGreen;
    return n;
}
}  // namespace

TEST(GfxLine3d, LinesAndStripsAreDrawnInWorldSpace)
{
    kvtest::PixelDevice dev(32, 32);
    IDirect3DDevice8* d = dev.Device();
    SetLine3dCamera(d);
    // A world transform and lighting in place: the lines ignore them and leave them so.
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 100, 0, 0);
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    CGfxLine3d line;
    ASSERT_EQ(line.Build(d), S_OK);

    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kLine3dBlack, 1.0f, 0);
    const D3DXVECTOR3 a(-10, 0, 0), b(10, 0, 0);
    ASSERT_EQ(line.DrawLine(&a, &b, kLine3dGreen), S_OK);
    // World y 0 is the boundary of rows 15 and 16: one of them carries the line.
    const int onLine = CountLine3dLit(dev, 0, 15, 31, 16);
    EXPECT_GE(onLine, 19);
    EXPECT_LE(onLine, 21);
    EXPECT_EQ(CountLine3dLit(dev, 0, 0, 31, 31), onLine);

    // A closed square strip from (-8, -8) to (8, 8): four sides of 16 pixels.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kLine3dBlack, 1.0f, 0);
    const D3DXVECTOR3 square[5] = {{-8, -8, 0}, {-8, 8, 0}, {8, 8, 0}, {8, -8, 0}, {-8, -8, 0}};
    ASSERT_EQ(line.DrawStrip(square, 5, kLine3dGreen), S_OK);
    const int all = CountLine3dLit(dev, 0, 0, 31, 31);
    EXPECT_GE(all, 60);
    EXPECT_LE(all, 68);
    EXPECT_EQ(CountLine3dLit(dev, 10, 10, 21, 21), 0);  // nothing inside
    EXPECT_EQ(line.DrawStrip(square, 1, kLine3dGreen), E_INVALIDARG);

    D3DXMATRIX now;
    d->GetTransform(D3DTS_WORLD, &now);
    EXPECT_EQ(D3DXMATRIX(now), world);
    DWORD v = 0;
    d->GetRenderState(D3DRS_LIGHTING, &v);
    EXPECT_EQ(v, DWORD(TRUE));
}

TEST(GfxLine3d, QuickFormsWaitForTheEndAndByteCopiesDraw)
{
    kvtest::PixelDevice dev(32, 32);
    IDirect3DDevice8* d = dev.Device();
    SetLine3dCamera(d);
    CGfxLine3d line;
    EXPECT_EQ(line.BeginDrawLine3D(), E_FAIL);  // not built
    ASSERT_EQ(line.Build(d), S_OK);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kLine3dBlack, 1.0f, 0);

    ASSERT_EQ(line.BeginDrawLine3D(), S_OK);
    const D3DXVECTOR3 a(-10, 5, 0), b(10, 5, 0);
    // Enough lines to fill the batch more than once.
    for (int i = 0; i < 700; ++i) ASSERT_EQ(line.DrawLineQuick(&a, &b, kLine3dGreen), S_OK);
    const D3DXVECTOR3 strip[3] = {{-5, -5, 0}, {5, -5, 0}, {5, -12, 0}};
    ASSERT_EQ(line.DrawStripQuick(strip, 3, kLine3dGreen), S_OK);
    ASSERT_EQ(line.EndDrawLine3D(), S_OK);
    EXPECT_EQ(line.EndDrawLine3D(), E_FAIL);
    EXPECT_GE(CountLine3dLit(dev, 0, 10, 31, 11), 19);  // world y 5
    EXPECT_GE(CountLine3dLit(dev, 0, 20, 31, 21), 9);   // world y -5
    EXPECT_GE(CountLine3dLit(dev, 20, 22, 21, 27), 5);  // down from (5, -5)

    // A byte copy is a working drawer.
    CGfxLine3d copy;
    std::memcpy(static_cast<void*>(&copy), &line, sizeof line);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kLine3dBlack, 1.0f, 0);
    const D3DXVECTOR3 c(0, -12, 0), e(0, 12, 0);
    ASSERT_EQ(copy.DrawLine(&c, &e, kLine3dGreen), S_OK);
    EXPECT_GE(CountLine3dLit(dev, 15, 0, 16, 31), 23);
    line.Release();
    EXPECT_EQ(line.DrawLine(&c, &e, kLine3dGreen), E_FAIL);
}
