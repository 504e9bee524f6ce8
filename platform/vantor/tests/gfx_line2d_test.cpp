#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "testing/d3d8/pixel_device.h"
#include "vantor/GfxLine2d.h"

namespace
{
constexpr uint32_t kLine2dBlack = 0xFF000000u;
constexpr uint32_t kLine2dRed = 0xFFFF0000u;

// The lit pixels of the target, as (x, y) pairs.
std::vector<std::pair<int, int>> Line2dLit(const kvtest::PixelDevice& dev)
{
    std::vector<std::pair<int, int>> out;
    const std::vector<uint32_t> px = dev.ReadBack();
    for (UINT y = 0; y < dev.Height(); ++y)
        for (UINT x = 0; x < dev.Width(); ++x)
            if (px[size_t(y) * dev.Width() + x] != kLine2dBlack) out.emplace_back(int(x), int(y));
    return out;
}

// Exactly the pixels of the rectangle [x0, x1] x [y0, y1] are lit, in red.
void ExpectLine2dRect(const kvtest::PixelDevice& dev, int x0, int y0, int x1, int y1)
{
    const std::vector<uint32_t> px = dev.ReadBack();
    for (int y = 0; y < int(dev.Height()); ++y)
        for (int x = 0; x < int(dev.Width()); ++x)
        {
            const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            ASSERT_EQ(px[size_t(y) * dev.Width() + x], inside ? kLine2dRed : kLine2dBlack) << x << "," << y;
        }
}
}  // namespace

TEST(GfxLine2d, DrawLineLightsThePixelsOfItsLine)
{
    kvtest::PixelDevice dev(32, 32);
    CGfxLine2d line;
    ASSERT_EQ(line.Build(dev.Device()), S_OK);
    struct Case
    {
        float x1, y1, x2, y2;
    };
    for (const Case& c : {Case{4, 4, 27, 20}, Case{28, 2, 3, 29}, Case{2, 30, 30, 25}})
    {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, kLine2dBlack, 1.0f, 0);
        ASSERT_EQ(line.DrawLine(dev.Device(), c.x1, c.y1, c.x2, c.y2, kLine2dRed, 1.0f, 0), S_OK);
        const float dx = c.x2 - c.x1, dy = c.y2 - c.y1, len = std::sqrt(dx * dx + dy * dy);
        const auto lit = Line2dLit(dev);
        // One pixel per step along the longer axis, every one on the line.
        const int steps = int(std::max(std::fabs(dx), std::fabs(dy)));
        EXPECT_GE(int(lit.size()), steps - 1);
        EXPECT_LE(int(lit.size()), steps + 1);
        for (auto [x, y] : lit)
        {
            const float dist = std::fabs(dy * (x - c.x1) - dx * (y - c.y1)) / len;
            EXPECT_LE(dist, 0.75f) << x << "," << y;
            EXPECT_EQ(dev.Pixel(UINT(x), UINT(y)), kLine2dRed);
        }
    }
}

TEST(GfxLine2d, RectanglesAndWideLinesFillTheirPixels)
{
    kvtest::PixelDevice dev(32, 32);
    CGfxLine2d line;
    ASSERT_EQ(line.Build(dev.Device()), S_OK);
    struct Case
    {
        std::function<HRESULT()> draw;
        int x0, y0, x1, y1;
    };
    IDirect3DDevice8* d = dev.Device();
    const Case cases[] = {
        {[&] { return line.DrawLineFast(d, 10, 5, 3, 12, kLine2dRed, 0); }, 10, 5, 12, 16},
        {[&] { return line.DrawLineFast(d, 8.7f, 5, 3, 20, kLine2dRed, 0); }, 9, 5, 11, 24},  // centres 9, 10, 11
        {[&] { return line.DrawLine(d, 2, 16, 30, 16, kLine2dRed, 5, 0); }, 2, 14, 29, 18},   // band of five rows
        {[&] { return line.DrawLine(d, 7, 30, 7, 3, kLine2dRed, 3, 0); }, 6, 3, 8, 29},       // band from 5.5 to 8.5
    };
    for (const Case& c : cases)
    {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, kLine2dBlack, 1.0f, 0);
        ASSERT_EQ(c.draw(), S_OK);
        ExpectLine2dRect(dev, c.x0, c.y0, c.x1, c.y1);
    }
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, kLine2dBlack, 1.0f, 0);
    EXPECT_EQ(line.DrawLineFast(d, 4, 4, 0, 10, kLine2dRed, 0), S_OK);
    EXPECT_EQ(line.DrawLine(d, 4, 4, 4, 4, kLine2dRed, 4, 0), S_OK);
    EXPECT_TRUE(Line2dLit(dev).empty());
    EXPECT_EQ(line.DrawLine(nullptr, 0, 0, 1, 1, kLine2dRed, 1, 0), E_INVALIDARG);
    EXPECT_EQ(line.Build(nullptr), E_INVALIDARG);
}

TEST(GfxLine2d, QuickFormsDrawAtTheEndOfTheBatchAndStatesComeBack)
{
    kvtest::PixelDevice dev(32, 32);
    IDirect3DDevice8* d = dev.Device();
    CGfxLine2d line;
    ASSERT_EQ(line.Build(d), S_OK);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_ZENABLE, TRUE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetVertexShader(D3DFVF_XYZ);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kLine2dBlack, 1.0f, 0);

    ASSERT_EQ(line.BeginDrawLine2D(d), S_OK);
    EXPECT_EQ(line.BeginDrawLine2D(d), E_FAIL);
    // More rectangles than one batch holds: the batch flushes itself.
    for (int i = 0; i < 150; ++i) ASSERT_EQ(line.DrawLineFastQuick(d, 0, 0, 4, 4, kLine2dRed, 0), S_OK);
    ASSERT_EQ(line.DrawLineQuick(d, 10, 20, 20, 20, kLine2dRed, 1, 0), S_OK);
    // A plain draw inside the batch draws at once.
    ASSERT_EQ(line.DrawLineFast(d, 28, 28, 2, 2, kLine2dRed, 0), S_OK);
    EXPECT_EQ(dev.Pixel(28, 28), kLine2dRed);
    EXPECT_EQ(dev.Pixel(15, 20), kLine2dBlack);
    ASSERT_EQ(line.EndDrawLine2D(d), S_OK);
    EXPECT_EQ(line.EndDrawLine2D(d), E_FAIL);
    EXPECT_EQ(dev.Pixel(15, 20), kLine2dRed);
    EXPECT_EQ(dev.Pixel(2, 2), kLine2dRed);

    DWORD v = 0;
    d->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
    EXPECT_EQ(v, DWORD(FALSE));
    d->GetRenderState(D3DRS_ZENABLE, &v);
    EXPECT_EQ(v, DWORD(TRUE));
    d->GetTextureStageState(0, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, DWORD(D3DTOP_MODULATE));
    d->GetVertexShader(&v);
    EXPECT_EQ(v, D3DFVF_XYZ);

    // Outside a batch the quick forms draw at once; a copy draws on the same device.
    CGfxLine2d copy(line);
    EXPECT_TRUE(copy.IsBuilt());
    ASSERT_EQ(copy.DrawLineFastQuick(d, 20, 4, 2, 2, kLine2dRed, 0), S_OK);
    EXPECT_EQ(dev.Pixel(21, 5), kLine2dRed);
    line.Release();
    EXPECT_FALSE(line.IsBuilt());
}

TEST(GfxLine2d, TranslucentColoursBlendOverTheTarget)
{
    kvtest::PixelDevice dev(8, 8);
    CGfxLine2d line;
    ASSERT_EQ(line.Build(dev.Device()), S_OK);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    ASSERT_EQ(line.DrawLineFast(dev.Device(), 0, 0, 8, 8, 0x80FF0000u, 0), S_OK);
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(3, 3) | 0xFF000000u, 0xFF80007Fu, 2));
}
